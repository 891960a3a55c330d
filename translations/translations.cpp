// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations/translations.h"

#include <QDir>
#include <QFileInfo>

namespace Translations {

QString folder()
{
    return QStringLiteral(":/i18n");
}

QStringList languages()
{
    QStringList codes;
    // Sorted by file name, so the codes come in a fixed order.
    const QStringList files =
        QDir(folder()).entryList({QStringLiteral("ballotine_*.qm")}, QDir::Files, QDir::Name);
    // Cuts the extension and the ten characters of the prefix: ballotine_fr.qm gives fr.
    for (const QString &file : files)
        codes << QFileInfo(file).completeBaseName().mid(int(qstrlen("ballotine_")));
    return codes;
}

QString fileFor(const QString &code)
{
    // The code goes in unchanged: de_AT looks for ballotine_de_AT.qm, not for ballotine_de.qm.
    const QString path = folder() + QStringLiteral("/ballotine_") + code + QStringLiteral(".qm");
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace Translations
