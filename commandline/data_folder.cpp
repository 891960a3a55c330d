#include "commandline/data_folder.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace CommandLine {

QString defaultDataFolder()
{
#ifdef BALLOTINE_INSTALLED
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#else
    return QCoreApplication::applicationDirPath();
#endif
}

QString dataFolderDescription()
{
#ifdef BALLOTINE_INSTALLED
    return QCoreApplication::translate("CommandLine", "the user's application data folder (%1)")
        .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
#else
    return QCoreApplication::translate("CommandLine", "the folder of the executable (%1)")
        .arg(QCoreApplication::applicationDirPath());
#endif
}

} // namespace CommandLine
