// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/commands.h"

#include "stations/stations.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace CommandLine {

// Passes the folders on as bytes to Stations::mergeFolders and turns its result into messages and
// an exit status. A failure writes its reason and a closing line to `errors` and answers 1, apart
// from the 2 that runMerge gives for a wrong command line. Success prints the number of stations
// and the vote and signature totals to standard output and answers 0. The decoded name of `into`
// serves the message alone.
int mergeStations(const QList<QByteArray> &stations, const QByteArray &into, QTextStream &errors)
{
    const QString shown = QFile::decodeName(into);
    const File::Result<Stations::Summary> merged = Stations::mergeFolders(stations, into);
    if (merged.failed()) {
        errors << merged.failure.reason << '\n';
        errors << QCoreApplication::translate("CommandLine",
                                              "Nothing was merged and nothing was written.")
               << '\n';
        return 1;
    }
    const Stations::Summary &summary = merged.value;
    // One sentence for a single station, plural forms for the others.
    const QString sentence =
        summary.stations == 1
            ? QCoreApplication::translate("CommandLine", "Merged one station folder into %1.")
                  .arg(shown)
            : QCoreApplication::translate("CommandLine", "Merged %n station folders into %1.",
                                          nullptr, int(summary.stations))
                  .arg(shown);
    // A stream of its own, flushed when it goes out of scope at the return.
    QTextStream out(stdout);
    out << sentence << ' '
        << QCoreApplication::translate("CommandLine",
                                       "Votes in process 1: %1; in process 2: %2; signatures: %3.")
               .arg(summary.votes1)
               .arg(summary.votes2)
               .arg(summary.signatures)
        << '\n';
    return 0;
}

} // namespace CommandLine
