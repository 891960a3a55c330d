// SPDX-License-Identifier: GPL-3.0-or-later
#include "file.h"
#include "text_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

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
int writeOut(int fd, const QByteArray &bytes)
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

} // namespace

QString Failure::message() const
{
    return QCoreApplication::translate("File", "Error opening %1, error: %2",
                                       "%1 is the file, %2 the reason")
        .arg(file, reason);
}

QString Failure::title() const
{
    return operation == Operation::Load ? loadTitle() : saveTitle();
}

namespace {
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
} // namespace

QByteArray canonicalPath(const QByteArray &path)
{
    if (path.isEmpty()) {
        errno = ENOENT;
        return QByteArray();
    }
    const QByteArray real = resolvedPath(path);
    if (real.isEmpty())
        return QByteArray();
    // Each name as its folder spells it, from the root down.
    QByteArray canonical;
    int dir = openDirectoryAt(AT_FDCWD, "/");
    const QList<QByteArray> parts = real.split('/');
    for (const QByteArray &part : parts) {
        if (part.isEmpty())
            continue;
        const QByteArray spelled = dir >= 0 ? spelledAsOnDisk(dir, part) : part;
        canonical += '/' + spelled;
        const int next = dir >= 0 ? openDirectoryAt(dir, spelled.constData()) : -1;
        if (dir >= 0)
            ::close(dir);
        dir = next;
    }
    if (dir >= 0)
        ::close(dir);
    return canonical.isEmpty() ? QByteArrayLiteral("/") : canonical;
}

DataFolder::DataFolder(const QByteArray &path) : givenPath(path) {}

DataFolder::~DataFolder()
{
    close();
}

void DataFolder::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    locked = false;
    caseKnown = -1;
}

DataFolder::Outcome DataFolder::open(const QString &path, Lock lock)
{
    return open(QFile::encodeName(path), lock);
}

DataFolder::Outcome DataFolder::open(const QByteArray &path, Lock lock)
{
    close();
    reason.clear();
    openError = 0;
    givenPath = path;
    canonical = canonicalPath(path);
    const auto fail = [this](int error) {
        openError = error;
        reason = systemReason(error);
        return Outcome::Unavailable;
    };
    if (canonical.isEmpty())
        return fail(errno);
    // O_DIRECTORY refuses a FIFO or a device before it is opened, so this
    // never waits for a writer.
    const int candidate = openDirectoryAt(AT_FDCWD, canonical.constData());
    if (candidate < 0)
        return fail(errno);
    struct stat st {};
    if (::fstat(candidate, &st) != 0) {
        const int error = errno;
        ::close(candidate);
        return fail(error);
    }
    id = identityOf(st);
    if (lock == Lock::None) {
        fd = candidate;
        return Outcome::Opened;
    }
    if (lock == Lock::Probe) {
        // Shared, so that two tools probing at once do not see each other
        // as a running copy.
        const int error = lockOnce(candidate, LOCK_SH);
        ::close(candidate);
        if (error == 0)
            return Outcome::Opened;
        if (error == EWOULDBLOCK)
            return Outcome::InUse;
        return fail(error);
    }
    // A probe holds the lock for an instant; only a lock that stays held
    // means a live copy. A few short tries tell the two apart.
    constexpr int attempts = 5;
    for (int attempt = 1;; ++attempt) {
        const int error = lockOnce(candidate, LOCK_EX);
        if (error == 0) {
            fd = candidate;
            locked = true;
            return Outcome::Opened;
        }
        if (error != EWOULDBLOCK || attempt == attempts) {
            ::close(candidate);
            if (error == EWOULDBLOCK)
                return Outcome::InUse;
            return fail(error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool DataFolder::heldElsewhere() const
{
    if (fd < 0 || locked)
        return false;
    const int other = openDirectoryAt(fd, ".");
    if (other < 0)
        return false;
    const int error = lockOnce(other, LOCK_SH);
    ::close(other);
    return error == EWOULDBLOCK;
}

bool DataFolder::ignoresCase() const
{
    if (caseKnown >= 0 || fd < 0)
        return caseKnown == 1;
    bool blind = caseBlindFileSystem(fd);
    // Any name of the folder found again in the other letter case, without
    // an entry of that spelling, shows it.
    if (!blind) {
        const int listed = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr) {
            QList<QByteArray> names;
            while (const dirent *entry = ::readdir(entries))
                names << QByteArray(entry->d_name);
            ::closedir(entries);
            for (const QByteArray &name : std::as_const(names)) {
                const QByteArray swapped = swappedCase(name);
                struct stat st {};
                if (swapped != name && !names.contains(swapped) &&
                    ::fstatat(fd, swapped.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    blind = true;
                    break;
                }
            }
        } else if (listed >= 0) {
            ::close(listed);
        }
    }
    // An empty folder: its own name in its parent tells, on the same disk.
    const qsizetype slash = canonical.lastIndexOf('/');
    const QByteArray last = canonical.mid(slash + 1);
    const QByteArray swapped = swappedCase(last);
    if (!blind && slash >= 0 && swapped != last) {
        const QByteArray above = slash == 0 ? QByteArrayLiteral("/") : canonical.left(slash);
        const int parent = openDirectoryAt(AT_FDCWD, above.constData());
        struct stat here {};
        struct stat there {};
        struct stat other {};
        if (parent >= 0 && ::fstat(fd, &here) == 0 && ::fstat(parent, &there) == 0 &&
            here.st_dev == there.st_dev &&
            ::fstatat(parent, swapped.constData(), &other, AT_SYMLINK_NOFOLLOW) == 0 &&
            spelledAsOnDisk(parent, swapped) != swapped)
            blind = true;
        if (parent >= 0)
            ::close(parent);
    }
    caseKnown = blind ? 1 : 0;
    return blind;
}

namespace {
DataFolder::Read readFailure(const QString &reason, bool located = true)
{
    DataFolder::Read failed;
    failed.state = DataFolder::Read::Failed;
    failed.reason = reason;
    failed.located = located;
    return failed;
}
} // namespace

DataFolder::Read DataFolder::read(const QString &name) const
{
    // No folder there: no file in it either.
    if (fd < 0 && (openError == ENOENT || openError == ENOTDIR))
        return {};
    if (fd < 0)
        return readFailure(reason.isEmpty() ? systemReason(EBADF) : reason, false);
    const QByteArray native = nativeName(name);
    struct stat st {};
    if (::fstatat(fd, native.constData(), &st, 0) != 0) {
        const int error = errno;
        // Names that no file can have here are no file.
        if (error == ENOTDIR || error == ENAMETOOLONG)
            return {};
        if (error != ENOENT)
            return readFailure(systemReason(error), false);
        // A link to something not there (a stick not yet mounted) is no
        // "no file": its votes come back once it can be reached.
        if (::fstatat(fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            return readFailure(QCoreApplication::translate(
                                   "File", "It is a link to a file that cannot be reached"),
                               false);
        return {};
    }
    // Directories, pipes and devices are no data file: reading a pipe could
    // wait for ever.
    if (!S_ISREG(st.st_mode))
        return {};
    int file;
    do
        file = ::openat(fd, native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (file < 0 && errno == EINTR);
    if (file < 0)
        return readFailure(systemReason(errno));
    Read result;
    result.state = Read::Done;
    if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(file);
        return {};
    }
    result.file = identityOf(st);
    struct stat entry {};
    if (::fstatat(fd, native.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(entry.st_mode))
        result.link = linkAt(fd, native, entry);
    QFile input;
    if (!input.open(file, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(file);
        return readFailure(input.errorString());
    }
    result.bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return readFailure(input.errorString());
    return result;
}

bool DataFolder::exists(const QString &name) const
{
    struct stat st {};
    return fd >= 0 && ::fstatat(fd, nativeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

QString DataFolder::linkRefusal(const QByteArray &name, const struct stat &link,
                                const LinkFound &knownLink) const
{
    // Only the very link the run found when it read its files: one put in
    // place since could send the save to any file this user may write.
    if (linkAt(fd, name, link) != knownLink)
        return QCoreApplication::translate(
            "File", "It is a link that was put there after the run read its files, so it was "
                    "left alone");
    // As the kernel's protected_symlinks rule: a link is followed only when
    // it is this user's or the folder owner's.
    struct stat folder {};
    if (link.st_uid != ::geteuid() && (::fstat(fd, &folder) != 0 || link.st_uid != folder.st_uid))
        return QCoreApplication::translate(
            "File", "It is a link that belongs to another user, so it was left alone");
    return QString();
}

QString DataFolder::write(const QString &name, const QByteArray &bytes,
                          const LinkFound &knownLink) const
{
    if (fd < 0)
        return reason.isEmpty() ? systemReason(EBADF) : reason;
    if (name.isEmpty())
        return QCoreApplication::translate("File", "No file name specified");
    const QByteArray native = nativeName(name);
    struct stat st {};
    if (::fstatat(fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        if (const QString refused = linkRefusal(native, st, knownLink); !refused.isEmpty())
            return refused;
        // A link is followed to the file it names, and that file is
        // replaced, not the link.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd) + '/' + native;
        const QByteArray target = resolvedPath(self);
        if (target.isEmpty())
            return systemReason(errno);
        const qsizetype slash = target.lastIndexOf('/');
        const QByteArray parent = slash <= 0 ? QByteArrayLiteral("/") : target.left(slash);
        const int dir = openDirectoryAt(AT_FDCWD, parent.constData());
        if (dir < 0)
            return systemReason(errno);
        const QString result = replaceIn(dir, target.mid(slash + 1), bytes);
        ::close(dir);
        return result;
    }
    return replaceIn(fd, native, bytes);
}

QString DataFolder::writeTogether(const QList<std::pair<QString, QByteArray>> &files) const
{
    if (fd < 0)
        return reason.isEmpty() ? systemReason(EBADF) : reason;
    std::vector<Staging> staged(std::size_t(files.size()));
    const auto takeBack = [this, &staged](std::size_t from) {
        for (std::size_t k = from; k < staged.size(); ++k)
            discard(fd, staged[k]);
    };
    // Every file whole and on disk before any is named or put in place.
    for (std::size_t k = 0; k < staged.size(); ++k) {
        const QString failed =
            stage(fd, nativeName(files[qsizetype(k)].first), files[qsizetype(k)].second, staged[k]);
        if (!failed.isEmpty()) {
            takeBack(0);
            return failed;
        }
    }
    for (std::size_t k = 0; k < staged.size(); ++k) {
        const QString failed = settle(fd, staged[k]);
        if (!failed.isEmpty()) {
            takeBack(0);
            return failed;
        }
    }
    for (std::size_t k = 0; k < staged.size(); ++k) {
        const QString failed = place(fd, staged[k]);
        if (!failed.isEmpty()) {
            takeBack(k + 1);
            // What was put in place where there was nothing goes again.
            for (std::size_t done = 0; done < k; ++done) {
                if (!staged[done].existed)
                    ::unlinkat(fd, staged[done].name.constData(), 0);
            }
            ::fsync(fd);
            return failed;
        }
    }
    ::fsync(fd);
    return QString();
}

void DataFolder::removeSaveLeftovers(const QStringList &names) const
{
    if (fd < 0)
        return;
    for (const QString &name : names) {
        const QByteArray staged = stagingName(nativeName(name));
        // Only a plain file: a link or a folder of that name is not the
        // program's.
        struct stat st {};
        if (::fstatat(fd, staged.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(fd, staged.constData(), 0);
    }
}

namespace {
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
} // namespace

QString DataFolder::checkKeepingFolder(const QString &parent) const
{
    if (fd < 0)
        return reason.isEmpty() ? systemReason(EBADF) : reason;
    const QByteArray native = nativeName(parent);
    struct stat st {};
    if (::fstatat(fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        // Made with the first save; the folder must let it be made.
        if (::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) != 0)
            return QStringLiteral("%1: %2").arg(parent, systemReason(errno));
        return QString();
    }
    QString why;
    const int sub = openOwnFolder(fd, native, &why);
    if (sub < 0)
        return why;
    const bool writable = ::faccessat(sub, ".", W_OK | X_OK, AT_EACCESS) == 0;
    const int error = errno;
    ::close(sub);
    return writable ? QString() : QStringLiteral("%1: %2").arg(parent, systemReason(error));
}

QString DataFolder::keepTogether(const QList<std::pair<QString, LinkFound>> &files,
                                 const QString &parent, const QString &name, QString *made) const
{
    if (fd < 0)
        return reason.isEmpty() ? systemReason(EBADF) : reason;
    // Files and links only: whatever else stands at a data file's name is
    // no part of an election.
    QList<std::pair<QString, LinkFound>> there;
    for (const auto &file : files) {
        struct stat st {};
        if (::fstatat(fd, nativeName(file.first).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            there << file;
    }
    if (there.isEmpty())
        return QString();
    const QByteArray nativeParent = nativeName(parent);
    if (::mkdirat(fd, nativeParent.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("%1: %2").arg(parent, systemReason(errno));
    QString why;
    const int above = openOwnFolder(fd, nativeParent, &why);
    if (above < 0)
        return why;
    // A folder of its own, made now: one made by someone else before is
    // never used, whatever its name.
    QString dated = name;
    int into = -1;
    for (int n = 2; into < 0 && n < 100000; ++n) {
        if (::mkdirat(above, nativeName(dated).constData(), 0700) == 0) {
            into = openOwnFolder(above, nativeName(dated), &why);
            if (into < 0)
                break;
        } else if (errno != EEXIST) {
            why = QStringLiteral("%1/%2: %3").arg(parent, dated, systemReason(errno));
            break;
        } else {
            dated = name + QStringLiteral(" (%1)").arg(n);
        }
    }
    if (into < 0) {
        ::close(above);
        return why.isEmpty() ? systemReason(EEXIST) : why;
    }

    // Plain files are moved, links' files copied; only once the whole
    // earlier election is kept do the files links name start empty.
    QStringList moved;
    QStringList copied;
    QList<std::pair<QString, LinkFound>> links;
    QString failed;
    for (const auto &[file, link] : std::as_const(there)) {
        const QByteArray native = nativeName(file);
        struct stat st {};
        if (::fstatat(fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode)) {
            // A link stays where it is, pointing where it points.
            failed = linkRefusal(native, st, link);
            const Read kept = failed.isEmpty() ? read(file) : Read();
            if (failed.isEmpty() && kept.state == Read::Failed)
                failed = kept.reason;
            if (failed.isEmpty() && kept.state == Read::Done)
                failed = replaceIn(into, native, kept.bytes);
            if (failed.isEmpty()) {
                copied << file;
                links << std::pair{file, link};
            }
        } else if (const int error =
                       renameNoReplace(fd, native.constData(), into, native.constData())) {
            failed = systemReason(error);
        } else {
            moved << file;
        }
        if (!failed.isEmpty())
            break;
    }
    if (!failed.isEmpty()) {
        // All of the earlier election or none of it: what moved goes back,
        // and the folder made for it goes.
        for (const QString &file : std::as_const(moved)) {
            const QByteArray native = nativeName(file);
            renameNoReplace(into, native.constData(), fd, native.constData());
        }
        for (const QString &file : std::as_const(copied))
            ::unlinkat(into, nativeName(file).constData(), 0);
        ::close(into);
        ::unlinkat(above, nativeName(dated).constData(), AT_REMOVEDIR);
        ::close(above);
        ::fsync(fd);
        return failed;
    }
    ::fsync(into);
    ::close(into);
    ::close(above);
    ::fsync(fd);
    for (const auto &[file, link] : std::as_const(links)) {
        if (failed.isEmpty())
            failed = write(file, QByteArray(), link);
    }
    if (made)
        *made = dated;
    return failed;
}

bool DataFolder::wouldBe(const QByteArray &path, const QString &name) const
{
    if (fd < 0)
        return false;
    const QByteArray native = nativeName(name);
    struct stat target {};
    struct stat data {};
    const bool dataThere = ::fstatat(fd, native.constData(), &data, 0) == 0;
    if (::stat(path.constData(), &target) == 0) {
        // As spelled on disk: a file system in user space may give each
        // spelling of one file an inode of its own.
        const QByteArray spelled = canonicalPath(path);
        if (!spelled.isEmpty())
            ::stat(spelled.constData(), &target);
        return dataThere && identityOf(target) == identityOf(data);
    }
    // A new name: in this folder under any spelling, and this file's name.
    QByteArray parent = path;
    while (parent.size() > 1 && parent.endsWith('/'))
        parent.chop(1);
    const qsizetype slash = parent.lastIndexOf('/');
    const QByteArray base = parent.mid(slash + 1);
    parent = slash < 0    ? QByteArrayLiteral(".")
             : slash == 0 ? QByteArrayLiteral("/")
                          : parent.left(slash);
    const QByteArray canonicalParent = canonicalPath(parent);
    if (canonicalParent.isEmpty())
        return false;
    struct stat folder {};
    if (::stat(canonicalParent.constData(), &folder) != 0 || identityOf(folder) != id)
        return false;
    return base == native || (sameLetters(base, native) && ignoresCase());
}

namespace {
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
} // namespace

bool namesDataFile(const QByteArray &path)
{
    const auto [parent, base] = splitPath(path);
    bool alike = false;
    for (const QString &name : DataFileNames) {
        if (base == nativeName(name))
            return true;
        alike = alike || sameLetters(base, nativeName(name));
    }
    if (!alike)
        return false;
    DataFolder folder;
    return folder.open(parent, DataFolder::Lock::None) == DataFolder::Outcome::Opened &&
           folder.ignoresCase();
}

QString checkOutputTarget(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return QCoreApplication::translate("File", "it is a folder");
        if (S_ISLNK(st.st_mode))
            return QCoreApplication::translate("File", "it is a link; name the file itself");
        if (!S_ISREG(st.st_mode))
            return QCoreApplication::translate("File", "it is not a regular file");
        if (::access(path.constData(), W_OK) != 0)
            return systemReason(errno);
        return QString();
    }
    if (errno != ENOENT)
        return systemReason(errno);
    QByteArray parent = path;
    while (parent.size() > 1 && parent.endsWith('/'))
        parent.chop(1);
    const qsizetype slash = parent.lastIndexOf('/');
    parent = slash < 0    ? QByteArrayLiteral(".")
             : slash == 0 ? QByteArrayLiteral("/")
                          : parent.left(slash);
    if (::stat(parent.constData(), &st) != 0)
        return systemReason(errno);
    if (!S_ISDIR(st.st_mode))
        return systemReason(ENOTDIR);
    return QString();
}

QByteArray hiddenName(const QByteArray &name, const QByteArray &suffix, qsizetype room,
                      qsizetype limit)
{
    qsizetype keep =
        std::min(name.size(), std::max<qsizetype>(0, limit - room - suffix.size() - 1));
    // Back to the start of a UTF-8 character.
    while (keep > 0 && keep < name.size() && (uchar(name[keep]) & 0xc0) == 0x80)
        --keep;
    return '.' + name.left(keep) + suffix;
}

qsizetype nameLimit(const QByteArray &folder)
{
    const long limit = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

OutputFile::OutputFile(const QByteArray &path) : target(path) {}

OutputFile::~OutputFile()
{
    if (file)
        file->close();
    if (!committed && !staged.isEmpty() && dir >= 0)
        ::unlinkat(dir, staged.constData(), 0);
    if (dir >= 0)
        ::close(dir);
}

QString OutputFile::open()
{
    const auto [parent, name] = splitPath(target);
    base = name;
    dir = openDirectoryAt(AT_FDCWD, parent.constData());
    if (dir < 0)
        return systemReason(errno);
    struct stat existing {};
    const bool replacing =
        ::fstatat(dir, base.constData(), &existing, 0) == 0 && S_ISREG(existing.st_mode);
    const qsizetype limit = nameLimit(parent);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        const QByteArray random =
            '.' + QByteArray::number(quint32(std::rand()) % 1000000u, 36).rightJustified(4, '0');
        staged = hiddenName(base, random, 0, limit);
        // 0666 and the umask, as for any new file.
        fd = ::openat(dir, staged.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (fd < 0 && errno != EEXIST) {
            const int error = errno;
            staged.clear();
            return systemReason(error);
        }
    }
    if (fd < 0) {
        staged.clear();
        return systemReason(EEXIST);
    }
    if (replacing) {
        // The group first: changing it may clear the set-group bit.
        if (existing.st_gid != ::getegid() && ::fchown(fd, uid_t(-1), existing.st_gid) != 0) {
            // Another group of which the user is no member: the file takes
            // the user's own.
        }
        ::fchmod(fd, existing.st_mode & 07777);
    }
    file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file->errorString();
    }
    return QString();
}

QIODevice &OutputFile::device()
{
    return *file;
}

QString OutputFile::commit()
{
    if (!file || !file->flush())
        return file ? file->errorString() : systemReason(EBADF);
    file->close();
    if (file->error() != QFileDevice::NoError)
        return file->errorString();
    if (::renameat(dir, staged.constData(), dir, base.constData()) != 0)
        return systemReason(errno);
    committed = true;
    return QString();
}

DataFile::DataFile(QString path) : filePath(std::move(path))
{
    fileName = QFileInfo(filePath).fileName();
}

DataFile::DataFile(const DataFolder &folder, const QString &name)
    : filePath(joinPath(folder.path(), name)), fileName(name), folder(&folder)
{
}

DataFile::~DataFile() = default;
DataFile::DataFile(DataFile &&) noexcept = default;
DataFile &DataFile::operator=(DataFile &&) noexcept = default;

const DataFolder *DataFile::held() const
{
    if (folder)
        return folder;
    // Opened again when it could not be: a lack of descriptors passes.
    if (!own || !own->isOpen()) {
        auto &self = const_cast<DataFile &>(*this);
        const QByteArray directory = QFile::encodeName(QFileInfo(filePath).path());
        self.own = std::make_unique<DataFolder>(directory);
        self.own->open(directory, DataFolder::Lock::None);
    }
    return own.get();
}

QString DataFile::read(Failure *failure)
{
    fileEncoding = Encoding::Windows1252;
    if (filePath.isEmpty() || fileName.isEmpty())
        return QString();
    DataFolder::Read read = held()->read(fileName);
    knownLink = read.link;
    if (read.state == DataFolder::Read::Failed) {
        // Saving now would replace votes nobody has seen.
        guarded = true;
        if (failure)
            *failure = {filePath, Failure::Operation::Load, read.reason};
        return QString();
    }
    if (read.state == DataFolder::Read::NoFile)
        return QString();
    DecodedText decoded = decodeText(read.bytes);
    fileEncoding = decoded.encoding;
    return std::move(decoded.text);
}

void DataFile::startEmpty(Failure *failure)
{
    // The operator chose to drop the content; only its encoding is kept.
    fileEncoding = Encoding::Windows1252;
    if (filePath.isEmpty() || fileName.isEmpty())
        return;
    const DataFolder::Read read = held()->read(fileName);
    knownLink = read.link;
    if (read.state == DataFolder::Read::Done)
        fileEncoding = decodeText(read.bytes).encoding;
    // What cannot even be looked at is never replaced; a file that is there
    // but unreadable is, as the operator asked, once kept aside.
    if (read.state == DataFolder::Read::Failed && !read.located && held()->isOpen()) {
        guarded = true;
        if (failure)
            *failure = {filePath, Failure::Operation::Load, read.reason};
    }
}

Failure DataFile::write(const QString &text)
{
    if (guarded)
        return {filePath, Failure::Operation::Save,
                QCoreApplication::translate(
                    "File", "The file was left untouched because it could not be read at start")};
    if (filePath.isEmpty() || fileName.isEmpty())
        return {filePath, Failure::Operation::Save,
                QCoreApplication::translate("File", "No file name specified")};
    Encoding used = fileEncoding;
    encodeTextInto(text, fileEncoding, buffer, &used);
    const QString reason = held()->write(fileName, buffer, knownLink);
    if (!reason.isEmpty())
        return {filePath, Failure::Operation::Save, reason};
    fileEncoding = used;
    return {};
}

QString joinPath(const QString &directory, const QString &fileName)
{
    return directory + QLatin1Char('/') + fileName;
}

QString stagingPath(const QString &path)
{
    const QFileInfo info(path);
    return joinPath(info.path(), QLatin1Char('.') + info.fileName() + SavingSuffix);
}

void removeSaveLeftovers(const QString &directory)
{
    DataFolder folder;
    if (folder.open(directory, DataFolder::Lock::None) == DataFolder::Outcome::Opened)
        folder.removeSaveLeftovers(DataFileNames);
}

} // namespace File
