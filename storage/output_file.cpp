// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/output_file.h"

#include "storage/data_folder.h"
#include "storage/posix.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace File {

using namespace Sys;

// An exact match on a data file name settles it without touching the disk. A match only by letter
// case, such as "TALLY1.vote.txt", counts only if the parent folder can be opened, which takes no
// lock here, and reports that it ignores case.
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
    return folder.open(parent, DataFolder::Lock::None).value == DataFolder::Outcome::Opened &&
           folder.ignoresCase();
}

bool isDataFileOf(const DataFolder &folder, const QByteArray &path)
{
    for (const QString &name : DataFileNames) {
        if (folder.wouldBe(path, name) || namesDataFile(path))
            return true;
    }
    return false;
}

namespace {

QString outputRefusal(const QByteArray &path)
{
    struct stat st {};
    // lstat looks at the name itself, so a link is seen as a link and refused instead of being
    // judged by what it points to.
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
    // Only ENOENT leaves the name free for a new file; any other error means its state is unknown,
    // so it is refused. The parent is then checked with stat, which accepts a link to a folder.
    if (errno != ENOENT)
        return systemReason(errno);
    const QByteArray parent = splitPath(path).first;
    if (::stat(parent.constData(), &st) != 0)
        return systemReason(errno);
    if (!S_ISDIR(st.st_mode))
        return systemReason(ENOTDIR);
    return QString();
}

} // namespace

Failure checkOutputTarget(const QByteArray &path)
{
    // An empty reason makes this a Failure that tests false, so the path and operation can be
    // filled in either way.
    return {QFile::decodeName(path), Failure::Operation::Save, outputRefusal(path)};
}

OutputFile::OutputFile(const QByteArray &path) : target(path) {}

OutputFile::~OutputFile()
{
    if (file)
        file->close();
    // The staged name is relative to dir, so it is unlinked before dir is closed. An empty name
    // means this object created no file.
    if (!committed && !staged.isEmpty() && dir >= 0)
        ::unlinkat(dir, staged.constData(), 0);
    if (dir >= 0)
        ::close(dir);
}

QString OutputFile::stage()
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
        // The number is below 1000000, so four base-36 digits always hold it: 361 becomes "a1",
        // padded to "00a1".
        const QByteArray random =
            '.' + QByteArray::number(quint32(std::rand()) % 1000000u, 36).rightJustified(4, '0');
        staged = hiddenName(base, random, 0, limit);
        // 0666 and the umask, as for any new file.
        fd = ::openat(dir, staged.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        // Only a name already taken is worth another try. Clearing staged on giving up keeps the
        // destructor from unlinking a file that belongs to someone else.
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
    // Once this succeeds, the QFile owns the descriptor and closes it.
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file->errorString();
    }
    return QString();
}

Failure OutputFile::open()
{
    return {QFile::decodeName(target), Failure::Operation::Save, stage()};
}

Failure OutputFile::commit()
{
    return {QFile::decodeName(target), Failure::Operation::Save, rename()};
}

QIODevice &OutputFile::device()
{
    // Valid only after open() has succeeded; until then there is no file to refer to.
    return *file;
}

QString OutputFile::rename()
{
    // Buffered bytes are flushed and the file closed, with errors checked after each, before the
    // rename, so a write that failed, as on a full disk, never replaces the target.
    if (!file || !file->flush())
        return file ? file->errorString() : systemReason(EBADF);
    file->close();
    if (file->error() != QFileDevice::NoError)
        return file->errorString();
    if (::renameat(dir, staged.constData(), dir, base.constData()) != 0)
        return systemReason(errno);
    // From here the staged name is gone, and the destructor must not try to remove it.
    committed = true;
    return QString();
}

} // namespace File
