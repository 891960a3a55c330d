#pragma once

#include <QString>

namespace CommandLine {

// Where the data files live when no --data-dir is given: beside the
// executable for a portable folder or a build tree, in the user's
// application data folder for an installed copy (decided when building).
QString defaultDataFolder();
// A short text for --help saying where that is.
QString dataFolderDescription();

} // namespace CommandLine
