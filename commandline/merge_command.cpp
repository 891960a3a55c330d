#include "commandline/commands.h"

#include <QCoreApplication>
#include <QTextStream>

namespace CommandLine {

int mergeStations(const QStringList &, const QString &, QTextStream &errors)
{
    errors << QCoreApplication::translate("CommandLine", "Stations cannot be merged yet.") << '\n';
    return 1;
}

} // namespace CommandLine
