// SPDX-License-Identifier: GPL-3.0-or-later
// Cast Vote in the election window: each voter goes through both ballots,
// shown modally, and the tallies grow across runs in one data directory.
#include "ballot_run.h"
#include "tests/support/controls.h"

#include "tests/support/modal.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace BallotTests;
using Platform::Answer;
using Windows::FormProcess1;
using Windows::FormProcess2;
using Windows::FormVote;

namespace {

// What a voter does on one ballot, run while that ballot is shown modally.
using Voter = std::function<void(Windows::Ballot &)>;

// Starts the run and closes the setup window with Done.
FormVote *openElection(Run<> &run)
{
    if (!run.program->start())
        return nullptr;
    QTest::mouseClick(Controls::cmdDone(run.program->setup()), Qt::LeftButton);
    return run.program->existingVote();
}

// Presses Cast Vote and lets `first` and `second` act on the two ballots.
// `shown` lists the ballots in the order they came up, each noted modal or
// not. A ballot its voter left open is closed, so the test cannot hang.
void castVote(Run<> &run, const Voter &first, const Voter &second, QStringList &shown)
{
    FormVote *vote = run.program->existingVote();
    QVERIFY(vote);
    QPointer<Windows::Ballot> ballots[2] = {&run.program->process1(), &run.program->process2()};
    const Voter voters[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        TestSupport::whenShown(ballots[i], [&shown, ballot = ballots[i], voter = voters[i], i] {
            shown << QStringLiteral("process %1%2")
                         .arg(i + 1)
                         .arg(ballot->isModal() ? QStringLiteral(" modal") : QString());
            if (!QTest::qWaitForWindowActive(ballot))
                shown << QStringLiteral("not active");
            // On a real desktop the window manager's focus events trail the
            // activation; let them land before the voter acts.
            if (!QTest::qWaitFor([ballot] {
                    return QApplication::focusWidget() &&
                           QApplication::focusWidget()->window() == ballot;
                }))
                shown << QStringLiteral("no focus");
            voter(*ballot);
            if (ballot && ballot->isVisible()) {
                shown << QStringLiteral("left open");
                ballot->close();
            }
        });
    }
    Controls::cmdVote(*vote)->click();
}

Voter choose(int row, Answer answer, ScriptedHost &host, bool against = false)
{
    return [row, answer, &host, against](Windows::Ballot &ballot) {
        clickOption(Controls::optParty(ballot)[row]);
        if (against)
            clickOption(Controls::optVoteAgainst(asProcess2(ballot)));
        host.answer(answer);
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    };
}

Voter pressDone(ScriptedHost &host)
{
    return [&host](Windows::Ballot &ballot) {
        // The previous voter's last click left the focus on Done.
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(Controls::cmdDone(ballot)));
        host.answer(Answer::Yes);
        QTest::mouseClick(Controls::cmdDone(ballot), Qt::LeftButton);
    };
}

// The frame's close button.
const Voter closeBallot = [](Windows::Ballot &ballot) { ballot.close(); };

} // namespace

class BallotCastingTest : public QObject {
    Q_OBJECT

private slots:
    void castVoteLeadsThroughBothBallots_data();
    void castVoteLeadsThroughBothBallots();
    void retainedTalliesGrowAcrossRuns();
};

void BallotCastingTest::castVoteLeadsThroughBothBallots_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<bool>("closeSecond");
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");

    const QString first = QStringLiteral("\"Orwin Baskel\" [1]");
    const QString second = QStringLiteral("\"Tamsin Quell\" [-1]");
    QTest::newRow("both ballots accepted") << false << false << first << second;
    QTest::newRow("process 1 closed still leads to process 2") << true << false << "" << second;
    QTest::newRow("process 2 closed returns to the election window")
        << false << true << first << "";
    QTest::newRow("both closed record nothing") << true << true << ""
                                                << "";
}

void BallotCastingTest::castVoteLeadsThroughBothBallots()
{
    QFETCH(bool, closeFirst);
    QFETCH(bool, closeSecond);
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);

    Run run;
    FormVote *vote = openElection(run);
    QVERIFY(vote);
    QVERIFY(QTest::qWaitForWindowActive(vote));
    QStringList shown;
    castVote(run, closeFirst ? closeBallot : choose(1, Answer::Yes, run.host),
             closeSecond ? closeBallot : choose(2, Answer::Yes, run.host, true), shown);

    QCOMPARE(shown, (QStringList{"process 1 modal", "process 2 modal"}));
    QCOMPARE(run.tally(1), tally1);
    QCOMPARE(run.tally(2), tally2);
    QCOMPARE(run.file("tally1.vote.txt"), tally1.isEmpty() ? QString() : tally1);
    QCOMPARE(run.file("tally2.vote.txt"), tally2.isEmpty() ? QString() : tally2);
    const int questions = int(!closeFirst) + int(!closeSecond);
    QCOMPARE(run.host.dialogs.size(), questions);
    QVERIFY(run.host.allAnswered());
    // Back at the election window, ready for the next voter.
    QVERIFY(vote->isVisible());
    QVERIFY(!run.program->existingProcess1() || run.program->existingProcess1()->isHidden());
    QVERIFY(!run.program->existingProcess2() || run.program->existingProcess2()->isHidden());
    QVERIFY(!run.program->hasEnded());
}

void BallotCastingTest::retainedTalliesGrowAcrossRuns()
{
    Run run;
    {
        FormVote *vote = openElection(run);
        QVERIFY(vote);
        QVERIFY(run.tally(1).isEmpty());
        QStringList shown;
        castVote(run, choose(1, Answer::Yes, run.host), choose(2, Answer::Yes, run.host, true),
                 shown);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(run.file("tally1.vote.txt"), QStringLiteral("\"Orwin Baskel\" [1]"));
        QCOMPARE(run.file("tally2.vote.txt"), QStringLiteral("\"Tamsin Quell\" [-1]"));
        run.program->end();
    }

    // A second run on the same data directory, the retain box left checked.
    run.host.dialogs.clear();
    run.restart();
    FormVote *vote = openElection(run);
    QVERIFY(vote);
    QCOMPARE(run.tally(1), QStringLiteral("\"Orwin Baskel\" [1]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [-1]"));

    QStringList shown;
    castVote(run, choose(1, Answer::Yes, run.host), choose(2, Answer::Yes, run.host, true), shown);
    // The next voter finds both ballots as the last one left them and only
    // presses Done: the same names again, process 2 back to a for vote.
    castVote(run, pressDone(run.host), pressDone(run.host), shown);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(run.tally(1), QStringLiteral("\"Orwin Baskel\" [3]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [1-2]"));
    QCOMPARE(run.file("tally1.vote.txt"), run.tally(1));
    QCOMPARE(run.file("tally2.vote.txt"), run.tally(2));
    QVERIFY(run.host.allAnswered());
    run.program->end();
}

QTEST_MAIN(BallotCastingTest)
#include "tst_ballot_casting.moc"
