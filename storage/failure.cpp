// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/failure.h"

#include <QCoreApplication>

namespace File {

namespace {

QString loadTitle()
{
    return QCoreApplication::translate("File", "Marrowby File Manager - Load File", "title");
}

QString saveTitle()
{
    return QCoreApplication::translate("File", "Marrowby File Manager - Save Text File", "title");
}

} // namespace

QString Failure::message() const
{
    // Both values go in through one arg() call, so a file named "50%2.txt" keeps its "%2" instead
    // of having the reason put there.
    return QCoreApplication::translate("File", "Error opening %1, error: %2",
                                       "%1 is the file, %2 the reason")
        .arg(file, reason);
}

QString Failure::title() const
{
    // An operation left unset is Load, so such a failure gets the load title.
    return operation == Operation::Load ? loadTitle() : saveTitle();
}

} // namespace File
