// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/failure.h"

#include <QByteArray>
#include <QString>

namespace CommandLine {

// Where the data files live when no --data-dir is given: beside the
// executable for a portable folder or a build tree, in the user's
// application data folder for an installed copy (decided when building).
// The system's bytes: a folder's name need not be valid text. The reason
// when there is no such place.
File::Result<QByteArray> defaultDataFolder();
// A short text for --help saying where that is.
QString dataFolderDescription();
// Where the guides' web pages are: where the package installs them for an
// installed copy, docs/ beside the executable otherwise.
QString guideFolder();

// A command-line argument as text that gives back its very bytes: each
// byte that is no part of valid UTF-8 stands as the lone surrogate
// U+DC00 + byte, which no valid text holds. Two names that differ only in
// such bytes stay two names.
QString argumentText(const QByteArray &argument);
// The bytes of an argument so read, so that a path is taken as the system
// spells it.
QByteArray nativeArgument(const QString &value);
// An argument so read, as messages show it.
QString shownArgument(const QString &value);

} // namespace CommandLine
