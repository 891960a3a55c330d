// SPDX-License-Identifier: GPL-3.0-or-later
// What one voter leaves for the next, through Cast Vote in the election
// window: the ballots as left or, chosen at setup, as newly made; the rows,
// the write-in box and the windows' sizes as a voter meets them.
#include "ballot_run.h"

#include "tests/support/modal.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/input_guard.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace BallotTests;
using Platform::Answer;
using Windows::Ballot;

namespace {

using Voter = std::function<void(Ballot &)>;

void bothProcesses()
{
    QTest::addColumn<int>("process");
    QTest::newRow("process 1") << 1;
    QTest::newRow("process 2") << 2;
}

QCheckBox *chkClearBallots(const QWidget &setup)
{
    return Controls::find<QCheckBox>(setup, QStringLiteral("chkClearBallots"));
}

Windows::FormVote *openElection(Run<> &run, bool clearEachBallot)
{
    if (!run.program->start())
        return nullptr;
    chkClearBallots(run.program->setup())->setChecked(clearEachBallot);
    Controls::cmdDone(run.program->setup())->click();
    return run.program->existingVote();
}

// Presses Cast Vote and lets the voter act on each ballot once it has the
// keyboard; a ballot left open is closed.
void castVote(Run<> &run, const Voter &first, const Voter &second)
{
    QPointer<Ballot> ballots[2] = {&run.program->process1(), &run.program->process2()};
    const Voter voters[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        TestSupport::whenShown(ballots[i], [ballot = ballots[i], voter = voters[i]] {
            if (!QTest::qWaitForWindowActive(ballot))
                qWarning("ballot not active");
            QTRY_VERIFY(QApplication::focusWidget() &&
                        QApplication::focusWidget()->window() == ballot);
            voter(*ballot);
            if (ballot && ballot->isVisible())
                ballot->close();
        });
    }
    Controls::cmdVote(*run.program->existingVote())->click();
}

// What a voter meets on a ballot.
struct Met {
    QString checkedRow;
    QString box;
    QString focus;
    bool forVote = true;
};

Met meet(Ballot &ballot, int process)
{
    Met met;
    for (QAbstractButton *option : Controls::optParty(ballot)) {
        if (option->isChecked())
            met.checkedRow = option->objectName();
    }
    met.box = Controls::txtWriteIn(ballot)->text();
    met.focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    if (process == 2)
        met.forVote = Controls::optVoteFor(ballot)->isChecked();
    return met;
}

} // namespace

class BallotBetweenVotersTest : public QObject {
    Q_OBJECT

private slots:
    void nextVoterMeetsTheBallotsAsTheOptionSays_data();
    void nextVoterMeetsTheBallotsAsTheOptionSays();
    void clearingIsOffAtSetupAndTheWindowFitsIt();
    void rowsKeepTheirPlacesWhenRowsAboveAreHidden_data();
    void rowsKeepTheirPlacesWhenRowsAboveAreHidden();
    void anyEditOfTheBoxSelectsTheWriteInRow_data();
    void anyEditOfTheBoxSelectsTheWriteInRow();
    void pasteTooLongForATallyLineIsCutWithAWord_data();
    void pasteTooLongForATallyLineIsCutWithAWord();
    void castVoteBringsBackTheBallotStillOpen();
    void minimisedBallotComesStraightBack();
    void electionWindowNeverShrinksBelowItsContent();
    void guardIgnoresClicksAtFirstButNotAccessibleActions();
    void guardLetsAClickIntoTheBoxAndTypingThrough_data();
    void guardLetsAClickIntoTheBoxAndTypingThrough();
    void windowHoldingInputBackDrawsItsButtonsSo();
};

void BallotBetweenVotersTest::nextVoterMeetsTheBallotsAsTheOptionSays_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");
    for (bool keyboard : {false, true}) {
        const QString how = keyboard ? "by keyboard" : "by mouse";
        const QString name = keyboard ? "Zed Alpha" : "Tamsin Quell";
        QTest::newRow(qPrintable("kept, " + how))
            << keyboard << false << QStringLiteral("\"%1\" [2]").arg(name)
            << QStringLiteral("\"%1\" [1-1]").arg(keyboard ? name : "Orwin Baskel");
        QTest::newRow(qPrintable("cleared, " + how))
            << keyboard << true << QStringLiteral("\"%1\" [1]\r\n\"\" [1]").arg(name)
            << QStringLiteral("\"%1\" [-1]\r\n\"None of the Above\" [1]")
                   .arg(keyboard ? name : "Orwin Baskel");
    }
}

// The first voter chooses on both ballots and votes against on process 2; the
// second only presses Done on each. With the ballots kept that repeats the
// first voter's names (as a for vote on process 2); cleared, the second voter
// meets each ballot as newly made and votes for nobody.
void BallotBetweenVotersTest::nextVoterMeetsTheBallotsAsTheOptionSays()
{
    QFETCH(bool, keyboard);
    QFETCH(bool, clear);
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);

    Run run;
    QVERIFY(openElection(run, clear));
    auto choose = [&](int process) {
        return [&, process](Ballot &ballot) {
            run.host.answer(Answer::Yes);
            if (keyboard) {
                if (process == 2)
                    QTest::keyClick(Controls::optVoteFor(ballot), Qt::Key_Down);
                QTest::keyClicks(Controls::txtWriteIn(ballot), QStringLiteral("Zed Alpha"));
                QTest::keyClick(Controls::cmdDone(ballot), Qt::Key_Space);
                return;
            }
            if (process == 2)
                clickOption(Controls::optVoteAgainst(ballot));
            clickOption(Controls::optParty(ballot)[process == 1 ? 2 : 1]);
            QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
        };
    };
    castVote(run, choose(1), choose(2));
    QVERIFY(run.host.allAnswered());

    Met met[2];
    auto pressDone = [&](int process) {
        return [&, process](Ballot &ballot) {
            met[process - 1] = meet(ballot, process);
            run.host.answer(Answer::Yes);
            QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
        };
    };
    castVote(run, pressDone(1), pressDone(2));
    QVERIFY(run.host.allAnswered());

    if (clear) {
        // The first focus of a new ballot selects the write-in row of process 1.
        QCOMPARE(met[0].checkedRow, QStringLiteral("optParty0"));
        QCOMPARE(met[0].box, QString());
        QCOMPARE(met[0].focus, QStringLiteral("optParty0"));
        QCOMPARE(met[1].checkedRow, QString());
        QCOMPARE(met[1].box, Expected::noneOfTheAbove);
        QCOMPARE(met[1].focus, QStringLiteral("optVoteFor"));
    } else {
        for (const Met &m : met)
            QCOMPARE(m.focus, QStringLiteral("cmdDone"));
        QCOMPARE(met[0].box, keyboard ? QStringLiteral("Zed Alpha") : "Tamsin Quell");
        QCOMPARE(met[1].box, keyboard ? QStringLiteral("Zed Alpha") : "Orwin Baskel");
    }
    QVERIFY(met[1].forVote);
    QCOMPARE(run.tally(1), tally1);
    QCOMPARE(run.tally(2), tally2);
    run.program->end();
}

void BallotBetweenVotersTest::clearingIsOffAtSetupAndTheWindowFitsIt()
{
    Run run;
    QVERIFY(run.program->start());
    Windows::FormSetup &setup = run.program->setup();
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    QCheckBox *clear = chkClearBallots(setup);
    QVERIFY(!clear->isChecked());
    QCOMPARE(clear->text(), QStringLiteral("Clear each ballot for the next voter"));
    QVERIFY(clear->isVisible());
    // Wholly inside the window, below the retain box.
    QVERIFY(setup.rect().contains(clear->geometry()));
    QVERIFY(clear->geometry().top() >= Controls::chkRetain(setup)->geometry().bottom());
    QVERIFY(clear->width() >= clear->sizeHint().width());
    Controls::cmdDone(setup)->click();
    QVERIFY(!run.program->clearEachBallot);
    run.program->end();
}

void BallotBetweenVotersTest::rowsKeepTheirPlacesWhenRowsAboveAreHidden_data()
{
    bothProcesses();
}

// Row 5 sits where it sits with every row shown, when rows 3 and 4 are not.
void BallotBetweenVotersTest::rowsKeepTheirPlacesWhenRowsAboveAreHidden()
{
    QFETCH(int, process);

    auto place = [process](bool middleRows, QRect &row5, QSize &frame) {
        Run run;
        Windows::FormSetup &setup = run.program->setup();
        for (int k = 1; k <= 5; ++k)
            Controls::chkParty(setup)[k]->setChecked(middleRows || (k != 3 && k != 4));
        Ballot &ballot = run.ballot(process);
        ballot.showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(&ballot));
        QVERIFY(Controls::optParty(ballot)[5]->isVisible());
        QCOMPARE(Controls::optParty(ballot)[3]->isVisible(), middleRows);
        row5 = Controls::optParty(ballot)[5]->geometry();
        frame = Controls::Frame1(ballot)->size();
        ballot.hide();
    };
    QRect all, gap;
    QSize allFrame, gapFrame;
    place(true, all, allFrame);
    place(false, gap, gapFrame);
    QCOMPARE(gap, all);
    QCOMPARE(gapFrame, allFrame);
}

void BallotBetweenVotersTest::anyEditOfTheBoxSelectsTheWriteInRow_data()
{
    bothProcesses();
}

// Deleting a letter is no typing, yet it changes the vote: the write-in row
// is the choice, and the box keeps what the voter left in it.
void BallotBetweenVotersTest::anyEditOfTheBoxSelectsTheWriteInRow()
{
    QFETCH(int, process);

    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    clickOption(Controls::optParty(ballot)[2]);
    QLineEdit *box = Controls::txtWriteIn(ballot);
    box->setFocus();
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("amsin Quell"));
    QVERIFY(Controls::optParty(ballot)[0]->isChecked());
    QVERIFY(!Controls::optParty(ballot)[2]->isChecked());

    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.tally(process), QStringLiteral("\"amsin Quell\" [1]"));
}

void BallotBetweenVotersTest::pasteTooLongForATallyLineIsCutWithAWord_data()
{
    bothProcesses();
}

void BallotBetweenVotersTest::pasteTooLongForATallyLineIsCutWithAWord()
{
    QFETCH(int, process);

    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QLineEdit *box = Controls::txtWriteIn(ballot);
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(QString(100000, QLatin1Char('n')));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text().size(), Ballot::maxNameLength);
    QCOMPARE(run.host.texts(),
             QStringList{QStringLiteral("A name can have at most %1 characters. What was pasted "
                                        "has been cut to fit.")
                             .arg(QLocale().toString(Ballot::maxNameLength))});

    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    // The longest line the name can make still fits a tally line.
    QVERIFY(run.tally(process).endsWith(QStringLiteral("\" [1]")));
    QVERIFY(QString(run.tally(process)).replace(" [1]", " [2147483647-2147483648]").size() <=
            32767);
}

// The voter minimised the ballot; Cast Vote, reached past it, brings it back
// instead of opening another one.
void BallotBetweenVotersTest::castVoteBringsBackTheBallotStillOpen()
{
    Run run;
    QVERIFY(openElection(run, false));
    QPointer<Ballot> first = &run.program->process1();
    bool broughtBack = false;
    TestSupport::whenShown(first, [&] {
        // Should Cast Vote open the ballot a second time, this ends it.
        QTimer::singleShot(10000, first, [&] { first->close(); });
        first->showMinimized();
        QTRY_VERIFY(first->isMinimized());
        Controls::cmdVote(*run.program->existingVote())->click();
        broughtBack = !first->isMinimized() && first->isVisible();
        first->close();
    });
    TestSupport::whenShown(&run.program->process2(), [&] { run.program->process2().close(); });
    Controls::cmdVote(*run.program->existingVote())->click();
    QVERIFY(broughtBack);
    QVERIFY(run.tally(1).isEmpty());
    run.program->end();
}

// With no taskbar there would be no way back to a minimised ballot, and the
// election window takes no input while it is open.
void BallotBetweenVotersTest::minimisedBallotComesStraightBack()
{
    Run run;
    QVERIFY(openElection(run, false));
    QPointer<Ballot> first = &run.program->process1();
    bool back = false;
    TestSupport::whenShown(first, [&] {
        first->showMinimized();
        back = QTest::qWaitFor([&] { return !first->isMinimized() && first->isVisible(); });
        first->close();
    });
    TestSupport::whenShown(&run.program->process2(), [&] { run.program->process2().close(); });
    Controls::cmdVote(*run.program->existingVote())->click();
    QVERIFY(back);
    run.program->end();
}

void BallotBetweenVotersTest::electionWindowNeverShrinksBelowItsContent()
{
    Run run;
    QVERIFY(openElection(run, false));
    Windows::FormVote &vote = *run.program->existingVote();
    QVERIFY(QTest::qWaitForWindowExposed(&vote));
    vote.resize(50, 50);
    QTRY_VERIFY(vote.width() >= vote.minimumWidth() && vote.minimumWidth() > 50);
    QLabel *about = Controls::lblAbout(vote);
    QTRY_VERIFY(about->heightForWidth(about->width()) <= about->height());
    QVERIFY(vote.rect().contains(Controls::cmdVote(vote)->geometry()));
    run.program->end();
}

// Within the guard time a click does nothing, but an assistive technology's
// press goes through; after it a click acts at once.
void BallotBetweenVotersTest::guardIgnoresClicksAtFirstButNotAccessibleActions()
{
    Run run;
    run.host.inputGuard = 60000;
    run.restart();
    Ballot &ballot = run.ballot(1);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    Controls::cmdDone(ballot)->setFocus();
    QVERIFY(run.program->inputGuard->guarding(&ballot));
    // Through the window, as the window system hands clicks and keys over.
    QPushButton *doneButton = Controls::cmdDone(ballot);
    const QPoint at = doneButton->mapTo(&ballot, doneButton->rect().center());
    QTest::mouseClick(ballot.windowHandle(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(QApplication::focusWidget(), Controls::cmdDone(ballot));
    QTest::keyClick(ballot.windowHandle(), Qt::Key_Space);
    QVERIFY(run.host.dialogs.isEmpty());

    run.host.answer(Answer::No);
    QAccessibleInterface *done = QAccessible::queryAccessibleInterface(Controls::cmdDone(ballot));
    done->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A press action clicks a moment later, as a pressed button shows.
    QTRY_COMPARE(run.host.dialogs.size(), 1);

    // Without a guard time a click acts at once.
    run.host.inputGuard = 0;
    run.restart();
    Ballot &next = run.ballot(1);
    next.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    run.host.dialogs.clear();
    run.host.answer(Answer::No);
    QTest::mouseClick(
        next.windowHandle(), Qt::LeftButton, {},
        Controls::cmdDone(next)->mapTo(&next, Controls::cmdDone(next)->rect().center()));
    QCOMPARE(run.host.dialogs.size(), 1);
}

void BallotBetweenVotersTest::guardLetsAClickIntoTheBoxAndTypingThrough_data()
{
    QTest::addColumn<int>("process");
    QTest::newRow("process 1") << 1;
    QTest::newRow("process 2") << 2;
}

// Within the guard time a click into the write-in box puts the keyboard
// there and typing goes in, while a click on Done and Tab, which would
// choose or confirm, are held back.
void BallotBetweenVotersTest::guardLetsAClickIntoTheBoxAndTypingThrough()
{
    QFETCH(int, process);
    Run run;
    run.host.inputGuard = 60000;
    run.restart();
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    QVERIFY(run.program->inputGuard->guarding(&ballot));
    QLineEdit *box = Controls::txtWriteIn(ballot);
    // Through the window, as the window system hands clicks and keys over.
    QTest::mouseClick(ballot.windowHandle(), Qt::LeftButton, {},
                      box->mapTo(&ballot, box->rect().center()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    for (const char key : QByteArray("ivo marsh"))
        QTest::keyClick(ballot.windowHandle(), key);
    QCOMPARE(box->text(), QStringLiteral("ivo marsh"));
    QVERIFY(Controls::optParty(ballot)[0]->isChecked());
    QTest::keyClick(ballot.windowHandle(), Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("ivo mars"));

    QTest::keyClick(ballot.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QPushButton *done = Controls::cmdDone(ballot);
    QTest::mouseClick(ballot.windowHandle(), Qt::LeftButton, {},
                      done->mapTo(&ballot, done->rect().center()));
    QVERIFY(run.host.dialogs.isEmpty());
    QVERIFY(run.tally(process).isEmpty());
}

// While a window holds clicks and keys back, its buttons are drawn as not
// yet available; once its hands have been still long enough, as available.
void BallotBetweenVotersTest::windowHoldingInputBackDrawsItsButtonsSo()
{
    const auto doneDrawn = [](int guard, bool waitForIt, const QImage &until) {
        Run run;
        run.host.inputGuard = guard;
        run.restart();
        Ballot &ballot = run.ballot(1);
        ballot.showModeless();
        if (!QTest::qWaitForWindowExposed(&ballot))
            return QImage();
        QPushButton *done = Controls::cmdDone(ballot);
        if (waitForIt)
            QTest::qWaitFor([&] { return done->grab().toImage() == until; });
        return done->grab().toImage();
    };
    const QImage available = doneDrawn(0, false, QImage());
    const QImage held = doneDrawn(60000, false, QImage());
    QVERIFY(!available.isNull() && !held.isNull());
    QVERIFY(held != available);
    QCOMPARE(doneDrawn(300, true, available), available);
}

QTEST_MAIN(BallotBetweenVotersTest)
#include "tst_ballot_between_voters.moc"
