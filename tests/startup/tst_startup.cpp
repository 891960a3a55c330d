// SPDX-License-Identifier: GPL-3.0-or-later
// The setup window, the slate on both ballots, and the election window.
#include "election/election.h"
#include "ledger/vote.h"
#include "platform/qt_host.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/modal.h"
#include "tests/support/run.h"
#include "tests/support/scripted_host.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives the program from the setup window to the results warning with simulated clicks and keys.
// Most tests use a Run, which joins a program and an election to a scripted host that records
// dialogs and gives prepared answers; the last one uses the real Qt host and its message box. Some
// call showSlate() on the ballots directly, others click Done, which applies the slate, loads the
// election and opens the election window. Windows that block are handled by a watcher set up
// before the click that opens them.
Q_DECLARE_METATYPE(Platform::Answer)

using Platform::Answer;
using Platform::Buttons;
using namespace Windows;

namespace {

// Opened without text mode, so "\r\n" reaches the disk unchanged on every platform. The file is
// closed when the function returns, before the program reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A run on its own data directory with a scripted host.
using Run = TestSupport::Run<>;

} // namespace

// Each test builds its own program, so none depends on what an earlier one left behind. A slot
// ending in _data fills the table for the slot of the same name without that ending.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void setupWindowStartsWithTheSlateDefaults();
    void firstFocusIsTheFirstRowsCheckBox();
    void primariesAppliesTheSlateToBothBallots_data();
    void primariesAppliesTheSlateToBothBallots();
    void primariesLeavesTheWriteInRowAndTheSelectionAlone();
    void ampersandInANameIsShownAndVotedAsTyped();
    void doneHidesSetupForGoodAndShowsTheElectionWindow();
    void closingSetupBeforeDoneEndsTheProgram();
    void closingTheElectionWindowEndsTheProgram();
    void electionLoadFillsTheDataTexts_data();
    void electionLoadFillsTheDataTexts();
    void missingFilesStartEmptyWithoutAMessage();
    void introductionIsEightParagraphs();
    void resultsWarningNoShowsNothingYesShowsResults_data();
    void resultsWarningNoShowsNothingYesShowsResults();
    void resultsWarningThroughTheRealMessageBox();
};

// Looks the controls up by object name, so renaming one in the window breaks this test even if
// nothing changes on screen.
void StartupTest::setupWindowStartsWithTheSlateDefaults()
{
    Run run;
    FormSetup &setup = run.program->setup();
    QCOMPARE(setup.windowTitle(), Expected::setupTitle);
    const QStringList candidates = {"Orwin Baskel", "Tamsin Quell", "Farro Delvine", "Ludo Karsk",
                                    "Petra Grell"};
    const QStringList parties = {"Workers", "Peoples", "Taliban", "Bushfire", "Communist"};
    for (int k = 1; k <= 5; ++k) {
        auto *chk = setup.findChild<QCheckBox *>(QStringLiteral("chkParty%1").arg(k));
        auto *candidate = setup.findChild<QLineEdit *>(QStringLiteral("txtCandidate%1").arg(k));
        auto *party = setup.findChild<QLineEdit *>(QStringLiteral("txtParty%1").arg(k));
        QVERIFY(chk && candidate && party);
        // Only rows 1 and 2 start checked. Other tests rely on this when they check row 5 or
        // uncheck row 2 to make a difference.
        QCOMPARE(chk->isChecked(), k <= 2);
        QVERIFY(chk->text().isEmpty());
        // Rows count from 1 and the lists from 0, so row 1 is compared with entry 0.
        QCOMPARE(candidate->text(), candidates[k - 1]);
        QCOMPARE(party->text(), parties[k - 1]);
    }
    auto *retain = setup.findChild<QCheckBox *>(QStringLiteral("chkRetain"));
    QVERIFY(retain);
    QCOMPARE(retain->text(), Expected::retain);
    QVERIFY(retain->isChecked());
    QCOMPARE(setup.findChild<QPushButton *>(QStringLiteral("cmdDone"))->text(), Expected::done);
    QCOMPARE(setup.findChild<QLabel *>(QStringLiteral("Label1"))->text(), Expected::selectParties);
    QVERIFY(setup.findChild<QLabel *>(QStringLiteral("Label2"))
                ->text()
                .startsWith(QStringLiteral("Note: The defaults used here are just place-holders")));
    // The ballots are built when first shown, so start-up does not pay for them.
    QVERIFY(!run.program->existingProcess1() && !run.program->existingProcess2());
    QVERIFY(run.host.dialogs.isEmpty());
}

// Compares the whole tab order, 17 controls: three in each of five rows, then Done and the retain
// box.
void StartupTest::firstFocusIsTheFirstRowsCheckBox()
{
    Run run;
    run.program->start();
    FormSetup &setup = run.program->setup();
    // No widget of the program has the focus until one of its windows is active, so the wait comes
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    // Retries, because the focus may settle a little after the window becomes active.
    QTRY_COMPARE(QApplication::focusWidget(), Controls::chkParty(setup)[1]);
    // Tab runs row by row, then Done, then the retain box.
    QList<QWidget *> expected;
    for (int k = 1; k <= 5; ++k)
        expected << Controls::chkParty(setup)[k] << Controls::txtCandidate(setup)[k]
                 << Controls::txtParty(setup)[k];
    expected << Controls::cmdDone(setup) << Controls::chkRetain(setup);
    // Starts at 1, since the first control was confirmed above. Sixteen presses of Tab visit the
    // rest, and each press goes to the control that the last one reached.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i]);
    }
}

// The digits in checks stand for rows 1 to 5, and both 1 and 2 expect the row to be shown: "11001"
// shows rows 1, 2 and 5, "10020" rows 1 and 4. One row per case also gets its names typed in, and
// its texts are compared.
void StartupTest::primariesAppliesTheSlateToBothBallots_data()
{
    QTest::addColumn<QString>("checks"); // check values of rows 1 to 5
    QTest::addColumn<int>("editedRow");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("shownRows");
    QTest::addColumn<QString>("label");  // of the edited row
    QTest::addColumn<QString>("option"); // of the edited row

    QTest::newRow("defaults") << "11000" << 1 << "Orwin Baskel"
                              << "Workers"
                              << "12"
                              << "Candidate for the Workers party:"
                              << "Orwin Baskel";
    QTest::newRow("row 5 checked") << "11001" << 5 << "Petra Grell"
                                   << "Communist"
                                   << "125"
                                   << "Candidate for the Communist party:"
                                   << "Petra Grell";
    // The texts of row 2 are expected here although the row itself is hidden.
    QTest::newRow("every row unchecked") << "00000" << 2 << "Tamsin Quell"
                                         << "Peoples"
                                         << ""
                                         << "Candidate for the Peoples party:"
                                         << "Tamsin Quell";
    // The label is still put together around an empty name, which leaves two spaces in a row
    // before "party:".
    QTest::newRow("emptied party name") << "11000" << 2 << "Tamsin Quell"
                                        << ""
                                        << "12"
                                        << "Candidate for the  party:"
                                        << "Tamsin Quell";
    QTest::newRow("emptied candidate name") << "11000" << 1 << ""
                                            << "Workers"
                                            << "12"
                                            << "Candidate for the Workers party:"
                                            << "";
    QTest::newRow("greyed check counts as checked") << "10020" << 4 << "Ludo Karsk"
                                                    << "Bushfire"
                                                    << "14"
                                                    << "Candidate for the Bushfire party:"
                                                    << "Ludo Karsk";
}

// Sets up the slate in the setup window, has both ballots take it over and then compares them row
// by row. The controls must be set before showSlate(), which is what carries them across.
void StartupTest::primariesAppliesTheSlateToBothBallots()
{
    QFETCH(QString, checks);
    QFETCH(int, editedRow);
    QFETCH(QString, candidate);
    QFETCH(QString, party);
    QFETCH(QString, shownRows);
    QFETCH(QString, label);
    QFETCH(QString, option);

    Run run;
    FormSetup &setup = run.program->setup();
    for (int k = 1; k <= 5; ++k) {
        const int value = checks[k - 1].digitValue();
        Controls::chkParty(setup)[k]->setTristate(value == 2);
        Controls::chkParty(setup)[k]->setCheckState(Qt::CheckState(value));
    }
    Controls::txtCandidate(setup)[editedRow]->setText(candidate);
    Controls::txtParty(setup)[editedRow]->setText(party);
    run.program->process1().showSlate();
    run.program->process2().showSlate();

    // Both ballots are handled through their common base class, so one set of checks holds them to
    // the same slate.
    const QList<Ballot *> ballots = {&run.program->process1(), &run.program->process2()};
    for (Ballot *ballot : ballots) {
        for (int k = 1; k <= 5; ++k) {
            // Looking for the digit is enough because row numbers have one digit: "125" contains
            // "5" but not "3".
            const bool shown = shownRows.contains(QString::number(k));
            // The ballots are never shown in this test, so isVisible() would be false throughout.
            // isVisibleTo() tells whether the row would appear once its ballot does.
            QCOMPARE(Controls::lblParty(*ballot)[k]->isVisibleTo(ballot), shown);
            QCOMPARE(Controls::optParty(*ballot)[k]->isVisibleTo(ballot), shown);
        }
        QCOMPARE(Controls::lblParty(*ballot)[editedRow]->text(), label);
        QCOMPARE(Controls::optParty(*ballot)[editedRow]->text(), option);
        // Row 0 is the write-in row, which stays even when all five party rows are unchecked.
        QVERIFY(Controls::optParty(*ballot)[0]->isVisibleTo(ballot));
    }
}

// Selects row 2 on the first ballot and then takes that row off the slate. Applying the slate must
// hide the row without clearing the choice, and must leave the texts of row 0 as they were.
void StartupTest::primariesLeavesTheWriteInRowAndTheSelectionAlone()
{
    Run run;
    FormSetup &setup = run.program->setup();
    FormProcess1 &ballot = run.program->process1();
    Controls::optParty(ballot)[2]->setChecked(true);
    Controls::chkParty(setup)[2]->setChecked(false);
    run.program->process1().showSlate();
    run.program->process2().showSlate();
    QVERIFY(Controls::optParty(ballot)[2]->isChecked());
    QCOMPARE(Controls::lblParty(ballot)[0]->text(), Expected::writeInLabel);
    QVERIFY(Controls::optParty(ballot)[0]->text().isEmpty());
}

// In a Qt button text a single "&" marks a shortcut and is not drawn, so a name with "&" needs
// special handling to be displayed. The test checks the three places where the name comes out
// again: the caption, the accessible name and the write-in field.
void StartupTest::ampersandInANameIsShownAndVotedAsTyped()
{
    Run run;
    FormSetup &setup = run.program->setup();
    Controls::txtCandidate(setup)[1]->setText(QStringLiteral("Smith & Jones"));
    run.program->process1().showSlate();
    run.program->process2().showSlate();
    for (Ballot *ballot : {static_cast<Ballot *>(&run.program->process1()),
                           static_cast<Ballot *>(&run.program->process2())}) {
        OptionButton *option = Controls::optParty(*ballot)[1];
        QCOMPARE(option->caption(), QStringLiteral("Smith & Jones"));
        // Shown with its "&", not as a shortcut underline.
        QCOMPARE(QAccessible::queryAccessibleInterface(option)->text(QAccessible::Name),
                 QStringLiteral("Smith & Jones"));
        option->setChecked(true);
        // Choosing an option copies its name into the write-in field, where the "&" must still be
        // single.
        QCOMPARE(Controls::txtWriteIn(*ballot)->text(), QStringLiteral("Smith & Jones"));
    }
}

// Follows Done through its effects: setup is hidden, the election window is open and modeless, the
// slate is applied, the program still runs and the vote button has the focus.
void StartupTest::doneHidesSetupForGoodAndShowsTheElectionWindow()
{
    Run run;
    run.program->start();
    FormSetup &setup = run.program->setup();
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    // Row 5 is off by default, so finding it on the second ballot below shows that Done carried
    // over the current checks and not the defaults.
    Controls::chkParty(setup)[5]->setChecked(true);
    QTest::mouseClick(Controls::cmdDone(setup), Qt::LeftButton);
    QVERIFY(setup.isHidden());
    FormVote *vote = run.program->existingVote();
    // existingVote() gives null while there is no election window, so this shows that the click
    // has created one.
    QVERIFY(vote);
    QVERIFY(vote->isVisible());
    QCOMPARE(vote->windowTitle(), Expected::electionTitle);
    QVERIFY(!vote->isModal());
    // Done applied the slate as it stood.
    QVERIFY(Controls::optParty(run.program->process2())[5]->isVisibleTo(&run.program->process2()));
    QVERIFY(!run.program->hasEnded());
    QVERIFY(QTest::qWaitForWindowActive(vote));
    QTRY_COMPARE(QApplication::focusWidget(), Controls::cmdVote(*vote));
}

// Closing setup, unlike pressing Done, ends the run: finished is sent exactly once, and neither an
// election window nor a dialog appears.
void StartupTest::closingSetupBeforeDoneEndsTheProgram()
{
    Run run;
    // Connected before start(), so that no signal can be missed.
    QSignalSpy finished(run.program.get(), &Program::finished);
    run.program->start();
    QVERIFY(QTest::qWaitForWindowExposed(&run.program->setup()));
    run.program->setup().close();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!run.program->existingVote());
    QVERIFY(run.host.dialogs.isEmpty());
}

void StartupTest::closingTheElectionWindowEndsTheProgram()
{
    Run run;
    QSignalSpy finished(run.program.get(), &Program::finished);
    run.program->start();
    QTest::mouseClick(Controls::cmdDone(run.program->setup()), Qt::LeftButton);
    FormVote *vote = run.program->existingVote();
    QVERIFY(vote);
    // Done hides setup without ending the program. The count has to be 0 here for the 1 below to
    // be the work of closing the election window.
    QCOMPARE(finished.count(), 0);
    vote->close();
    QCOMPARE(finished.count(), 1);
    // A ballot that was never built counts as closed, hence the test for null first.
    QVERIFY(!run.program->existingProcess1() || run.program->existingProcess1()->isHidden());
    // Nothing is written at the end of a run.
    QVERIFY(QDir(run.directory).entryList(QDir::Files).isEmpty());
}

void StartupTest::electionLoadFillsTheDataTexts_data()
{
    QTest::addColumn<bool>("retain");
    QTest::newRow("retain box checked reads the files") << true;
    QTest::newRow("retain box unchecked starts empty and leaves the files") << false;
}

// Puts known files in the data directory, presses Done and compares the texts held in memory with
// the files, or with nothing when the retain box is unchecked.
void StartupTest::electionLoadFillsTheDataTexts()
{
    QFETCH(bool, retain);
    Run run;
    const QByteArray signers = "Ann Lee [12345]\r\n";
    const QByteArray tally1 = "\"Orwin Baskel\" [2]\r\n\"Tamsin Quell\" [1]";
    const QByteArray tally2 = "\"Tamsin Quell\" [1-3]";
    writeFile(run.path("signers.vote.txt"), signers);
    writeFile(run.path("tally1.vote.txt"), tally1);
    writeFile(run.path("tally2.vote.txt"), tally2);
    // A value already in memory shows that loading replaces it: in neither row may "stale"
    // survive.
    run.setTally(1, QStringLiteral("stale"));

    // Must be set before the click, as Done is what acts on it.
    Controls::chkRetain(run.program->setup())->setChecked(retain);
    QTest::mouseClick(Controls::cmdDone(run.program->setup()), Qt::LeftButton);

    QCOMPARE(run.signers(), retain ? QString::fromLatin1(signers) : QString());
    QCOMPARE(run.tally(1), retain ? QString::fromLatin1(tally1) : QString());
    QCOMPARE(run.tally(2), retain ? QString::fromLatin1(tally2) : QString());
    QVERIFY(run.host.dialogs.isEmpty());
    // Reads the file back from disk. Its bytes have to be unchanged in both rows, so starting
    // empty clears only the memory.
    QFile file(run.path("tally1.vote.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), tally1);
}

// The retain box is left checked, its default, so Done looks for files in a new, empty directory.
// Their absence has to count as an empty election, without a dialog.
void StartupTest::missingFilesStartEmptyWithoutAMessage()
{
    Run run;
    // Without this the signers would be empty from the start and the check below would prove
    // nothing.
    run.setSigners(QStringLiteral("stale"));
    QTest::mouseClick(Controls::cmdDone(run.program->setup()), Qt::LeftButton);
    QVERIFY(run.signers().isEmpty());
    QVERIFY(run.tally(1).isEmpty());
    QVERIFY(run.tally(2).isEmpty());
    QVERIFY(run.host.dialogs.isEmpty());
}

// Checks the text itself first, then the label that shows it.
void StartupTest::introductionIsEightParagraphs()
{
    const QString intro = Windows::Texts::Election::introduction();
    const QStringList paragraphs = intro.split(QStringLiteral("\r\n\r\n"));
    // split() keeps empty parts, so a stray separator at the start or the end would give nine
    // paragraphs and fail here.
    QCOMPARE(paragraphs.size(), 8);
    for (const QString &p : paragraphs) {
        QVERIFY(!p.isEmpty());
        // A paragraph is a single line. A lone line break inside one would not split it, so it is
        // looked for separately.
        QVERIFY(!p.contains(QLatin1Char('\r')) && !p.contains(QLatin1Char('\n')));
    }
    QCOMPARE(paragraphs, Expected::introduction);

    Run run;
    QTest::mouseClick(Controls::cmdDone(run.program->setup()), Qt::LeftButton);
    FormVote *vote = run.program->existingVote();
    // The label separates paragraphs with "\n\n" where the text has "\r\n\r\n". Splitting each at
    // its own separator leaves the same list to compare.
    QCOMPARE(Controls::lblAbout(*vote)->text().split(QStringLiteral("\n\n")), paragraphs);
}

void StartupTest::resultsWarningNoShowsNothingYesShowsResults_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("resultsShown");
    QTest::newRow("No returns to the election window") << Answer::No << false;
    QTest::newRow("Yes shows the results") << Answer::Yes << true;
}

// Answers the warning through the scripted host, then checks its wording and buttons and whether
// the results window came up.
void StartupTest::resultsWarningNoShowsNothingYesShowsResults()
{
    QFETCH(Answer, answer);
    QFETCH(bool, resultsShown);
    Run run;
    QTest::mouseClick(Controls::cmdDone(run.program->setup()), Qt::LeftButton);
    FormVote *vote = run.program->existingVote();

    bool shown = false;
    // Must exist before the click: after Yes the results window is modal, and the click does not
    // return until something hides it.
    TestSupport::ModalWatcher watcher(
        [&](QWidget *modal) {
            // Looks the window up when the callback runs, because the results window does not
            // exist when the watcher is made.
            if (FormResults *results = run.program->existingResults(); results == modal) {
                shown = results->isVisible();
                // Ends the modal window and so lets the click below return. Its visibility has to
                // be noted first.
                results->hide();
            }
        },
        answer == Answer::Yes ? 5000 : 200);
    // The answer has to be ready before the click, since the warning is asked for and answered
    // within it.
    run.host.answer(answer);
    QTest::mouseClick(Controls::cmdResults(*vote), Qt::LeftButton);

    QCOMPARE(run.host.dialogs.size(), 1);
    const ScriptedHost::Dialog &warning = run.host.dialogs.first();
    QCOMPARE(warning.text, Expected::resultsWarning);
    QCOMPARE(warning.title, Expected::applicationTitle);
    QCOMPARE(warning.buttons, Buttons::YesNo);
    QCOMPARE(shown, resultsShown);
    // After No the results window must not even have been built, which is stricter than its not
    // being visible.
    QCOMPARE(run.program->existingResults() != nullptr, resultsShown);
    QVERIFY(run.host.allAnswered());
}

// The same warning with the real Qt host, to show that title, text and buttons reach an actual
// message box and that No keeps the results closed.
void StartupTest::resultsWarningThroughTheRealMessageBox()
{
    QTemporaryDir dir;
    Platform::QtHost host;
    // The host and the election are declared before the program that uses them, and so are
    // destroyed after it.
    Model::Election election(dir.path());
    Program program(host, election);
    program.start();
    QTest::mouseClick(Controls::cmdDone(program.setup()), Qt::LeftButton);
    FormVote *vote = program.existingVote();
    QVERIFY(QTest::qWaitForWindowExposed(vote));

    QString title, text;
    bool pressed = false;
    // Runs while the click below is still waiting on the box. Title and text are copied out here,
    // to be compared after the box has closed.
    TestSupport::ModalWatcher watcher([&](QWidget *box) {
        title = box->windowTitle();
        // This is the object name Qt gives the text label inside a QMessageBox. If no such label
        // is found, text stays empty and the comparison of its ending fails.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            text = label->text();
        // Finds the button by its English caption. The press closes the box, which lets the click
        // return.
        pressed = TestSupport::pressButton(box, QStringLiteral("No"));
    });
    QTest::mouseClick(Controls::cmdResults(*vote), Qt::LeftButton);
    // Checked first, so that a box that never appeared is reported as such and not as a wrong
    // title.
    QVERIFY(watcher.ran());
    QVERIFY(pressed);
    QCOMPARE(title, Expected::applicationTitle);
    QVERIFY(text.endsWith(QStringLiteral("skew the results.\n\nView the results now?")));
    QVERIFY(!program.existingResults());
    // After No the election window is still open, so the test ends the program itself.
    program.end();
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
