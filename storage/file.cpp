#include "file.h"

#include "platform/host.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace File {

namespace {

const QString LoadTitle = QStringLiteral("Marrowby File Manager - Load File");
const QString SaveTitle = QStringLiteral("Marrowby File Manager - Save Text File");

void showFailure(Platform::Host &host, const QString &path, const QString &reason,
                 const QString &title)
{
    host.messageBox(QStringLiteral("Error opening ") + path + QStringLiteral(", error: ") + reason,
                    Platform::Buttons::Ok, title);
}

QString reasonOf(const QFileDevice &file, const QString &fallback)
{
    return file.error() == QFileDevice::NoError ? fallback : file.errorString();
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// An ordinary file, or a link to one. Directories, pipes and devices are no
// data file: reading a pipe could wait for ever.
bool isDataFile(const QFileInfo &info)
{
    return info.isFile();
}

struct ReadResult {
    enum State { NoFile, Read, Failed } state = NoFile;
    QByteArray bytes;
    QString reason;
};

ReadResult readDataFile(const QString &path)
{
    if (!isDataFile(QFileInfo(path)))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {
            ReadResult::Failed, {}, reasonOf(file, QStringLiteral("The file cannot be opened"))};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {ReadResult::Failed, {}, file.errorString()};
    return {ReadResult::Read, std::move(bytes), {}};
}

// Qt takes a short write for success and says "Unknown error"; writing the
// rest again is what makes the system tell the reason.
bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    // commit() ignores a failed flush and would swap a truncated file in.
    for (;;) {
        const qint64 pending = file.bytesToWrite();
        if (file.flush())
            return true;
        if (file.bytesToWrite() >= pending)
            return false;
    }
}

// A link is followed to the file it names, and that file is replaced, not
// the link.
QFileInfo replacedFile(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QFileInfo(path) : info;
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The staging folder beside `target`, made when missing. Empty on failure,
// with the reason.
QString makeStagingFolder(const QFileInfo &target, QString &reason)
{
    const QString folder = JoinPath(target.path(), StagingFolderName);
    if (::mkdir(nativePath(folder).constData(), 0777) == 0)
        return folder;
    const int error = errno;
    if (error == EEXIST) {
        struct stat st {};
        if (::lstat(nativePath(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode))
            return folder;
        reason = systemReason(ENOTDIR);
    } else {
        reason = systemReason(error);
    }
    return QString();
}

// Gone once empty, so that the data folder holds nothing of the program's
// between saves; still there (with a file of a save cut short) otherwise.
void removeStagingFolder(const QString &folder)
{
    ::rmdir(nativePath(folder).constData());
}

// The bytes are written and synced to disk in the staging folder, then
// renamed over the file: a crash leaves the old content or the new one,
// whole, and whatever it cuts short stays inside the staging folder, where
// nothing but this program's saves ever lies.
bool writeBytes(const QString &path, const QByteArray &bytes, Platform::Host &host)
{
    const auto fail = [&](const QString &reason) {
        showFailure(host, path, reason, SaveTitle);
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file name specified"));
    const QFileInfo target = replacedFile(path);
    // A pipe or device would be replaced by a regular file.
    if (target.isDir())
        return fail(QStringLiteral("Filename refers to a directory"));
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("Not a regular file"));
    if (target.exists() && !target.isWritable())
        return fail(QStringLiteral("Existing file %1 is not writable").arg(path));

    QString reason;
    const QString folder = makeStagingFolder(target, reason);
    if (folder.isEmpty())
        return fail(reason);
    const QString staged = JoinPath(folder, target.fileName());

    QSaveFile file(staged);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = reasonOf(file, QStringLiteral("The file cannot be created"));
        removeStagingFolder(folder);
        return fail(reason);
    }
    if (target.exists())
        file.setPermissions(target.permissions());
    if (!writeAll(file, bytes)) {
        reason = reasonOf(file, QStringLiteral("The text could not be written"));
        file.cancelWriting();
        file.commit();
        removeStagingFolder(folder);
        return fail(reason);
    }
    if (!file.commit()) {
        reason = reasonOf(file, QStringLiteral("The file could not be replaced"));
        QFile::remove(staged);
        removeStagingFolder(folder);
        return fail(reason);
    }
    if (std::rename(nativePath(staged).constData(), nativePath(target.filePath()).constData()) !=
        0) {
        reason = systemReason(errno);
        QFile::remove(staged);
        removeStagingFolder(folder);
        return fail(reason);
    }
    removeStagingFolder(folder);
    return true;
}

} // namespace

QString JoinPath(const QString &directory, const QString &fileName)
{
#ifdef Q_OS_WIN
    // A bare drive designator such as "C:" takes the name directly.
    if (directory.endsWith(QLatin1Char(':')))
        return directory + fileName;
    return directory + QLatin1Char('\\') + fileName;
#else
    return directory + QLatin1Char('/') + fileName;
#endif
}

QString LoadFile(const QString &path, Platform::Host &host)
{
    const ReadResult read = readDataFile(path);
    if (read.state == ReadResult::Failed)
        showFailure(host, path, read.reason, LoadTitle);
    if (read.state != ReadResult::Read)
        return QString();
    return decodeText(read.bytes).text;
}

bool SaveTextFile(const QString &text, const QString &path, Platform::Host &host)
{
    // The file is read again to learn its encoding; DataFile remembers it.
    const ReadResult onDisk = readDataFile(path);
    const Encoding encoding = onDisk.state == ReadResult::Read ? decodeText(onDisk.bytes).encoding
                                                               : Encoding::Windows1252;
    return writeBytes(path, encodeText(text, encoding), host);
}

DataFile::DataFile(QString path) : filePath(std::move(path)) {}

QString DataFile::load(Platform::Host &host)
{
    fileEncoding = Encoding::Windows1252;
    ReadResult read = readDataFile(filePath);
    if (read.state == ReadResult::Failed) {
        // Saving now would replace votes nobody has seen.
        guarded = true;
        showFailure(host, filePath, read.reason, LoadTitle);
        return QString();
    }
    if (read.state == ReadResult::NoFile)
        return QString();
    DecodedText decoded = decodeText(read.bytes);
    fileEncoding = decoded.encoding;
    return std::move(decoded.text);
}

void DataFile::startEmpty()
{
    // The operator chose to drop the content; only its encoding is kept.
    const ReadResult read = readDataFile(filePath);
    fileEncoding =
        read.state == ReadResult::Read ? decodeText(read.bytes).encoding : Encoding::Windows1252;
}

bool DataFile::save(const QString &text, Platform::Host &host)
{
    if (guarded) {
        showFailure(
            host, filePath,
            QStringLiteral("The file was left untouched because it could not be read at start"),
            SaveTitle);
        return false;
    }
    Encoding used = fileEncoding;
    const QByteArray bytes = encodeText(text, fileEncoding, &used);
    if (!writeBytes(filePath, bytes, host))
        return false;
    fileEncoding = used;
    return true;
}

void RemoveSaveLeftovers(const QString &directory)
{
    const QString folder = JoinPath(directory, StagingFolderName);
    struct stat st {};
    // A link of that name is not the program's folder; never follow it.
    if (::lstat(nativePath(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString entry = it.next();
        struct stat entrySt {};
        if (::lstat(nativePath(entry).constData(), &entrySt) == 0 && S_ISREG(entrySt.st_mode))
            ::unlink(nativePath(entry).constData());
    }
    removeStagingFolder(folder);
}

} // namespace File
