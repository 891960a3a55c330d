// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Replacing a file whole: staged beside it, synced, renamed over it. Used by
// storage's own files only.

#include <QByteArray>
#include <QString>

namespace File::Sys {

// A file written and synced beside the one it is to replace, not yet in its
// place. Unnamed while `fd` is open, where the system allows, so that a
// crash before it is named leaves nothing at all.
struct Staging {
    QByteArray name;   // the file it replaces
    QByteArray staged; // its staging name
    int fd = -1;
    bool named = false; // the staging name is taken by it
    bool existed = false;
};

// Writes all the bytes and syncs them once; 0 or the error.
int writeOut(int fd, const QByteArray &bytes);
// Takes back what a staging wrote: the unnamed file, or the staging name.
void discard(int dir, Staging &staging);
// Writes and syncs the bytes that are to replace `name` in the folder,
// leaving the file open. Empty or the reason; on a failure nothing of it is
// left.
QString stage(int dir, const QByteArray &name, const QByteArray &bytes, Staging &staging);
// Gives the staged file its staging name, if it has none yet, and closes
// it. Empty or the reason; on a failure nothing of it is left.
QString settle(int dir, Staging &staging);
// Renames the staged file over its file. Empty or the reason; on a failure
// the staged file is taken back where the folder lets it.
QString place(int dir, Staging &staging);
// Stages the bytes in the folder and renames them over `name`.
QString replaceIn(int dir, const QByteArray &name, const QByteArray &bytes);

} // namespace File::Sys
