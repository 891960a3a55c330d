// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system calls storage's own files share. No other layer includes this:
// they reach the file system through storage's classes.

#include "storage/data_folder.h"

#include <QByteArray>
#include <QString>

#include <utility>

#include <sys/stat.h>

namespace File::Sys {

// The system's words for an errno value.
QString systemReason(int error);
QByteArray nativeName(const QString &name);
// "." + name + the saving suffix.
QByteArray stagingName(const QByteArray &name);
// A folder opened relative to `at`, never waiting for a writer; -1 and errno.
int openDirectoryAt(int at, const char *path);
// flock without waiting, taken again after a signal; 0 or the error.
int lockOnce(int fd, int operation);
QByteArray swappedCase(const QByteArray &name);
// The same name but for letter case.
bool sameLetters(const QByteArray &a, const QByteArray &b);
// The name as the folder `dir` holds it on disk.
QByteArray spelledAsOnDisk(int dir, const QByteArray &name);
Identity identityOf(const struct stat &st);
// The link `name` of the folder, `st` its own status.
LinkFound linkAt(int dir, const QByteArray &name, const struct stat &st);
// File systems that take letters of either case for one.
bool caseBlindFileSystem(int fd);
// The path with every link and dot resolved, errno set when it cannot be.
QByteArray resolvedPath(const QByteArray &path);
// Renames without ever replacing what is at the target; 0 or the error.
int renameNoReplace(int from, const char *name, int to, const char *target);
// The subfolder `name` of `dir`, not through a link, only when it is this
// user's and no one else may change it. -1 with the reason otherwise.
int openOwnFolder(int dir, const QByteArray &name, QString *reason);
// Writes all the bytes, taken up again after a signal; 0 or the error.
int writeAll(int fd, const QByteArray &bytes);
// The folder a path's last name is in, and that name.
std::pair<QByteArray, QByteArray> splitPath(const QByteArray &path);

} // namespace File::Sys
