#include "commandline/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace CommandLine {

namespace {

// The build decides, never whether a folder happens to be writable: an
// installed copy run by root must not write beside /usr/bin either.
QString chosenFolder()
{
#ifdef BALLOTINE_INSTALLED
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    return QCoreApplication::applicationDirPath();
#endif
}

} // namespace

QString defaultDataFolder()
{
    const QString folder = chosenFolder();
#ifdef BALLOTINE_INSTALLED
    // A first run finds no such folder yet. Should it fail, the lock cannot
    // be taken there and the start says so.
    QDir().mkpath(folder);
#endif
    return folder;
}

QString dataFolderDescription()
{
#ifdef BALLOTINE_INSTALLED
    return QCoreApplication::translate("CommandLine", "the user's application data folder (%1)")
        .arg(QDir::toNativeSeparators(chosenFolder()));
#else
    return QCoreApplication::translate("CommandLine", "the folder of the executable (%1)")
        .arg(QDir::toNativeSeparators(chosenFolder()));
#endif
}

} // namespace CommandLine
