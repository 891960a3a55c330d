// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/data_folder.h"

#include "storage/atomic_write.h"
#include "storage/posix.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace File {

using namespace Sys;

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

PathKind kindOf(const QByteArray &path, Links links)
{
    struct stat st {};
    const int found =
        links == Links::Follow ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
    if (found == 0)
        return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
    return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
}

std::optional<Identity> identityAt(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

QByteArray absolutePath(const QByteArray &path)
{
    if (path.startsWith('/'))
        return path;
    std::error_code failed;
    const std::string current = std::filesystem::current_path(failed).native();
    if (failed)
        return path;
    const QByteArray absolute = QByteArray::fromStdString(current);
    return (absolute.endsWith('/') ? absolute : absolute + '/') + path;
}

bool DataFolder::isEmpty() const
{
    const int listed = fd >= 0 ? ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    bool empty = true;
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(entries);
    return empty;
}

bool DataFolder::mayList() const
{
    return fd >= 0 && ::faccessat(fd, ".", R_OK | X_OK, AT_EACCESS) == 0;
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

Result<FolderOutcome> DataFolder::open(const QString &path, Lock lock)
{
    return open(QFile::encodeName(path), lock);
}

Result<FolderOutcome> DataFolder::open(const QByteArray &path, Lock lock)
{
    const FolderOutcome outcome = take(path, lock);
    if (outcome != Outcome::Unavailable)
        return {outcome, {}};
    return {outcome, {QFile::decodeName(path), Failure::Operation::Load, reason}};
}

FolderOutcome DataFolder::take(const QByteArray &path, Lock lock)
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
DataFolder::Read readFailure(const QString &file, const QString &reason, bool located = true)
{
    DataFolder::Read failed;
    failed.failure = {file, Failure::Operation::Load, reason};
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
        return readFailure(joinPath(path(), name), reason.isEmpty() ? systemReason(EBADF) : reason,
                           false);
    const QByteArray native = nativeName(name);
    struct stat st {};
    if (::fstatat(fd, native.constData(), &st, 0) != 0) {
        const int error = errno;
        // Names that no file can have here are no file.
        if (error == ENOTDIR || error == ENAMETOOLONG)
            return {};
        if (error != ENOENT)
            return readFailure(joinPath(path(), name), systemReason(error), false);
        // A link to something not there (a stick not yet mounted) is no
        // "no file": its votes come back once it can be reached.
        if (::fstatat(fd, native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            return readFailure(joinPath(path(), name),
                               QCoreApplication::translate(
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
        return readFailure(joinPath(path(), name), systemReason(errno));
    Read result;
    result.found = true;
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
        return readFailure(joinPath(path(), name), input.errorString());
    }
    result.bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return readFailure(joinPath(path(), name), input.errorString());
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

QString DataFolder::replaceFile(const QString &name, const QByteArray &bytes,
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

QString DataFolder::replaceTogether(const QList<std::pair<QString, QByteArray>> &files) const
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

Failure DataFolder::write(const QString &name, const QByteArray &bytes,
                          const LinkFound &knownLink) const
{
    return {joinPath(path(), name), Failure::Operation::Save, replaceFile(name, bytes, knownLink)};
}

Failure DataFolder::writeTogether(const QList<std::pair<QString, QByteArray>> &files) const
{
    return {path(), Failure::Operation::Save, replaceTogether(files)};
}

Failure DataFolder::checkKeepingFolder(const QString &parent) const
{
    return {joinPath(path(), parent), Failure::Operation::Save, keepingRefusal(parent)};
}

Result<QString> DataFolder::keepTogether(const QList<std::pair<QString, LinkFound>> &files,
                                         const QString &parent, const QString &name) const
{
    Result<QString> kept;
    kept.failure = {path(), Failure::Operation::Save,
                    moveTogether(files, parent, name, &kept.value)};
    return kept;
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

QString DataFolder::keepingRefusal(const QString &parent) const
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

QString DataFolder::moveTogether(const QList<std::pair<QString, LinkFound>> &files,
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
            if (failed.isEmpty() && kept.failure.failed())
                failed = kept.failure.reason;
            if (failed.isEmpty() && kept.found)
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
            failed = replaceFile(file, QByteArray(), link);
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
    const auto [parent, base] = splitPath(path);
    const QByteArray canonicalParent = canonicalPath(parent);
    if (canonicalParent.isEmpty())
        return false;
    struct stat folder {};
    if (::stat(canonicalParent.constData(), &folder) != 0 || identityOf(folder) != id)
        return false;
    return base == native || (sameLetters(base, native) && ignoresCase());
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
    if (folder.open(directory, DataFolder::Lock::None).value == DataFolder::Outcome::Opened)
        folder.removeSaveLeftovers(DataFileNames);
}

} // namespace File
