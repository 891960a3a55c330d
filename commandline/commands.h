#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextStream;

namespace CommandLine {

// Writes a report of the election in the data folder to the file, in the
// format its extension names. Never changes the data files. Answers the
// exit status; errors go to `errors`.
int writeReport(const QByteArray &dataFolder, const QString &file, QTextStream &errors);

// Combines the data folders of several polling stations into a new folder.
// Answers the exit status; errors go to `errors`.
int mergeStations(const QStringList &stations, const QString &into, QTextStream &errors);

} // namespace CommandLine
