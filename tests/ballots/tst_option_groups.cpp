// SPDX-License-Identifier: GPL-3.0-or-later
// An option group is one stop of the tab order, at its selected option:
// the next voter tabbing from Done lands on the choice already made, never on
// the option an earlier voter last touched.
#include "ballot_run.h"

#include "windows/form_vote.h"

#include <QApplication>
#include <QtTest>

using namespace BallotTests;
using Platform::Answer;
using Windows::Ballot;
using Windows::FormProcess2;

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

void typeInto(QWidget *widget, const QString &text)
{
    QTest::keyClicks(widget, text);
}

// Shows the ballot as the election window does for the next voter, and waits
// until the window system has handed it the focus.
bool showForNextVoter(Run<> &run, Ballot &ballot)
{
    Windows::FormVote &election = run.program->vote();
    election.showModeless();
    if (!QTest::qWaitForWindowActive(&election))
        return false;
    ballot.showModeless();
    if (!QTest::qWaitForWindowActive(&ballot))
        return false;
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == Controls::cmdDone(ballot); },
                           5000);
}

} // namespace

class OptionGroupsTest : public QObject {
    Q_OBJECT

private slots:
    void nextVoterTabsOntoTheWriteInRowTheLastVoterTypedIn_data();
    void nextVoterTabsOntoTheWriteInRowTheLastVoterTypedIn();
    void nextVoterTabsOntoAForVoteAfterAnAgainstVote_data();
    void nextVoterTabsOntoAForVoteAfterAnAgainstVote();
};

void OptionGroupsTest::nextVoterTabsOntoTheWriteInRowTheLastVoterTypedIn_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("process 1, by mouse") << 1 << false;
    QTest::newRow("process 1, by keyboard") << 1 << true;
    QTest::newRow("process 2, by mouse") << 2 << false;
    QTest::newRow("process 2, by keyboard") << 2 << true;
}

void OptionGroupsTest::nextVoterTabsOntoTheWriteInRowTheLastVoterTypedIn()
{
    QFETCH(int, process);
    QFETCH(bool, byKeyboard);
    Run run;
    Ballot &ballot = run.ballot(process);
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));

    // A voter chooses Orwin Baskel's row, then types a name in the box instead.
    if (byKeyboard) {
        Controls::optParty(ballot)[0]->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Controls::optParty(ballot)[1]);
        QVERIFY(Controls::optParty(ballot)[1]->isChecked());
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controls::txtWriteIn(ballot));
    } else {
        clickOption(Controls::optParty(ballot)[1]);
        QVERIFY(Controls::optParty(ballot)[1]->isChecked());
        QTest::mouseClick(Controls::txtWriteIn(ballot), Qt::LeftButton);
    }
    typeInto(Controls::txtWriteIn(ballot), QStringLiteral("Ivo Marsh"));
    QVERIFY(Controls::optParty(ballot)[0]->isChecked());
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Ivo Marsh"));
    run.host.answer(Answer::Yes);
    if (byKeyboard) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controls::cmdDone(ballot));
        press(Qt::Key_Space);
    } else {
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    }
    QVERIFY(ballot.isHidden());

    // The next voter tabs once from Done: the focus wraps to the first stop,
    // which must be the selected write-in row, leaving the vote as it was.
    QVERIFY(showForNextVoter(run, ballot));
    press(Qt::Key_Tab);
    QWidget *landed = QApplication::focusWidget();
    if (process == 1)
        QCOMPARE(landed, Controls::optParty(ballot)[0]);
    else
        QCOMPARE(landed, Controls::optVoteFor(asProcess2(ballot)));
    QVERIFY(Controls::optParty(ballot)[0]->isChecked());
    QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Ivo Marsh"));
    if (process == 2) {
        // On into the rows: their one stop is the selected write-in row.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controls::optParty(ballot)[0]);
        QCOMPARE(Controls::txtWriteIn(ballot)->text(), QStringLiteral("Ivo Marsh"));
    }
    ballot.hide();
}

void OptionGroupsTest::nextVoterTabsOntoAForVoteAfterAnAgainstVote_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("against clicked") << false;
    QTest::newRow("against reached with an arrow key") << true;
}

void OptionGroupsTest::nextVoterTabsOntoAForVoteAfterAnAgainstVote()
{
    QFETCH(bool, byKeyboard);
    Run run;
    FormProcess2 &ballot = run.program->process2();
    ballot.showModeless();
    QVERIFY(QTest::qWaitForWindowActive(&ballot));
    if (byKeyboard) {
        QTRY_COMPARE(QApplication::focusWidget(), Controls::optVoteFor(ballot));
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), Controls::optVoteAgainst(ballot));
    } else {
        clickOption(Controls::optVoteAgainst(ballot));
    }
    QVERIFY(Controls::optVoteAgainst(ballot)->isChecked());
    clickOption(Controls::optParty(ballot)[2]);
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [-1]"));

    // Every voter starts with a for vote, and tabbing in keeps it.
    QVERIFY(showForNextVoter(run, ballot));
    QVERIFY(Controls::optVoteFor(ballot)->isChecked());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Controls::optVoteFor(ballot));
    QVERIFY(Controls::optVoteFor(ballot)->isChecked());
    QVERIFY(!Controls::optVoteAgainst(ballot)->isChecked());
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [1-1]"));
}

QTEST_MAIN(OptionGroupsTest)
#include "tst_option_groups.moc"
