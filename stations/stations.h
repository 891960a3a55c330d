// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Several polling stations, each a copy of the program on its own data
// folder, combined into one data folder.
//
// Merged tallies: names in the order they first appear, station by station
// in the order given and line by line within a station; a name's spelling is
// the first one seen. Lines match by the ledger's own rule (the whole name,
// letter case ignored, runs of spaces shortened). The abstention line only
// ever adds to itself and comes last. Signatures: every non-empty line of
// each station's list, station by station. Files are written as the program
// writes its own: Windows-1252 unless a text needs UTF-8, CR LF between
// lines, none at the end.
namespace Stations {

// The data texts of one station's folder.
struct Station {
    QString folder; // as it was given
    QString tally1;
    QString tally2;
    QString signers;
};

// One station's tally of one process, named for the messages.
struct StationTally {
    QString station;
    QString tally;
};

// Adds the tallies name by name. A sum that would pass the 32-bit range, or a
// count in a file that already lies outside it, refuses the whole tally,
// the reason naming the name and the stations.
File::Result<QString> mergeTallies(const QList<StationTally> &tallies, const QString &process);

// The signer lists one after the other, empty lines dropped.
QString mergeSigners(const QStringList &signerLists);

// What a merge wrote.
struct Summary {
    int stations = 0;
    qint64 votes1 = 0; // votes in process 1, for and against
    qint64 votes2 = 0;
    int signatures = 0;
};

// Merges the station folders into the new folder `into`, which must not exist
// or be empty. Built in a hidden folder beside it, synced, then renamed into
// place: afterwards `into` holds the whole result or nothing new. On a
// refusal nothing is written and the reason says why, one line each.
File::Result<Summary> mergeFolders(const QStringList &folders, const QString &into);
// The same, every folder as the system's bytes: a name need not be valid
// text.
File::Result<Summary> mergeFolders(const QList<QByteArray> &folders, const QByteArray &into);

// The hidden name a merge into `into` is built under, before the random part.
QString stagingPrefix(const QString &into);

} // namespace Stations
