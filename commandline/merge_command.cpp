#include "commandline/commands.h"

#include "stations/stations.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace CommandLine {

int mergeStations(const QStringList &stations, const QString &into, QTextStream &errors)
{
    QStringList problems;
    Stations::Summary summary;
    if (!Stations::MergeFolders(stations, into, &problems, &summary)) {
        for (const QString &problem : std::as_const(problems))
            errors << problem << '\n';
        errors << QCoreApplication::translate("CommandLine",
                                              "Nothing was merged and nothing was written.")
               << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << QCoreApplication::translate("CommandLine",
                                       "Merged %1 station folders into %2: %3 votes in process 1, "
                                       "%4 in process 2, %5 signatures.")
               .arg(summary.stations)
               .arg(into)
               .arg(summary.votes1)
               .arg(summary.votes2)
               .arg(summary.signatures)
        << '\n';
    return 0;
}

} // namespace CommandLine
