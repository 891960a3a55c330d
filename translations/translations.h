// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The translations built into the program's resources.
namespace Translations {

// The resource folder holding ballotine_<code>.qm for every language.
QString folder();
// The languages Ballotine speaks besides English, as codes such as "fr".
QStringList languages();
// The file for a language code, or an empty text when there is none.
QString fileFor(const QString &code);

} // namespace Translations
