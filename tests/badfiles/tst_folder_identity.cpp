// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder is known by what it is, not by how its path is spelled: a
// run keeps saving into the folder it opened, a second copy is kept out under
// any spelling, and a data file that cannot even be looked at is never
// replaced. Some cases need a real file system: a FAT image (mounted in user
// space) or a bind mount, as root; they skip with the reason otherwise.
#include "tests/support/controls.h"
#include "tests/support/fat_image.h"
#include "tests/support/run.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Model::Direction;
using Model::Process;
using TestSupport::Run;

namespace {

// A missing or unopenable file reads as empty, just as an empty file does. Comparing with
// non-empty bytes therefore also proves that the file is there, while a test that needs a file to
// be absent has to ask QFileInfo::exists instead.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes exactly these bytes, with no line end added, so later comparisons can be byte for byte. A
// failed check in here marks the test as failed but returns only from this helper; the calling
// test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Casts one vote for the name in process 1. The result says whether the vote was taken, not
// whether it reached the disk: several tests below expect true here together with a message that
// the file could not be saved.
bool vote(Run<> &run, const QString &name)
{
    Model::Election &election = *run.election;
    return election.castVote(Process::First, election.choice(Process::First, name), Direction::For);
}

// Runs `check` in a child process as the user nobody; true when it held.
bool asNobody(const std::function<bool()> &check)
{
    // The child starts with copies of the test's objects, the temporary folder's owner among them.
    // It leaves through _exit, which runs no destructors, so it does not delete the folder the
    // parent still needs.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first, since a process that has given up root may no longer change
        // it. The && chain also keeps the check from running with root's rights when either change
        // fails.
        const bool held = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(held ? 0 : 1);
    }
    // A failed fork gives -1 and stops the chain before waitpid, which would take -1 to mean any
    // child. A child killed by a signal fails WIFEXITED, and a check that did not hold exits with
    // 1, so both come back as false.
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// A bind mount of one folder onto another, undone at the end.
struct BindMount {
    // Kept because the destructor needs the mount point again.
    QString at;
    // Stays false when the mount is refused, which tells the test to skip and the destructor to
    // leave the folder alone.
    bool mounted = false;
    BindMount(const QString &from, const QString &to) : at(to)
    {
        // A bind mount ignores the file system type and the data argument, hence the null
        // pointers. The encoded names are temporaries that live until the end of this full
        // expression, long enough for the call.
        mounted = ::mount(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(),
                          nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount()
    {
        // MNT_DETACH takes the mount out of the tree at once, even if something still holds a file
        // open beneath it; a plain unmount would fail as busy.
        if (mounted)
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
};

} // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data supplies the rows for the
// one with the same name. The class has no fields, and each test makes its own temporary folder,
// so no test depends on what another left behind.
class FolderIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void secondCopyUnderAnotherSpellingIsKeptOut_data();
    void secondCopyUnderAnotherSpellingIsKeptOut();
    void renamedFolderKeepsItsRunsVotes();
    void fileThatCannotBeLookedAtIsNeverReplaced_data();
    void fileThatCannotBeLookedAtIsNeverReplaced();
    void earlierElectionIsKeptWhenStartingAfresh();
    void earlierElectionThroughALinkKeepsTheLink();
    void earlierElectionGoesOnlyIntoAFolderOfTheUsersOwn_data();
    void earlierElectionGoesOnlyIntoAFolderOfTheUsersOwn();
    void earlierElectionThatCannotBeKeptIsToldAtDone_data();
    void earlierElectionThatCannotBeKeptIsToldAtDone();
    void earlierElectionIsKeptWholeOrNotAtAll();
    void linkPlantedDuringARunIsLeftAloneAndTheVoteCounts();
    void failureComesToTheWindowsAsAValue();
    void saveReportNeverBecomesADataFile_data();
    void saveReportNeverBecomesADataFile();
};

// Each value picks a branch in the test; "fat" is the one its final else takes. The first three
// rows need no special rights, while the last two can end in a skip.
void FolderIdentityTest::secondCopyUnderAnotherSpellingIsKeptOut_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("through a link to the folder") << "link";
    QTest::newRow("through ../") << "dotdot";
    QTest::newRow("with a trailing slash") << "slash";
    QTest::newRow("through a bind mount") << "bind";
    QTest::newRow("in another letter case on FAT") << "fat";
}

void FolderIdentityTest::secondCopyUnderAnotherSpellingIsKeptOut()
{
    QFETCH(QString, spelling);
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("room2"));
    QString other;
    // Declared after root and therefore destroyed before it. The bind mount must be gone before
    // root deletes its tree, or the deletion would walk into the mounted folder.
    std::unique_ptr<BindMount> bind;
    std::unique_ptr<TestSupport::FatImage> fat;
    QVERIFY(QDir().mkdir(folder));
    if (spelling == QLatin1String("link")) {
        other = root.filePath(QStringLiteral("room2-link"));
        QVERIFY(QFile::link(folder, other));
    } else if (spelling == QLatin1String("dotdot")) {
        // Gives room2/../room2, which differs as text but resolves to the same folder.
        other = folder + QStringLiteral("/../room2");
    } else if (spelling == QLatin1String("slash")) {
        other = folder + QStringLiteral("//");
    } else if (spelling == QLatin1String("bind")) {
        other = root.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(other));
        bind = std::make_unique<BindMount>(folder, other);
        if (!bind->mounted)
            QSKIP("bind mounts need root");
    } else {
        // On this row the folder made above goes unused and both spellings lie on the FAT image.
        // ROOM2 is not created: FAT lookups ignore letter case, so the name already leads to
        // room2.
        fat = std::make_unique<TestSupport::FatImage>(root.filePath(QStringLiteral("stick")));
        if (!fat->mounted())
            QSKIP(qPrintable(fat->whyNot()));
        folder = fat->path(QStringLiteral("room2"));
        QVERIFY(QDir().mkdir(folder));
        other = fat->path(QStringLiteral("ROOM2"));
    }
    // Written before either copy starts, so the comparison at the end shows that neither the
    // running copy nor the refused one changed it.
    writeBytes(folder + QStringLiteral("/tally1.vote.txt"), "\"Orwin Baskel\" [4]");

    // This copy has to stay alive while the second one starts, because the refusal depends on the
    // folder being in use.
    Run<> first(folder);
    QVERIFY(first.program->start());
    Run<> second(other);
    // A refusal has two parts: start() returns false, and exactly one message tells the user why.
    QVERIFY(!second.program->start());
    QCOMPARE(second.host.texts().size(), 1);
    QVERIFY2(second.host.texts().first().startsWith(QStringLiteral("Ballotine is already running")),
             qPrintable(second.host.texts().first()));
    QCOMPARE(readBytes(folder + QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Orwin Baskel\" [4]"));
}

void FolderIdentityTest::renamedFolderKeepsItsRunsVotes()
{
    // Copy A runs on x/real; the folder is moved aside and a new one made in
    // its place, where copy B runs. Each copy's votes stay in its own folder.
    QTemporaryDir root;
    // Both copies are given this same path, but by the time b starts it names a different folder.
    const QString real = root.filePath(QStringLiteral("real"));
    const QString old = root.filePath(QStringLiteral("real.old"));
    QVERIFY(QDir().mkdir(real));
    Run<> a(real);
    QVERIFY(a.program->start());
    a.election->load(true);
    // Puts a tally file into the folder before it is renamed, so the file moves along with it and
    // a's next save has to find it under the new name.
    QVERIFY(vote(a, QStringLiteral("Ann")));

    // Renaming changes the path but not the folder itself, so a's folder is now room for its votes
    // under real.old while its original path is free for a new one.
    QVERIFY(QDir().rename(real, old));
    QVERIFY(QDir().mkdir(real));
    Run<> b(real);
    // Must succeed although a is still running: the path is the same, but the folder is another
    // one.
    QVERIFY(b.program->start());
    b.election->load(true);
    QVERIFY(vote(b, QStringLiteral("Bob")));
    QVERIFY(vote(b, QStringLiteral("Bob")));

    // Cast after b has saved, on purpose. If a went by its old path, this save would land in real
    // and replace Bob's two votes. Instead Ann goes from 1 to 2 in real.old and Bob stays at 2 in
    // real.
    QVERIFY(vote(a, QStringLiteral("Ann")));
    QCOMPARE(readBytes(real + QStringLiteral("/tally1.vote.txt")), QByteArray("\"Bob\" [2]"));
    QCOMPARE(readBytes(old + QStringLiteral("/tally1.vote.txt")), QByteArray("\"Ann\" [2]"));
    QCOMPARE(a.host.texts(), QStringList());
    QCOMPARE(b.host.texts(), QStringList());
}

// The two link rows share a prefix, which selects the branch, and the ending "afresh" decides
// whether the earlier votes are to be loaded.
void FolderIdentityTest::fileThatCannotBeLookedAtIsNeverReplaced_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("a link to a stick not yet mounted") << "dangling link";
    QTest::newRow("a link to a stick not yet mounted, starting afresh") << "dangling link, afresh";
    QTest::newRow("a folder without search permission, as nobody") << "no search";
}

void FolderIdentityTest::fileThatCannotBeLookedAtIsNeverReplaced()
{
    QFETCH(QString, setup);
    QTemporaryDir root;
    // QTemporaryDir makes its folder for the owner alone. Without search permission for others,
    // the user nobody would be stopped here and would not reach the folder the test is about.
    QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
    const QString folder = root.filePath(QStringLiteral("room"));
    const QString stick = root.filePath(QStringLiteral("stick"));
    QVERIFY(QDir().mkdir(folder));
    const QByteArray votes = "\"Orwin Baskel\" [8]";
    const QString tally = folder + QStringLiteral("/tally1.vote.txt");

    if (setup.startsWith(QLatin1String("dangling link"))) {
        // The link's target lies in a folder that does not exist yet, so the name is present but
        // opening it fails.
        QVERIFY(QFile::link(stick + QStringLiteral("/tally1.vote.txt"), tally));
        Run<> run(folder);
        QVERIFY(run.program->start());
        // Passes true for the plain row and false for the one starting afresh; the same message is
        // due in both.
        run.election->load(!setup.endsWith(QLatin1String("afresh")));
        // One message, for the link. The other data files are simply absent, which is no error.
        QCOMPARE(run.host.texts().size(), 1);
        QVERIFY2(run.host.texts().first().startsWith(QStringLiteral("Error opening ") + tally),
                 qPrintable(run.host.texts().first()));
        // The stick comes; the next vote must not replace its votes.
        QVERIFY(QDir().mkdir(stick));
        // From here on the same link leads to real votes, which the run has not read. Saving the
        // run's own tally through it would wipe out the 8 votes.
        writeBytes(stick + QStringLiteral("/tally1.vote.txt"), votes);
        // The vote is taken although its save is refused; the refusal shows as the second message
        // below.
        QVERIFY(vote(run, QStringLiteral("Tamsin Quell")));
        QCOMPARE(readBytes(tally), votes);
        QCOMPARE(run.host.texts().size(), 2);
        return;
    }

    // Root passes permission checks regardless of the mode bits, so this case has to run as
    // someone else, and only root can switch to that user.
    if (::geteuid() != 0)
        QSKIP("changing to the user nobody needs root");
    writeBytes(tally, votes);
    // The child is to own both folder and file. Then it is the mode that stops it, not the
    // ownership, and as owner it can restore the mode itself.
    QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    QVERIFY(::chown(QFile::encodeName(tally).constData(), 65534, 65534) == 0);
    // Read and write without execute: the folder's names can be listed, but nothing in it can be
    // looked up or opened.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0600) == 0);
    // Runs in the child, where a failed QVERIFY would not reach the parent's test log. The
    // conditions are therefore gathered into one bool that becomes the exit status.
    const bool held = asNobody([&] {
        ScriptedHost host(folder);
        Model::Election election(folder);
        TestSupport::showProblems(election, host);
        election.load(true);
        // Each of the three files, signers first, cannot be looked at.
        bool told = host.texts().size() == 3;
        for (const QString &text : host.texts())
            told = told && text.startsWith(QStringLiteral("Error opening "));
        // Searchable again; the vote must still leave the file alone.
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        election.castVote(Process::First,
                          election.choice(Process::First, QStringLiteral("Tamsin Quell")),
                          Direction::For);
        return told && readBytes(tally) == votes;
    });
    QVERIFY(held);
    // Repeated in the parent, so that it rests on what is on disk and not on the child's word.
    QCOMPARE(readBytes(tally), votes);
}

void FolderIdentityTest::earlierElectionIsKeptWhenStartingAfresh()
{
    QTemporaryDir root;
    const QString folder = root.path();
    writeBytes(folder + QStringLiteral("/tally1.vote.txt"), "\"Orwin Baskel\" [8]");
    writeBytes(folder + QStringLiteral("/tally2.vote.txt"), "\"Orwin Baskel\" [3-1]");
    // Held by pointer so that the run can be ended halfway through the test.
    auto run = std::make_unique<Run<>>(folder);
    QVERIFY(run->program->start());
    run->election->load(false);
    // The name is already settled after load, before any vote has moved a file.
    const QString kept = run->election->earlierElectionFolder();
    QVERIFY(kept.startsWith(QStringLiteral("earlier/")));
    QVERIFY(vote(*run, QStringLiteral("Ann")));
    // The new tally starts from nothing: Ann has 1 vote and Orwin Baskel's 8 are not carried over.
    QCOMPARE(readBytes(folder + QStringLiteral("/tally1.vote.txt")), QByteArray("\"Ann\" [1]"));
    QCOMPARE(readBytes(folder + u'/' + kept + QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Orwin Baskel\" [8]"));
    // The whole earlier election moves with the first save: the file no
    // vote has reached yet is empty on disk, as it is in the run.
    QCOMPARE(readBytes(folder + u'/' + kept + QStringLiteral("/tally2.vote.txt")),
             QByteArray("\"Orwin Baskel\" [3-1]"));
    // Asked through exists because readBytes would give the same empty result for an empty file.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/tally2.vote.txt")));
    // A later save adds to the new tally and must not move files again, or Ann's vote would have
    // gone to the earlier folder.
    QVERIFY(vote(*run, QStringLiteral("Bob")));
    QCOMPARE(readBytes(folder + QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Ann\" [1]\r\n\"Bob\" [1]"));
    // Keeps just the three listed bits and expects none of them set, so others can neither read
    // nor enter the folder and its group cannot list it.
    QCOMPARE(QFileInfo(folder + u'/' + kept).permissions() &
                 (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup),
             QFile::Permissions());
    QCOMPARE(run->host.texts(), QStringList());
    // Ends the first run, since a second copy on the same folder would be refused while it lives.
    run.reset();

    // A second fresh start in the same minute keeps its earlier files apart.
    Run<> again(folder);
    QVERIFY(again.program->start());
    again.election->load(false);
    QVERIFY(again.election->earlierElectionFolder() != kept);
    QVERIFY(vote(again, QStringLiteral("Cy")));
    // What counts as earlier is now the first run's result, one vote each for Ann and Bob, and no
    // longer Orwin Baskel's 8.
    QCOMPARE(readBytes(folder + u'/' + again.election->earlierElectionFolder() +
                       QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Ann\" [1]\r\n\"Bob\" [1]"));
}

void FolderIdentityTest::earlierElectionThroughALinkKeepsTheLink()
{
    // A data file that is a link to a file elsewhere: the link stays and its
    // file gets the new votes; the earlier content is kept all the same.
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("room"));
    const QString elsewhere = root.filePath(QStringLiteral("real.txt"));
    QVERIFY(QDir().mkdir(folder));
    writeBytes(elsewhere, "\"Orwin Baskel\" [8]");
    QVERIFY(QFile::link(elsewhere, folder + QStringLiteral("/tally1.vote.txt")));
    Run<> run(folder);
    QVERIFY(run.program->start());
    run.election->load(false);
    QVERIFY(vote(run, QStringLiteral("Ann")));
    // A save that put a new file at this name would turn the link into a plain file and leave the
    // old votes in real.txt; this check and the next rule that out together.
    QVERIFY(QFileInfo(folder + QStringLiteral("/tally1.vote.txt")).isSymLink());
    QCOMPARE(readBytes(elsewhere), QByteArray("\"Ann\" [1]"));
    QCOMPARE(readBytes(folder + u'/' + run.election->earlierElectionFolder() +
                       QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Orwin Baskel\" [8]"));
    QCOMPARE(run.host.texts(), QStringList());
}

void FolderIdentityTest::earlierElectionGoesOnlyIntoAFolderOfTheUsersOwn_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("a dated folder someone else made first") << "taken";
    QTest::newRow("a file system that refuses to rename without replacing") << "fat";
}

void FolderIdentityTest::earlierElectionGoesOnlyIntoAFolderOfTheUsersOwn()
{
    QFETCH(QString, setup);
    QTemporaryDir root;
    QString folder = root.path();
    std::unique_ptr<TestSupport::FatImage> fat;
    if (setup == QLatin1String("fat")) {
        fat = std::make_unique<TestSupport::FatImage>(root.filePath(QStringLiteral("stick")));
        if (!fat->mounted())
            QSKIP(qPrintable(fat->whyNot()));
        folder = fat->path(QStringLiteral("room"));
        QVERIFY(QDir().mkpath(folder));
    }
    writeBytes(folder + QStringLiteral("/tally1.vote.txt"), "\"Orwin Baskel\" [8]");
    writeBytes(folder + QStringLiteral("/tally2.vote.txt"), "\"Orwin Baskel\" [3-1]");
    writeBytes(folder + QStringLiteral("/signers.vote.txt"), "Jo [1]");
    Run<> run(folder);
    QVERIFY(run.program->start());
    // An empty reason means that nothing stands in the way of keeping the earlier files. It is
    // asked before load, as the setup must know it before the run begins.
    QCOMPARE(run.election->whyEarlierCannotBeKept().reason, QString());
    run.election->load(false);
    // Only a proposal so far: the save may settle on another name if this one turns out to be
    // taken.
    const QString proposed = run.election->earlierElectionFolder();
    if (setup == QLatin1String("taken")) {
        // Made between the start and the first vote, open to everyone.
        const QString theirs = folder + u'/' + proposed;
        // Making the folder now wins the race for the proposed name. Without root it still belongs
        // to the user, so its mode of 0777 alone must be enough for the run to pass it over.
        QVERIFY(QDir().mkpath(theirs));
        QVERIFY(::chmod(QFile::encodeName(theirs).constData(), 0777) == 0);
        if (::geteuid() == 0)
            QVERIFY(::chown(QFile::encodeName(theirs).constData(), 65534, 65534) == 0);
    }
    // The first vote brings the first save, and with it the move of the three earlier files.
    QVERIFY(vote(run, QStringLiteral("Ann")));
    QCOMPARE(run.host.texts(), QStringList());
    // Asked again after the save, because on the "taken" row the name has changed by now.
    const QString kept = folder + u'/' + run.election->earlierElectionFolder();
    if (setup == QLatin1String("taken")) {
        QVERIFY(run.election->earlierElectionFolder() != proposed);
        // Hidden entries are listed too, so not even a temporary file may have been left in the
        // other folder.
        QCOMPARE(QDir(folder + u'/' + proposed)
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
    QCOMPARE(readBytes(kept + QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Orwin Baskel\" [8]"));
    QCOMPARE(readBytes(kept + QStringLiteral("/tally2.vote.txt")),
             QByteArray("\"Orwin Baskel\" [3-1]"));
    QCOMPARE(readBytes(kept + QStringLiteral("/signers.vote.txt")), QByteArray("Jo [1]"));
    QCOMPARE(readBytes(folder + QStringLiteral("/tally1.vote.txt")), QByteArray("\"Ann\" [1]"));
    // FAT stores no owner or permission bits per file, so this check means nothing there.
    if (!fat) {
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(kept).constData(), &st) == 0);
        QCOMPARE(st.st_uid, ::geteuid());
        // 077 picks out the bits for group and others: a mode of 0700 gives 0, while 0750 would
        // give 050 and fail.
        QCOMPARE(st.st_mode & 077, 0u);
    }
}

// The reasons are fragments looked for inside the message. The last two rows share one, since a
// foreign owner and an open mode break the same rule.
void FolderIdentityTest::earlierElectionThatCannotBeKeptIsToldAtDone_data()
{
    QTest::addColumn<QString>("earlier"); // what stands at the name earlier
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file") << "file"
                            << "earlier is not a folder";
    QTest::newRow("a link to nowhere") << "dangling link"
                                       << "earlier is not a folder";
    QTest::newRow("a folder anyone may change") << "open folder"
                                                << "earlier belongs to another user or others "
                                                   "may change it";
    QTest::newRow("another user's folder") << "foreign folder"
                                           << "earlier belongs to another user or others "
                                              "may change it";
}

void FolderIdentityTest::earlierElectionThatCannotBeKeptIsToldAtDone()
{
    QFETCH(QString, earlier);
    QFETCH(QString, reason);
    QTemporaryDir root;
    const QString folder = root.path();
    const QString at = folder + QStringLiteral("/earlier");
    writeBytes(folder + QStringLiteral("/tally1.vote.txt"), "\"Orwin Baskel\" [8]");
    if (earlier == QLatin1String("file")) {
        writeBytes(at, "mine");
    } else if (earlier == QLatin1String("dangling link")) {
        // The name is taken even though following the link finds nothing, so it must not be
        // treated as free.
        QVERIFY(QFile::link(folder + QStringLiteral("/nowhere"), at));
    } else if (earlier == QLatin1String("foreign folder")) {
        QVERIFY(QDir().mkdir(at));
        // Only root can give a folder away; the rule holds for root too.
        if (::chown(QFile::encodeName(at).constData(), 65534, 65534) != 0)
            QSKIP("only root can make a folder that belongs to another user");
    } else {
        QVERIFY(QDir().mkdir(at));
        // Set by chmod because the mode a new folder gets is cut down by the process's umask.
        QVERIFY(::chmod(QFile::encodeName(at).constData(), 0777) == 0);
    }
    Run<> run(folder);
    QVERIFY(run.program->start());
    Windows::FormSetup &setup = run.program->setup();
    // With the box unticked, Done asks for a fresh start, which is what requires the earlier
    // election to be kept.
    Controls::chkRetain(setup)->setChecked(false);
    QTest::mouseClick(Controls::cmdDone(setup), Qt::LeftButton);
    // Said at once, naming the folder, and the setup stays for the operator.
    QCOMPARE(run.host.dialogs.size(), 1);
    QVERIFY2(run.host.last().text.contains(reason), qPrintable(run.host.last().text));
    QVERIFY(setup.isVisible());
    // The refused Done must not have gone through as a choice to retain the votes either.
    QVERIFY(!run.program->existingVote());

    // Should a run start afresh all the same, no save replaces the earlier
    // election: each says why, and the vote counts in the run.
    run.election->load(false);
    QVERIFY(vote(run, QStringLiteral("Ann")));
    // One dialog came from Done and the second from the failed save.
    QCOMPARE(run.host.dialogs.size(), 2);
    QVERIFY2(run.host.last().text.contains("the earlier election could not be kept in earlier: " +
                                           reason),
             qPrintable(run.host.last().text));
    QCOMPARE(readBytes(folder + QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Orwin Baskel\" [8]"));
    // The run counts Ann's vote in memory while the file above still holds the earlier tally.
    QCOMPARE(run.election->tally(Process::First), QStringLiteral("\"Ann\" [1]"));
}

void FolderIdentityTest::earlierElectionIsKeptWholeOrNotAtAll()
{
    // Process 2's tally is another user's link: it cannot be kept, so
    // process 1's file, moved first, goes back and no dated folder stays.
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("room"));
    QVERIFY(QDir().mkdir(folder));
    writeBytes(folder + QStringLiteral("/tally1.vote.txt"), "\"Orwin Baskel\" [8]");
    writeBytes(root.filePath(QStringLiteral("theirs.txt")), "\"Tamsin Quell\" [2]");
    const QString link = folder + QStringLiteral("/tally2.vote.txt");
    QVERIFY(QFile::link(root.filePath(QStringLiteral("theirs.txt")), link));
    // lchown changes the owner of the link itself; chown would follow it and give away theirs.txt
    // instead.
    if (::lchown(QFile::encodeName(link).constData(), 65534, 65534) != 0)
        QSKIP("only root can make a link that belongs to another user");
    Run<> run(folder);
    QVERIFY(run.program->start());
    run.election->load(false);
    QVERIFY(vote(run, QStringLiteral("Ann")));
    // Undoing the move is part of the same failed save, so the user hears of it once.
    QCOMPARE(run.host.dialogs.size(), 1);
    QVERIFY2(run.host.last().text.contains(QStringLiteral("belongs to another user")),
             qPrintable(run.host.last().text));
    QCOMPARE(readBytes(folder + QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Orwin Baskel\" [8]"));
    QCOMPARE(readBytes(root.filePath(QStringLiteral("theirs.txt"))),
             QByteArray("\"Tamsin Quell\" [2]"));
    // A missing folder lists as empty too, so this holds whether or not the folder named earlier
    // stays; what must not remain is anything inside it.
    QCOMPARE(QDir(folder + QStringLiteral("/earlier"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(run.election->tally(Process::First), QStringLiteral("\"Ann\" [1]"));
}

void FolderIdentityTest::linkPlantedDuringARunIsLeftAloneAndTheVoteCounts()
{
    // In a folder others may write in, a link put in the tally's place after
    // Done: the file it names is never replaced.
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("shared"));
    const QString victim = root.filePath(QStringLiteral("victim.txt"));
    QVERIFY(QDir().mkdir(folder));
    // Anyone may create files here, but the sticky bit lets them remove or rename only their own,
    // as in a shared temporary folder.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
    writeBytes(victim, "private");
    Run<> run(folder);
    QVERIFY(run.program->start());
    // Loading comes before the link is made, so the run has seen the tally's place empty. That is
    // what sets this link apart from one that was there from the start, which a save follows.
    run.election->load(true);
    QVERIFY(QFile::link(victim, folder + QStringLiteral("/tally1.vote.txt")));
    // The loop number doubles as the expected count of dialogs: one after the first vote, two
    // after the second, because each failed save is reported anew.
    for (int voter = 1; voter <= 2; ++voter) {
        QVERIFY(vote(run, QStringLiteral("Ann")));
        QCOMPARE(run.host.dialogs.size(), voter);
        QVERIFY2(run.host.last().text.contains(QStringLiteral("put there after the run read")),
                 qPrintable(run.host.last().text));
    }
    QCOMPARE(readBytes(victim), QByteArray("private"));
    QVERIFY(QFileInfo(folder + QStringLiteral("/tally1.vote.txt")).isSymLink());
    QCOMPARE(run.election->tally(Process::First), QStringLiteral("\"Ann\" [2]"));
    // The other process saves as before.
    QVERIFY(run.election->castVote(Process::Second,
                                   run.election->choice(Process::Second, QStringLiteral("Ann")),
                                   Direction::For));
    QCOMPARE(readBytes(folder + QStringLiteral("/tally2.vote.txt")), QByteArray("\"Ann\" [1]"));
}

void FolderIdentityTest::failureComesToTheWindowsAsAValue()
{
    // The election raises no dialog of its own: it says what failed.
    QTemporaryDir root;
    const QString tally = root.filePath(QStringLiteral("tally1.vote.txt"));
    // A folder in the tally's place makes opening it fail for any user, root included, so this
    // test needs no special rights.
    QVERIFY(QDir().mkdir(tally));
    // Deliberately not connected to the election. If the election showed a dialog by itself, its
    // text would turn up in this host.
    ScriptedHost host(root.path());
    Model::Election election(root.path());
    QStringList told;
    QObject::connect(&election, &Model::Election::problem,
                     [&told](const QString &text, const QString &title) {
                         // Joins text and title so that one comparison covers both.
                         told << text + QStringLiteral(" | ") + title;
                     });
    election.load(true);
    QVERIFY(election.castVote(
        Process::First, election.choice(Process::First, QStringLiteral("Ann")), Direction::For));
    QCOMPARE(host.texts(), QStringList());
    // Load and vote together may give exactly one problem; a repeated message would make the list
    // longer and fail here.
    QCOMPARE(told, QStringList{QStringLiteral("Error opening ") + tally +
                               QStringLiteral(", error: Filename refers to a directory | "
                                              "Marrowby File Manager - Save Text File")});
}

// A name beginning with "other/" is taken from the temporary root; the other two are reached
// through the link to the run's own folder.
void FolderIdentityTest::saveReportNeverBecomesADataFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("process 1's tally, through a link to the folder") << "tally1.vote.txt";
    QTest::newRow("the signer list, not there yet, through a link") << "signers.vote.txt";
    QTest::newRow("another election's tally") << "other/tally2.vote.txt";
}

void FolderIdentityTest::saveReportNeverBecomesADataFile()
{
    QFETCH(QString, name);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("d"));
    const QString link = root.filePath(QStringLiteral("dl"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::link(folder, link));
    writeBytes(folder + QStringLiteral("/tally1.vote.txt"), "\"Orwin Baskel\" [8]");
    Run<> run(folder);
    QVERIFY(run.program->start());
    run.election->load(true);
    const bool other = name.startsWith(QLatin1String("other/"));
    if (other) {
        QVERIFY(QDir().mkdir(root.filePath(QStringLiteral("other"))));
        writeBytes(root.filePath(name), "\"Tamsin Quell\" [3]");
    }
    // For tally1.vote.txt the run works in d while the report is to go to dl/tally1.vote.txt:
    // another path, but the same file.
    const QString report = other ? root.filePath(name) : link + u'/' + name;
    // Set up before the action is triggered, since triggering it carries the whole save through at
    // once.
    run.host.saveAs(report);
    auto *save = run.program->results().findChild<QAction *>(QStringLiteral("mnuSaveReport"));
    // findChild gives null if no action has that name; stopping here keeps the next line from
    // using it.
    QVERIFY(save);
    save->trigger();
    // The refusal is the last of the two dialogs.
    QCOMPARE(run.host.dialogs.size(), 2);
    QVERIFY2(run.host.last().text.contains(QStringLiteral("it is one of the data files")),
             qPrintable(run.host.last().text));
    QCOMPARE(readBytes(folder + QStringLiteral("/tally1.vote.txt")),
             QByteArray("\"Orwin Baskel\" [8]"));
    // Matters most on the signer row, where the target did not exist: the refusal must come before
    // a file is created.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/signers.vote.txt")));
    if (other)
        QCOMPARE(readBytes(root.filePath(name)), QByteArray("\"Tamsin Quell\" [3]"));
}

// Supplies main() with the application object that the windows need. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FolderIdentityTest)
#include "tst_folder_identity.moc"
