// A tally long enough to be ranked off the window thread: nothing that
// happens meanwhile is lost, and no ballot opens until the ranking is done.
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/modal.h"
#include "tests/support/run.h"
#include "windows/form_vote.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QTest>

using Model::Direction;
using Model::Process;
using TestSupport::Run;

namespace {

// Over the length that is ranked off the window thread, unranked.
QString longTally()
{
    QString text;
    for (int i = 0; text.size() <= Model::Election::LongTallyCharacters; ++i)
        text += QStringLiteral("\"Name %1\" [%2]\r\n").arg(i).arg(i % 97);
    return text + QStringLiteral("\"Zed\" [100000]");
}

} // namespace

class LongRankingTest : public QObject {
    Q_OBJECT

private slots:
    void voteDuringARankingIsKept();
    void noBallotOpensWhileARankingRuns();
    void hugeTallyRanksAsTheLedgerRanksIt();
};

void LongRankingTest::voteDuringARankingIsKept()
{
    Run<> run;
    run.setTally(1, longTally());
    bool ranking = false;
    run.election->rankTallies([&](const std::function<void()> &work) {
        ranking = run.election->isRanking();
        work();
        // A vote lands while the ranked text is on its way back.
        Model::Election &election = *run.election;
        QVERIFY(election.castVote(Process::First,
                                  election.choice(Process::First, QStringLiteral("Late")),
                                  Direction::For));
    });
    QVERIFY(ranking);
    QVERIFY(!run.election->isRanking());
    QVERIFY(run.tally(1).endsWith(QStringLiteral("\"Late\" [1]")));
    // Ranked again afterwards, with the vote in it.
    run.election->rankTallies();
    QVERIFY(run.tally(1).startsWith(QStringLiteral("\"Zed\" [100000]")));
    QVERIFY(run.tally(1).contains(QStringLiteral("\"Late\" [1]")));
}

void LongRankingTest::noBallotOpensWhileARankingRuns()
{
    Run<> run;
    QVERIFY(run.program->start());
    run.election->load(true);
    run.setTally(1, longTally());
    Windows::FormVote &election = run.program->vote();
    election.show();
    bool opened = false;
    // Should one open, it is closed again so the test ends.
    for (QWidget *ballot : {static_cast<QWidget *>(&run.program->process1()),
                            static_cast<QWidget *>(&run.program->process2())}) {
        TestSupport::whenShown(ballot, [&opened, ballot] {
            opened = true;
            ballot->hide();
        });
    }
    run.election->rankTallies([&](const std::function<void()> &work) {
        // An assistive technology's press reaches the button past blocked input.
        QAccessibleInterface *button =
            QAccessible::queryAccessibleInterface(Controls::cmdVote(election));
        QVERIFY(button && button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        work();
    });
    QVERIFY(!opened);
    QVERIFY(run.tally(1).startsWith(QStringLiteral("\"Zed\" [100000]")));
}

// Past the length whose ranking waits in UTF-8 while the tally's own text is
// in use: the same ranked text, whatever its letters.
void LongRankingTest::hugeTallyRanksAsTheLedgerRanksIt()
{
    QString text;
    for (int i = 0; text.size() <= Model::Election::HugeTallyCharacters; ++i)
        text += QStringLiteral("\"Čeněk Ана 李 %1\" [%2-%3]\r\n").arg(i).arg(i % 97).arg(i % 5);
    text += QStringLiteral("\r\n\"Zed\" [100000]");
    Run<> run;
    run.setTally(1, text);
    run.election->rankTallies([](const std::function<void()> &work) { work(); });
    QCOMPARE(run.tally(1), Vote::SortTally(text));
    QVERIFY(run.tally(1).startsWith(QStringLiteral("\"Zed\" [100000]\r\n")));
}

QTEST_MAIN(LongRankingTest)
#include "tst_long_ranking.moc"
