// One copy of the program per data directory.
#include "ledger/vote.h"
#include "tests/support/scripted_host.h"
#include "windows/form_setup.h"
#include "windows/program.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace Windows;

namespace {

// Starts programs on temporary data directories and checks who may use a directory when a copy
// already holds it. The holder is either a second Program object in this process or a separate
// helper process run by Holder, which can be killed to stand for a crash. ScriptedHost records the
// dialogs, so each test can tell a refusal, which shows one, from a silent start. snapshot()
// compares the directory's files before and after a refused start.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data files as they stand, to show a turned-away copy touched none.
QMap<QString, QByteArray> snapshot(const QString &directory)
{
    QMap<QString, QByteArray> files;
    // Hidden is needed to take in names that begin with a dot, such as the lock file.
    for (const QString &name : QDir(directory).entryList(QDir::Files | QDir::Hidden))
        files[name] = fileBytes(QDir(directory).filePath(name));
    return files;
}

// Runs the helper for as long as this object lives. The helper never ends by itself once it has
// the lock, so the destructor must kill it.
struct Holder {
    QProcess process;
    explicit Holder(const QString &directory)
    {
        process.start(QStringLiteral(LOCK_HOLDER), {directory});
    }
    bool waitUntilLocked()
    {
        // The helper prints "locked" only after it has the lock, so true means the directory is
        // held. If it is refused it exits without a word, and this returns false.
        return process.waitForReadyRead(10000) && process.readAll().startsWith("locked");
    }
    ~Holder()
    {
        process.kill();
        process.waitForFinished();
    }
};

} // namespace

class InstanceLockTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopyIsTurnedAwayWithoutTouchingAnyFile();
    void copyInAnotherProcessHoldsTheDirectory();
    void lockOfACrashedCopyIsTakenOverSilently();
    void unwritableDirectoryStillRuns();
};

void InstanceLockTest::secondCopyIsTurnedAwayWithoutTouchingAnyFile()
{
    QTemporaryDir dir;
    QFile tally(dir.filePath(QStringLiteral("tally1.vote.txt")));
    QVERIFY(tally.open(QIODevice::WriteOnly));
    tally.write("\"Orwin Baskel\" [4]");
    tally.close();

    ScriptedHost firstHost(dir.path());
    Vote::DataTexts firstTexts;
    Program first(firstHost, firstTexts);
    QVERIFY(first.start());
    // Taken after the first copy has started, so that files it wrote while starting do not count
    // against the second.
    const auto before = snapshot(dir.path());

    ScriptedHost secondHost(dir.path());
    Vote::DataTexts secondTexts;
    Program second(secondHost, secondTexts);
    // The spy has to be there before start(), because the signal is expected to have come by the
    // time start() returns.
    QSignalSpy finished(&second, &Program::finished);
    QVERIFY(!second.start());
    QCOMPARE(finished.count(), 1);
    QVERIFY(second.hasEnded());
    QVERIFY(!second.existingSetup());
    QCOMPARE(secondHost.dialogs.size(), 1);
    QVERIFY(secondHost.last().text.startsWith(
        QStringLiteral("Ballotine is already running with its data files in ") + dir.path()));
    QCOMPARE(secondHost.last().title, QStringLiteral("Ballotine"));
    QCOMPARE(snapshot(dir.path()), before);

    // The first copy goes on undisturbed.
    QVERIFY(first.existingSetup() && first.existingSetup()->isVisible());
    QVERIFY(firstHost.dialogs.isEmpty());
}

void InstanceLockTest::copyInAnotherProcessHoldsTheDirectory()
{
    QTemporaryDir dir;
    Holder holder(dir.path());
    QVERIFY(holder.waitUntilLocked());

    ScriptedHost host(dir.path());
    Vote::DataTexts texts;
    Program program(host, texts);
    QVERIFY(!program.start());
    QCOMPARE(host.dialogs.size(), 1);
}

void InstanceLockTest::lockOfACrashedCopyIsTakenOverSilently()
{
    QTemporaryDir dir;
    {
        Holder holder(dir.path());
        QVERIFY(holder.waitUntilLocked());
        ::kill(pid_t(holder.process.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the helper had no chance to remove its lock file. Waiting
        // makes sure the process is gone before the new copy tries the directory.
        QVERIFY(holder.process.waitForFinished());
    }
    // The crashed copy left its lock file behind.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral(".ballotine.lock"))));

    ScriptedHost host(dir.path());
    Vote::DataTexts texts;
    Program program(host, texts);
    QVERIFY(program.start());
    QVERIFY(host.dialogs.isEmpty());
}

void InstanceLockTest::unwritableDirectoryStillRuns()
{
    // A path through a regular file cannot be written, even by root.
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    // "plain" is a file, so no directory "data" can be made below it; the program is expected to
    // start all the same, and without a dialog.
    ScriptedHost host(dir.filePath(QStringLiteral("plain/data")));
    Vote::DataTexts texts;
    Program program(host, texts);
    QVERIFY(program.start());
    QVERIFY(host.dialogs.isEmpty());
}

QTEST_MAIN(InstanceLockTest)
#include "tst_instance_lock.moc"
