#pragma once

#include <QString>

class QTextStream;

namespace CommandLine {

// Installs the translations for the language asked for, or for the system's
// when `code` is empty. An unknown code falls back to English with a note.
void installTranslations(const QString &code, QTextStream &errors);

} // namespace CommandLine
