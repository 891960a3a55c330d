// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/report.h"
#include "storage/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

namespace CommandLine {

// Both tallies of the data folder (the system's bytes), read through the
// folder held open without its lock, as a report reads them; the reason
// when the folder or a tally cannot be read.
File::Result<Report::Results> readElection(const QByteArray &dataFolder);

// Writes a report of the election in the data folder to the file, in the
// format its extension names; both paths are the system's bytes. Never changes the data files.
// Answers the exit status; errors go to `errors`.
int writeReport(const QByteArray &dataFolder, const QByteArray &file, QTextStream &errors);

// Combines the data folders of several polling stations into a new folder,
// `into` as the system's bytes. Answers the exit status; errors go to `errors`.
int mergeStations(const QList<QByteArray> &stations, const QByteArray &into, QTextStream &errors);

} // namespace CommandLine
