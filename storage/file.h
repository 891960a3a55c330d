// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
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

// How a data file's bytes stand for its text.
enum class Encoding { Windows1252, Utf8, Utf8WithBom, Utf16LE, Utf16BE };

struct DecodedText {
    QString text;
    Encoding encoding = Encoding::Windows1252;
};

// In this order:
// - EF BB BF and valid UTF-8 after it: UTF-8 with a byte order mark;
// - FF FE or FE FF, an even number of bytes and no lone surrogate: UTF-16
//   of that byte order;
// - valid UTF-8 holding non-ASCII bytes: UTF-8;
// - anything else: Windows-1252, one character per byte.
// A byte order mark is read as the encoding, never as part of the text.
// Never fails, never replaces a byte.
DecodedText decodeText(const QByteArray &bytes);

// The bytes of the text in `preferred`, when those bytes read back as the
// very same text; otherwise in UTF-8 (with a byte order mark only when the
// text itself starts with U+FEFF). UTF-8 with a byte order mark and UTF-16
// always keep their own encoding. `used`, if given, receives the encoding
// written. encodeText(d.text, d.encoding) gives back the bytes d was decoded
// from.
QByteArray encodeText(const QString &text, Encoding preferred = Encoding::Windows1252,
                      Encoding *used = nullptr);

// A save is written under a name of its own beside the file, "." + the
// file's name + this, then renamed over the file. No other file has such a
// name, so what a save cut short leaves is known for certain.
inline const QString SavingSuffix = QStringLiteral(".ballotine-saving");

// The name a save of `path` is written under before it replaces the file.
QString stagingPath(const QString &path);

// What failed, as a value: the file, what was being done, and the system's
// reason. Empty when nothing failed.
struct Failure {
    enum class Operation { Load, Save };
    QString file;
    Operation operation = Operation::Load;
    QString reason;
    bool failed() const { return !reason.isEmpty(); }
    explicit operator bool() const { return failed(); }
    // "Error opening <file>, error: <reason>" and the title for a message box.
    QString message() const;
    QString title() const;
};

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

    enum class Outcome {
        Opened,
        InUse,       // another live copy holds its lock
        Unavailable, // see errorString()
    };
    enum class Lock { None, Exclusive, Probe };
    // Opens the folder at `path` (the system's bytes). Exclusive keeps the
    // lock for this object's life; Probe only looks whether another copy
    // holds it. Returns within a fraction of a second whatever is on disk.
    Outcome open(const QByteArray &path, Lock lock = Lock::Exclusive);
    Outcome open(const QString &path, Lock lock = Lock::Exclusive);
    bool isOpen() const { return fd >= 0; }
    bool isLocked() const { return locked; }
    void close();
    // Why the last open() did not succeed, in the system's words.
    QString errorString() const { return reason; }
    // The path as given, for messages.
    QString path() const { return QFile::decodeName(givenPath); }
    Identity identity() const { return id; }
    int descriptor() const { return fd; }
    // Whether the file system here takes "A" and "a" for one letter.
    bool ignoresCase() const;

    struct Read {
        enum State { NoFile, Done, Failed } state = NoFile;
        QByteArray bytes;
        QString reason;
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
    // readable by its user only; an existing one keeps its mode. Empty or
    // the reason.
    QString write(const QString &name, const QByteArray &bytes,
                  const LinkFound &knownLink = {}) const;
    // Replaces the files together, as near at once as the file system
    // allows: every one is written and synced first (unnamed where the
    // system allows), then each is renamed into place. A failure or a kill
    // before the renames leaves the files there as they were; a failure
    // during them removes those it put where there was none. Links are not
    // followed. Empty or the reason.
    QString writeTogether(const QList<std::pair<QString, QByteArray>> &files) const;
    // Whether a file `name` is there (a link to nothing counts).
    bool exists(const QString &name) const;
    // Removes what interrupted saves left of the files `names`: only a plain
    // file at each one's staging name. Silent.
    void removeSaveLeftovers(const QStringList &names) const;
    // Whether files could be kept in the subfolder `parent`: it is this
    // user's folder, no one else may change it, and it can be written (or it
    // is not there and can be made). Empty or why not, naming it.
    QString checkKeepingFolder(const QString &parent) const;
    // Moves those of the files that are there together into a folder made
    // for them now, parent/name (or "name (2)" and on, when taken), for its
    // user only; `parent` is used only when it is this user's and no one
    // else may change it. A file at its link (the one read found there) is
    // copied and the file the link names starts empty. All or none: what
    // moved goes back on a failure. Empty or the reason; *made receives the
    // name used.
    QString keepTogether(const QList<std::pair<QString, LinkFound>> &files, const QString &parent,
                         const QString &name, QString *made) const;

    // Whether `path` is, or would become once written, the file `name` of
    // this folder: by identity, and by name in any letter case where the
    // file system ignores it.
    bool wouldBe(const QByteArray &path, const QString &name) const;

    // Whether another live copy holds the lock of the folder open here.
    bool heldElsewhere() const;

private:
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

// Whether `path` names a data file of whatever folder it is in: one of the
// three names, or one of them in another letter case where that folder
// ignores case. No output is written under such a name, in any folder.
bool namesDataFile(const QByteArray &path);

// A report or other output about to be written to `path`: refused, with the
// reason, when it is not a regular file its user may write or a new name in
// an existing folder. Empty when it may be written.
QString checkOutputTarget(const QByteArray &path);

// A hidden name for something written beside `name` before it takes that
// name: "." + name + suffix, and `room` more bytes to come after it, within
// `limit` bytes (the file system's longest name). The part of `name` that
// does not fit is left out, never splitting a character.
QByteArray hiddenName(const QByteArray &name, const QByteArray &suffix, qsizetype room,
                      qsizetype limit);
// The longest name the folder at `path` holds, in bytes.
qsizetype nameLimit(const QByteArray &folder);

// An output such as a report, written whole under a hidden name beside its
// path and then renamed over it: a reader never sees half of it, and a
// failure leaves what was there. A file replaced keeps its mode, and its
// group where the user may; a new one is made under the umask, as any
// program makes a file. Not synced: an output can be written again.
class OutputFile {
public:
    explicit OutputFile(const QByteArray &path);
    ~OutputFile(); // takes back what was written unless committed
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    // Empty or the reason.
    QString open();
    QIODevice &device();
    QString commit();

private:
    QByteArray target;
    QByteArray base;
    QByteArray staged;
    int dir = -1;
    std::unique_ptr<QFile> file;
    bool committed = false;
};

// One data file of the data folder. Remembers the encoding the file was read
// in, so a save writes it back the same way without reading the file again,
// and never replaces a file that existed but could not be read.
class DataFile {
public:
    // A file of its own folder, opened on first use without a lock.
    explicit DataFile(QString path = QString());
    // The file `name` of the held folder, which must outlive it.
    DataFile(const DataFolder &folder, const QString &name);
    ~DataFile();
    DataFile(DataFile &&) noexcept;
    DataFile &operator=(DataFile &&) noexcept;

    const QString &path() const { return filePath; }
    const QString &name() const { return fileName; }
    // The link found at its name when it was read, if any.
    const LinkFound &link() const { return knownLink; }

    // Reads the whole file. No file: empty text. Unreadable: empty text, the
    // failure in *failure, and the file is guarded for the rest of this
    // object's life.
    QString read(Failure *failure);

    // The run starts empty without keeping the file's content; the file is
    // overwritten by the first save. Its encoding is read once here so that
    // overwrite keeps it. A file whose state cannot be learned is guarded as
    // in read(): the failure says so.
    void startEmpty(Failure *failure = nullptr);

    // Replaces the file's content atomically (a crash leaves the old or the
    // new content, whole). A guarded file is not touched. Empty or what failed.
    Failure write(const QString &text);

    Encoding encoding() const { return fileEncoding; }
    bool isGuarded() const { return guarded; }

private:
    const DataFolder *held() const;

    QString filePath;
    QString fileName;
    const DataFolder *folder = nullptr;
    std::unique_ptr<DataFolder> own; // for a file given by its path alone
    Encoding fileEncoding = Encoding::Windows1252;
    bool guarded = false;
    LinkFound knownLink; // the link at its name when it was read, if any
    QByteArray buffer;   // the bytes of the last save, its room kept for the next
};

// Removes what interrupted saves of this program left in the folder, and only
// that: plain files at the staging names of the three data files. Silent.
void removeSaveLeftovers(const QString &directory);

} // namespace File
