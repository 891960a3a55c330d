// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its data files: beside the executable for a
// portable copy, in the user's application data folder for an installed one
// (whoever runs it), in --data-dir when given. The program is started for
// real and watched from outside: a running copy holds the lock of the folder
// it uses.
#include "storage/data_folder.h"
#include "tests/support/other_user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = File::DataFolder::Outcome;

// Two executables from the build, one in each layout. The tests compare where each of them puts
// its data.
const QString Portable = QStringLiteral(BALLOTINE_PORTABLE);
const QString Installed = QStringLiteral(BALLOTINE_INSTALLED_LAYOUT_EXE);

// Sets the mode outright, since a folder just made has the umask taken off its permissions.
void openUp(const QString &path)
{
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);
}

// A temporary folder with a home, a place for copies of the executable and
// a folder to name with --data-dir; open to nobody too.
struct Places {
    QTemporaryDir root;
    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString copies() const { return root.filePath(QStringLiteral("copies")); }
    QString chosen() const { return root.filePath(QStringLiteral("chosen")); }
    // The place used when XDG_DATA_HOME is not set, which is why Started::start() removes that
    // variable.
    QString userFolder() const
    {
        return home() + QStringLiteral("/.local/share/Ballotine/Ballotine");
    }

    void make()
    {
        QVERIFY(root.isValid());
        for (const QString &folder : {home(), copies(), chosen()}) {
            QVERIFY(QDir().mkpath(folder));
            openUp(folder);
        }
        // QTemporaryDir makes its folder for its owner alone, so without this another user could
        // not reach the folders inside, however open they are.
        openUp(root.path());
    }

    // The executable, copied into a folder of its own when asked.
    QString executable(const QString &built, bool copied) const
    {
        if (!copied)
            return built;
        // The copy keeps the permissions of the original and so can be run. Its folder is writable
        // by everyone, which lets a portable copy keep its data there for any user.
        const QString copy = copies() + QStringLiteral("/ballotine");
        QFile::copy(built, copy);
        return copy;
    }
};

// The program run as the user asked for, HOME in the temporary folder.
struct Started {
    QProcess process;

    // Empty, or why the user cannot run the program.
    QString start(const QString &executable, const QString &user, const QString &home,
                  const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.insert(QStringLiteral("HOME"), home);
        // The program can open its window without a display and then keeps running, which lets the
        // test look at the lock it holds.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        // An empty user means whoever runs the tests; the program is then started directly.
        if (user.isEmpty()) {
            process.start(executable, arguments);
            return QString();
        }
        QString reason;
        // An empty path means that this user cannot run the program, and the reason goes back to
        // the caller, which skips the row. In the command below, "--" ends runuser's own options,
        // so --data-dir and the like reach the program.
        const QString program = TestSupport::executableFor(user, executable, &reason);
        if (program.isEmpty())
            return reason;
        // runuser starts a clean environment for the user; env puts back
        // what the test needs.
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), user, QStringLiteral("--"),
                                  QStringLiteral("env"), QStringLiteral("HOME=") + home,
                                  QStringLiteral("QT_QPA_PLATFORM=offscreen"), program} +
                          arguments);
        // Empty only says that the start was asked for. Whether the program really runs shows
        // later, in heldSoon() or waitForFinished().
        return QString();
    }
    ~Started()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate(); // runuser hands it on
            // Ten seconds to end by itself, then it is killed and waited for once more, so that
            // the folders can be removed without a program still using them.
            if (!process.waitForFinished(10000))
                process.kill();
            process.waitForFinished(10000);
        }
    }
};

// Whether a live copy holds the folder, as tools that only read it ask.
Outcome probe(const QString &folder)
{
    File::DataFolder probed;
    return probed.open(folder, File::DataFolder::Lock::Probe).value;
}

// Asks up to 300 times, 100 ms apart, so for about 30 seconds. It gives up early once the program
// has ended, since nobody could take the lock then.
bool heldSoon(const QString &folder, QProcess &process)
{
    for (int i = 0; i < 300; ++i) {
        if (probe(folder) == Outcome::InUse)
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        // qWait() runs the event loop, through which QProcess learns that its program has ended.
        // After a plain sleep the state above could stay at Running.
        QTest::qWait(100);
    }
    return false;
}

// The empty string is what Started::start() takes for the present user.
QString asUser(bool nobody)
{
    return nobody ? QStringLiteral("nobody") : QString();
}

} // namespace

// Each test builds a Places, picks an executable and starts it. A run that should keep going is
// watched through the lock of its folder; a run that should end is judged by its exit code and
// output. Both kinds then check that no other folder was made or taken.
class DataFolderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dataFilesWhereTheLayoutSays_data();
    void dataFilesWhereTheLayoutSays();
    void unusableDataDirIsAClearError_data();
    void unusableDataDirIsAClearError();
    void helpSaysWhereTheDataIs_data();
    void helpSaysWhereTheDataIs();
    void portableCopyInAFolderNamedInOtherBytesRuns();
    void installedCopyWithoutHomeSaysSo();
};

// Runs once before the rest. If it fails, no other test is run, so a wrong path from the build
// shows up here and not as a string of timeouts.
void DataFolderTest::initTestCase()
{
    QVERIFY(QFileInfo(Portable).isExecutable());
    QVERIFY(QFileInfo(Installed).isExecutable());
}

void DataFolderTest::dataFilesWhereTheLayoutSays_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("copied"); // into a folder of its own, writable by all
    QTest::addColumn<bool>("nobody");
    QTest::addColumn<bool>("dataDir");
    QTest::addColumn<QString>("expected"); // "beside", "user" or "chosen"

    QTest::newRow("portable: beside the executable") << false << true << false << false << "beside";
    QTest::newRow("portable, run by another user: beside the executable")
        << false << true << true << false << "beside";
    QTest::newRow("installed, run by root: the user's application data folder")
        << true << false << false << false << "user";
    QTest::newRow("installed, run by another user: that user's folder")
        << true << false << true << false << "user";
    // Only the executable is copied, into a folder open to all. Being able to write beside itself
    // must not make an installed copy behave like a portable one.
    QTest::newRow("installed, in a folder it could write: still the user's folder")
        << true << true << false << false << "user";
    QTest::newRow("portable with --data-dir: that folder")
        << false << true << false << true << "chosen";
    QTest::newRow("installed with --data-dir: that folder")
        << true << false << false << true << "chosen";
    QTest::newRow("installed with --data-dir, another user: that folder")
        << true << false << true << true << "chosen";
}

void DataFolderTest::dataFilesWhereTheLayoutSays()
{
    QFETCH(bool, installed);
    QFETCH(bool, copied);
    QFETCH(bool, nobody);
    QFETCH(bool, dataDir);
    QFETCH(QString, expected);
    // Only root can switch users with runuser. The other rows run as whoever started the tests.
    if (nobody && ::geteuid() != 0)
        QSKIP("another user is tried only when the tests run as root");

    Places places;
    places.make();
    const QString executable = places.executable(installed ? Installed : Portable, copied);
    // For an executable that was not copied this is the build's own folder, which must stay unused
    // as well.
    const QString beside = QFileInfo(executable).absolutePath();
    // Turns the word in the table into a path; what is neither "beside" nor "user" counts as
    // "chosen".
    const QString folder = expected == QLatin1String("beside") ? beside
                           : expected == QLatin1String("user") ? places.userFolder()
                                                               : places.chosen();
    QStringList arguments;
    if (dataDir)
        arguments << QStringLiteral("--data-dir") << places.chosen();

    Started run;
    if (const QString why = run.start(executable, asUser(nobody), places.home(), arguments);
        !why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY2(
        heldSoon(folder, run.process),
        qPrintable(QStringLiteral("%1 is not in use; the program said: %2")
                       .arg(folder, QString::fromLocal8Bit(run.process.readAllStandardError()))));
    // And no other candidate is used, or even made.
    if (folder != beside)
        QCOMPARE(probe(beside), Outcome::Opened);
    // The other two candidates exist beforehand, so they are probed for a lock. This one exists
    // only if the program made it, so its absence is checked, one level up to notice a half-made
    // path too.
    if (folder != places.userFolder())
        QVERIFY(!QFileInfo::exists(places.home() + QStringLiteral("/.local/share/Ballotine")));
    if (folder != places.chosen())
        QCOMPARE(probe(places.chosen()), Outcome::Opened);
    if (folder == places.userFolder()) {
        // Every folder made on the way is its user's alone.
        for (QString made = folder; made != places.home(); made = QFileInfo(made).path()) {
            // The loop climbs from the inner Ballotine folder through the outer one and share to
            // .local, and stops at home, which the test itself opened to all.
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(made).constData(), &st) == 0);
            // The mask keeps the bits for group and others and drops the file type. Mode 0700
            // gives 0 and passes; 0755 gives 055 and fails.
            QCOMPARE(st.st_mode & 077, mode_t(0));
        }
    }
    if (nobody && folder == places.userFolder()) {
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(folder).constData(), &st) == 0);
        // The tests run as root in this case, so owner 0 would mean that the folder was made with
        // root's rights and not by the user.
        QVERIFY(st.st_uid != 0); // made by that user, for that user
    }
}

void DataFolderTest::unusableDataDirIsAClearError_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("nobody");
    QTest::addColumn<QString>("dataDir"); // "missing" or "file"
    QTest::addColumn<QString>("message");

    // Two rows for each layout, as a wrong --data-dir must be refused in the same way by both.
    for (const bool installed : {false, true}) {
        const char *layout = installed ? "installed" : "portable";
        QTest::addRow("%s: a --data-dir that does not exist", layout)
            << installed << false << "missing"
            << "does not exist";
        QTest::addRow("%s: a --data-dir that is a file", layout) << installed << false << "file"
                                                                 << "is not a folder";
    }
    QTest::newRow("installed, another user: a --data-dir that does not exist")
        << true << true << "missing"
        << "does not exist";
}

void DataFolderTest::unusableDataDirIsAClearError()
{
    QFETCH(bool, installed);
    QFETCH(bool, nobody);
    QFETCH(QString, dataDir);
    QFETCH(QString, message);
    if (nobody && ::geteuid() != 0)
        QSKIP("another user is tried only when the tests run as root");

    Places places;
    places.make();
    // The word from the table is also the name in the temporary folder: "missing" is never made,
    // "file" becomes an empty file just below.
    const QString named = places.root.filePath(dataDir);
    if (dataDir == QLatin1String("file")) {
        QFile file(named);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Started run;
    if (const QString why = run.start(installed ? Installed : Portable, asUser(nobody),
                                      places.home(), {QStringLiteral("--data-dir"), named});
        !why.isEmpty())
        QSKIP(qPrintable(why));
    // The program has to end by itself. One that went on with another folder would open its window
    // and run into this limit.
    QVERIFY(run.process.waitForFinished(30000));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QVERIFY(run.process.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(run.process.readAllStandardError());
    QVERIFY2(said.contains(named) && said.contains(message), qPrintable(said));
    QCOMPARE(QFileInfo(named).isDir(), false); // not made on the way
    // The refused folder must not be replaced by the user's own: nothing may appear under home.
    QVERIFY(!QFileInfo::exists(places.home() + QStringLiteral("/.local")));
}

void DataFolderTest::helpSaysWhereTheDataIs_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("portable") << false;
    QTest::newRow("installed") << true;
}

void DataFolderTest::helpSaysWhereTheDataIs()
{
    QFETCH(bool, installed);
    Places places;
    places.make();
    // The portable executable is copied so that its data folder is copies(), a path the test
    // knows. The installed one can stay where it was built, as its folder depends on HOME.
    const QString executable = places.executable(installed ? Installed : Portable, !installed);
    Started run;
    // The returned reason needs no look here, as it is empty for the present user.
    run.start(executable, QString(), places.home(), {QStringLiteral("--help")});
    QVERIFY(run.process.waitForFinished(30000));
    QCOMPARE(run.process.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(run.process.readAllStandardOutput());
    const QString folder = installed ? places.userFolder() : places.copies();
    QVERIFY2(help.contains(folder), qPrintable(help));
    QVERIFY(help.contains(QLatin1String("--data-dir")));
    // Asking for help makes no folder.
    QVERIFY(!QFileInfo::exists(places.home() + QStringLiteral("/.local")));
}

void DataFolderTest::portableCopyInAFolderNamedInOtherBytesRuns()
{
    // Unpacked where a folder's name is Latin-1, not valid UTF-8.
    Places places;
    places.make();
    // The name is built as bytes because a QString could not carry it: byte E9 followed by "t" is
    // not valid UTF-8. The C functions below take the bytes unchanged.
    const QByteArray folder = QFile::encodeName(places.copies()) + "/salle \xe9t\xe9";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QFile built(Portable);
    QVERIFY(built.open(QIODevice::ReadOnly));
    const QByteArray program = folder + "/ballotine";
    FILE *copy = std::fopen(program.constData(), "wb");
    QVERIFY(copy);
    const QByteArray bytes = built.readAll();
    QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), copy), size_t(bytes.size()));
    // Closed before the start, as Linux refuses to execute a file that is still open for writing.
    std::fclose(copy);
    // fopen() makes files without the right to execute them.
    QVERIFY(::chmod(program.constData(), 0755) == 0);

    // A shell hands on the bytes as they are.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    // QProcess takes its arguments as QString, so the shell's printf makes the odd bytes: octal
    // 351 is 3*64 + 5*8 + 1 = 233, or E9. "$0" is the argument after the script, the copies
    // folder. exec puts the program in the shell's place, so that state() and terminate() below
    // concern the program itself.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$(printf '%s/salle \\351t\\351/ballotine' \"$0\")\""),
                   places.copies()});
    QVERIFY(process.waitForStarted());
    bool held = false;
    // The same wait as in heldSoon(), written out because that function takes the folder as a
    // QString.
    for (int i = 0; i < 300 && !held && process.state() != QProcess::NotRunning; ++i) {
        File::DataFolder probe;
        held = probe.open(folder, File::DataFolder::Lock::Probe).value ==
               File::DataFolder::Outcome::InUse;
        if (!held)
            QTest::qWait(100);
    }
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    // Stopped before the check, since a failing QVERIFY2 returns at once and no Started is here to
    // clean up.
    process.terminate();
    process.waitForFinished(10000);
    QVERIFY2(held, qPrintable(said));
}

void DataFolderTest::installedCopyWithoutHomeSaysSo()
{
    // Without HOME, Qt takes the root folder for the home, so a program that carried on could make
    // /.local. If that is there beforehand, the last check can prove nothing.
    if (QFileInfo::exists(QStringLiteral("/.local")))
        QSKIP("/.local is there already: nothing to tell");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables have to go, as either one alone could still lead to a data folder.
    environment.remove(QStringLiteral("HOME"));
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(Installed, QStringList());
    QVERIFY(process.waitForFinished(30000));
    // Ending is not enough: a script has to see from the status that nothing was started.
    QVERIFY(process.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(said.contains(QLatin1String("HOME is not set")), qPrintable(said));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/.local")));
}

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_data_folder.moc"
