// SPDX-License-Identifier: GPL-3.0-or-later
// A text no translator has seen yet: the translation check must catch it.
#include <QCoreApplication>

QString newText()
{
    return QCoreApplication::translate("formVote", "A text added without its translations");
}
