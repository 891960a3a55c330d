// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs: voters cast both ballots, the operator shows the results, a
// signer finds the petition; the next run in the same directory sees it all.
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/modal.h"
#include "tests/support/run.h"
#include "tests/support/scripted_host.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/program.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Platform::Answer;
using namespace Windows;

namespace {

// One voter's two ballots: the slate row of each, and an against vote or not.
struct Voter {
    int row1;
    int row2;
    bool against;
};

// One run of the program on `directory`.
using Run = TestSupport::Run<>;

using Controls::entries;

QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

void startElection(Run &run)
{
    QVERIFY(run.program->start());
    FormSetup &setup = run.program->setup();
    QVERIFY(setup.retainVotes());
    QTest::mouseClick(Controls::cmdDone(setup), Qt::LeftButton);
    QVERIFY(run.program->existingVote());
    QVERIFY(run.program->existingVote()->isVisible());
}

// Casts both ballots through Cast Vote, answering Yes to both confirmations.
void castVote(Run &run, const Voter &voter)
{
    FormProcess1 &ballot1 = run.program->process1();
    FormProcess2 &ballot2 = run.program->process2();
    bool shown1 = false, shown2 = false;
    // A voter acts on a ballot the window system has made active.
    auto active = [](QWidget *ballot) {
        return QTest::qWaitForWindowActive(ballot) && QTest::qWaitFor([ballot] {
                   return QApplication::focusWidget() &&
                          QApplication::focusWidget()->window() == ballot;
               });
    };
    TestSupport::whenShown(&ballot1, [&] {
        shown1 = active(&ballot1);
        QTest::mouseClick(Controls::optParty(ballot1)[voter.row1], Qt::LeftButton);
        QTest::mouseClick(Controls::cmdDone(ballot1), Qt::LeftButton);
    });
    TestSupport::whenShown(&ballot2, [&] {
        shown2 = active(&ballot2);
        if (voter.against)
            QTest::mouseClick(Controls::optVoteAgainst(ballot2), Qt::LeftButton);
        QTest::mouseClick(Controls::optParty(ballot2)[voter.row2], Qt::LeftButton);
        QTest::mouseClick(Controls::cmdDone(ballot2), Qt::LeftButton);
    });
    run.host.answer(Answer::Yes).answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdVote(*run.program->existingVote()), Qt::LeftButton);
    QVERIFY(shown1);
    QVERIFY(shown2);
    QVERIFY(ballot1.isHidden() && ballot2.isHidden());
    QVERIFY(run.host.allAnswered());
}

struct Results {
    QStringList list1, list2;   // as first shown
    QStringList again1, again2; // after the petition closed over them
    QStringList thanks;         // what the petition said
};

// Display Results (Yes to the warning), then the petition behind the hidden
// button, signing once for each of `signers` (name, zip code).
Results showResultsAndSign(Run &run, const QList<QStringList> &signers)
{
    Results seen;
    FormResults &results = run.program->results();
    TestSupport::whenShown(&results, [&] {
        seen.list1 = entries(Controls::List1(results));
        seen.list2 = entries(Controls::List2(results));
        QTimer::singleShot(0, [&] {
            FormPetition *petition = run.program->existingPetition();
            QVERIFY(petition);
            TestSupport::whenShown(petition, [&, petition] {
                for (const QStringList &signer : signers) {
                    run.host.type(signer[0]).type(signer[1]);
                    QTest::mouseClick(Controls::cmdSign(*petition), Qt::LeftButton);
                    seen.thanks << run.host.last().text;
                }
                QTest::mouseClick(Controls::cmdDone(*petition), Qt::LeftButton);
            });
        });
        Controls::cmdPetition(results)->click();
        // The petition closed over the results: listed again.
        QTRY_VERIFY(run.program->lastActive == &results);
        seen.again1 = entries(Controls::List1(results));
        seen.again2 = entries(Controls::List2(results));
        QTest::mouseClick(Controls::cmdDone(results), Qt::LeftButton);
    });
    run.host.answer(Answer::Yes);
    QTest::mouseClick(Controls::cmdResults(*run.program->existingVote()), Qt::LeftButton);
    return seen;
}

void closeElection(Run &run)
{
    QSignalSpy finished(run.program.get(), &Program::finished);
    run.program->existingVote()->close();
    QCOMPARE(finished.count(), 1);
    QVERIFY(run.program->hasEnded());
}

} // namespace

class ResultsEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void aSecondRunSeesTheVotesRankingAndSignatures();
};

void ResultsEndToEndTest::aSecondRunSeesTheVotesRankingAndSignatures()
{
    QTemporaryDir dir;
    const QString tally1 = dir.filePath(QStringLiteral("tally1.vote.txt"));
    const QString tally2 = dir.filePath(QStringLiteral("tally2.vote.txt"));
    const QString signers = dir.filePath(QStringLiteral("signers.vote.txt"));
    const QString orwin1 = QStringLiteral("\"Orwin Baskel\" [2]");
    const QString tamsin1 = QStringLiteral("\"Tamsin Quell\" [1]");
    const QString orwin2 = QStringLiteral("\"Orwin Baskel\" [1-1]");
    const QString tamsin2 = QStringLiteral("\"Tamsin Quell\" [1]");
    const QString crLf = QStringLiteral("\r\n");

    {
        Run run(dir.path());
        startElection(run);
        // Slate rows: 1 Orwin Baskel, 2 Tamsin Quell.
        castVote(run, {2, 1, true});
        castVote(run, {1, 1, false});
        castVote(run, {1, 2, false});
        // Saved in the order the votes came.
        QCOMPARE(fileText(tally1), tamsin1 + crLf + orwin1);
        QCOMPARE(fileText(tally2), orwin2 + crLf + tamsin2);

        const Results seen =
            showResultsAndSign(run, {{QStringLiteral("Ann Example"), QStringLiteral("90210")}});
        // One winner under each process.
        QCOMPARE(seen.list1, (QStringList{orwin1, tamsin1}));
        QCOMPARE(seen.list2, (QStringList{tamsin2, orwin2}));
        QCOMPARE(seen.again1, seen.list1);
        QCOMPARE(seen.again2, seen.list2);
        QCOMPARE(seen.thanks, QStringList{Expected::thanks(1)});
        // Ranked in memory; the files wait for the next vote.
        QCOMPARE(run.tally(1), orwin1 + crLf + tamsin1);
        QCOMPARE(fileText(tally1), tamsin1 + crLf + orwin1);
        QCOMPARE(fileText(signers), QStringLiteral("Ann Example [90210]"));

        closeElection(run);
        QVERIFY(run.host.allAnswered());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    {
        Run run(dir.path());
        startElection(run);
        QCOMPARE(run.signers(), QStringLiteral("Ann Example [90210]"));

        // Before anyone votes in this run, the results are the last run's.
        const Results seen =
            showResultsAndSign(run, {{QStringLiteral("Bo Other"), QStringLiteral("10115")},
                                     {QStringLiteral("Ann Example"), QStringLiteral("90210")}});
        QCOMPARE(seen.list1, (QStringList{orwin1, tamsin1}));
        QCOMPARE(seen.list2, (QStringList{tamsin2, orwin2}));
        QCOMPARE(seen.thanks, (QStringList{Expected::thanks(2), Expected::thanks(3)}));

        // The next vote writes the ranked order.
        castVote(run, {2, 2, false});
        QCOMPARE(fileText(tally1), orwin1 + crLf + QStringLiteral("\"Tamsin Quell\" [2]"));
        QCOMPARE(fileText(tally2), QStringLiteral("\"Tamsin Quell\" [2]") + crLf + orwin2);
        QCOMPARE(fileText(signers), QStringLiteral("Ann Example [90210]\r\nBo Other "
                                                   "[10115]\r\nAnn Example [90210]"));
        closeElection(run);
        QVERIFY(run.host.allAnswered());
    }
}

QTEST_MAIN(ResultsEndToEndTest)
#include "tst_results_end_to_end.moc"
