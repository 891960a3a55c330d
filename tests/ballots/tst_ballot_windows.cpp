// SPDX-License-Identifier: GPL-3.0-or-later
// The two ballot windows driven through the scripted host and its fake clock.
#include "ballot_run.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"

#include "windows/form_setup.h"
#include "windows/form_vote.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace BallotTests;
using Platform::Answer;
using Platform::Buttons;
using Windows::Ballot;
using Windows::FormProcess1;
using Windows::FormProcess2;

namespace {

// Counts the naps, to show that a wait sleeps between its clock readings.
struct NapCountingHost : ScriptedHost {
    using ScriptedHost::ScriptedHost;
    // Read by the signal test next to clockReads, where the two counts together bound how often a
    // wait may look at the clock.
    int naps = 0;
    void nap(int milliseconds) override
    {
        ++naps;
        // Passing the call on keeps the base host's own handling of a nap. The fake clock moves by
        // naps, so without this call a wait would see no time pass.
        ScriptedHost::nap(milliseconds);
    }
};

// A clock that goes round at midnight, as the real one does.
struct MidnightHost : ScriptedHost {
    using ScriptedHost::ScriptedHost;
    float secondsSinceMidnight() override
    {
        ScriptedHost::secondsSinceMidnight();
        // Just the returned reading wraps; the clock field goes on growing. At clock 86400.5 the
        // caller sees 0.5, while a test can still compare raw times on both sides of midnight.
        return clock >= 86400.0f ? clock - 86400.0f : clock;
    }
};

// Walks Qt's focus chain, which is a ring, from the given control until it comes back to it. The
// result therefore starts with that control and also shows any extra stop, which would turn up as
// an additional name. The starting control must not be null and must belong to the ring, or the
// loop has no proper end.
QStringList tabOrder(QWidget *window, QWidget *first)
{
    QStringList names;
    QWidget *w = first;
    // The test comes at the end because the start and the stop are the same widget; a plain while
    // loop would finish before its first step. isVisibleTo(window) asks whether a control would
    // show once its window does, so the walk also works on a window that has not been shown yet.
    do {
        // Every control in the chain: which option of a group is its one stop
        // is a rule of its own.
        if (w->window() == window && w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

// Returns the first checked row of the frame, or null when no row is chosen. Null is an expected
// state here: a ballot fresh from its constructor and the first showing of process 2 both have no
// row selected, so callers test the result before they ask for its name.
QAbstractButton *checkedOption(const Ballot &ballot)
{
    for (QAbstractButton *option : Controls::optParty(ballot)) {
        if (option->isChecked())
            return option;
    }
    return nullptr;
}

} // namespace

// Holds no fields: each test builds its own Run, so tallies, files, dialogs and windows do not
// carry over from one test or data row to the next. A new test should do the same and keep its
// state local.
class BallotWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these private slots in the order they are declared. A slot named like a test
    // with _data added fills the table for that test, which then runs once per row. A helper must
    // therefore stay outside this section, as bothProcesses does, or it would run as a test.
    void designContent_data();
    void designContent();
    void firstBallotOfARun_data();
    void firstBallotOfARun();
    void activationAppliesTheSlate_data();
    void activationAppliesTheSlate();
    void activationAfterAnotherWindowAppliesTheSlateAgain_data();
    void activationAfterAnotherWindowAppliesTheSlateAgain();
    void choosingARowVotesForItsCandidate_data();
    void choosingARowVotesForItsCandidate();
    void writeInRowOfProcess2SelectsNoneOfTheAboveWholly();
    void keyInTheBoxFirstSelectsTheWriteInRow_data();
    void keyInTheBoxFirstSelectsTheWriteInRow();
    void composedTextInTheBoxStartsAWriteIn_data();
    void composedTextInTheBoxStartsAWriteIn();
    void typingANameAfterChoosingARow_data();
    void typingANameAfterChoosingARow();
    void doneTrimsSpacesAndQuotesTheName_data();
    void doneTrimsSpacesAndQuotesTheName();
    void noneOfTheAboveInAnyCaseIsOneLine();
    void abstentionsAddToTheirOwnLine();
    void answeringNoKeepsTheBallotAndDoneBeepsAgain_data();
    void answeringNoKeepsTheBallotAndDoneBeepsAgain();
    void signalIsThreeBeepsATenthApartBeforeTheQuestion();
    void signalWaitEndsWhenTheClockGoesRoundMidnight();
    void nextVoterFindsThePreviousState_data();
    void nextVoterFindsThePreviousState();
    void closedBallotComesBackWithDesignContent_data();
    void closedBallotComesBackWithDesignContent();
    void voteAtTheLedgerLimitIsRefused_data();
    void voteAtTheLedgerLimitIsRefused();
    void saveFailureShowsTheMessageAndKeepsTheVote_data();
    void saveFailureShowsTheMessageAndKeepsTheVote();
    void trimRemovesOnlySpaces_data();
    void trimRemovesOnlySpaces();
    void namesInRowLabelsAreShownAsTypedNeverAsMarkup_data();
    void namesInRowLabelsAreShownAsTypedNeverAsMarkup();
};

// The data of a test that runs the same on either ballot.
static void bothProcesses()
{
    // QFETCH looks a column up by this name and needs the same type, so a test that uses this
    // table has to fetch an int called "process".
    QTest::addColumn<int>("process");
    QTest::newRow("process 1") << 1;
    QTest::newRow("process 2") << 2;
}

void BallotWindowsTest::designContent_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels"); // objectName=text
    QTest::addColumn<QStringList>("order");

    // The stops that both ballots share, in tab order. Process 2 puts its two direction options in
    // front of them, which gives ten stops against eight.
    const QStringList rows = {"optParty0", "optParty1", "optParty2",  "optParty3",
                              "optParty4", "optParty5", "txtWriteIn", "cmdDone"};
    QTest::newRow("process 1")
        << 1 << "Cast Vote - Process #1"
        << QStringList{"Label1=Please select a candidate and then click the \"Done\" button."}
        << rows;
    QTest::newRow("process 2")
        << 2 << "Cast Vote - Process #2"
        << QStringList{"Label1=Please indicate the type of vote you would like to cast,  and "
                       "select a candidate.",
                       "Label5=Then click the \"Done\" button."}
        << QStringList{"optVoteFor", "optVoteAgainst"} + rows;
}

void BallotWindowsTest::designContent()
{
    QFETCH(int, process);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, order);

    // Declared before the window so that it is destroyed after it: locals go in reverse order, and
    // the window was built on a reference to this run's program.
    Run run;
    // A window made directly, before any slate reaches it.
    std::unique_ptr<Ballot> made;
    if (process == 1)
        made = std::make_unique<FormProcess1>(*run.program);
    else
        made = std::make_unique<FormProcess2>(*run.program);
    Ballot &ballot = *made;

    QCOMPARE(ballot.windowTitle(), title);
    for (const QString &entry : labels) {
        // The part before the first '=' is the object name. The check of the text below takes
        // everything after that first '=', so a label text may itself contain one. "Label5=Then
        // click the "Done" button." gives the name Label5 and the rest as its text.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        auto *label = ballot.findChild<QLabel *>(name);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), entry.section(QLatin1Char('='), 1));
    }
    QCOMPARE(Controls::Frame1(ballot)->title(), Expected::selection);
    // Row 0 is the write-in row: it has a label of its own and no caption, because the name comes
    // from the text box. The numbered placeholder texts start at row 1, which is why the loop
    // below does too.
    QCOMPARE(Controls::lblParty(ballot)[0]->text(), Expected::writeInLabel);
    QVERIFY(Controls::optParty(ballot)[0]->text().isEmpty());
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(Controls::lblParty(ballot)[k]->text(),
                 QStringLiteral("Candidate for the #%1 Party:").arg(k));
        QCOMPARE(Controls::optParty(ballot)[k]->text(), QStringLiteral("Candidate #%1").arg(k));
        QCOMPARE(Controls::optParty(ballot)[k]->parentWidget(), Controls::Frame1(ballot));
    }
    QCOMPARE(checkedOption(ballot), nullptr);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), Expected::noneOfTheAbove);
    QCOMPARE(Controls::cmdDone(ballot)->text(), Expected::done);
    // In a Qt dialog a default or auto-default button is clicked by Enter pressed in another
    // control. With either property on, Enter in the write-in box could cast the vote; the key
    // test expects that key to bring up no dialog.
    QVERIFY(!Controls::cmdDone(ballot)->autoDefault() && !Controls::cmdDone(ballot)->isDefault());
    if (process == 2) {
        FormProcess2 &p2 = asProcess2(ballot);
        QCOMPARE(Controls::optVoteFor(p2)->text(), Expected::voteForOption);
        QCOMPARE(Controls::optVoteAgainst(p2)->text(), Expected::voteAgainstOption);
        QVERIFY(Controls::optVoteFor(p2)->isChecked());
        QVERIFY(!Controls::optVoteAgainst(p2)->isChecked());
        // The direction is a group apart from the frame's rows.
        QVERIFY(!Controls::Frame1(ballot)->isAncestorOf(Controls::optVoteFor(p2)));
        QVERIFY(!Controls::Frame1(ballot)->isAncestorOf(Controls::optVoteAgainst(p2)));
    }
    // The walk starts at the first expected name, so the two lists can be compared directly
    // without turning one of them round.
    QWidget *first = ballot.findChild<QWidget *>(order.first());
    QCOMPARE(tabOrder(&ballot, first), order);
    if (process == 2) {
        // Placed as in the window's own column: indented, between the
        // instructions and the frame, one spacing apart.
        ballot.showModeless();
        // Positions are read only after the window is exposed, since a layout gives its widgets
        // their final geometry when the window is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&ballot));
        FormProcess2 &p2 = asProcess2(ballot);
        QWidget *options[] = {Controls::optVoteFor(p2), Controls::optVoteAgainst(p2)};
        const int spacing = ballot.layout()->spacing();
        const int left = ballot.layout()->contentsMargins().left() + Windows::twips(480);
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the first
        // row below the label. From here on top holds the lower edge of the item above, and each
        // following item is expected one spacing further down.
        int top = ballot.findChild<QLabel *>(QStringLiteral("Label5"))->geometry().bottom() + 1;
        for (QWidget *option : options) {
            // mapTo gives the position in window coordinates whatever the option's direct parent
            // is, so it can be compared with margins and label positions of the window.
            const QPoint at = option->mapTo(&ballot, QPoint(0, 0));
            QCOMPARE(at, QPoint(left, top + spacing));
            QCOMPARE(at.x() + option->width(),
                     ballot.width() - ballot.layout()->contentsMargins().right());
            // Carries the lower edge on to the next round. With a label ending at 60, a spacing of
            // 6 and options 20 high, the options are expected at 66 and 92, top ends at 112, and
            // the frame is expected at 118.
            top = at.y() + option->height();
        }
        QCOMPARE(Controls::Frame1(ballot)->y(), top + spacing);
        ballot.hide();
    }
    QVERIFY(run.host.dialogs.isEmpty());
}

void BallotWindowsTest::firstBallotOfARun_data()
{
    // The two processes open differently, and the columns show it. Process 1 selects the write-in
    // row and empties the box, so Done at once is an abstention. Process 2 selects no row and
    // keeps the design text, so Done at once is a for vote for that text.
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("firstFocus");
    QTest::addColumn<QString>("selectedRow"); // empty: none
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tally");

    QTest::newRow("process 1 opens on the write-in row with an empty box")
        << 1 << "optParty0"
        << "optParty0"
        << "" << acceptAbstention << "\"\" [1]";
    QTest::newRow("process 2 opens on a for vote for None of the Above")
        << 2 << "optVoteFor"
        << ""
        << "None of the Above" << acceptVoteFor("\"None of the Above\"")
        << "\"None of the Above\" [1]";
}

void BallotWindowsTest::firstBallotOfARun()
{
    QFETCH(int, process);
    QFETCH(QString, firstFocus);
    QFETCH(QString, selectedRow);
    QFETCH(QString, box);
    QFETCH(QString, message);
    QFETCH(QString, tally);

    Run run;
    Ballot &ballot = run.ballot(process);
    auto *first = ballot.findChild<QWidget *>(firstFocus);
    ballot.showModeless();
    // Settled as soon as the window shows, before the window system answers.
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), box);
    QCOMPARE(checkedOption(ballot) ? checkedOption(ballot)->objectName() : QString(), selectedRow);
    // The window's own focusWidget() is already known before the window is active.
    // QApplication::focusWidget() needs the activation to arrive, so it is checked further down
    // with a retrying comparison.
    QCOMPARE(ballot.focusWidget(), first);
    if (process == 2)
        QVERIFY(Controls::optVoteFor(asProcess2(ballot))->isChecked());
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QTRY_COMPARE(QApplication::focusWidget(), first);
    // Compared a second time because the window system's real activation has arrived since the
    // first check; it must not change the text that showing the window had settled.
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), box);

    // Done straight away.
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    // The whole list is compared, not just its last entry, so one extra message box would fail the
    // test as well.
    QCOMPARE(run.host.texts(), QStringList{message});
    QCOMPARE(run.host.last().title, Expected::applicationTitle);
    QCOMPARE(run.host.last().buttons, Buttons::YesNo);
    // The tally is checked twice here, once as the program holds it and once as written to disk,
    // because a vote is both counted and saved by the same click.
    QCOMPARE(run.tally(process), tally);
    QCOMPARE(run.file(run.tallyFile(process)), tally);
    QVERIFY(ballot.isHidden());
    QVERIFY(run.host.allAnswered());
}

void BallotWindowsTest::activationAppliesTheSlate_data()
{
    bothProcesses();
}

void BallotWindowsTest::activationAppliesTheSlate()
{
    QFETCH(int, process);
    Run run;
    Ballot &ballot = run.ballot(process);
    Windows::FormSetup &setup = run.program->setup();
    Controls::txtCandidate(setup)[1]->setText(QStringLiteral("Ivo Marsh"));
    Controls::txtParty(setup)[1]->setText(QStringLiteral("Harbour"));
    Controls::chkParty(setup)[4]->setChecked(true);
    Controls::chkParty(setup)[2]->setChecked(false);
    // The setup window has been edited by now, yet the ballot still has the old name: edits there
    // do not reach a ballot by themselves, they are applied when a ballot is activated.
    QCOMPARE(Controls::optParty(ballot)[1]->text(), QStringLiteral("Orwin Baskel"));

    ballot.showModeless();
    QCOMPARE(Controls::optParty(ballot)[1]->text(), QStringLiteral("Ivo Marsh"));
    QCOMPARE(Controls::lblParty(ballot)[1]->text(),
             QStringLiteral("Candidate for the Harbour party:"));
    // isVisible() is true only if the window is on screen too, so these checks have to follow
    // showModeless(). Row 4 was ticked and row 2 unticked in the setup window above.
    QVERIFY(Controls::optParty(ballot)[4]->isVisible());
    QVERIFY(!Controls::optParty(ballot)[2]->isVisible());
    QVERIFY(!Controls::lblParty(ballot)[2]->isVisible());
    // Both ballots get the slate, whichever one was shown.
    Ballot &other = run.ballot(3 - process);
    // 3 - process names the other ballot: 1 gives 2 and 2 gives 1. That ballot has not been shown
    // in this run, so its new name can only have come from the showing of the first one.
    QCOMPARE(Controls::optParty(other)[1]->text(), QStringLiteral("Ivo Marsh"));

    clickOption(Controls::optParty(ballot)[1]);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Ivo Marsh"));
}

void BallotWindowsTest::activationAfterAnotherWindowAppliesTheSlateAgain_data()
{
    QTest::addColumn<int>("process");
    QTest::newRow("process 1") << 1;
    QTest::newRow("process 2 also starts a for vote again") << 2;
}

void BallotWindowsTest::activationAfterAnotherWindowAppliesTheSlateAgain()
{
    QFETCH(int, process);
    Run run;
    Ballot &ballot = run.ballot(process);
    Windows::FormSetup &setup = run.program->setup();
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    if (process == 2)
        clickOption(Controls::optVoteAgainst(asProcess2(ballot)));
    // The chosen row and, in process 2, the against direction are set up here so that the later
    // checks can tell what a second activation keeps and what it resets.
    clickOption(Controls::optParty(ballot)[2]);
    Controls::txtCandidate(setup)[1]->setText(QStringLiteral("Ivo Marsh"));
    QCOMPARE(Controls::optParty(ballot)[1]->text(), QStringLiteral("Orwin Baskel"));

    // Another of the program's windows takes over, then the ballot again.
    setup.showModeless();
    // The ballot has to lose the activation for real before it can gain it again, so the test
    // waits for the setup window to become active first.
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    ballot.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    // Activation arrives through the event loop, hence the retrying comparison. Once the new name
    // is there, the slate has been applied, and the checks after it can be plain ones.
    QTRY_COMPARE(Controls::optParty(ballot)[1]->text(), QStringLiteral("Ivo Marsh"));
    QVERIFY(Controls::optParty(ballot)[2]->isChecked());
    // Applying the slate again renames the rows but leaves the voter's row and box text alone. In
    // process 2 the direction is the exception: it goes back to a for vote, although against was
    // chosen before.
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Tamsin Quell"));
    if (process == 2) {
        QVERIFY(Controls::optVoteFor(asProcess2(ballot))->isChecked());
        QVERIFY(!Controls::optVoteAgainst(asProcess2(ballot))->isChecked());
    }
}

void BallotWindowsTest::choosingARowVotesForItsCandidate_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("against");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tally");

    QTest::newRow("process 1, row 1")
        << 1 << 1 << false << "Orwin Baskel" << acceptVoteFor("\"Orwin Baskel\"")
        << "\"Orwin Baskel\" [1]";
    QTest::newRow("process 1, row 2")
        << 1 << 2 << false << "Tamsin Quell" << acceptVoteFor("\"Tamsin Quell\"")
        << "\"Tamsin Quell\" [1]";
    QTest::newRow("process 2, row 1, for")
        << 2 << 1 << false << "Orwin Baskel" << acceptVoteFor("\"Orwin Baskel\"")
        << "\"Orwin Baskel\" [1]";
    // A ledger line shows the for count and then the against count after a minus sign, and a for
    // count of zero is left out. One against vote on an empty tally is therefore [-1], while four
    // for and one against read [4-1].
    QTest::newRow("process 2, row 2, against on an empty tally")
        << 2 << 2 << true << "Tamsin Quell" << acceptVoteAgainst("\"Tamsin Quell\"")
        << "\"Tamsin Quell\" [-1]";
}

void BallotWindowsTest::choosingARowVotesForItsCandidate()
{
    QFETCH(int, process);
    QFETCH(int, row);
    QFETCH(bool, against);
    QFETCH(QString, box);
    QFETCH(QString, message);
    QFETCH(QString, tally);

    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    clickOption(Controls::optParty(ballot)[row]);
    QVERIFY(Controls::optParty(ballot)[row]->isChecked());
    // Choosing a row copies its candidate into the write-in box, and Done then votes for what the
    // box holds.
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), box);
    if (against) {
        clickOption(Controls::optVoteAgainst(asProcess2(ballot)));
        // The direction is a group apart: the row stays chosen.
        QVERIFY(Controls::optVoteAgainst(asProcess2(ballot))->isChecked());
        QVERIFY(!Controls::optVoteFor(asProcess2(ballot))->isChecked());
        QVERIFY(Controls::optParty(ballot)[row]->isChecked());
    }

    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.host.texts(), QStringList{message});
    QCOMPARE(run.tally(process), tally);
    QCOMPARE(run.file(run.tallyFile(process)), tally);
    // The other process's tally is untouched.
    QVERIFY(run.tally(3 - process).isEmpty());
    // isNull() is stricter than isEmpty(): a string that is empty but not null would fail here.
    QVERIFY(run.file(run.tallyFile(3 - process)).isNull());
    QVERIFY(ballot.isHidden());
    QVERIFY(run.host.allAnswered());
}

void BallotWindowsTest::writeInRowOfProcess2SelectsNoneOfTheAboveWholly()
{
    Run run;
    FormProcess2 &ballot = run.program->process2();
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    // Puts another text in the box first, so that the text expected after the write-in row is
    // chosen cannot simply be the one the window opened with.
    clickOption(Controls::optParty(ballot)[1]);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Orwin Baskel"));
    clickOption(Controls::optParty(ballot)[0]);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), Expected::noneOfTheAbove);
    // The whole text has to be selected, from position 0, so that the first typed key replaces it
    // instead of being added to it. The key test depends on this when a letter in process 2 leaves
    // just "q".
    QCOMPARE(Controls::txtWriteIn(ballot)->selectionStart(), 0);
    QCOMPARE(Controls::txtWriteIn(ballot)->selectedText(), Expected::noneOfTheAbove);
    // The focus stays on the option.
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(Controls::optParty(ballot)[0]));

    // Clicking an already selected row does not run the selection again.
    Controls::txtWriteIn(ballot)->setText(QStringLiteral("Ann Lee"));
    // "Ann Lee" serves as the marker: if this second click ran the selection again, the box would
    // be back to "None of the Above".
    clickOption(Controls::optParty(ballot)[0]);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Ann Lee"));

    // In process 1 the write-in row empties the box instead.
    FormProcess1 &first = run.program->process1();
    first.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    clickOption(Controls::optParty(first)[2]);
    QCOMPARE(Controls::txtWriteIn(first)->text(), QStringLiteral("Tamsin Quell"));
    clickOption(Controls::optParty(first)[0]);
    QCOMPARE(Controls::txtWriteIn(first)->text(), QString());
}

void BallotWindowsTest::keyInTheBoxFirstSelectsTheWriteInRow_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("writeIn");

    // The name that choosing row 1 puts in the box. Rows that expect it back are keys that must
    // leave both the box and the chosen row as they were.
    const QString name = QStringLiteral("Orwin Baskel");
    // The key first switches to the write-in row, which empties the box in process 1, and is then
    // typed as usual. "Orwin Baskel" becomes "" and then "q", not "Orwin Baskelq".
    QTest::newRow("process 1, a letter replaces the name") << 1 << int(Qt::Key_Q) << "q" << true;
    QTest::newRow("process 1, a digit") << 1 << int(Qt::Key_7) << "7" << true;
    QTest::newRow("process 1, a space") << 1 << int(Qt::Key_Space) << " " << true;
    QTest::newRow("process 1, Backspace") << 1 << int(Qt::Key_Backspace) << "" << true;
    // Enter and Escape count as typing although they insert no character: the row changes and the
    // box is emptied, and nothing is added afterwards.
    QTest::newRow("process 1, Enter") << 1 << int(Qt::Key_Return) << "" << true;
    QTest::newRow("process 1, Escape") << 1 << int(Qt::Key_Escape) << "" << true;
    QTest::newRow("process 1, an arrow key is no typing")
        << 1 << int(Qt::Key_Left) << name << false;
    QTest::newRow("process 1, Delete is no typing") << 1 << int(Qt::Key_Delete) << name << false;
    QTest::newRow("process 1, Shift alone is no typing")
        << 1 << int(Qt::Key_Shift) << name << false;
    QTest::newRow("process 2, a letter replaces the name") << 2 << int(Qt::Key_Q) << "q" << true;
    // Backspace acts on the text that the write-in row has just filled in and selected, so it
    // removes all of it. Escape in the next row deletes nothing, so the filled text stays.
    QTest::newRow("process 2, Backspace clears the filled text")
        << 2 << int(Qt::Key_Backspace) << "" << true;
    QTest::newRow("process 2, Escape leaves None of the Above")
        << 2 << int(Qt::Key_Escape) << "None of the Above" << true;
    QTest::newRow("process 2, an arrow key is no typing")
        << 2 << int(Qt::Key_Home) << name << false;
}

void BallotWindowsTest::keyInTheBoxFirstSelectsTheWriteInRow()
{
    QFETCH(int, process);
    QFETCH(int, key);
    QFETCH(QString, box);
    QFETCH(bool, writeIn);

    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    clickOption(Controls::optParty(ballot)[1]);
    QTest::mouseClick(Controls::txtWriteIn(ballot), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Controls::txtWriteIn(ballot)));
    // Clicking into the box moves the focus and nothing else: the name is still there and the
    // switch to the write-in row waits for the first key.
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Orwin Baskel"));

    QTest::keyClick(Controls::txtWriteIn(ballot), Qt::Key(key));
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), box);
    QCOMPARE(Controls::optParty(ballot)[0]->isChecked(), writeIn);
    // Exactly one of the two rows is checked afterwards: either the key moved the choice to row 0,
    // or row 1 kept it.
    QCOMPARE(Controls::optParty(ballot)[1]->isChecked(), !writeIn);
    QVERIFY(run.host.dialogs.isEmpty());
}

void BallotWindowsTest::composedTextInTheBoxStartsAWriteIn_data()
{
    bothProcesses();
}

void BallotWindowsTest::composedTextInTheBoxStartsAWriteIn()
{
    QFETCH(int, process);
    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    clickOption(Controls::optParty(ballot)[1]);
    QTest::mouseClick(Controls::txtWriteIn(ballot), Qt::LeftButton);
    // A character from an input method arrives without a key press.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u00e9"));
    // sendEvent delivers straight to the box and returns when it has been handled, so the result
    // can be compared on the next line. No key event is involved, which means a check on key
    // presses alone would leave the old name in place.
    QApplication::sendEvent(Controls::txtWriteIn(ballot), &composed);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("\u00e9"));
    QVERIFY(Controls::optParty(ballot)[0]->isChecked());
}

void BallotWindowsTest::typingANameAfterChoosingARow_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("typed");
    QTest::newRow("process 1") << 1 << "Ann Lee";
    QTest::newRow("process 2") << 2 << "Ann Lee";
}

void BallotWindowsTest::typingANameAfterChoosingARow()
{
    QFETCH(int, process);
    QFETCH(QString, typed);

    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    clickOption(Controls::optParty(ballot)[2]);
    QTest::mouseClick(Controls::txtWriteIn(ballot), Qt::LeftButton);
    // Only the first key starts the write-in; the others edit it.
    QTest::keyClicks(Controls::txtWriteIn(ballot), typed);
    // If every key started a new write-in, the box would be cleared each time and only the last
    // letter would be left.
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), typed);
    QVERIFY(Controls::optParty(ballot)[0]->isChecked());
    // Once the write-in row is selected, Backspace edits normally: "Ann Lee" becomes "Ann Le". As
    // the first key it would have cleared the box. The last letter is typed again below so that
    // the vote carries the full name.
    QTest::keyClick(Controls::txtWriteIn(ballot), Qt::Key_Backspace);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), typed.chopped(1));
    QTest::keyClicks(Controls::txtWriteIn(ballot), typed.right(1));

    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.host.texts(), QStringList{acceptVoteFor(quoted(typed))});
    QCOMPARE(run.tally(process), quoted(typed) + QStringLiteral(" [1]"));
}

void BallotWindowsTest::doneTrimsSpacesAndQuotesTheName_data()
{
    // Three texts are kept apart: what the box shows after trimming, what the question says and
    // what the ledger records. They may differ, so each has its own column.
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tally");

    const QString abstained = QStringLiteral("\"\" [1]");
    const QString none = QStringLiteral("\"None of the Above\"");
    QTest::newRow("process 1, empty box abstains") << 1 << ""
                                                   << "" << acceptAbstention << abstained;
    QTest::newRow("process 1, spaces only abstain") << 1 << "    "
                                                    << "" << acceptAbstention << abstained;
    QTest::newRow("process 1, spaces around a name")
        << 1 << "  Ann Lee   "
        << "Ann Lee" << acceptVoteFor("\"Ann Lee\"") << "\"Ann Lee\" [1]";
    QTest::newRow("process 1, a tab is a space")
        << 1 << " \tAnn "
        << "Ann" << acceptVoteFor("\"Ann\"") << "\"Ann\" [1]";
    QTest::newRow("process 1, none of the above is a name like any other")
        << 1 << "none of the above"
        << "none of the above" << acceptVoteFor("\"none of the above\"")
        << "\"none of the above\" [1]";
    // The box stays empty although the vote is recorded as None of the Above: the replacement
    // applies to the question and the ledger, not to the text the voter sees.
    QTest::newRow("process 2, empty box")
        << 2 << ""
        << "" << acceptVoteFor(none) << "\"None of the Above\" [1]";
    QTest::newRow("process 2, spaces only")
        << 2 << "   "
        << "" << acceptVoteFor(none) << "\"None of the Above\" [1]";
    // Case is ignored in the comparison for process 2, and the ledger gets one fixed spelling, so
    // all variants are counted on one line. The box keeps the voter's own spelling.
    QTest::newRow("process 2, lower case")
        << 2 << "none of the above"
        << "none of the above" << acceptVoteFor(none) << "\"None of the Above\" [1]";
    QTest::newRow("process 2, upper case with spaces")
        << 2 << "  NONE OF THE ABOVE "
        << "NONE OF THE ABOVE" << acceptVoteFor(none) << "\"None of the Above\" [1]";
    QTest::newRow("process 2, mixed case")
        << 2 << "nOnE oF tHe AbOvE"
        << "nOnE oF tHe AbOvE" << acceptVoteFor(none) << "\"None of the Above\" [1]";
    // The whole trimmed text has to match. One extra character makes it an ordinary name with a
    // line of its own.
    QTest::newRow("process 2, more than none of the above is a name")
        << 2 << "None of the Above!"
        << "None of the Above!" << acceptVoteFor("\"None of the Above!\"")
        << "\"None of the Above!\" [1]";
    QTest::newRow("process 2, spaces around a name")
        << 2 << " Ann Lee "
        << "Ann Lee" << acceptVoteFor("\"Ann Lee\"") << "\"Ann Lee\" [1]";
    // Quotes alone name nobody: the ledger would read them as the abstention
    // marker, so the voter is told what is recorded.
    QTest::newRow("process 1, a lone double quote abstains")
        << 1 << " \" "
        << "\"" << acceptAbstention << abstained;
    QTest::newRow("process 1, two double quotes abstain")
        << 1 << "\"\""
        << "\"\"" << acceptAbstention << abstained;
    QTest::newRow("process 2, a lone double quote is none of the above")
        << 2 << "\""
        << "\"" << acceptVoteFor(none) << "\"None of the Above\" [1]";
    QTest::newRow("process 2, two double quotes are none of the above")
        << 2 << "\"\""
        << "\"\"" << acceptVoteFor(none) << "\"None of the Above\" [1]";
    // The question puts quotes round the name as typed, so it shows two pairs, while the ledger
    // line has one. The expected message and the expected tally are therefore different on
    // purpose.
    QTest::newRow("process 1, a name in its own quotes keeps one pair")
        << 1 << "\"Ann\""
        << "\"Ann\"" << acceptVoteFor("\"\"Ann\"\"") << "\"Ann\" [1]";
}

void BallotWindowsTest::doneTrimsSpacesAndQuotesTheName()
{
    QFETCH(int, process);
    QFETCH(QString, box);
    QFETCH(QString, trimmed);
    QFETCH(QString, message);
    QFETCH(QString, tally);

    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    // Set after the window is shown, because the first showing writes to the box itself: in
    // process 1 it would empty it and the test text would be lost.
    Controls::txtWriteIn(ballot)->setText(box);
    QString shownBox;
    // The hook runs while Done is still being handled, which is the one moment to see what the box
    // holds when the question appears. It captures locals by reference, so they have to outlive
    // the click below.
    run.host.onDialog = [&](const ScriptedHost::Dialog &) {
        shownBox = Controls::txtWriteIn(ballot)->text();
    };
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    // The trimmed text is back in the box by the time the question comes.
    QCOMPARE(shownBox, trimmed);
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), trimmed);
    QCOMPARE(run.host.texts(), QStringList{message});
    QCOMPARE(run.tally(process), tally);
    QCOMPARE(run.file(run.tallyFile(process)), tally);
    QVERIFY(ballot.isHidden());
}

void BallotWindowsTest::noneOfTheAboveInAnyCaseIsOneLine()
{
    Run run;
    FormProcess2 &ballot = run.program->process2();
    // Four spellings that all mean None of the Above: two by case and two by being empty after
    // trimming. They add up to the 4 in the final tally.
    const QStringList boxes = {"none of the above", "", "NONE OF THE ABOVE", "   "};
    for (const QString &box : boxes) {
        ballot.showModeless();
        Controls::txtWriteIn(ballot)->setText(box);
        run.host.answer(Answer::Yes);
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
        QVERIFY(ballot.isHidden());
    }
    // The window is hidden at this point, so the state is set directly instead of by a click on
    // the option.
    Controls::optVoteAgainst(ballot)->setChecked(true); // as an earlier voter may leave it
    ballot.showModeless();
    // A new showing starts a for vote; an against vote is chosen again.
    QVERIFY(Controls::optVoteFor(ballot)->isChecked());
    clickOption(Controls::optVoteAgainst(ballot));
    Controls::txtWriteIn(ballot)->setText(QStringLiteral("None Of The Above"));
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.host.dialogs.last().text, acceptVoteAgainst("\"None of the Above\""));
    // The four votes of the loop and the one against vote share a single line, which gives 4 for
    // and 1 against.
    QCOMPARE(run.tally(2), QStringLiteral("\"None of the Above\" [4-1]"));
    QCOMPARE(run.file("tally2.vote.txt"), run.tally(2));
    QVERIFY(run.host.allAnswered());
}

void BallotWindowsTest::abstentionsAddToTheirOwnLine()
{
    Run run;
    // A line that exists beforehand shows that abstentions are added after it and leave its count
    // alone.
    run.setTally(1, QStringLiteral("\"Orwin Baskel\" [3]"));
    FormProcess1 &ballot = run.program->process1();
    for (int i = 0; i < 2; ++i) {
        ballot.showModeless();
        // Clears the box in both rounds, so each vote is an abstention whatever the showing before
        // it left there.
        Controls::txtWriteIn(ballot)->clear();
        run.host.answer(Answer::Yes);
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    }
    QCOMPARE(run.host.texts(), QStringList(2, acceptAbstention));
    // Lines are joined by a carriage return and line feed, with none after the last line. The
    // second abstention raises the count of the existing "" line to 2 instead of adding a third
    // line.
    QCOMPARE(run.tally(1), QStringLiteral("\"Orwin Baskel\" [3]\r\n\"\" [2]"));
    QCOMPARE(run.file("tally1.vote.txt"), run.tally(1));
}

void BallotWindowsTest::answeringNoKeepsTheBallotAndDoneBeepsAgain_data()
{
    bothProcesses();
}

void BallotWindowsTest::answeringNoKeepsTheBallotAndDoneBeepsAgain()
{
    QFETCH(int, process);
    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    Controls::txtWriteIn(ballot)->setText(QStringLiteral("  Ann Lee  "));

    run.host.answer(Answer::No);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.host.beepTimes.size(), 3);
    QCOMPARE(run.host.texts(), QStringList{acceptVoteFor("\"Ann Lee\"")});
    QVERIFY(ballot.isVisible());
    // The trimming is kept even though the voter said No; only the vote itself is held back, as
    // the empty tally and the missing file text show.
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Ann Lee"));
    QVERIFY(run.tally(process).isEmpty());
    QVERIFY(run.file(run.tallyFile(process)).isNull());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Controls::cmdDone(ballot)));

    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    // The signal is given again for each press of Done, also for a repeated question on the same
    // ballot: three beeps the first time and three more now.
    QCOMPARE(run.host.beepTimes.size(), 6);
    QCOMPARE(run.host.dialogs.size(), 2);
    QCOMPARE(run.host.dialogs[1].text, acceptVoteFor("\"Ann Lee\""));
    QCOMPARE(run.tally(process), QStringLiteral("\"Ann Lee\" [1]"));
    QCOMPARE(run.file(run.tallyFile(process)), run.tally(process));
    QVERIFY(ballot.isHidden());
    QVERIFY(run.host.allAnswered());
}

void BallotWindowsTest::signalIsThreeBeepsATenthApartBeforeTheQuestion()
{
    // The host type is a template argument of Run, and the tests that write plain Run take its
    // default. Passing another host is how a test changes the clock or counts calls.
    Run<NapCountingHost> run;
    Ballot &ballot = run.program->process1();
    ballot.showModeless();
    // Starts at -1 so that a question that was never asked cannot be mistaken for one asked before
    // any beep.
    int beepsWhenAsked = -1;
    run.host.onDialog = [&](const ScriptedHost::Dialog &) {
        beepsWhenAsked = int(run.host.beepTimes.size());
    };
    run.host.answer(Answer::No);
    const float before = run.host.clock;
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);

    QCOMPARE(beepsWhenAsked, 3);
    const QList<float> &beeps = run.host.beepTimes;
    QCOMPARE(beeps.size(), 3);
    // The first beep comes at once: the clock has not moved since before the click, so no nap may
    // go before it.
    QCOMPARE(beeps[0], before);
    // The clock rule: each wait lasts until the clock has moved by 0.1 s.
    // The fake clock moves by whole naps, so the waits end within one nap.
    const float step = float(Ballot::napMilliseconds) / 1000.0f;
    // Starts at 1 because three beeps have two gaps between them, each measured from the beep
    // before.
    for (int i = 1; i < 3; ++i) {
        const float wait = beeps[i] - beeps[i - 1];
        QVERIFY2(wait >= 0.1f, qPrintable(QString::number(wait)));
        // One nap of overshoot is normal, since the clock moves in whole naps. The second one
        // leaves room for rounding in float arithmetic. With naps of 10 ms, for example, a wait
        // would have to stay below 0.12 s.
        QVERIFY2(wait < 0.1f + 2 * step, qPrintable(QString::number(wait)));
    }
    // Every reading after the first two of a wait follows a nap: no spinning.
    QVERIFY(run.host.naps > 0);
    // Each wait may read the clock twice without a nap: once for its starting time and once for
    // its first check. Two waits give the 4, and any further reading must be paid for by a nap.
    QVERIFY2(run.host.clockReads <= run.host.naps + 4,
             qPrintable(
                 QStringLiteral("%1 reads, %2 naps").arg(run.host.clockReads).arg(run.host.naps)));
}

void BallotWindowsTest::signalWaitEndsWhenTheClockGoesRoundMidnight()
{
    Run<MidnightHost> run;
    // This is 0.05 s before midnight, so a wait of 0.1 s that starts here must cross it. Floats of
    // this size are 1/128 s apart, so times in this test are only that exact; keep limits well
    // wider than that when changing them.
    run.host.clock = 86399.95f;
    Ballot &ballot = run.program->process2();
    ballot.showModeless();
    run.host.answer(Answer::No);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    // The first wait ends on the reading after midnight; the second waits a
    // tenth of the new day.
    QCOMPARE(run.host.beepTimes.size(), 3);
    // After midnight the reading drops from about 86399.95 to nearly 0, below the starting time,
    // and that ends the wait early. The beep then comes before the full tenth, which would have
    // been at 86400.05. A wait that only compared differences would go on for almost a day.
    QVERIFY(run.host.beepTimes[1] >= 86400.0f && run.host.beepTimes[1] < 86400.05f);
    // beepTimes holds the unwrapped clock, so the difference stays positive across midnight and
    // can be compared directly.
    QVERIFY(run.host.beepTimes[2] - run.host.beepTimes[1] >= 0.1f);
    QCOMPARE(run.host.dialogs.size(), 1);
}

void BallotWindowsTest::nextVoterFindsThePreviousState_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("tallyAfterTwo");
    QTest::newRow("process 1") << 1 << "\"Tamsin Quell\" [2]";
    // The first voter votes against. Showing the window again resets the direction, so the second
    // vote for the same name is a for vote and the line ends as [1-1].
    QTest::newRow("process 2, after an against vote a for vote again")
        << 2 << "\"Tamsin Quell\" [1-1]";
}

void BallotWindowsTest::nextVoterFindsThePreviousState()
{
    QFETCH(int, process);
    QFETCH(QString, tallyAfterTwo);

    Run run;
    Ballot &ballot = run.ballot(process);
    // A QPointer turns null if the window is destroyed, so the comparison further down proves that
    // the very same window came back and not a new one at the same address.
    QPointer<Ballot> first(&ballot);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    clickOption(Controls::optParty(ballot)[2]);
    if (process == 2)
        clickOption(Controls::optVoteAgainst(asProcess2(ballot)));
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QVERIFY(ballot.isHidden());
    // Between voters the election window is the active one.
    Windows::FormVote &election = run.program->vote();
    election.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&election));

    // The next voter: the same window, as the last one left it.
    Ballot &again = run.ballot(process);
    QCOMPARE(&again, first.data());
    again.showModeless();
    QVERIFY(Controls::optParty(again)[2]->isChecked());
    QCOMPARE(Controls::txtWriteIn(again)->text(), QStringLiteral("Tamsin Quell"));
    // The focus is where the last voter left it, on Done. The opening control gets the focus only
    // when the window is new.
    QCOMPARE(again.focusWidget(), static_cast<QWidget *>(Controls::cmdDone(again)));
    if (process == 2) {
        QVERIFY(Controls::optVoteFor(asProcess2(again))->isChecked());
        QVERIFY(!Controls::optVoteAgainst(asProcess2(again))->isChecked());
    }
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Controls::cmdDone(again)));
    QVERIFY(Controls::optParty(again)[2]->isChecked());
    QCOMPARE(Controls::txtWriteIn(again)->text(), QStringLiteral("Tamsin Quell"));

    // Done at once votes again for what the box holds.
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(again), Qt::LeftButton);
    QCOMPARE(run.host.dialogs.last().text, acceptVoteFor("\"Tamsin Quell\""));
    QCOMPARE(run.tally(process), tallyAfterTwo);
    QCOMPARE(run.file(run.tallyFile(process)), tallyAfterTwo);
    QVERIFY(run.host.allAnswered());
}

void BallotWindowsTest::closedBallotComesBackWithDesignContent_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("firstFocus");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("selectedRow");
    QTest::newRow("process 1") << 1 << "optParty0"
                               << ""
                               << "optParty0";
    QTest::newRow("process 2") << 2 << "optVoteFor"
                               << "None of the Above"
                               << "";
}

void BallotWindowsTest::closedBallotComesBackWithDesignContent()
{
    QFETCH(int, process);
    QFETCH(QString, firstFocus);
    QFETCH(QString, box);
    QFETCH(QString, selectedRow);

    Run run;
    // The window deletes itself after it is closed, so the test holds it by QPointer and can see
    // when it is gone. A reference would be left dangling.
    QPointer<Ballot> old(&run.ballot(process));
    old->showModeless();
    QVERIFY(QTest::qWaitForWindowActive(old));
    clickOption(Controls::optParty(*old)[1]);
    if (process == 2)
        clickOption(Controls::optVoteAgainst(asProcess2(*old)));
    // The frame's close button.
    QVERIFY(old->close());
    // The program lets go of the window at once, while the object itself is destroyed later from
    // the event loop. That is why this check is immediate and the next one retries.
    QVERIFY(process == 1 ? !run.program->existingProcess1() : !run.program->existingProcess2());
    QTRY_VERIFY(old.isNull());

    Ballot &fresh = run.ballot(process);
    // The new window starts from placeholder texts, not from the slate the closed one had. Until
    // it is shown, its box holds the design text in both processes.
    QCOMPARE(Controls::optParty(fresh)[1]->text(), QStringLiteral("Candidate #1"));
    QCOMPARE(Controls::txtWriteIn(fresh)->text(), Expected::noneOfTheAbove);
    fresh.showModeless();
    // Its first activation applies the slate.
    QCOMPARE(Controls::optParty(fresh)[1]->text(), QStringLiteral("Orwin Baskel"));
    QCOMPARE(Controls::txtWriteIn(fresh)->text(), box);
    QCOMPARE(checkedOption(fresh) ? checkedOption(fresh)->objectName() : QString(), selectedRow);
    if (process == 2)
        QVERIFY(Controls::optVoteFor(asProcess2(fresh))->isChecked());
    QVERIFY(QTest::qWaitForWindowActive(&fresh));
    QTRY_COMPARE(QApplication::focusWidget(), fresh.findChild<QWidget *>(firstFocus));
    QVERIFY(run.tally(1).isEmpty() && run.tally(2).isEmpty());
    QVERIFY(run.file(run.tallyFile(process)).isNull());
    // Closing by the frame is neither a vote nor an abstention: no question was asked, and the
    // checks above found both tallies empty.
    QVERIFY(run.host.dialogs.isEmpty());
}

void BallotWindowsTest::voteAtTheLedgerLimitIsRefused_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<bool>("against");
    QTest::addColumn<QString>("tally");

    // The counts sit at the ends of the signed 32-bit range, -2147483648 to 2147483647, with the
    // against count as the negative side. That is why its limit is one higher than that of the for
    // count.
    QTest::newRow("process 1, for count at the limit")
        << 1 << false << "\"Orwin Baskel\" [2147483647]";
    // Only the direction being voted for matters: the against count of 3 is far from its limit,
    // and the for vote is still refused.
    QTest::newRow("process 2, for count at the limit")
        << 2 << false << "\"Orwin Baskel\" [2147483647-3]";
    QTest::newRow("process 2, against count at the limit")
        << 2 << true << "\"Orwin Baskel\" [5-2147483648]";
}

void BallotWindowsTest::voteAtTheLedgerLimitIsRefused()
{
    QFETCH(int, process);
    QFETCH(bool, against);
    QFETCH(QString, tally);

    Run run;
    run.setTally(process, tally);
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    clickOption(Controls::optParty(ballot)[1]);
    if (against)
        clickOption(Controls::optVoteAgainst(asProcess2(ballot)));
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);

    // Two dialogs: the usual question first, then the refusal. The limit is reported after the
    // voter has said Yes.
    QCOMPARE(run.host.dialogs.size(), 2);
    const ScriptedHost::Dialog &refusal = run.host.dialogs[1];
    QCOMPARE(refusal.text,
             QStringLiteral("This vote could not be recorded: the count for \"Orwin Baskel\" has "
                            "reached its limit.\r\nPlease make another choice."));
    QCOMPARE(refusal.buttons, Buttons::Ok);
    QCOMPARE(refusal.title, Expected::applicationTitle);
    QCOMPARE(run.tally(process), tally);
    // The starting tally was set in the program and not on disk, so a refused vote that was saved
    // anyway would show up here as a file.
    QVERIFY(run.file(run.tallyFile(process)).isNull());
    QVERIFY(ballot.isVisible());
    QVERIFY(Controls::optParty(ballot)[1]->isChecked());

    // Another choice goes through.
    clickOption(Controls::optParty(ballot)[2]);
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QVERIFY(ballot.isHidden());
    // The against direction still stands, because the ballot stayed open after the refusal and was
    // not shown anew. The second choice is therefore an against vote in that data row.
    const QString line =
        against ? QStringLiteral("\"Tamsin Quell\" [-1]") : QStringLiteral("\"Tamsin Quell\" [1]");
    QCOMPARE(run.tally(process), tally + QStringLiteral("\r\n") + line);
    QCOMPARE(run.file(run.tallyFile(process)), run.tally(process));
    QVERIFY(run.host.allAnswered());
}

void BallotWindowsTest::saveFailureShowsTheMessageAndKeepsTheVote_data()
{
    bothProcesses();
}

void BallotWindowsTest::saveFailureShowsTheMessageAndKeepsTheVote()
{
    QFETCH(int, process);
    Run run;
    // A data directory below a regular file cannot hold files, even for root.
    QFile blocker(run.path("plain"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // Opening for writing created the file; closing it leaves an empty regular file whose path is
    // then used as if it were a directory.
    blocker.close();
    run.useDirectory(run.path("plain"));
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    clickOption(Controls::optParty(ballot)[1]);
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);

    QCOMPARE(run.host.dialogs.size(), 2);
    // Only the start of the message is compared, because what follows "error: " depends on the
    // system.
    QVERIFY2(run.host.dialogs[1].text.startsWith(QStringLiteral("Error opening ") +
                                                 run.path(run.tallyFile(process)) +
                                                 QStringLiteral(", error: ")),
             qPrintable(run.host.dialogs[1].text));
    // The vote stays counted although it could not be written, and the ballot closes as after a
    // normal vote. A vote refused at the limit is different: there the tally is unchanged and the
    // ballot stays open.
    QCOMPARE(run.tally(process), QStringLiteral("\"Orwin Baskel\" [1]"));
    QVERIFY(ballot.isHidden());
    QVERIFY(run.host.allAnswered());
}

void BallotWindowsTest::trimRemovesOnlySpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("spaces only") << "   "
                                 << "";
    QTest::newRow("both ends") << "  a b  "
                               << "a b";
    QTest::newRow("inner spaces stay") << "a   b"
                                       << "a   b";
    QTest::newRow("tabs are spaces") << "\ta\t"
                                     << "a";
    // Trimming stops at the first character that is not treated as a space. In " \r\na " the outer
    // spaces go, but the carriage return and line feed stay at the front.
    QTest::newRow("line breaks stay") << " \r\na "
                                      << "\r\na";
    QTest::newRow("no-break spaces are spaces")
        << QString::fromUtf8(" \u00a0a ") << QString::fromUtf8("a");
    // These characters are removed wherever they stand, also in the middle: the one after "a" goes
    // while the ordinary space next to it stays, which leaves "a b".
    QTest::newRow("invisible characters go")
        << QString::fromUtf8("\u200ba\u200e b\u2060") << QString::fromUtf8("a b");
}

void BallotWindowsTest::trimRemovesOnlySpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    Run run;
    // Asks the election for its choice directly, so the trimming rule is tested without a window,
    // a question or a beep.
    QCOMPARE(run.election->choice(Model::Process::First, text).boxText, trimmed);
}

void BallotWindowsTest::namesInRowLabelsAreShownAsTypedNeverAsMarkup_data()
{
    bothProcesses();
}

void BallotWindowsTest::namesInRowLabelsAreShownAsTypedNeverAsMarkup()
{
    QFETCH(int, process);
    Run run;
    Windows::FormSetup &setup = run.program->setup();
    // The party name goes to the label of row 1 and the candidate's name to the option of row 2,
    // so one showing covers both kinds of text.
    Controls::txtParty(setup)[1]->setText(QStringLiteral("<i>Green</i>"));
    Controls::txtCandidate(setup)[2]->setText(QStringLiteral("<b>Ann</b> &amp; Bo"));
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&ballot));
    for (QLabel *label : Controls::lblParty(ballot))
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // The tags are expected as plain characters inside the usual label wording.
    QCOMPARE(Controls::lblParty(ballot)[1]->text(), Expected::rowLabel("<i>Green</i>"));
    // Wide enough for every character: markup would have been drawn shorter.
    const QLabel *label = Controls::lblParty(ballot)[1];
    // The text is measured with its tags included. A label that read them as markup would leave
    // them out and ask for less width.
    QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(label->text()));
    // An ampersand in the text of a Qt button marks a shortcut key, so the name is compared
    // through caption(). "&amp;" has to stay as these five characters and not turn into a single
    // "&".
    QCOMPARE(Controls::optParty(ballot)[2]->caption(), QStringLiteral("<b>Ann</b> &amp; Bo"));
    ballot.hide();
}

// Creates the QApplication that widgets need and runs the class. The moc file is included after it
// because a class with Q_OBJECT that is defined in a source file needs its generated code in the
// same file.
QTEST_MAIN(BallotWindowsTest)
#include "tst_ballot_windows.moc"
