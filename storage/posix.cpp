// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/posix.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace File::Sys {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray nativeName(const QString &name)
{
    return QFile::encodeName(name);
}

QByteArray stagingName(const QByteArray &name)
{
    return '.' + name + nativeName(SavingSuffix);
}

int openDirectoryAt(int at, const char *path)
{
    int fd;
    do
        fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int lockOnce(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation | LOCK_NB);
    while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

QByteArray swappedCase(const QByteArray &name)
{
    QByteArray swapped = name;
    for (char &c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return swapped;
}

bool sameLetters(const QByteArray &a, const QByteArray &b)
{
    return QString::compare(QFile::decodeName(a), QFile::decodeName(b), Qt::CaseInsensitive) == 0;
}

// The name as the folder `dir` holds it on disk. Where another letter case
// of the name also leads somewhere, the folder may ignore case: its listing
// tells the spelling it has. An exact entry always wins.
QByteArray spelledAsOnDisk(int dir, const QByteArray &name)
{
    const QByteArray swapped = swappedCase(name);
    struct stat st {};
    if (swapped == name || ::fstatat(dir, swapped.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return name;
    const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return name;
    DIR *entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return name;
    }
    QByteArray found;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray entryName(entry->d_name);
        if (entryName == name) {
            found = name;
            break;
        }
        if (found.isEmpty() && sameLetters(entryName, name))
            found = entryName;
    }
    ::closedir(entries);
    return found.isEmpty() ? name : found;
}

Identity identityOf(const struct stat &st)
{
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

// The link `name` of the folder, `st` its own status. A link removed and
// made again may get the same inode: where it points tells them apart.
LinkFound linkAt(int dir, const QByteArray &name, const struct stat &st)
{
    // The standard library's, as resolvedPath() is: no unchecked call here.
    std::error_code failed;
    const std::string self = "/proc/self/fd/" + std::to_string(dir) + '/' + name.toStdString();
    const std::string target = std::filesystem::read_symlink(self, failed).native();
    return {identityOf(st),
            failed || target.empty() ? QByteArrayLiteral("?") : QByteArray::fromStdString(target)};
}

// File systems that take letters of either case for one.
bool caseBlindFileSystem(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (quint64(fs.f_type)) {
    case 0x4d44:     // FAT
    case 0x2011BAB0: // exFAT
    case 0x5346544e: // NTFS
    case 0x7366746e: // NTFS3
        return true;
    default:
        return false;
    }
}

// The path with every link and dot resolved, errno set when it cannot be.
// The standard library's, so that the program itself calls no unchecked
// library function that fortifying could have checked.
QByteArray resolvedPath(const QByteArray &path)
{
    std::error_code failed;
    const std::filesystem::path real =
        std::filesystem::canonical(std::string(path.constData(), std::size_t(path.size())), failed);
    if (failed) {
        errno = failed.value();
        return QByteArray();
    }
    return QByteArray::fromStdString(real.native());
}

// Renames without ever replacing what is at the target. Where the file
// system refuses the flag (NFS, many FUSE mounts), the rename goes without
// it once the target name is seen to be free: the folder it goes into is
// this user's alone, so nothing else takes that name meanwhile.
int renameNoReplace(int from, const char *name, int to, const char *target)
{
    if (::renameat2(from, name, to, target, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat st {};
    if (::fstatat(to, target, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(from, name, to, target) == 0 ? 0 : errno;
}

// Opens the subfolder `name` of `dir`, not through a link, only when it is
// this user's and no one else may change it. -1 with the reason otherwise.
int openOwnFolder(int dir, const QByteArray &name, QString *reason)
{
    const int sub = ::openat(dir, name.constData(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    const QString shown = QFile::decodeName(name);
    if (sub < 0) {
        const int error = errno;
        *reason = error == ENOTDIR || error == ELOOP
                      ? QCoreApplication::translate("File", "%1 is not a folder").arg(shown)
                      : QStringLiteral("%1: %2").arg(shown, systemReason(error));
        return -1;
    }
    struct stat st {};
    if (::fstat(sub, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        ::close(sub);
        *reason = QCoreApplication::translate("File",
                                              "%1 belongs to another user or others may change it")
                      .arg(shown);
        return -1;
    }
    return sub;
}

// The folder a path's last name is in, and that name.
std::pair<QByteArray, QByteArray> splitPath(const QByteArray &path)
{
    QByteArray parent = path;
    while (parent.size() > 1 && parent.endsWith('/'))
        parent.chop(1);
    const qsizetype slash = parent.lastIndexOf('/');
    const QByteArray base = parent.mid(slash + 1);
    parent = slash < 0    ? QByteArrayLiteral(".")
             : slash == 0 ? QByteArrayLiteral("/")
                          : parent.left(slash);
    return {parent, base};
}

int writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written > 0)
            done += written;
        else if (written == 0)
            return ENOSPC;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

} // namespace File::Sys
