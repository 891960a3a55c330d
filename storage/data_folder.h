// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/failure.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct stat;

namespace File {

// The three data files of a data folder: all an election is, and the only
// files the program saves.
inline const QString Tally1FileName = QStringLiteral("tally1.vote.txt");
inline const QString Tally2FileName = QStringLiteral("tally2.vote.txt");
inline const QString SignersFileName = QStringLiteral("signers.vote.txt");
inline const QStringList DataFileNames{Tally1FileName, Tally2FileName, SignersFileName};

QString joinPath(const QString &directory, const QString &fileName);

// A save is written under a name of its own beside the file, "." + the
// file's name + this, then renamed over the file. No other file has such a
// name, so what a save cut short leaves is known for certain.
inline const QString SavingSuffix = QStringLiteral(".ballotine-saving");

// The name a save of `path` is written under before it replaces the file.
QString stagingPath(const QString &path);

// A folder's identity: the same folder however its path is spelled.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const Identity &, const Identity &) = default;
};

// A link as found at a name: itself, and where it points. Empty when the
// name was no link.
struct LinkFound {
    Identity identity;
    QByteArray target;
    friend bool operator==(const LinkFound &, const LinkFound &) = default;
};

// The path with links, "." and ".." resolved and every name spelled as the
// folder that holds it has it on disk (a file system that ignores letter
// case gives the same entry for "ROOM2" and "room2"). The system's bytes,
// not text: a name need not be valid UTF-8. Empty, with errno set, when the
// path does not lead to anything.
QByteArray canonicalPath(const QByteArray &path);

// What is at a path: nothing (no such name, or a name that leads through
// something that is no folder), a folder, anything else, or what cannot be
// learned (the system's reason in errno).
enum class PathKind { Missing, Folder, Other, Unknown };
enum class Links { Follow, Keep };
PathKind kindOf(const QByteArray &path, Links links = Links::Follow);
// The identity of what the path leads to; nullopt when it leads nowhere.
std::optional<Identity> identityAt(const QByteArray &path);
// The path made absolute against the current folder, as bytes: a name need
// not be valid text.
QByteArray absolutePath(const QByteArray &path);

// A data folder, opened once and held: every file of it is read and written
// relative to the open folder, so a folder renamed or replaced meanwhile,
// or another spelling of its path, can never send a save elsewhere. While
// locked, no other copy of the program can lock it under any spelling.
class DataFolder {
public:
    // A folder not yet opened; `path` names it in messages until it is.
    explicit DataFolder(const QByteArray &path = QByteArray());
    ~DataFolder();
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    using Outcome = FolderOutcome;
    enum class Lock { None, Exclusive, Probe };
    // Opens the folder at `path` (the system's bytes). Exclusive keeps the
    // lock for this object's life; Probe only looks whether another copy
    // holds it. Returns within a fraction of a second whatever is on disk.
    // Unavailable comes with the failure that says why, in the system's
    // words.
    Result<Outcome> open(const QByteArray &path, Lock lock = Lock::Exclusive);
    Result<Outcome> open(const QString &path, Lock lock = Lock::Exclusive);
    bool isOpen() const { return fd >= 0; }
    bool isLocked() const { return locked; }
    void close();
    // The path as given, for messages.
    QString path() const { return QFile::decodeName(givenPath); }
    Identity identity() const { return id; }
    int descriptor() const { return fd; }
    // Whether the folder holds nothing at all.
    bool isEmpty() const;
    // Whether this user may list the folder and enter it.
    bool mayList() const;
    // Whether the file system here takes "A" and "a" for one letter.
    bool ignoresCase() const;

    // A file read: found, or not there (neither found nor failed), or what
    // kept it from being read.
    struct Read {
        bool found = false;
        QByteArray bytes;
        Failure failure;
        bool located = true; // false when not even its kind could be learned
        LinkFound link;      // the link itself when the name is one
        Identity file;       // the file read, wherever a link led
    };
    // The whole file `name` of the folder. Anything but "there is no such
    // file" that keeps its content from being read is a failure: a folder
    // that cannot be searched, a link to something out of reach. A folder, a
    // pipe or a device at the name is no data file.
    Read read(const QString &name) const;
    // Replaces the file `name` atomically with the bytes: written under a
    // staging name, synced once and renamed over it. A link is followed and
    // the file it names is replaced only when it is `knownLink` (the link
    // read() found there) and belongs to this user or the folder's owner;
    // any other link is left alone and the save refused. A new file is
    // readable by its user only; an existing one keeps its mode.
    Failure write(const QString &name, const QByteArray &bytes,
                  const LinkFound &knownLink = {}) const;
    // Replaces the files together, as near at once as the file system
    // allows: every one is written and synced first (unnamed where the
    // system allows), then each is renamed into place. A failure or a kill
    // before the renames leaves the files there as they were; a failure
    // during them removes those it put where there was none. Links are not
    // followed.
    Failure writeTogether(const QList<std::pair<QString, QByteArray>> &files) const;
    // Whether a file `name` is there (a link to nothing counts).
    bool exists(const QString &name) const;
    // Removes what interrupted saves left of the files `names`: only a plain
    // file at each one's staging name. Silent.
    void removeSaveLeftovers(const QStringList &names) const;
    // Whether files could be kept in the subfolder `parent`: it is this
    // user's folder, no one else may change it, and it can be written (or it
    // is not there and can be made). Why not, naming it.
    Failure checkKeepingFolder(const QString &parent) const;
    // Moves those of the files that are there together into a folder made
    // for them now, parent/name (or "name (2)" and on, when taken), for its
    // user only; `parent` is used only when it is this user's and no one
    // else may change it. A file at its link (the one read found there) is
    // copied and the file the link names starts empty. All or none: what
    // moved goes back on a failure. The name used.
    Result<QString> keepTogether(const QList<std::pair<QString, LinkFound>> &files,
                                 const QString &parent, const QString &name) const;

    // Whether `path` is, or would become once written, the file `name` of
    // this folder: by identity, and by name in any letter case where the
    // file system ignores it.
    bool wouldBe(const QByteArray &path, const QString &name) const;

    // Whether another live copy holds the lock of the folder open here.
    bool heldElsewhere() const;

private:
    Outcome take(const QByteArray &path, Lock lock);
    // The work of the calls above of the same order; empty or the reason.
    QString replaceFile(const QString &name, const QByteArray &bytes,
                        const LinkFound &knownLink) const;
    QString replaceTogether(const QList<std::pair<QString, QByteArray>> &files) const;
    QString keepingRefusal(const QString &parent) const;
    QString moveTogether(const QList<std::pair<QString, LinkFound>> &files, const QString &parent,
                         const QString &name, QString *made) const;
    QString linkRefusal(const QByteArray &name, const struct stat &link,
                        const LinkFound &knownLink) const;

    QByteArray givenPath;
    QByteArray canonical;
    Identity id;
    QString reason;
    int openError = 0;
    int fd = -1;
    bool locked = false;
    mutable int caseKnown = -1; // -1 not yet looked at, 0 or 1
};

// A hidden name for something written beside `name` before it takes that
// name: "." + name + suffix, and `room` more bytes to come after it, within
// `limit` bytes (the file system's longest name). The part of `name` that
// does not fit is left out, never splitting a character.
QByteArray hiddenName(const QByteArray &name, const QByteArray &suffix, qsizetype room,
                      qsizetype limit);
// The longest name the folder at `path` holds, in bytes.
qsizetype nameLimit(const QByteArray &folder);

// Removes what interrupted saves of this program left in the folder, and only
// that: plain files at the staging names of the three data files. Silent.
void removeSaveLeftovers(const QString &directory);

} // namespace File
