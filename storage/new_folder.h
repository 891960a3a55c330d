// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace File {

// Makes each missing folder of the absolute path, readable by its user
// only: a data folder holds the signers' names. The failure names the
// folder that could not be made.
Failure makePrivatePath(const QByteArray &path);

// Makes the folder `path` (absolute, not there yet) holding the files, all
// of them or nothing: they are written and synced in a folder of its own
// beside it, named `stagingPrefix` and six random letters, readable by its
// user only and locked while it is filled, which then takes the name in one
// rename. Such folders that a run killed meanwhile left are removed first.
// True when made; false, with no failure, when another folder took the
// name first (rename refuses a folder that is not empty); the system's
// reason otherwise.
Result<bool> makeFolder(const QByteArray &path, const QList<std::pair<QString, QByteArray>> &files,
                        const QByteArray &stagingPrefix);

} // namespace File
