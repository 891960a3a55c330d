// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the program per data directory.
#include "election/election.h"
#include "storage/data_folder.h"
#include "tests/support/scripted_host.h"
#include "windows/form_setup.h"
#include "windows/program.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using File::DataFolder;
using Outcome = DataFolder::Outcome;

namespace {

// Only leave() uses this name. The tests plant things there and then require that the lock neither
// depends on them nor alters them.
const QString lockName = QStringLiteral(".ballotine.lock");

// Expected reasons are built from the errno value and not spelled out, so they follow the C
// library and locale of the machine that runs the test.
QString reasonFor(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether a live copy holds the folder, as tools that only read it ask.
Outcome probe(const QString &directory, QString *reason = nullptr)
{
    // The folder object is local, so it is gone before the caller sees the outcome; a later check
    // cannot be answered by the probe's own object.
    DataFolder folder;
    const File::Result<Outcome> opened = folder.open(directory, DataFolder::Lock::Probe);
    if (reason)
        *reason = opened.failure.reason;
    return opened.value;
}

// Root passes over permission bits, so modes such as 0555 or 0 would test nothing under it. That
// is why Copy then asks its process to run as nobody, and leave() hands the leftover to nobody.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file; in listing() the
    // mode beside the bytes still tells the two apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY here marks the test as failed but returns from this helper alone, so the caller
// runs on unless it asks QTest::currentTestFailed().
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The data files as they stand, to show a turned-away copy touched none.
QMap<QString, QByteArray> snapshot(const QString &directory)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(directory).entryList(QDir::Files | QDir::Hidden))
        files[name] = fileBytes(QDir(directory).filePath(name));
    return files;
}

// Every entry with its kind and, for plain files, its bytes; FIFOs are never
// opened, so this cannot hang.
QStringList listing(const QString &directory)
{
    QStringList entries;
    const QDir dir(directory);
    // Hidden is needed because the lock's name starts with a dot, and System because Qt otherwise
    // leaves out FIFOs and broken links.
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat info {};
        const QString path = dir.filePath(name);
        // lstat describes a link itself. With stat, a link to nowhere would fail here and drop out
        // of the listing, so its removal would go unnoticed.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        // The octal mode holds the file type as well as the permissions: with mode 0644 a plain
        // file shows as 100644 and a FIFO as 10644. Replacing one kind with another therefore
        // changes the entry.
        QString entry = name + QLatin1Char(' ') + QString::number(info.st_mode, 8);
        if (S_ISREG(info.st_mode))
            entry += QLatin1Char(' ') + QString::fromLatin1(fileBytes(path).toHex());
        entries << entry;
    }
    return entries;
}

// While it lives, no file this process writes can grow, as on a full disk.
class NoRoom {
public:
    // With active false the object does nothing, so a test can declare it in a scope shared by its
    // limited and unlimited rows.
    explicit NoRoom(bool active)
    {
        if (!active)
            return;
        ::getrlimit(RLIMIT_FSIZE, &saved.emplace());
        // A write past the limit raises SIGXFSZ, which by default ends the process. Once it is
        // ignored, the write fails with EFBIG and the code under test has to cope with the error.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = *saved;
        // Only the soft limit drops to 0. The hard limit stays as it was, since an unprivileged
        // process could not raise it again in the destructor.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoom()
    {
        if (!saved)
            return;
        ::setrlimit(RLIMIT_FSIZE, &*saved);
        // The handler comes back after the limit is lifted, so no write in between can meet a
        // limit of zero with the default action in force.
        std::signal(SIGXFSZ, previousHandler);
    }
    NoRoom(const NoRoom &) = delete;
    NoRoom &operator=(const NoRoom &) = delete;

private:
    // Empty when the object was made inactive, which tells the destructor there is nothing to
    // restore.
    std::optional<rlimit> saved;
    void (*previousHandler)(int) = nullptr;
};

// Another copy of the program, in its own process (lock_holder.cpp). Under
// root it runs as nobody, as an operator would.
class Copy {
public:
    // Starts the process without waiting for it; outcome() does the waiting. The options are taken
    // by value because the directory is put in front of them as the first argument.
    explicit Copy(const QString &directory, QStringList options = {})
    {
        options.prepend(directory);
        if (runningAsRoot())
            options << QStringLiteral("--as-nobody");
        process.start(QStringLiteral(LOCK_HOLDER), options);
    }
    ~Copy()
    {
        // The child is not ended by killing the copy, so it needs a signal of its own. The test
        // for a positive id matters: kill() with 0 would signal the test's whole process group.
        if (child > 0)
            ::kill(pid_t(child), SIGKILL);
        process.kill();
        // Waiting reaps the process, so QProcess is not destroyed while it still runs.
        process.waitForFinished();
    }
    Copy(const Copy &) = delete;
    Copy &operator=(const Copy &) = delete;

    // What it said of the lock: "locked", "held elsewhere" or "unavailable:
    // <reason>"; empty when it said nothing in 10 s, as when it hangs.
    QString outcome()
    {
        // One deadline covers the whole call, so a copy that keeps printing child lines cannot
        // extend it.
        const QDeadlineTimer deadline(10000);
        for (;;) {
            while (process.canReadLine()) {
                const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
                // A line such as "child 4242" only reports a process id. It is noted and the loop
                // reads on, so the caller gets the first line that speaks of the lock.
                if (!line.startsWith(QStringLiteral("child ")))
                    return line;
                // The prefix "child " is 6 characters long, so "child 4242" yields 4242.
                child = line.mid(6).toLongLong();
            }
            // This comes after the buffered lines are read, so a copy that reports and exits at
            // once is still heard. A program that could not be started also ends here, with an
            // empty answer.
            if (process.state() == QProcess::NotRunning || deadline.hasExpired())
                return QString();
            // Waits for what is left of the ten seconds, about 7000 ms after three of them, and
            // for at least 1 ms should the deadline pass just after the check above.
            process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
    }
    // Consumes the line it judges, so a later outcome() waits for a further one.
    bool waitUntilLocked() { return outcome() == QStringLiteral("locked"); }
    // SIGKILL cannot be caught, so the copy gets no chance to unlock or tidy up. On return the
    // process has been reaped, and the tests may check at once whether the folder is free.
    void crash()
    {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();
    }
    // Signal 0 sends nothing and only checks that the process exists. False as well when no child
    // was ever reported.
    bool childLives() const { return child > 0 && ::kill(pid_t(child), 0) == 0; }

private:
    QProcess process;
    // Process id the copy reported for the program it started; 0 until outcome() has read such a
    // line.
    qint64 child = 0;
};

// What an earlier run, another machine or a stray tool may have left at the
// lock's old path. The operator's own leftovers belong to the operator.
enum class Leftover {
    Nothing,
    EmptyFile,
    Garbage,
    LockOfAnotherMachine,
    LockOfADeadCopy,
    Directory,
    // Opening a FIFO to read normally blocks until a writer appears, so code that opens whatever
    // lies at this path could hang.
    Fifo,
    UnreadableFile,
    // Creating a file through such a link would make its target, which would then appear in the
    // listing as a new entry.
    LinkToNowhere,
};

// Puts one leftover at the lock's path. Its checks return from here alone, so callers look at
// QTest::currentTestFailed() before going on.
void leave(const QString &directory, Leftover leftover)
{
    const QString path = QDir(directory).filePath(lockName);
    const QByteArray native = QFile::encodeName(path);
    switch (leftover) {
    case Leftover::Nothing:
        // Returns early because there is no entry whose owner could be changed below.
        return;
    case Leftover::EmptyFile:
        writeFile(path, {});
        break;
    case Leftover::Garbage:
        // The length is given because the bytes end in two zeros, which a plain C string would
        // lose: 3 + 11 + 2 + 2 = 18.
        writeFile(path, QByteArray("\x01\xff\xfe not a lock\r\n\0\0", 18));
        break;
    case Leftover::LockOfAnotherMachine:
        // A live-looking process id that cannot be checked from here.
        writeFile(path, QByteArray::number(::getpid()) +
                            "\nballotine\npolling-station-2\n0123456789abcdef0123456789abcdef\n");
        break;
    case Leftover::LockOfADeadCopy: {
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForFinished());
        writeFile(path, QByteArray::number(gone.processId()) + "\nballotine\n" +
                            QSysInfo::machineHostName().toUtf8() + "\n" +
                            QSysInfo::machineUniqueId() + "\n");
        break;
    }
    case Leftover::Directory:
        QVERIFY(QDir(directory).mkdir(lockName));
        break;
    case Leftover::Fifo:
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
        break;
    case Leftover::UnreadableFile:
        writeFile(path, "4242\nballotine\n");
        // The mode is cleared after the bytes are written. With mode 0 even the owner cannot open
        // the file, though root still can.
        QCOMPARE(::chmod(native.constData(), 0), 0);
        break;
    case Leftover::LinkToNowhere:
        QVERIFY(QFile::link(QDir(directory).filePath(QStringLiteral("gone")), path));
        break;
    }
    if (runningAsRoot()) {
        const passwd *nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        // lchown changes the link itself; chown would follow the link to nowhere and fail.
        QCOMPARE(::lchown(native.constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
}

// A temporary folder that nobody, the operator under root, can use, and that
// can be removed again whatever mode a test left it in.
class Folder {
public:
    // QTemporaryDir makes a folder for its owner alone, so under root a copy running as nobody
    // could not enter it. The default 0777 opens it, and chmod is not narrowed by the umask.
    explicit Folder(mode_t mode = 0777) { setMode(mode); }
    // This body runs before the member is destroyed, and the member's destructor removes the tree.
    // In a folder left at 0555 the entries could not be deleted by an ordinary user.
    ~Folder() { setMode(0700); }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    void setMode(mode_t mode) { ::chmod(QFile::encodeName(dir.path()).constData(), mode); }

private:
    QTemporaryDir dir;
};

} // namespace

// Lets Leftover be a column type for addColumn and QFETCH. The macro has to stand outside any
// namespace, so it follows the closing brace.
Q_DECLARE_METATYPE(Leftover)

class FolderLockTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for
    // every row that one makes, so the two names must change together.
    void exactlyOneOfTwoCopiesRunsWhateverIsLeftOnDisk_data();
    void exactlyOneOfTwoCopiesRunsWhateverIsLeftOnDisk();
    void aFolderIsOneLockWhateverPathNamesIt_data();
    void aFolderIsOneLockWhateverPathNamesIt();
    void folderThatCannotBeLockedIsUnavailableWithTheReason_data();
    void folderThatCannotBeLockedIsUnavailableWithTheReason();
    void probeSeesOnlyALiveCopyAndKeepsNothing_data();
    void probeSeesOnlyALiveCopyAndKeepsNothing();

    // The program as a whole.
    void secondCopyIsTurnedAwayWithoutTouchingAnyFile();
    void copyInAnotherProcessHoldsTheDirectory();
    void lockOfACrashedCopyIsTakenOverSilently();
    void withNoRoomForFilesOnlyOneCopyRuns();
    void folderThatCannotBeLockedIsNotRunUnlocked();
};

void FolderLockTest::exactlyOneOfTwoCopiesRunsWhateverIsLeftOnDisk_data()
{
    // Values are streamed into a row in the order of these columns, and QFETCH finds them by these
    // names and types.
    QTest::addColumn<Leftover>("leftover");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QStringList>("options"); // of both copies

    const QStringList plain;
    const QStringList noRoom{QStringLiteral("--no-room")};
    QTest::newRow("nothing") << Leftover::Nothing << 0777 << plain;
    QTest::newRow("an empty lock file, left by a kill during start-up")
        << Leftover::EmptyFile << 0777 << plain;
    QTest::newRow("a lock file of garbage") << Leftover::Garbage << 0777 << plain;
    QTest::newRow("a lock file written on another machine")
        << Leftover::LockOfAnotherMachine << 0777 << plain;
    QTest::newRow("a lock file of a dead copy") << Leftover::LockOfADeadCopy << 0777 << plain;
    QTest::newRow("a directory") << Leftover::Directory << 0777 << plain;
    QTest::newRow("a FIFO") << Leftover::Fifo << 0777 << plain;
    QTest::newRow("a lock file nobody may read") << Leftover::UnreadableFile << 0777 << plain;
    QTest::newRow("a link to nowhere") << Leftover::LinkToNowhere << 0777 << plain;
    QTest::newRow("no room for files") << Leftover::Nothing << 0777 << noRoom;
    QTest::newRow("no room for files and an empty lock file")
        << Leftover::EmptyFile << 0777 << noRoom;
    // In a folder of mode 0555 no lock file could be created, yet the first copy must still get
    // its lock.
    QTest::newRow("a folder that cannot be written") << Leftover::Nothing << 0555 << plain;
    QTest::newRow("a folder that cannot be written and a FIFO") << Leftover::Fifo << 0555 << plain;
    QTest::newRow("the first copy started a child that outlives it")
        << Leftover::Nothing << 0777 << QStringList{QStringLiteral("--with-child")};
}

// A first copy takes the lock in its own process, a second attempt here and a third in another
// process are refused, then the first is killed and a new attempt here must succeed. The folder's
// listing must be the same at the end as before the first copy.
void FolderLockTest::exactlyOneOfTwoCopiesRunsWhateverIsLeftOnDisk()
{
    QFETCH(Leftover, leftover);
    QFETCH(int, folderMode);
    QFETCH(QStringList, options);
    const bool noRoom = options.contains(QStringLiteral("--no-room"));

    Folder dir;
    leave(dir.path(), leftover);
    if (QTest::currentTestFailed())
        return;
    // The mode is set after the leftover is in place, since nothing could be planted in a folder
    // that is already 0555.
    dir.setMode(mode_t(folderMode));
    const QStringList before = listing(dir.path());

    // The first copy starts at once: it neither hangs nor is turned away.
    Copy first(dir.path(), options);
    QCOMPARE(first.outcome(), QStringLiteral("locked"));

    // A second copy, in this process or in another, is turned away.
    // (Checked once the limit is off: a failure report may go to a file.)
    Outcome outcome;
    bool held;
    {
        // Declared before the folder object, so it is destroyed after it: both opening and closing
        // happen under the limit.
        NoRoom limit(noRoom);
        DataFolder second;
        outcome = second.open(dir.path()).value;
        // Read while the object still lives, for use after the scope has ended.
        held = second.isLocked();
    }
    QCOMPARE(outcome, Outcome::InUse);
    QVERIFY(!held);
    Copy third(dir.path(), options);
    QCOMPARE(third.outcome(), QStringLiteral("held elsewhere"));

    // Once the first copy is killed, the folder is free at once, even while a
    // program it started lives on.
    first.crash();
    // A lock tied to an open file can pass to a child process and outlast its parent. If the child
    // were already dead, this row would show nothing about that.
    if (options.contains(QStringLiteral("--with-child")))
        QVERIFY(first.childLives());
    {
        NoRoom limit(noRoom);
        DataFolder next;
        outcome = next.open(dir.path()).value;
        held = next.isLocked();
    }
    QCOMPARE(outcome, Outcome::Opened);
    QVERIFY(held);

    // Nothing on disk was made, changed or removed.
    QCOMPARE(listing(dir.path()), before);
}

void FolderLockTest::aFolderIsOneLockWhateverPathNamesIt_data()
{
    QTest::addColumn<QString>("otherPath"); // relative to the temporary folder

    QTest::newRow("the same path") << QStringLiteral("data");
    QTest::newRow("with a trailing slash") << QStringLiteral("data/");
    // Resolves to plain "data": into data, back out, into data again, and stay there.
    QTest::newRow("with dot segments") << QStringLiteral("./data/../data/.");
    QTest::newRow("through a link") << QStringLiteral("link");
}

void FolderLockTest::aFolderIsOneLockWhateverPathNamesIt()
{
    QFETCH(QString, otherPath);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
    QVERIFY(QFile::link(data, dir.filePath(QStringLiteral("link"))));
    const QString other = dir.path() + QLatin1Char('/') + otherPath;

    // Held by pointer so that the lock can be released in mid-test by destroying its owner.
    auto first = std::make_unique<DataFolder>();
    QCOMPARE(first->open(data).value, Outcome::Opened);
    QCOMPARE(first->open(data).value, Outcome::Opened); // opening again keeps it
    QVERIFY(first->isLocked());

    DataFolder second;
    const File::Result<Outcome> turnedAway = second.open(other);
    QCOMPARE(turnedAway.value, Outcome::InUse);
    QVERIFY(!second.isLocked());
    // A folder in use is an ordinary answer and not an error, so the result carries no failure.
    QVERIFY(!turnedAway.failed());

    first.reset();
    // The same object that was turned away can try again; a refusal does not spoil it.
    QCOMPARE(second.open(other).value, Outcome::Opened);
    QVERIFY(second.isLocked());
    // Holding and releasing the lock has left no entry in the folder.
    QCOMPARE(listing(data), QStringList());
}

void FolderLockTest::folderThatCannotBeLockedIsUnavailableWithTheReason_data()
{
    QTest::addColumn<QString>("folder"); // relative to the temporary folder, or absolute
    QTest::addColumn<int>("error");

    QTest::newRow("a folder that does not exist") << QStringLiteral("missing") << ENOENT;
    // "plain" is a file, so the path cannot go on through it: ENOTDIR, where a name that is merely
    // missing gives ENOENT.
    QTest::newRow("a path through a file") << QStringLiteral("plain/data") << ENOTDIR;
    QTest::newRow("a file in place of the folder") << QStringLiteral("plain") << ENOTDIR;
    QTest::newRow("a FIFO in place of the folder") << QStringLiteral("fifo") << ENOTDIR;
    QTest::newRow("a device in place of the folder") << QStringLiteral("/dev/null") << ENOTDIR;
    QTest::newRow("no folder named at all") << QString() << ENOENT;
}

void FolderLockTest::folderThatCannotBeLockedIsUnavailableWithTheReason()
{
    QFETCH(QString, folder);
    QFETCH(int, error);
    Folder dir;
    writeFile(dir.filePath(QStringLiteral("plain")), "a file");
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0644),
             0);
    // "missing" becomes a path in the temporary folder, while "/dev/null" stays as it is. An empty
    // name must stay empty too, since joining it would name the temporary folder itself, which can
    // be locked.
    const QString path =
        folder.isEmpty() || QDir::isAbsolutePath(folder) ? folder : dir.filePath(folder);
    const QString reason = reasonFor(error);

    // In another process first, so that a hang shows as a failure.
    Copy copy(path);
    QCOMPARE(copy.outcome(), QStringLiteral("unavailable: ") + reason);

    DataFolder lock;
    const File::Result<Outcome> opened = lock.open(path);
    QCOMPARE(opened.value, Outcome::Unavailable);
    QVERIFY(!lock.isLocked());
    QCOMPARE(opened.failure.reason, reason);
    // The failure names the path as the caller gave it.
    QCOMPARE(opened.failure.file, path);

    QString probed;
    // A probe must give the same outcome and reason as a real attempt, so a tool that only reads
    // can explain the problem equally well.
    QCOMPARE(probe(path, &probed), Outcome::Unavailable);
    QCOMPARE(probed, reason);
}

void FolderLockTest::probeSeesOnlyALiveCopyAndKeepsNothing_data()
{
    QTest::addColumn<Leftover>("leftover");

    QTest::newRow("nothing") << Leftover::Nothing;
    QTest::newRow("an empty lock file") << Leftover::EmptyFile;
    QTest::newRow("a lock file written on another machine") << Leftover::LockOfAnotherMachine;
    QTest::newRow("a FIFO") << Leftover::Fifo;
}

void FolderLockTest::probeSeesOnlyALiveCopyAndKeepsNothing()
{
    QFETCH(Leftover, leftover);
    Folder dir;
    leave(dir.path(), leftover);
    if (QTest::currentTestFailed())
        return;
    const QStringList before = listing(dir.path());

    // Filled beforehand so that the check for an empty reason shows that probe() overwrote it.
    QString reason = QStringLiteral("left from before");
    QCOMPARE(probe(dir.path(), &reason), Outcome::Opened);
    QVERIFY(reason.isEmpty());
    QCOMPARE(probe(dir.path()), Outcome::Opened); // nothing kept by the first
    {
        // Nor does it stand in a starting copy's way.
        DataFolder lock;
        QCOMPARE(lock.open(dir.path()).value, Outcome::Opened);
        // The holder is in this same process. A lock owned by the process as a whole, such as a
        // POSIX record lock, would not conflict here and the probe would wrongly find the folder
        // free.
        QCOMPARE(probe(dir.path()), Outcome::InUse);
    }

    Copy copy(dir.path());
    QVERIFY(copy.waitUntilLocked());
    QCOMPARE(probe(dir.path()), Outcome::InUse);
    // Asking twice shows that the first probe did not loosen the other copy's lock.
    QCOMPARE(probe(dir.path()), Outcome::InUse);
    copy.crash();
    QCOMPARE(probe(dir.path()), Outcome::Opened);
    QCOMPARE(listing(dir.path()), before);
}

// The program as a whole; its construction lives here alone.
namespace {
// The program is built from the host and the election, so they are declared before it: members are
// made in this order and destroyed in reverse, which keeps both alive as long as the program.
struct Run {
    ScriptedHost host;
    Model::Election election;
    Windows::Program program;
    explicit Run(const QString &directory)
        : host(directory), election(directory), program(host, election)
    {
    }
};

// The tests append the directory and compare only the start of the message, so its later wording
// may change freely.
const QString alreadyRunning =
    QStringLiteral("Ballotine is already running with its data files in ");
} // namespace

void FolderLockTest::secondCopyIsTurnedAwayWithoutTouchingAnyFile()
{
    QTemporaryDir dir;
    // Gives the folder a data file, so the snapshot has content that a second copy could damage.
    writeFile(dir.filePath(QStringLiteral("tally1.vote.txt")), "\"Orwin Baskel\" [4]");

    Run first(dir.path());
    QVERIFY(first.program.start());
    // Taken after the first copy has started, so anything that copy writes on starting is not
    // blamed on the second.
    const auto before = snapshot(dir.path());

    Run second(dir.path());
    // The spy must exist before start(), because the signal is expected during that call; no event
    // loop runs before the count is checked.
    QSignalSpy finished(&second.program, &Windows::Program::finished);
    QVERIFY(!second.program.start());
    QCOMPARE(finished.count(), 1);
    QVERIFY(second.program.hasEnded());
    // A copy that was turned away must not have made its setup window.
    QVERIFY(!second.program.existingSetup());
    QCOMPARE(second.host.dialogs.size(), 1);
    QVERIFY(second.host.last().text.startsWith(alreadyRunning + dir.path()));
    QCOMPARE(second.host.last().title, QStringLiteral("Ballotine"));
    QCOMPARE(snapshot(dir.path()), before);

    // The first copy goes on undisturbed.
    QVERIFY(first.program.existingSetup() && first.program.existingSetup()->isVisible());
    QVERIFY(first.host.dialogs.isEmpty());
}

void FolderLockTest::copyInAnotherProcessHoldsTheDirectory()
{
    // A Folder and not a bare QTemporaryDir, because under root the other process runs as nobody
    // and must be able to enter it.
    Folder dir;
    Copy copy(dir.path());
    QVERIFY(copy.waitUntilLocked());

    Run run(dir.path());
    QVERIFY(!run.program.start());
    QCOMPARE(run.host.dialogs.size(), 1);
    QVERIFY(run.host.last().text.startsWith(alreadyRunning + dir.path()));
}

void FolderLockTest::lockOfACrashedCopyIsTakenOverSilently()
{
    Folder dir;
    {
        Copy copy(dir.path());
        QVERIFY(copy.waitUntilLocked());
        copy.crash();
    }

    Run run(dir.path());
    QVERIFY(run.program.start());
    // No dialog at all: the operator is not asked about the dead copy or told of it.
    QVERIFY(run.host.dialogs.isEmpty());
}

void FolderLockTest::withNoRoomForFilesOnlyOneCopyRuns()
{
    QTemporaryDir dir;
    // Both programs are built before the limit applies, so only their start() calls run without
    // room. The results are kept and checked once it is lifted.
    Run first(dir.path());
    Run second(dir.path());
    bool firstStarted = false;
    bool secondStarted = false;
    {
        NoRoom limit(true);
        firstStarted = first.program.start();
        secondStarted = second.program.start();
    }
    QVERIFY(firstStarted);
    QVERIFY(first.host.dialogs.isEmpty());
    QVERIFY(!secondStarted);
    QCOMPARE(second.host.dialogs.size(), 1);
    QVERIFY(second.host.last().text.startsWith(alreadyRunning + dir.path()));
}

// Failing to get a lock must end the program just as a lock held elsewhere does. The path runs
// through a plain file, so the expected reason is the text for ENOTDIR.
void FolderLockTest::folderThatCannotBeLockedIsNotRunUnlocked()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plain")), "a file");
    const QString folder = dir.filePath(QStringLiteral("plain/data"));

    Run run(folder);
    QSignalSpy finished(&run.program, &Windows::Program::finished);
    QVERIFY(!run.program.start());
    QCOMPARE(finished.count(), 1);
    QVERIFY(run.program.hasEnded());
    QVERIFY(!run.program.existingSetup());
    QCOMPARE(run.host.dialogs.size(), 1);
    // Compared in full, unlike the message about a running copy, so any change of wording or of
    // the \r\n line ends must be made here too.
    QCOMPARE(run.host.last().text,
             QStringLiteral("Ballotine cannot lock its data folder ") + folder +
                 QStringLiteral(": ") + reasonFor(ENOTDIR) +
                 QStringLiteral(".\r\n\r\nWithout that lock a second copy could use the same "
                                "files and overwrite this one's votes, so this one will close "
                                "now."));
    QCOMPARE(run.host.last().title, QStringLiteral("Ballotine"));
}

// Supplies main() with an application object, which the windows shown by these tests need, and
// runs the slots in the order they are declared.
QTEST_MAIN(FolderLockTest)
#include "tst_folder_lock.moc"
