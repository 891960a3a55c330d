// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/commands.h"

#include "stations/stations.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace CommandLine {

int mergeStations(const QList<QByteArray> &stations, const QByteArray &into, QTextStream &errors)
{
    const QString shown = QFile::decodeName(into);
    QStringList problems;
    Stations::Summary summary;
    if (!Stations::mergeFolders(stations, into, &problems, &summary)) {
        for (const QString &problem : std::as_const(problems))
            errors << problem << '\n';
        errors << QCoreApplication::translate("CommandLine",
                                              "Nothing was merged and nothing was written.")
               << '\n';
        return 1;
    }
    // One sentence for a single station, plural forms for the others.
    const QString merged =
        summary.stations == 1
            ? QCoreApplication::translate("CommandLine", "Merged one station folder into %1.")
                  .arg(shown)
            : QCoreApplication::translate("CommandLine", "Merged %n station folders into %1.",
                                          nullptr, int(summary.stations))
                  .arg(shown);
    QTextStream out(stdout);
    out << merged << ' '
        << QCoreApplication::translate("CommandLine",
                                       "Votes in process 1: %1; in process 2: %2; signatures: %3.")
               .arg(summary.votes1)
               .arg(summary.votes2)
               .arg(summary.signatures)
        << '\n';
    return 0;
}

} // namespace CommandLine
