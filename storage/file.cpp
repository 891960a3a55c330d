#include "file.h"
#include "text_codec.h"

#include "platform/host.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace File {

namespace {

QString loadTitle()
{
    return QCoreApplication::translate("File", "Marrowby File Manager - Load File", "title");
}
QString saveTitle()
{
    return QCoreApplication::translate("File", "Marrowby File Manager - Save Text File", "title");
}

void showFailure(Platform::Host &host, const QString &path, const QString &reason,
                 const QString &title)
{
    host.messageBox(QCoreApplication::translate("File", "Error opening %1, error: %2",
                                                "%1 is the file, %2 the reason")
                        .arg(path, reason),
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
        return {ReadResult::Failed,
                {},
                reasonOf(file, QCoreApplication::translate("File", "The file cannot be opened"))};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {ReadResult::Failed, {}, file.errorString()};
    return {ReadResult::Read, std::move(bytes), {}};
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

bool isSavingName(const QString &name)
{
    return name.size() > SavingSuffix.size() + 1 && name.startsWith(QLatin1Char('.')) &&
           name.endsWith(SavingSuffix);
}

// Writes the bytes to a new file and syncs them to disk once. `staged`
// names it at the end; unnamed until then where the system allows, so that
// a crash while writing leaves nothing at all. Answers 0 or the error.
int writeSynced(const QByteArray &folder, const QByteArray &staged, const QByteArray &bytes,
                const struct stat *mode, bool unnamedFirst = true)
{
    // Whatever an earlier save cut short left there goes first, a link
    // included, so the file named is a new one and the program's own.
    ::unlink(staged.constData());
    int fd = unnamedFirst ? ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    const bool unnamed = fd >= 0;
    if (!unnamed)
        fd = ::open(staged.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    if (mode)
        ::fchmod(fd, mode->st_mode & 07777);
    for (qsizetype done = 0; done < bytes.size() && error == 0;) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0 || errno != EINTR)
            error = written == 0 ? ENOSPC : errno;
    }
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    bool linked = !unnamed;
    if (error == 0 && unnamed) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        linked = ::linkat(fd, "", AT_FDCWD, staged.constData(), AT_EMPTY_PATH) == 0 ||
                 ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, staged.constData(),
                          AT_SYMLINK_FOLLOW) == 0;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0 && !unnamed)
        ::unlink(staged.constData());
    if (error == 0 && !linked) // no way to name it here: once more, named from the start
        return writeSynced(folder, staged, bytes, mode, false);
    return error;
}

// Writes the bytes under the staging name beside the file, syncs them to
// disk once and renames them over the file: a crash leaves the old content
// or the new one, whole, and at most one file of a name no user file has.
bool writeBytes(const QString &path, const QByteArray &bytes, Platform::Host &host)
{
    const auto fail = [&](const QString &reason) {
        showFailure(host, path, reason, saveTitle());
        return false;
    };
    if (path.isEmpty())
        return fail(QCoreApplication::translate("File", "No file name specified"));
    const QFileInfo target = replacedFile(path);
    // A pipe or device would be replaced by a regular file.
    if (target.isDir())
        return fail(QCoreApplication::translate("File", "Filename refers to a directory"));
    if (target.exists() && !target.isFile())
        return fail(QCoreApplication::translate("File", "Not a regular file"));
    if (target.exists() && !target.isWritable())
        return fail(
            QCoreApplication::translate("File", "Existing file %1 is not writable").arg(path));

    const QByteArray staged = nativePath(StagingPath(target.filePath()));
    const QByteArray final = nativePath(target.filePath());
    struct stat old {};
    const bool keepMode = target.exists() && ::stat(final.constData(), &old) == 0;
    if (const int error =
            writeSynced(nativePath(target.path()), staged, bytes, keepMode ? &old : nullptr))
        return fail(systemReason(error));
    if (std::rename(staged.constData(), final.constData()) != 0) {
        const int error = errno;
        ::unlink(staged.constData());
        return fail(systemReason(error));
    }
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
        showFailure(host, path, read.reason, loadTitle());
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
        showFailure(host, filePath, read.reason, loadTitle());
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
            QCoreApplication::translate(
                "File", "The file was left untouched because it could not be read at start"),
            saveTitle());
        return false;
    }
    Encoding used = fileEncoding;
    encodeTextInto(text, fileEncoding, buffer, &used);
    if (!writeBytes(filePath, buffer, host))
        return false;
    fileEncoding = used;
    return true;
}

QString StagingPath(const QString &path)
{
    const QFileInfo info(path);
    return JoinPath(info.path(), QLatin1Char('.') + info.fileName() + SavingSuffix);
}

void RemoveSaveLeftovers(const QString &directory)
{
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (!isSavingName(it.fileName()))
            continue;
        // Only a plain file: a link of that name is not the program's.
        struct stat st {};
        if (::lstat(nativePath(entry).constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(nativePath(entry).constData());
    }
}

} // namespace File
