// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs on data directories holding damaged, odd or huge files: each
// run casts a vote in both processes, shows the results and signs once. No
// run may crash, lose a byte that was there, or take a vote silently.
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/modal.h"
#include "tests/support/scripted_host.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using Platform::Answer;
using namespace Windows;

namespace {

const QString Tally1File = QStringLiteral("tally1.vote.txt");
const QString Tally2File = QStringLiteral("tally2.vote.txt");
const QString SignersFile = QStringLiteral("signers.vote.txt");
const QString LoadTitle = Expected::loadTitle;
const QString SaveTitle = Expected::saveTitle;

const QByteArray CrLf = "\r\n";
// Each voter: Orwin Baskel (slate row 1) in process 1, against him in
// process 2; when a vote is refused, Tamsin Quell (row 2) instead.
const QByteArray OrwinFor = "\"Orwin Baskel\" [1]";
const QByteArray OrwinAgainst = "\"Orwin Baskel\" [-1]";
const QString SignerName = QStringLiteral("Ann Example");
const QString SignerZip = QStringLiteral("90210");
const QByteArray Signature = "Ann Example [90210]";

QByteArray operator""_b(const char *text, std::size_t size)
{
    return QByteArray(text, qsizetype(size)); // keeps embedded NUL bytes
}

// What a file holding `before` should hold after a line was appended to it.
QByteArray appended(const QByteArray &before, const QByteArray &line)
{
    return before.isEmpty() ? line : before + CrLf + line;
}

// The pieces between CR LF pairs that are not empty.
int nonEmptyLines(const QByteArray &bytes)
{
    int count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf(CrLf, start);
        const qsizetype stop = end < 0 ? bytes.size() : end;
        count += stop > start;
        if (end < 0)
            return count;
        start = end + 2;
    }
}

// Deterministic noise, every byte value among it.
QByteArray noise(qsizetype size, quint32 stream)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(stream);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = i < 256 ? char(i) : char(random.bounded(256));
    return bytes;
}

// Noise with no empty line in it, so that a vote rebuilding the lines
// changes nothing but the voted line.
QByteArray noiseWithoutEmptyLines(qsizetype size, quint32 stream)
{
    QByteArray bytes = noise(size, stream);
    if (bytes.startsWith(CrLf))
        bytes[0] = 'x';
    for (qsizetype at = bytes.indexOf("\r\n\r\n"); at >= 0; at = bytes.indexOf("\r\n\r\n", at))
        bytes[at + 2] = 'x';
    if (bytes.endsWith(CrLf))
        bytes[bytes.size() - 2] = 'x';
    return bytes;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

using Controls::entries;

QStringList directoryEntries(const QString &path)
{
    QStringList names =
        QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The dialogs as the user saw them. A file message is checked for its form
// here and summarised as "load failed: PATH" or "save failed: PATH", since
// the reason comes from the system.
QStringList summary(const QList<ScriptedHost::Dialog> &dialogs)
{
    const QString prefix = QStringLiteral("Error opening ");
    const QString separator = QStringLiteral(", error: ");
    QStringList seen;
    for (const ScriptedHost::Dialog &d : dialogs) {
        const bool fileTitle = d.title == LoadTitle || d.title == SaveTitle;
        const qsizetype at = d.text.indexOf(separator);
        if (fileTitle && d.kind == ScriptedHost::Dialog::Message &&
            d.buttons == Platform::Buttons::Ok && d.text.startsWith(prefix) && at > 0 &&
            at + separator.size() < d.text.size()) {
            seen << (d.title == LoadTitle ? QStringLiteral("load failed: ")
                                          : QStringLiteral("save failed: ")) +
                        d.text.mid(prefix.size(), at - prefix.size());
        } else if (d.title == Platform::ApplicationTitle || d.kind == ScriptedHost::Dialog::Input) {
            seen << d.text;
        } else {
            seen << d.title + QStringLiteral(": ") + d.text;
        }
    }
    return seen;
}

QString confirmation(const QString &name, bool against)
{
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    return against ? Expected::acceptVoteAgainst(quoted) : Expected::acceptVoteFor(quoted);
}

QString refusal(const QString &name)
{
    return Expected::voteAtLimit(QLatin1Char('"') + name + QLatin1Char('"'));
}

const QString Warning = Expected::resultsWarning;
const QString NamePrompt = Expected::namePrompt;
const QString ZipPrompt = Expected::zipPrompt;

// What the run is expected to meet: the files whose loading or saving fails
// (by path), and the processes whose vote for Orwin Baskel is refused.
struct Expect {
    QStringList loadFailures;
    QStringList saveFailures;
    bool refused1 = false;
    bool refused2 = false;
    int signatures = 1;
};

// Every dialog of the run, in order.
QStringList expectedDialogs(const QString &directory, const Expect &e)
{
    const auto failed = [&](const QStringList &paths, const QString &kind, const QString &name) {
        const QString path = directory + QLatin1Char('/') + name;
        return paths.contains(path) ? QStringList{kind + path} : QStringList{};
    };
    const QString load = QStringLiteral("load failed: ");
    const QString save = QStringLiteral("save failed: ");
    QStringList all;
    all << failed(e.loadFailures, load, SignersFile) << failed(e.loadFailures, load, Tally1File)
        << failed(e.loadFailures, load, Tally2File);
    all << confirmation(QStringLiteral("Orwin Baskel"), false);
    if (e.refused1)
        all << refusal(QStringLiteral("Orwin Baskel"))
            << confirmation(QStringLiteral("Tamsin Quell"), false);
    all << failed(e.saveFailures, save, Tally1File);
    all << confirmation(QStringLiteral("Orwin Baskel"), true);
    if (e.refused2)
        all << refusal(QStringLiteral("Orwin Baskel"))
            << confirmation(QStringLiteral("Tamsin Quell"), true);
    all << failed(e.saveFailures, save, Tally2File);
    all << Warning << NamePrompt << ZipPrompt;
    all << failed(e.saveFailures, save, SignersFile);
    all << Expected::thanks(e.signatures);
    return all;
}

// What one ballot looked like when its vote was refused.
struct Refusal {
    bool stillShown = false;
    QString tally;     // the data text right after the refusal
    QByteArray onDisk; // its file right after the refusal
};

struct Seen {
    bool ballotsShown = false;
    bool ballotsHidden = false;
    Refusal refusal1, refusal2;
    QStringList list1, list2;
    bool ended = false;
    QStringList dialogs; // summarised
    bool allAnswered = false;
};

// One voter's ballot: Orwin Baskel; if that is refused, Tamsin Quell.
// Answers whether the ballot hid itself after the vote.
bool vote(Program &program, Ballot &ballot, Model::Process process, bool refused, Refusal &seen)
{
    ScriptedHost &host = static_cast<ScriptedHost &>(program.host);
    host.answer(Answer::Yes);
    QTest::mouseClick(Controls::optParty(ballot)[1], Qt::LeftButton);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    if (refused) {
        seen.stillShown = ballot.isVisible();
        seen.tally = program.election.tally(process);
        seen.onDisk = readBytes(program.election.dataPath(Model::Election::tallyFileName(process)));
        host.answer(Answer::Yes);
        QTest::mouseClick(Controls::optParty(ballot)[2], Qt::LeftButton);
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    }
    // A ballot left open would keep its modal loop running for ever.
    if (!ballot.isVisible())
        return true;
    ballot.hide();
    return false;
}

// Starts a run with the retain box checked, casts one voter's two ballots,
// shows the results, signs the petition once and closes the election window.
Seen runElection(const QString &directory, bool refused1 = false, bool refused2 = false)
{
    Seen seen;
    ScriptedHost host(directory);
    Model::Election electionModel(directory);
    auto program = std::make_unique<Program>(host, electionModel);
    if (!program->start()) {
        seen.dialogs = summary(host.dialogs);
        return seen;
    }
    FormSetup &setup = program->setup();
    if (!setup.retainVotes())
        return seen;
    QTest::mouseClick(Controls::cmdDone(setup), Qt::LeftButton);
    FormVote *election = program->existingVote();
    if (!election)
        return seen;

    FormProcess1 &ballot1 = program->process1();
    FormProcess2 &ballot2 = program->process2();
    bool shown1 = false, shown2 = false, hid1 = false, hid2 = false;
    TestSupport::whenShown(&ballot1, [&] {
        shown1 = true;
        QVERIFY(QTest::qWaitForWindowActive(&ballot1));
        // Waited for from here, so a slow save cannot outlast the watch.
        TestSupport::whenShown(&ballot2, [&] {
            shown2 = true;
            // A voter clicks once the window is active: its activation resets
            // the ballot for the next voter.
            QVERIFY(QTest::qWaitForWindowActive(&ballot2));
            QTest::mouseClick(Controls::optVoteAgainst(ballot2), Qt::LeftButton);
            hid2 = vote(*program, ballot2, Model::Process::Second, refused2, seen.refusal2);
        });
        hid1 = vote(*program, ballot1, Model::Process::First, refused1, seen.refusal1);
    });
    QTest::mouseClick(Controls::cmdVote(*election), Qt::LeftButton);
    seen.ballotsShown = shown1 && shown2;
    seen.ballotsHidden = hid1 && hid2;

    FormResults &results = program->results();
    FormPetition &petition = program->petition();
    TestSupport::whenShown(&results, [&] {
        seen.list1 = entries(Controls::List1(results));
        seen.list2 = entries(Controls::List2(results));
        TestSupport::whenShown(&petition, [&] {
            host.type(SignerName).type(SignerZip);
            QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
            QTest::mouseClick(Controls::cmdDone(petition), Qt::LeftButton);
            if (petition.isVisible())
                petition.hide();
        });
        Controls::cmdPetition(results)->click();
        QTest::mouseClick(Controls::cmdDone(results), Qt::LeftButton);
        if (results.isVisible())
            results.hide();
    });
    host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdResults(*election), Qt::LeftButton);

    QSignalSpy finished(program.get(), &Program::finished);
    election->close();
    seen.ended = finished.count() == 1 && program->hasEnded();
    seen.dialogs = summary(host.dialogs);
    seen.allAnswered = host.allAnswered();
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
}

} // namespace

class BadFilesTest : public QObject {
    Q_OBJECT

private slots:
    void badFileKeepsItsBytesAndGainsTheRunsChange_data();
    void badFileKeepsItsBytesAndGainsTheRunsChange();
    void countBeyondTheLimitRefusesTheVoteAndKeepsTheFile_data();
    void countBeyondTheLimitRefusesTheVoteAndKeepsTheFile();
    void directoryAtADataFilePathIsNoFileAndRefusesTheSave_data();
    void directoryAtADataFilePathIsNoFileAndRefusesTheSave();
    void dataFolderThatCannotBeLockedIsNotRun();
    void unreadableFileShowsTheLoadMessageAndTheRunGoesOn_data();
    void unreadableFileShowsTheLoadMessageAndTheRunGoesOn();
};

// One bad content in one data file, the other two absent. `after` is what
// that file must hold after the run, `line` the tally line (or signature)
// that carries the run's change, as the results list it.
void BadFilesTest::badFileKeepsItsBytesAndGainsTheRunsChange_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("line");

    // A content that holds no line of Orwin Baskel: each file gains one line.
    const auto appendRows = [](const char *name, const QByteArray &before) {
        QTest::addRow("%s: %s", name, qPrintable(Tally1File))
            << Tally1File << before << appended(before, OrwinFor) << OrwinFor;
        QTest::addRow("%s: %s", name, qPrintable(Tally2File))
            << Tally2File << before << appended(before, OrwinAgainst) << OrwinAgainst;
        QTest::addRow("%s: %s", name, qPrintable(SignersFile))
            << SignersFile << before << appended(before, Signature) << Signature;
    };
    // A tally that holds Orwin Baskel's line: that line changes, nothing else.
    const auto tallyRows = [](const char *name, const QByteArray &before, const QByteArray &after1,
                              const QByteArray &line1, const QByteArray &after2,
                              const QByteArray &line2) {
        QTest::addRow("%s: %s", name, qPrintable(Tally1File))
            << Tally1File << before << after1 << line1;
        QTest::addRow("%s: %s", name, qPrintable(Tally2File))
            << Tally2File << before << after2 << line2;
    };
    const auto signerRow = [](const char *name, const QByteArray &before) {
        QTest::addRow("%s: %s", name, qPrintable(SignersFile))
            << SignersFile << before << appended(before, Signature) << Signature;
    };

    appendRows("zero bytes", QByteArray(""));
    appendRows("binary garbage", noise(64 * 1024, 6));

    // NUL bytes inside names and on lines of their own.
    const QByteArray nulHead = "\0\0\0\0\r\n\"Tamsin\0Quell\" [2]\r\n"_b;
    const QByteArray nulTail = "\r\n"_b + QByteArray(64, '\0');
    tallyRows("NUL bytes", nulHead + "\"Orwin Baskel\" [3]" + nulTail,
              nulHead + "\"Orwin Baskel\" [4]" + nulTail, "\"Orwin Baskel\" [4]",
              nulHead + "\"Orwin Baskel\" [3-1]" + nulTail, "\"Orwin Baskel\" [3-1]");
    signerRow("NUL bytes", "Bo\0Other [10115]\r\n\0\0\0\0 [\0]\r\n"_b + QByteArray(64, '\0'));

    // 20 MB of noise, Orwin Baskel's line at the very end.
    const QByteArray big = noiseWithoutEmptyLines(20 * 1024 * 1024, 20);
    tallyRows("20 MB file", big + "\r\n\"Orwin Baskel\" [41]", big + "\r\n\"Orwin Baskel\" [42]",
              "\"Orwin Baskel\" [42]", big + "\r\n\"Orwin Baskel\" [41-1]",
              "\"Orwin Baskel\" [41-1]");
    signerRow("20 MB file", big);

    // 100,000 names in first-vote order, the file ending in CR LF as an editor
    // leaves it; Orwin Baskel halfway down.
    {
        QByteArray head, tail, signers;
        QRandomGenerator random(100000);
        for (int i = 0; i < 100000; ++i) {
            const int votes = int(random.bounded(1000));
            const int against = int(random.bounded(3)) == 0 ? int(random.bounded(1000)) : 0;
            QByteArray line = "\"Voter " + QByteArray::number(i).rightJustified(6, '0') + "\" [";
            if (votes)
                line += QByteArray::number(votes);
            if (against)
                line += "-" + QByteArray::number(against);
            line += "]\r\n";
            (i < 50000 ? head : tail) += line;
            signers +=
                "Signer " + QByteArray::number(i) + " [" + QByteArray::number(10000 + i) + "]\r\n";
        }
        tail.chop(2);
        tallyRows("100,000 lines", head + "\"Orwin Baskel\" [7-2]\r\n" + tail + CrLf,
                  head + "\"Orwin Baskel\" [8-2]\r\n" + tail, "\"Orwin Baskel\" [8-2]",
                  head + "\"Orwin Baskel\" [7-3]\r\n" + tail, "\"Orwin Baskel\" [7-3]");
        // Appended after the final CR LF: one empty line between, not counted.
        signerRow("100,000 lines", signers);
    }

    {
        QByteArray name;
        for (int i = 0; name.size() < 100000 - 6; ++i)
            name += "Wendeline Farrow-Ask "[i % 21];
        appendRows("one line of 100,000 characters", "\"" + name + "\" [3]");
    }

    // Stray UTF-8 sequences among Windows-1252 letters, an overlong form, an
    // encoded surrogate and a sequence cut short: not UTF-8, read byte for byte.
    {
        const QByteArray head = "\"J\xC3\xBCrgen Ma\xDF\" [3]\r\n";
        const QByteArray tail = "\r\n\"\xC9mile \xC0\xAF\xED\xA0\x80\" [1]\r\n\"Zo\xE2\x82\" [1]";
        tallyRows("invalid UTF-8", head + "\"Orwin Baskel\" [2]" + tail,
                  head + "\"Orwin Baskel\" [3]" + tail, "\"Orwin Baskel\" [3]",
                  head + "\"Orwin Baskel\" [2-1]" + tail, "\"Orwin Baskel\" [2-1]");
        signerRow("invalid UTF-8", "J\xC3\xBCrgen Ma\xDF [10115]\r\n\xC9mile [\xC0\xAF]");
    }
    // Valid UTF-8 stays UTF-8.
    tallyRows("valid UTF-8", "\"J\xC3\xBCrgen \xE2\x82\xAC\" [3]\r\n\"Orwin Baskel\" [2]",
              "\"J\xC3\xBCrgen \xE2\x82\xAC\" [3]\r\n\"Orwin Baskel\" [3]", "\"Orwin Baskel\" [3]",
              "\"J\xC3\xBCrgen \xE2\x82\xAC\" [3]\r\n\"Orwin Baskel\" [2-1]",
              "\"Orwin Baskel\" [2-1]");
    signerRow("valid UTF-8", "J\xC3\xBCrgen \xE2\x82\xAC [10115]");

    // Only CR LF parts lines: a lone CR or LF stays inside its line, so these
    // files hold one line each and Orwin Baskel gets a line of his own.
    appendRows("CR without LF", "\"Orwin Baskel\" [5]\r\"Tamsin Quell\" [2]\r");
    appendRows("LF without CR", "\"Orwin Baskel\" [5]\n\"Tamsin Quell\" [2]\n");
}

void BadFilesTest::badFileKeepsItsBytesAndGainsTheRunsChange()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, line);

    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(file), before));

    const Seen seen = runElection(dir.path());
    QVERIFY(seen.ballotsShown);
    QVERIFY(seen.ballotsHidden);
    QVERIFY(seen.ended);

    Expect expect;
    if (file == SignersFile)
        expect.signatures = nonEmptyLines(after);
    QCOMPARE(seen.dialogs, expectedDialogs(dir.path(), expect));
    QVERIFY(seen.allAnswered);

    // The bad file: its old bytes, changed by exactly this run's vote or signature.
    // The other two were absent: each holds this run's change alone.
    QCOMPARE(readBytes(dir.filePath(Tally1File)), file == Tally1File ? after : OrwinFor);
    QCOMPARE(readBytes(dir.filePath(Tally2File)), file == Tally2File ? after : OrwinAgainst);
    QCOMPARE(readBytes(dir.filePath(SignersFile)), file == SignersFile ? after : Signature);
    // Nothing left behind: no temporary file, no lock.
    QCOMPARE(directoryEntries(dir.path()), (QStringList{SignersFile, Tally1File, Tally2File}));

    // The results list every line of each tally, the vote among them. CR and
    // LF are single bytes in either encoding, so the byte lines are the lines.
    const QStringList &list1 = seen.list1;
    const QStringList &list2 = seen.list2;
    QCOMPARE(list1.size(), file == Tally1File ? nonEmptyLines(after) : 1);
    QCOMPARE(list2.size(), file == Tally2File ? nonEmptyLines(after) : 1);
    QVERIFY(list1.contains(QString::fromLatin1(file == Tally1File ? line : OrwinFor)));
    QVERIFY(list2.contains(QString::fromLatin1(file == Tally2File ? line : OrwinAgainst)));
}

// Counts at or beyond the 32-bit limit: a vote that cannot be recorded is
// refused in the ballot, which stays open for another choice; the file keeps
// the line byte for byte and the ranking takes it as clamped.
void BadFilesTest::countBeyondTheLimitRefusesTheVoteAndKeepsTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("top"); // the first line the results list

    const QByteArray orwinTop = "\"Tamsin Quell\" [4]\r\n\"Orwin Baskel\" ";
    QTest::newRow("for vote on 99999999999")
        << Tally1File << orwinTop + "[99999999999]\r\n"
        << true << "\"Tamsin Quell\" [5]\r\n\"Orwin Baskel\" [99999999999]"_b
        << "\"Orwin Baskel\" [99999999999]";
    QTest::newRow("for vote on 2147483647")
        << Tally1File << orwinTop + "[2147483647]\r\n"
        << true << "\"Tamsin Quell\" [5]\r\n\"Orwin Baskel\" [2147483647]"_b
        << "\"Orwin Baskel\" [2147483647]";
    QTest::newRow("for vote on 2147483646 reaches the limit")
        << Tally1File << orwinTop + "[2147483646]" << false
        << "\"Tamsin Quell\" [4]\r\n\"Orwin Baskel\" [2147483647]"_b
        << "\"Orwin Baskel\" [2147483647]";

    const QByteArray tamsinAfter = "\r\n\"Tamsin Quell\" [1]";
    QTest::newRow("against vote on -2147483648")
        << Tally2File << "\"Orwin Baskel\" [-2147483648]" + tamsinAfter << true
        << "\"Orwin Baskel\" [-2147483648]\r\n\"Tamsin Quell\" [1-1]"_b
        << "\"Tamsin Quell\" [1-1]";
    QTest::newRow("against vote on -99999999999")
        << Tally2File << "\"Orwin Baskel\" [-99999999999]" + tamsinAfter << true
        << "\"Orwin Baskel\" [-99999999999]\r\n\"Tamsin Quell\" [1-1]"_b
        << "\"Tamsin Quell\" [1-1]";
    QTest::newRow("against vote on 99999999999")
        << Tally2File << "\"Orwin Baskel\" [99999999999]" + tamsinAfter << true
        << "\"Orwin Baskel\" [99999999999]\r\n\"Tamsin Quell\" [1-1]"_b
        << "\"Orwin Baskel\" [99999999999]";
    QTest::newRow("against vote on -2147483647 reaches the limit")
        << Tally2File << "\"Orwin Baskel\" [-2147483647]" + tamsinAfter << false
        << "\"Orwin Baskel\" [-2147483648]\r\n\"Tamsin Quell\" [1]"_b
        << "\"Tamsin Quell\" [1]";
}

void BadFilesTest::countBeyondTheLimitRefusesTheVoteAndKeepsTheFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QFETCH(bool, refused);
    QFETCH(QByteArray, after);
    QFETCH(QString, top);

    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(file), before));
    const bool first = file == Tally1File;

    const Seen seen = runElection(dir.path(), refused && first, refused && !first);
    QVERIFY(seen.ballotsShown);
    QVERIFY(seen.ballotsHidden);
    QVERIFY(seen.ended);

    Expect expect;
    expect.refused1 = refused && first;
    expect.refused2 = refused && !first;
    QCOMPARE(seen.dialogs, expectedDialogs(dir.path(), expect));
    QVERIFY(seen.allAnswered);

    if (refused) {
        // At the refusal the ballot is still open and nothing has changed.
        const Refusal &r = first ? seen.refusal1 : seen.refusal2;
        QVERIFY(r.stillShown);
        QCOMPARE(r.tally, QString::fromLatin1(before));
        QCOMPARE(r.onDisk, before);
    }
    QCOMPARE(readBytes(dir.filePath(file)), after);
    QCOMPARE(readBytes(dir.filePath(first ? Tally2File : Tally1File)),
             first ? OrwinAgainst : OrwinFor);
    QCOMPARE(readBytes(dir.filePath(SignersFile)), Signature);
    QCOMPARE(directoryEntries(dir.path()), (QStringList{SignersFile, Tally1File, Tally2File}));

    const QStringList &list = first ? seen.list1 : seen.list2;
    QCOMPARE(list.size(), nonEmptyLines(after));
    QCOMPARE(list.value(0), top);
}

// A directory where a data file belongs: no file to load, and a save there
// is refused with the save message; the directory and its content stay.
void BadFilesTest::directoryAtADataFilePathIsNoFileAndRefusesTheSave_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : {Tally1File, Tally2File, SignersFile})
        QTest::newRow(qPrintable(file)) << file;
}

void BadFilesTest::directoryAtADataFilePathIsNoFileAndRefusesTheSave()
{
    QFETCH(QString, file);

    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const QByteArray inside = "\"Orwin Baskel\" [9]\r\n";
    QVERIFY(QDir(dir.path()).mkdir(file));
    QVERIFY(writeBytes(path + QStringLiteral("/keep.txt"), inside));

    const Seen seen = runElection(dir.path());
    QVERIFY(seen.ballotsShown);
    QVERIFY(seen.ballotsHidden);
    QVERIFY(seen.ended);

    Expect expect;
    expect.saveFailures = QStringList{path};
    QCOMPARE(seen.dialogs, expectedDialogs(dir.path(), expect));
    QVERIFY(seen.allAnswered);

    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(directoryEntries(path), QStringList{QStringLiteral("keep.txt")});
    QCOMPARE(readBytes(path + QStringLiteral("/keep.txt")), inside);
    QCOMPARE(directoryEntries(dir.path()), (QStringList{SignersFile, Tally1File, Tally2File}));
    if (file != Tally1File)
        QCOMPARE(readBytes(dir.filePath(Tally1File)), OrwinFor);
    if (file != Tally2File)
        QCOMPARE(readBytes(dir.filePath(Tally2File)), OrwinAgainst);
    if (file != SignersFile)
        QCOMPARE(readBytes(dir.filePath(SignersFile)), Signature);

    // The vote that could not be saved still counts for this run.
    QCOMPARE(seen.list1, QStringList{QString::fromLatin1(OrwinFor)});
    QCOMPARE(seen.list2, QStringList{QString::fromLatin1(OrwinAgainst)});
}

// The data directory lies under a regular file, so nothing can be created
// there (also for root): every save shows its message, the run goes on with
// every vote and the signature in memory, and the file is not touched.
// A data folder below a regular file cannot exist, so it cannot be locked
// either: the program says so and does not run, rather than run a writer
// that another copy could not see. Nothing is created or changed.
void BadFilesTest::dataFolderThatCannotBeLockedIsNotRun()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    const QByteArray content = "\"Orwin Baskel\" [9]\r\n";
    QVERIFY(writeBytes(plain, content));
    const QString data = plain + QStringLiteral("/data");

    const Seen seen = runElection(data);
    QVERIFY(!seen.ballotsShown);
    QCOMPARE(seen.dialogs.size(), 1);
    QVERIFY2(
        seen.dialogs.first().startsWith(QStringLiteral("Ballotine cannot lock its data folder ") +
                                        data + QStringLiteral(": ")),
        qPrintable(seen.dialogs.first()));
    QVERIFY(seen.dialogs.first().endsWith(QStringLiteral("so this one will close now.")));
    QCOMPARE(readBytes(plain), content);
    QCOMPARE(directoryEntries(dir.path()), QStringList{QStringLiteral("plain")});
}

// A data file that exists but fails on reading: a link to the process's own
// memory file, which fails with an input/output error at offset 0 for root
// too. The load message comes once, the run starts that text empty, and the
// save through the link fails with its message without touching it.
void BadFilesTest::unreadableFileShowsTheLoadMessageAndTheRunGoesOn_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : {Tally1File, Tally2File, SignersFile})
        QTest::newRow(qPrintable(file)) << file;
}

void BadFilesTest::unreadableFileShowsTheLoadMessageAndTheRunGoesOn()
{
    QFETCH(QString, file);
    const QString memory = QStringLiteral("/proc/self/mem");
    QFile probe(memory);
    if (!probe.open(QIODevice::ReadOnly) || (probe.readAll(), probe.error() == QFile::NoError))
        QSKIP("No memory file here that fails on reading");
    probe.close();

    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QVERIFY(QFile::link(memory, path));

    const Seen seen = runElection(dir.path());
    QVERIFY(seen.ballotsShown);
    QVERIFY(seen.ballotsHidden);
    QVERIFY(seen.ended);

    Expect expect;
    expect.loadFailures = QStringList{path};
    expect.saveFailures = QStringList{path};
    QCOMPARE(seen.dialogs, expectedDialogs(dir.path(), expect));
    QVERIFY(seen.allAnswered);

    QCOMPARE(QFileInfo(path).symLinkTarget(), memory);
    QCOMPARE(directoryEntries(dir.path()), (QStringList{SignersFile, Tally1File, Tally2File}));
    if (file != Tally1File)
        QCOMPARE(readBytes(dir.filePath(Tally1File)), OrwinFor);
    if (file != Tally2File)
        QCOMPARE(readBytes(dir.filePath(Tally2File)), OrwinAgainst);
    if (file != SignersFile)
        QCOMPARE(readBytes(dir.filePath(SignersFile)), Signature);
    QCOMPARE(seen.list1, QStringList{QString::fromLatin1(OrwinFor)});
    QCOMPARE(seen.list2, QStringList{QString::fromLatin1(OrwinAgainst)});
}

QTEST_MAIN(BadFilesTest)
#include "tst_bad_files.moc"
