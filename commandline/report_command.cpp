#include "commandline/commands.h"

#include <QCoreApplication>
#include <QTextStream>

namespace CommandLine {

int writeReport(const QString &, const QString &, QTextStream &errors)
{
    errors << QCoreApplication::translate("CommandLine", "Reports cannot be written yet.") << '\n';
    return 1;
}

} // namespace CommandLine
