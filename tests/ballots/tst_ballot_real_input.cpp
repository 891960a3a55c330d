// Voters at the real program on the X server with a window manager: real
// mouse clicks and keys, Qt's own message boxes, the input guard as the
// desktop sets it. Each step waits for the window it acts on.
#include "ballot_run.h"

#include "platform/qt_host.h"
#include "tests/support/real_input.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/input_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>

using namespace BallotTests;
using RealInput::Script;

namespace {

struct DesktopHost : Platform::QtHost {
    explicit DesktopHost(QString directory) : directory(std::move(directory)) {}
    QString dataDirectory() override { return directory; }
    QString directory;
};

using DesktopRun = TestSupport::Run<DesktopHost>;

// A real click on an option's indicator, which takes it with or without a caption.
void realClickOption(QAbstractButton *option)
{
    const int indicator =
        option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
    RealInput::clickAt(option, QPoint(indicator / 2 + 1, option->height() / 2));
}

class Voters {
public:
    explicit Voters(DesktopRun &run) : run(run) {}

    // The window is on top, has the keyboard, and takes input again.
    bool settled(QWidget *window) const
    {
        return window && window->isVisible() && window->windowHandle() &&
               window->windowHandle()->isExposed() && QApplication::activeWindow() == window &&
               !run.program->inputGuard->guarding(window);
    }
    Windows::FormVote *election() const { return run.program->existingVote(); }
    Windows::Ballot *ballot(int process) const
    {
        return process == 1 ? static_cast<Windows::Ballot *>(run.program->existingProcess1())
                            : static_cast<Windows::Ballot *>(run.program->existingProcess2());
    }
    // A confirmation asking this, settled.
    bool asking(const QString &text) const
    {
        auto *box = qobject_cast<QMessageBox *>(RealInput::activeModal());
        return box && settled(box) &&
               box->text() == QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    bool ballotSettled(int process) const
    {
        Windows::Ballot *b = ballot(process);
        return b && b->isModal() && RealInput::activeModal() == b && settled(b);
    }
    bool electionSettled() const { return !RealInput::activeModal() && settled(election()); }
    // Ends the run, every modal loop with it.
    std::function<void()> giveUp() const
    {
        return [this] {
            if (auto *box = qobject_cast<QMessageBox *>(RealInput::activeModal()))
                box->reject();
            QTimer::singleShot(0, run.program.get(), [this] { run.program->end(); });
        };
    }

    DesktopRun &run;
};

// Opens the election window through the setup window's Done.
bool openElection(DesktopRun &run, bool clearEachBallot = false)
{
    if (!run.program->start())
        return false;
    Windows::FormSetup &setup = run.program->setup();
    setup.findChild<QCheckBox *>(QStringLiteral("chkClearBallots"))->setChecked(clearEachBallot);
    Controls::cmdDone(setup)->click();
    return run.program->existingVote() != nullptr;
}

} // namespace

class BallotRealInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void laterVotersFindTheFocusOnDone_data();
    void laterVotersFindTheFocusOnDone();
};

void BallotRealInputTest::init()
{
    if (const QString why = RealInput::unavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
}

void BallotRealInputTest::laterVotersFindTheFocusOnDone_data()
{
    QTest::addColumn<int>("keyboardVoters");
    QTest::addColumn<bool>("electionActivatedBetween");
    QTest::newRow("two voters by keys") << 2 << false;
    QTest::newRow("three voters by keys, the election window activated over each ballot")
        << 3 << true;
}

// The first voter clicks an against vote for Tamsin Quell; each later voter
// presses Space on each ballot and Enter on each confirmation. Done has the
// focus on every showing, so each of them votes for her, never against.
void BallotRealInputTest::laterVotersFindTheFocusOnDone()
{
    QFETCH(int, keyboardVoters);
    QFETCH(bool, electionActivatedBetween);

    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    Script script;
    script.then(
        "election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    script.then(
        "process 1 by mouse", [&] { return v.ballotSettled(1); },
        [&] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
    script.then(
        "process 1 confirmation", [&] { return v.asking(Expected::acceptAbstention); },
        [&] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        "process 2 by mouse", [&] { return v.ballotSettled(2); },
        [&] { realClickOption(Controls::optVoteAgainst(*v.ballot(2))); });
    script.then(
        "against chosen", [&] { return Controls::optVoteAgainst(*v.ballot(2))->isChecked(); },
        [&] { realClickOption(Controls::optParty(*v.ballot(2))[2]); });
    script.then(
        "Tamsin Quell chosen", [&] { return Controls::optParty(*v.ballot(2))[2]->isChecked(); },
        [&] { RealInput::click(Controls::cmdDone(*v.ballot(2))); });
    script.then(
        "process 2 confirmation",
        [&] { return v.asking(Expected::acceptVoteAgainst("\"Tamsin Quell\"")); },
        [&] { RealInput::click(RealInput::messageBoxButton("Yes")); });

    // Brings the election window to the front over the ballot, then the ballot.
    auto activateElectionThen = [&](int process) {
        if (!electionActivatedBetween)
            return;
        const QString election = QString::number(v.election()->winId());
        const QString ballot = QString::number(v.ballot(process)->winId());
        RealInput::xdotool({"windowactivate", "--sync", election});
        RealInput::xdotool({"windowactivate", "--sync", ballot});
    };
    for (int voter = 2; voter <= keyboardVoters + 1; ++voter) {
        const QString who = QStringLiteral("voter %1: ").arg(voter);
        script.then(
            who + "election window", [&] { return v.electionSettled(); },
            [] { RealInput::key("space"); });
        script.then(
            who + "process 1", [&] { return v.ballotSettled(1); },
            [&] {
                activateElectionThen(1);
                RealInput::key("space");
            });
        script.then(
            who + "process 1 confirmation", [&] { return v.asking(Expected::acceptAbstention); },
            [] { RealInput::key("Return"); });
        script.then(
            who + "process 2", [&] { return v.ballotSettled(2); },
            [&] {
                activateElectionThen(2);
                RealInput::key("space");
            });
        script.then(
            who + "process 2 confirmation",
            [&] { return v.asking(Expected::acceptVoteFor("\"Tamsin Quell\"")); },
            [] { RealInput::key("Return"); });
    }
    script.then(
        "back at the election window", [&] { return v.electionSettled(); }, [] {});
    script.start(v.giveUp());
    QTRY_VERIFY_WITH_TIMEOUT(script.finished() || script.failed(), 300000);
    QVERIFY2(script.finished(), qPrintable("waiting for " + script.waitingFor()));

    const int voters = keyboardVoters + 1;
    QCOMPARE(run.tally(1), QStringLiteral("\"\" [%1]").arg(voters));
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [%1-1]").arg(keyboardVoters));
    QCOMPARE(run.file(DesktopRun::tallyFile(2)), run.tally(2));
    run.program->end();
}

QTEST_MAIN(BallotRealInputTest)
#include "tst_ballot_real_input.moc"
