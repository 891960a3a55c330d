// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/new_folder.h"

#include "storage/data_folder.h"
#include "storage/posix.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace File {

using namespace Sys;

namespace {

// The folder's path joined with a name, as the system's bytes.
QByteArray joinNative(const QByteArray &folder, const QString &name)
{
    return (folder.endsWith('/') ? folder : folder + '/') + nativeName(name);
}

// The folder that holds the absolute path.
QByteArray parentOf(const QByteArray &absolute)
{
    const qsizetype slash = absolute.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : absolute.left(slash);
}

// Creates the file anew, writes it and syncs it; 0 or the error.
int writeFile(const QByteArray &path, const QByteArray &bytes)
{
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

int syncFolder(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Removes a staging folder: the files it was to hold, then the folder;
// anything else in it keeps it.
void removeStaging(const QByteArray &path, const QList<std::pair<QString, QByteArray>> &files)
{
    for (const auto &file : files)
        ::unlink(joinNative(path, file.first).constData());
    ::rmdir(path.constData());
}

// Staging folders of the same name that were killed. One is locked while it
// is filled, so one whose lock can be taken is a leftover; it is removed
// while that lock is held.
void removeLeftovers(const QByteArray &prefix, const QList<std::pair<QString, QByteArray>> &files)
{
    const QByteArray parent = parentOf(prefix);
    const QByteArray namePrefix = prefix.mid(prefix.lastIndexOf('/') + 1);
    DIR *entries = ::opendir(parent.constData());
    if (!entries)
        return;
    QList<QByteArray> leftovers;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name.size() == namePrefix.size() + 6 && name.startsWith(namePrefix))
            leftovers << (parent.endsWith('/') ? parent : parent + '/') + name;
    }
    ::closedir(entries);
    for (const QByteArray &path : std::as_const(leftovers)) {
        if (kindOf(path, Links::Keep) != PathKind::Folder)
            continue;
        DataFolder lock;
        if (lock.open(path, DataFolder::Lock::Exclusive).value == DataFolder::Outcome::Opened)
            removeStaging(path, files);
    }
}

} // namespace

Failure makePrivatePath(const QByteArray &path)
{
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) {
            const int error = errno;
            return {QFile::decodeName(part), Failure::Operation::Save, systemReason(error)};
        }
        if (slash < 0)
            return {};
    }
}

Result<bool> makeFolder(const QByteArray &path, const QList<std::pair<QString, QByteArray>> &files,
                        const QByteArray &stagingPrefix)
{
    const auto failure = [&path](int error) {
        return Result<bool>{
            false, {QFile::decodeName(path), Failure::Operation::Save, systemReason(error)}};
    };
    removeLeftovers(stagingPrefix, files);
    // Locked while it is filled, so that a run meanwhile does not take it for
    // a leftover; the lock goes with it when it is renamed into place.
    QByteArray staging;
    std::optional<DataFolder> stagingLock;
    for (int attempt = 0; attempt < 5 && staging.isEmpty(); ++attempt) {
        QByteArray pattern = stagingPrefix + "XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return failure(errno);
        stagingLock.emplace();
        if (stagingLock->open(pattern, DataFolder::Lock::Exclusive).value ==
                DataFolder::Outcome::Opened &&
            kindOf(pattern, Links::Keep) == PathKind::Folder) {
            staging = pattern;
        } else {
            stagingLock.reset();
        }
    }
    if (staging.isEmpty())
        return failure(EBUSY);
    // mkdtemp makes the folder for its owner alone.
    for (const auto &[name, bytes] : files) {
        const int error = writeFile(joinNative(staging, name), bytes);
        if (error != 0) {
            removeStaging(staging, files);
            return failure(error);
        }
    }
    if (const int error = syncFolder(staging); error != 0) {
        removeStaging(staging, files);
        return failure(error);
    }
    // rename(2) takes the place of a missing folder in one step and refuses
    // a folder that is not empty: of two runs into one folder, exactly one
    // lands.
    if (std::rename(staging.constData(), path.constData()) != 0) {
        const int error = errno;
        removeStaging(staging, files);
        if (error == ENOTEMPTY || error == EEXIST)
            return {false, {}};
        return failure(error);
    }
    syncFolder(parentOf(path));
    return {true, {}};
}

} // namespace File
