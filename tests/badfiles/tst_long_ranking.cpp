// SPDX-License-Identifier: GPL-3.0-or-later
// A tally far longer than an election at one computer makes: ranked, as
// the ledger ranks it, with nothing lost.
#include "ledger/vote.h"
#include "tests/support/run.h"

#include <QTest>

using TestSupport::Run;

class LongRankingTest : public QObject {
    Q_OBJECT

private slots:
    void tallyPastTheLongestRanksAsTheLedgerRanksIt();
};

// Three times the 32,767 lines a tally holds, in several scripts, an empty
// line among them.
void LongRankingTest::tallyPastTheLongestRanksAsTheLedgerRanksIt()
{
    QString text;
    for (int i = 0; i < 3 * 32767; ++i)
        text += QStringLiteral("\"Čeněk Ана 李 %1\" [%2-%3]\r\n").arg(i).arg(i % 97).arg(i % 5);
    text += QStringLiteral("\r\n\"Zed\" [100000]");
    Run<> run;
    run.setTally(1, text);
    run.election->rankTallies();
    QCOMPARE(run.tally(1), Vote::sortTally(text));
    QVERIFY(run.tally(1).startsWith(QStringLiteral("\"Zed\" [100000]\r\n")));
    QCOMPARE(run.tally(1).count(QStringLiteral("\r\n")), 3 * 32767);
}

QTEST_MAIN(LongRankingTest)
#include "tst_long_ranking.moc"
