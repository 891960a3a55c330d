#include "commandline/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace CommandLine {

namespace {

// The executable's folder as the system names it: a portable copy may be
// unpacked into a folder whose name is not valid UTF-8.
[[maybe_unused]] QByteArray executableFolder()
{
    std::error_code failed;
    const std::string target = std::filesystem::read_symlink("/proc/self/exe", failed).native();
    if (failed || target.empty())
        return QFile::encodeName(QCoreApplication::applicationDirPath());
    const QByteArray path = QByteArray::fromStdString(target);
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Makes each missing folder of the path, readable by its user only: the
// signers' names and zip codes end up inside.
[[maybe_unused]] bool makePrivatePath(const QByteArray &path)
{
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            return true;
    }
}

} // namespace

QByteArray defaultDataFolder(QString *error)
{
#ifdef BALLOTINE_INSTALLED
    // Without a home there is no user's folder: never /.local/share.
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME") && qEnvironmentVariableIsEmpty("HOME")) {
        if (error)
            *error = QCoreApplication::translate(
                "CommandLine", "HOME is not set, so there is no user's data folder; set HOME or "
                               "name a folder with --data-dir.");
        return QByteArray();
    }
    const QByteArray folder =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A first run finds no such folder yet. Should it fail, the lock cannot
    // be taken there and the start says so.
    makePrivatePath(folder);
    return folder;
#else
    Q_UNUSED(error);
    return executableFolder();
#endif
}

QString dataFolderDescription()
{
#ifdef BALLOTINE_INSTALLED
    return QCoreApplication::translate("CommandLine", "the user's application data folder (%1)")
        .arg(QDir::toNativeSeparators(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
#else
    return QCoreApplication::translate("CommandLine", "the folder of the executable (%1)")
        .arg(QDir::toNativeSeparators(QFile::decodeName(executableFolder())));
#endif
}

QByteArray nativeArgument(int argc, char *argv[], const QString &value)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (QString::fromLocal8Bit(argument) == value)
            return argument;
        const qsizetype equals = argument.indexOf('=');
        if (argument.startsWith('-') && equals > 0 &&
            QString::fromLocal8Bit(argument.mid(equals + 1)) == value)
            return argument.mid(equals + 1);
    }
    return QFile::encodeName(value);
}

QByteArray absoluteNative(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    std::error_code failed;
    const std::string current = std::filesystem::current_path(failed).native();
    if (failed)
        return path;
    QByteArray absolute = QByteArray::fromStdString(current);
    if (!absolute.endsWith('/'))
        absolute += '/';
    return absolute + path;
}

} // namespace CommandLine
