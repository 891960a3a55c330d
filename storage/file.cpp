#include "file.h"

#include "platform/host.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// An ordinary file, or a link to one. Directories, pipes and devices are no
// data file: reading a pipe could wait for ever.
bool isDataFile(const QFileInfo &info)
{
    return info.isFile();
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

// A file read as UTF-8 is written back as UTF-8, so that reading and saving
// again leaves it byte for byte as it was.
Encoding encodingOnDisk(const QFileInfo &info)
{
    if (!isDataFile(info))
        return Encoding::Windows1252;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return Encoding::Windows1252;
    return decodeText(file.readAll()).encoding;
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
    if (!isDataFile(QFileInfo(path)))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showFailure(host, path, reasonOf(file, QStringLiteral("The file cannot be opened")),
                    LoadTitle);
        return QString();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        showFailure(host, path, file.errorString(), LoadTitle);
        return QString();
    }
    return decodeText(bytes).text;
}

bool SaveTextFile(const QString &text, const QString &path, Platform::Host &host)
{
    if (path.isEmpty()) {
        showFailure(host, path, QStringLiteral("No file name specified"), SaveTitle);
        return false;
    }
    const QFileInfo info(path);
    // A pipe or device would be replaced by a regular file; a directory is
    // refused by QSaveFile itself.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        showFailure(host, path, QStringLiteral("Not a regular file"), SaveTitle);
        return false;
    }
    const QByteArray bytes = encodeText(text, encodingOnDisk(info));

    // Written beside the old file and renamed over it, so a crash or a full
    // disk leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        showFailure(host, path, reasonOf(file, QStringLiteral("The file cannot be created")),
                    SaveTitle);
        return false;
    }
    if (!writeAll(file, bytes)) {
        const QString reason = reasonOf(file, QStringLiteral("The text could not be written"));
        file.cancelWriting();
        showFailure(host, path, reason, SaveTitle);
        return false;
    }
    if (!file.commit()) {
        showFailure(host, path, reasonOf(file, QStringLiteral("The file could not be replaced")),
                    SaveTitle);
        return false;
    }
    return true;
}

} // namespace File
