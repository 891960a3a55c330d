#include "commandline/language.h"

#include <QTextStream>

namespace CommandLine {

void installTranslations(const QString &, QTextStream &)
{
    // English is the program's own language; nothing to install yet.
}

} // namespace CommandLine
