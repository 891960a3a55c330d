// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextStream;

namespace CommandLine {

// Installs the translations for the language asked for, or for the system's
// when `code` is empty: the program's own and Qt's (for the buttons of
// message boxes, the file dialog and --help). An unknown code falls back to
// English with a note. Calling it again replaces what an earlier call
// installed. Answers the language now spoken, such as "fr", or an empty text
// for English.
QString installTranslations(const QString &code, QTextStream &errors);

} // namespace CommandLine
