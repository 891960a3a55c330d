#pragma once

#include <QByteArray>
#include <QString>

namespace CommandLine {

// Where the data files live when no --data-dir is given: beside the
// executable for a portable folder or a build tree, in the user's
// application data folder for an installed copy (decided when building).
// The system's bytes: a folder's name need not be valid text. Empty, with
// the reason in *error, when there is no such place.
QByteArray defaultDataFolder(QString *error = nullptr);
// A short text for --help saying where that is.
QString dataFolderDescription();

// The bytes of the command-line argument that reads as `value` (alone or
// after "--option="), so that a path is taken as the system spells it.
QByteArray nativeArgument(int argc, char *argv[], const QString &value);
// The path made absolute against the current folder, as bytes.
QByteArray absoluteNative(const QByteArray &path);

} // namespace CommandLine
