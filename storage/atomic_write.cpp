// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/atomic_write.h"

#include "storage/posix.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace File::Sys {

int writeOut(int fd, const QByteArray &bytes)
{
    if (const int error = writeAll(fd, bytes))
        return error;
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

// Takes back what a staging wrote: the unnamed file, or the staging name.
void discard(int dir, Staging &staging)
{
    if (staging.fd >= 0)
        ::close(staging.fd);
    staging.fd = -1;
    if (staging.named)
        ::unlinkat(dir, staging.staged.constData(), 0);
    staging.named = false;
}

// A name no file has yet, beside the usual staging name, for when that one
// is taken by something that cannot be removed.
QByteArray freeStagingName(int dir, const QByteArray &staged)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate =
            staged + '.' + QByteArray::number(quint64(::getpid())) + '-' +
            QByteArray::number(quint32(std::rand()) % 1000000u + quint32(attempt));
        struct stat st {};
        if (::fstatat(dir, candidate.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            return candidate;
    }
    return QByteArray();
}

// The program's own file left at the staging name that the folder does not
// let go (an append-only folder lets files be made but never removed):
// opened and emptied to stage again, so failed saves never pile up files.
// -1 when it is not one.
int reuseLeftover(int dir, const QByteArray &staged, const struct stat &left)
{
    if (!S_ISREG(left.st_mode) || left.st_uid != ::geteuid() || left.st_nlink != 1)
        return -1;
    const int fd = ::openat(dir, staged.constData(),
                            O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == left.st_dev && st.st_ino == left.st_ino &&
        ::ftruncate(fd, 0) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Writes and syncs the bytes that are to replace `name` in the folder,
// leaving the file open. Empty or the reason; on a failure nothing of it is
// left.
QString stage(int dir, const QByteArray &name, const QByteArray &bytes, Staging &staging)
{
    staging = Staging{name, stagingName(name)};
    struct stat old {};
    if (::fstatat(dir, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(old.st_mode))
            return QCoreApplication::translate("File", "Filename refers to a directory");
        if (!S_ISREG(old.st_mode))
            return QCoreApplication::translate("File", "Not a regular file");
        if (::faccessat(dir, name.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
            return QCoreApplication::translate("File", "Existing file %1 is not writable")
                .arg(QFile::decodeName(name));
        staging.existed = true;
    } else if (errno != ENOENT) {
        return systemReason(errno);
    }

    // Whatever an earlier save cut short left there goes first, if it is a
    // plain file or a link, so the file named is a new one and the
    // program's own. Anything else keeps its place and another name is used.
    struct stat left {};
    if (::fstatat(dir, staging.staged.constData(), &left, AT_SYMLINK_NOFOLLOW) == 0) {
        const bool removable = S_ISREG(left.st_mode) || S_ISLNK(left.st_mode);
        if (!removable || ::unlinkat(dir, staging.staged.constData(), 0) != 0) {
            staging.fd = removable ? reuseLeftover(dir, staging.staged, left) : -1;
            staging.named = staging.fd >= 0;
            if (!staging.named)
                staging.staged = freeStagingName(dir, staging.staged);
            if (staging.staged.isEmpty())
                return systemReason(EEXIST);
        }
    }
    if (staging.fd < 0)
        staging.fd = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (staging.fd < 0) {
        staging.fd = ::openat(dir, staging.staged.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (staging.fd < 0)
            return systemReason(errno);
        staging.named = true;
    }
    // A file replaced keeps its group where the user may (a class folder
    // shared by group stays readable to the teacher), then its mode; a new
    // one is for its user only.
    if (staging.existed && old.st_gid != ::getegid() &&
        ::fchown(staging.fd, uid_t(-1), old.st_gid) != 0) {
        // Not a group of the user's: the user's own then.
    }
    ::fchmod(staging.fd, staging.existed ? old.st_mode & 07777 : 0600);
    if (const int error = writeOut(staging.fd, bytes)) {
        discard(dir, staging);
        return systemReason(error);
    }
    return QString();
}

// Gives the staged file its staging name, if it has none yet, and closes
// it. Empty or the reason; on a failure nothing of it is left.
QString settle(int dir, Staging &staging)
{
    if (!staging.named) {
        // Named only now, whole and on disk.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(staging.fd);
        if (::linkat(staging.fd, "", dir, staging.staged.constData(), AT_EMPTY_PATH) != 0 &&
            ::linkat(AT_FDCWD, self.constData(), dir, staging.staged.constData(),
                     AT_SYMLINK_FOLLOW) != 0) {
            const int error = errno;
            discard(dir, staging);
            return systemReason(error);
        }
        staging.named = true;
    }
    const int closed = ::close(staging.fd);
    const int error = errno;
    staging.fd = -1;
    if (closed != 0) {
        discard(dir, staging);
        return systemReason(error);
    }
    return QString();
}

// Why a staged file could not be renamed into place, in the system's words
// and, where the folder itself forbids it, saying so.
QString renameReason(int dir, int error)
{
    int flags = 0;
    if (error == EPERM && ::ioctl(dir, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL))
        return QCoreApplication::translate("File",
                                           "%1: the folder is marked append-only, so no file "
                                           "can be saved in it",
                                           "%1 is the system's reason")
            .arg(systemReason(error));
    return systemReason(error);
}

// Renames the staged file over its file. Empty or the reason; on a failure
// the staged file is taken back where the folder lets it.
QString place(int dir, Staging &staging)
{
    if (::renameat(dir, staging.staged.constData(), dir, staging.name.constData()) != 0) {
        const int error = errno;
        discard(dir, staging);
        return renameReason(dir, error);
    }
    staging.named = false;
    return QString();
}

// Stages the bytes in the folder and renames them over `name`.
QString replaceIn(int dir, const QByteArray &name, const QByteArray &bytes)
{
    Staging staging;
    QString reason = stage(dir, name, bytes, staging);
    if (reason.isEmpty())
        reason = settle(dir, staging);
    return reason.isEmpty() ? place(dir, staging) : reason;
}

} // namespace File::Sys
