// SPDX-License-Identifier: GPL-3.0-or-later
// Voters at the real program on the X server with a window manager: real
// mouse clicks and keys, Qt's own message boxes, the input guard as the
// desktop sets it. Each step waits for the window it acts on.
#include "ballot_run.h"

#include "platform/qt_host.h"
#include "tests/support/real_input.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/input_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using namespace BallotTests;
using RealInput::Script;

namespace {

struct DesktopHost : Platform::QtHost {
    explicit DesktopHost(QString directory) : directory(std::move(directory)) {}
    // The desktop's own guard time unless a test sets a longer one, so that
    // input it sends one step after another surely comes within it, however
    // busy the machine.
    int inputGuardMilliseconds() override
    {
        return guard > 0 ? guard : Platform::QtHost::inputGuardMilliseconds();
    }
    QString directory;
    int guard = 0;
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
        return [this] { endOnceNoBoxIsOpen(); };
    }
    // A message box belongs to the window it came from, and one may open
    // before the run ends: the windows go once none is open.
    void endOnceNoBoxIsOpen() const
    {
        if (auto *box = qobject_cast<QMessageBox *>(RealInput::activeModal()))
            box->reject();
        QTimer::singleShot(0, run.program.get(), [this] {
            if (qobject_cast<QMessageBox *>(RealInput::activeModal()))
                endOnceNoBoxIsOpen();
            else
                run.program->end();
        });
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

// The first voter, by mouse: abstains on process 1, votes against Tamsin
// Quell on process 2, and leaves the last confirmation open.
void firstVoterByMouse(Script &script, Voters &v, bool confirmLast = true)
{
    script.then(
        "election window", [&v] { return v.electionSettled(); },
        [&v] { RealInput::click(Controls::cmdVote(*v.election())); });
    script.then(
        "process 1 by mouse", [&v] { return v.ballotSettled(1); },
        [&v] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
    script.then(
        "process 1 confirmation", [&v] { return v.asking(Expected::acceptAbstention); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        "process 2 by mouse", [&v] { return v.ballotSettled(2); },
        [&v] { realClickOption(Controls::optVoteAgainst(*v.ballot(2))); });
    script.then(
        "against chosen", [&v] { return Controls::optVoteAgainst(*v.ballot(2))->isChecked(); },
        [&v] { realClickOption(Controls::optParty(*v.ballot(2))[2]); });
    script.then(
        "Tamsin Quell chosen", [&v] { return Controls::optParty(*v.ballot(2))[2]->isChecked(); },
        [&v] { RealInput::click(Controls::cmdDone(*v.ballot(2))); });
    if (!confirmLast)
        return;
    script.then(
        "process 2 confirmation",
        [&v] { return v.asking(Expected::acceptVoteAgainst("\"Tamsin Quell\"")); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
}

// The point of an option's indicator on the screen.
QPoint indicatorOf(const QAbstractButton *option)
{
    const int indicator =
        option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
    return RealInput::onScreen(option, QPoint(indicator / 2 + 1, option->height() / 2));
}

// Moves the window so that its control's centre comes over the point.
void bringOver(QWidget *window, const QWidget *control, QPoint to)
{
    window->move(window->pos() + to - RealInput::onScreen(control));
}

// The tests that bring one window's button over another window's control
// need windows the program can move.
#define NEEDS_MOVABLE_WINDOWS()                                                                    \
    do {                                                                                           \
        if (RealInput::compositorPlacesWindows())                                                  \
            QSKIP("the compositor places the windows: no button can be brought over another");     \
    } while (false)

// Moves the election window to the middle of the screen, so that the windows
// opened over it can go anywhere around it: window managers keep a window
// that a program moves on the screen.
void electionInTheMiddle(Script &script, Voters &v)
{
    auto middle = [&v] {
        QWidget *election = v.election();
        QRect frame = election->frameGeometry();
        frame.moveCenter(election->screen()->availableGeometry().center());
        return frame.topLeft();
    };
    script.then(
        "election window", [&v] { return v.electionSettled(); },
        [&v, middle] { v.election()->move(middle()); });
    script.then(
        "election window in the middle",
        [&v, middle] {
            return (v.election()->frameGeometry().topLeft() - middle()).manhattanLength() <= 2 &&
                   v.electionSettled();
        },
        [] {});
}

// A point of the window's content on the screen that the other window does
// not cover, preferring its control's centre; a null point if none is free.
QPoint uncoveredPoint(const QWidget *window, const QWidget *control, const QWidget *over)
{
    const QRect covered(RealInput::onScreen(over, QPoint(0, 0)),
                        over->frameGeometry().size() + QSize(0, 40));
    const QRect content(RealInput::onScreen(window, QPoint(0, 0)), window->size());
    QList<QPoint> candidates{RealInput::onScreen(control)};
    for (const QPoint corner :
         {content.topLeft() + QPoint(6, 6), content.bottomLeft() + QPoint(6, -6),
          content.topRight() + QPoint(-6, 6), content.bottomRight() + QPoint(-6, -6)})
        candidates << corner;
    for (const QPoint point : candidates) {
        if (!covered.adjusted(-2, -32, 2, 2).contains(point) && content.contains(point))
            return point;
    }
    return QPoint();
}

// A double-click at a point of the screen, the clicks 250 ms apart.
void doubleClickAt(QPoint at)
{
    RealInput::xdotoolAlongside({"mousemove", "--sync", QString::number(at.x()),
                                 QString::number(at.y()), "click", "--repeat", "2", "--delay",
                                 "250", "1"});
}

// Whether a window manager runs: without one no key closes a window.
bool windowManagerRuns()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"});
    return xprop.waitForFinished() && xprop.readAllStandardOutput().contains("window id");
}

// Whether the window on top has the keyboard and takes input again.
bool topSettled(Voters &v)
{
    QWidget *top = RealInput::activeModal() ? RealInput::activeModal() : v.election();
    return v.settled(top);
}

// What is on top: "election", "process 1", "process 2", or the text of a
// message box.
QString onTop(Voters &v)
{
    QWidget *top = RealInput::activeModal();
    if (!top)
        return QStringLiteral("election");
    if (auto *box = qobject_cast<QMessageBox *>(top))
        return box->text();
    return top == v.ballot(1) ? QStringLiteral("process 1") : QStringLiteral("process 2");
}

// The guard time of the tapping voters: longer than the taps that the
// compositor drops. weston hands the keyboard of an X window that went to the
// next one only after about two seconds, and what is typed meanwhile reaches
// no window: to the program the hands were still that long.
int tappingGuard()
{
    return RealInput::compositorPlacesWindows() && !RealInput::onWayland() ? 3000 : 1500;
}

// Space tapped `taps` times, `apart` seconds between two taps.
QStringList tapping(int taps, const QString &apart)
{
    QStringList arguments;
    for (int k = 0; k < taps; ++k) {
        if (k > 0)
            arguments << "sleep" << apart;
        arguments << "key"
                  << "space";
    }
    return arguments;
}

} // namespace

class BallotRealInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void laterVotersFindTheFocusOnDone_data();
    void laterVotersFindTheFocusOnDone();
    void spaceTappedThroughTheConfirmationVotesOnce();
    void doubleClickOnNoLeavesTheBallotUnderneathAlone_data();
    void doubleClickOnNoLeavesTheBallotUnderneathAlone();
    void doubleClickOnYesLeavesTheNextBallotAlone();
    void doubleClickOnTheResultsDoneOpensNoBallot();
    void spaceTwiceOpensOneWindowOnly_data();
    void spaceTwiceOpensOneWindowOnly();
    void keyHeldDownNeverActsInTheNextWindow();
    void clickIntoTheBoxWithinTheGuardTypesThere_data();
    void clickIntoTheBoxWithinTheGuardTypesThere();
    void quickClicksOnAChoiceAndDoneRecordNothing();
    void voterTappingWithoutPauseGetsNoFurther_data();
    void voterTappingWithoutPauseGetsNoFurther();
    void tappingVoterActsOncePerPause();
    void closeRequestsSoonAfterAWindowAppearsAreIgnored();
    void clickOnTheElectionWindowLeavesTheBallotOnTop_data();
    void clickOnTheElectionWindowLeavesTheBallotOnTop();
    void everyWindowOpensWithItsTitleBarOnTheScreen();
    void minimisedBallotComesBack_data();
    void minimisedBallotComesBack();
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
    if (electionActivatedBetween && RealInput::onWayland())
        QSKIP("under Wayland no outside tool activates a window");

    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    Script script;
    firstVoterByMouse(script, v);

    // Brings the election window to the front over the ballot, then the ballot.
    auto activateElectionThen = [&](int process) {
        if (!electionActivatedBetween)
            return;
        const QString election = QString::number(v.election()->winId());
        const QString ballot = QString::number(v.ballot(process)->winId());
        RealInput::windowCommand({"windowactivate", "--sync", election});
        RealInput::windowCommand({"windowactivate", "--sync", ballot});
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

// Runs the script to its end, or fails saying where it stopped.
#define RUN_SCRIPT(script, v)                                                                      \
    do {                                                                                           \
        (script).start((v).giveUp());                                                              \
        QTRY_VERIFY_WITH_TIMEOUT((script).finished() || (script).failed(), 240000);                \
        QVERIFY2((script).finished(), qPrintable("waiting for " + (script).waitingFor()));         \
    } while (false)

// A voter taps Space about every third of a second from the process 2
// confirmation on, until something happens: Yes, then the election window and
// the next ballot each ignore the taps that come too soon after them. Only the
// votes the voter confirmed are recorded.
void BallotRealInputTest::spaceTappedThroughTheConfirmationVotesOnce()
{
    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    Script script;
    firstVoterByMouse(script, v, false);
    int before = 0;
    script.then(
        "process 2 confirmation, Yes with the focus",
        [&] { return v.asking(Expected::acceptVoteAgainst("\"Tamsin Quell\"")); },
        [&] {
            before = releases.keys;
            RealInput::xdotoolAlongside({"key", "space", "sleep", "0.3", "key", "space", "sleep",
                                         "0.3", "key", "space", "sleep", "0.3", "key", "space"});
        });
    // Under Wayland the keys that come while the compositor hands the
    // keyboard from a closed window to the next reach no window at all.
    script.then(
        "every tap taken",
        [&] {
            return releases.keys == before + 4 ||
                   (RealInput::compositorPlacesWindows() && RealInput::inputRunning() == 0);
        },
        [] {});
    bool confirmationOpen = true;
    script.then(
        "whatever came up takes input again",
        [&] {
            QWidget *top = RealInput::activeModal() ? RealInput::activeModal() : v.election();
            return v.settled(top);
        },
        [&] { confirmationOpen = qobject_cast<QMessageBox *>(RealInput::activeModal()); });
    RUN_SCRIPT(script, v);

    QVERIFY(!confirmationOpen);
    QCOMPARE(run.tally(1), QStringLiteral("\"\" [1]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [-1]"));
    run.program->end();
}

void BallotRealInputTest::doubleClickOnNoLeavesTheBallotUnderneathAlone_data()
{
    QTest::addColumn<int>("process");
    QTest::newRow("process 1, No over Orwin Baskel") << 1;
    QTest::newRow("process 2, No over the against option") << 2;
}

// The voter chooses Tamsin Quell and double-clicks No, which sits over
// another choice of the ballot: the second click lands in the ballot too
// soon and changes nothing.
void BallotRealInputTest::doubleClickOnNoLeavesTheBallotUnderneathAlone()
{
    QFETCH(int, process);
    NEEDS_MOVABLE_WINDOWS();

    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    Script script;
    electionInTheMiddle(script, v);
    auto target = [&] {
        Windows::Ballot &ballot = *v.ballot(process);
        return process == 1 ? indicatorOf(Controls::optParty(ballot)[1])
                            : indicatorOf(Controls::optVoteAgainst(ballot));
    };
    const QString asked = Expected::acceptVoteFor("\"Tamsin Quell\"");
    script.then(
        "election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    if (process == 2) {
        script.then(
            "process 1", [&] { return v.ballotSettled(1); },
            [&] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
        script.then(
            "process 1 confirmation", [&] { return v.asking(Expected::acceptAbstention); },
            [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    }
    script.then(
        "the ballot", [&] { return v.ballotSettled(process); },
        [&] { realClickOption(Controls::optParty(*v.ballot(process))[2]); });
    script.then(
        "Tamsin Quell chosen",
        [&] { return Controls::optParty(*v.ballot(process))[2]->isChecked(); },
        [&] { RealInput::click(Controls::cmdDone(*v.ballot(process))); });
    int before = 0;
    script.then(
        "the confirmation", [&] { return v.asking(asked); },
        [&] { bringOver(RealInput::activeModal(), RealInput::messageBoxButton("No"), target()); });
    script.then(
        "No over the other choice",
        [&] {
            QWidget *no = RealInput::messageBoxButton("No");
            return no && RealInput::onScreen(no) == target() && v.asking(asked);
        },
        [&] {
            before = releases.mouse;
            doubleClickAt(target());
        });
    script.then(
        "both clicks taken", [&] { return releases.mouse == before + 2; }, [] {});
    bool tamsin = false, forVote = false;
    QString box;
    script.then(
        "the ballot takes input again", [&] { return v.ballotSettled(process); },
        [&] {
            Windows::Ballot &ballot = *v.ballot(process);
            tamsin = Controls::optParty(ballot)[2]->isChecked();
            box = Controls::txtWriteIn(ballot)->text();
            forVote = process == 1 || Controls::optVoteFor(ballot)->isChecked();
        });
    RUN_SCRIPT(script, v);

    QVERIFY(tamsin);
    QCOMPARE(box, QStringLiteral("Tamsin Quell"));
    QVERIFY(forVote);
    QVERIFY(run.tally(process).isEmpty());
    run.program->end();
}

// The next voter double-clicks Yes on process 1, which sits over Orwin
// Baskel's row of the process 2 ballot that opens next: the second click is
// too soon for it, and the ballot keeps the choice it shows.
void BallotRealInputTest::doubleClickOnYesLeavesTheNextBallotAlone()
{
    NEEDS_MOVABLE_WINDOWS();
    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    Script script;
    electionInTheMiddle(script, v);
    firstVoterByMouse(script, v);
    script.then(
        "voter 2: election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    script.then(
        "voter 2: process 1", [&] { return v.ballotSettled(1); },
        [&] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
    // Where process 2 opened for the first voter, it opens again.
    auto target = [&] { return indicatorOf(Controls::optParty(*v.ballot(2))[1]); };
    script.then(
        "voter 2: process 1 confirmation", [&] { return v.asking(Expected::acceptAbstention); },
        [&] { bringOver(RealInput::activeModal(), RealInput::messageBoxButton("Yes"), target()); });
    int before = 0;
    script.then(
        "Yes over Orwin Baskel",
        [&] {
            QWidget *yes = RealInput::messageBoxButton("Yes");
            return yes && RealInput::onScreen(yes) == target() &&
                   v.asking(Expected::acceptAbstention);
        },
        [&] {
            before = releases.mouse;
            doubleClickAt(target());
        });
    script.then(
        "both clicks taken", [&] { return releases.mouse == before + 2; }, [] {});
    bool tamsin = false;
    QString box;
    script.then(
        "process 2 takes input", [&] { return v.ballotSettled(2); },
        [&] {
            tamsin = Controls::optParty(*v.ballot(2))[2]->isChecked();
            box = Controls::txtWriteIn(*v.ballot(2))->text();
        });
    RUN_SCRIPT(script, v);

    QVERIFY(tamsin);
    QCOMPARE(box, QStringLiteral("Tamsin Quell"));
    QCOMPARE(run.tally(1), QStringLiteral("\"\" [2]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [-1]"));
    run.program->end();
}

// A double-click on the results window's Done, over Cast Vote: the results
// close and the election window ignores the second click.
void BallotRealInputTest::doubleClickOnTheResultsDoneOpensNoBallot()
{
    NEEDS_MOVABLE_WINDOWS();
    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    Script script;
    electionInTheMiddle(script, v);
    auto target = [&] { return RealInput::onScreen(Controls::cmdVote(*v.election())); };
    script.then(
        "election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdResults(*v.election())); });
    script.then(
        "the warning", [&] { return v.asking(Expected::resultsWarning); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        "the results",
        [&] {
            Windows::FormResults *results = run.program->existingResults();
            return results && RealInput::activeModal() == results && v.settled(results);
        },
        [&] {
            Windows::FormResults *results = run.program->existingResults();
            bringOver(results, Controls::cmdDone(*results), target());
        });
    int before = 0;
    script.then(
        "Done over Cast Vote",
        [&] {
            Windows::FormResults *results = run.program->existingResults();
            return RealInput::onScreen(Controls::cmdDone(*results)) == target() &&
                   v.settled(results);
        },
        [&] {
            before = releases.mouse;
            doubleClickAt(target());
        });
    script.then(
        "both clicks taken", [&] { return releases.mouse == before + 2; }, [] {});
    script.then(
        "election window takes input again", [&] { return v.electionSettled(); }, [] {});
    RUN_SCRIPT(script, v);

    // The step waited for the election window without a modal one over it.
    QVERIFY(!run.program->existingProcess1() || !run.program->existingProcess1()->isVisible());
    run.program->end();
}

void BallotRealInputTest::spaceTwiceOpensOneWindowOnly_data()
{
    QTest::addColumn<bool>("fromSetup");
    QTest::newRow("on Cast Vote for the next voter: the ballot's Done is not pressed") << false;
    QTest::newRow("on setup's Done: Cast Vote is not pressed") << true;
}

// Space twice, a quarter of a second apart: the window the first one opens
// ignores the second.
void BallotRealInputTest::spaceTwiceOpensOneWindowOnly()
{
    QFETCH(bool, fromSetup);

    DesktopRun run;
    QVERIFY(run.program->start());
    Voters v(run);
    RealInput::Releases releases;
    Script script;
    Windows::FormSetup &setup = run.program->setup();
    if (fromSetup) {
        Controls::cmdDone(setup)->setFocus();
    } else {
        Controls::cmdDone(setup)->click();
        // After the first voter, Done has the focus on each showing.
        firstVoterByMouse(script, v);
    }
    QWidget *first = fromSetup ? static_cast<QWidget *>(&setup) : run.program->existingVote();
    int before = 0;
    script.then(
        "the first window, Space on its button",
        [&] {
            QWidget *button = fromSetup ? static_cast<QWidget *>(Controls::cmdDone(setup))
                                        : Controls::cmdVote(*v.election());
            return (fromSetup ? v.settled(first) : v.electionSettled()) &&
                   QApplication::focusWidget() == button;
        },
        [&] {
            before = releases.keys;
            RealInput::xdotoolAlongside({"key", "space", "sleep", "0.25", "key", "space"});
        });
    script.then(
        "both taps taken", [&] { return releases.keys == before + 2; }, [] {});
    script.then(
        "the next window takes input",
        [&] { return fromSetup ? v.electionSettled() : v.ballotSettled(1); }, [] {});
    RUN_SCRIPT(script, v);

    // The step waited for the window that opened, with nothing over it.
    QCOMPARE(run.tally(1), fromSetup ? QString() : QStringLiteral("\"\" [1]"));
    run.program->end();
}

// A key held down across two confirmations: the first takes it, the second,
// which came up while the key was down, never does, however long it is held.
void BallotRealInputTest::keyHeldDownNeverActsInTheNextWindow()
{
    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    QList<Platform::Answer> answers;
    QTimer::singleShot(0, [&] {
        answers << run.host.messageBox(QStringLiteral("First?"), Platform::Buttons::YesNo);
        answers << run.host.messageBox(QStringLiteral("Second?"), Platform::Buttons::YesNo);
    });
    int before = 0;
    Script script;
    script.then(
        "the first question", [&] { return v.asking(QStringLiteral("First?")); },
        [&] {
            before = releases.keys;
            // Held well past the guard time, with the key repeating.
            RealInput::xdotoolAlongside({"keydown", "y", "sleep", "1.5", "keyup", "y"});
        });
    script.then(
        "the key let go", [&] { return releases.keys == before + 1; }, [] {});
    script.then(
        "the second question still open", [&] { return v.asking(QStringLiteral("Second?")); },
        [] { RealInput::click(RealInput::messageBoxButton("No")); });
    script.then(
        "both answered", [&] { return answers.size() == 2; }, [] {});
    RUN_SCRIPT(script, v);

    QCOMPARE(answers, (QList<Platform::Answer>{Platform::Answer::Yes, Platform::Answer::No}));
    run.program->end();
}

void BallotRealInputTest::clickIntoTheBoxWithinTheGuardTypesThere_data()
{
    QTest::addColumn<int>("process");
    QTest::newRow("process 1") << 1;
    QTest::newRow("process 2") << 2;
}

// The previous voter chose Tamsin Quell. The next one clicks into the
// write-in box as soon as the ballot is up, types a name and presses Enter:
// the click puts the keyboard in the box at once, the name goes in, Enter
// confirms nothing, and the vote is the name once the voter presses Done.
void BallotRealInputTest::clickIntoTheBoxWithinTheGuardTypesThere()
{
    QFETCH(int, process);
    if (RealInput::compositorPlacesWindows())
        QSKIP("under weston a click and a name sent at once as the ballot appears do not always "
              "arrive as sent: on a busy machine the click missed the box under Xwayland, and "
              "under Wayland the confirmation that came was not the name's");

    DesktopRun run;
    run.host.guard = 3000;
    run.restart();
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    RealInput::Alongside hands;
    Script script;
    for (int p = 1; p <= 2; ++p) {
        const QString who = QStringLiteral("voter 1, process %1: ").arg(p);
        if (p == 1) {
            script.then(
                "voter 1: election window", [&] { return v.electionSettled(); },
                [&] { RealInput::click(Controls::cmdVote(*v.election())); });
        }
        script.then(
            who + "the ballot", [&, p] { return v.ballotSettled(p); },
            [&, p] { realClickOption(Controls::optParty(*v.ballot(p))[2]); });
        script.then(
            who + "Tamsin Quell chosen",
            [&, p] {
                return Controls::optParty(*v.ballot(p))[2]->isChecked() && v.settled(v.ballot(p));
            },
            [&, p] { RealInput::click(Controls::cmdDone(*v.ballot(p))); });
        script.then(
            who + "confirmation",
            [&] { return v.asking(Expected::acceptVoteFor("\"Tamsin Quell\"")); },
            [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    }
    script.then(
        "voter 2: election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    if (process == 2) {
        script.then(
            "voter 2: process 1", [&] { return v.ballotSettled(1); },
            [&] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
        script.then(
            "voter 2: process 1 confirmation",
            [&] { return v.asking(Expected::acceptVoteFor("\"Tamsin Quell\"")); },
            [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    }
    bool guardingAtTheClick = false;
    int returns = 0;
    script.then(
        "voter 2: the ballot just up",
        [&] {
            Windows::Ballot *b = v.ballot(process);
            return b && RealInput::activeModal() == b && b->windowHandle()->isExposed() &&
                   QApplication::activeWindow() == b;
        },
        [&] {
            guardingAtTheClick = run.program->inputGuard->guarding(v.ballot(process));
            returns = releases.keysByCode.value(Qt::Key_Return);
            const QPoint box = RealInput::onScreen(Controls::txtWriteIn(*v.ballot(process)));
            hands.start({"mousemove", "--sync", QString::number(box.x()), QString::number(box.y()),
                         "click", "1", "key", "--delay", "150", "shift+i", "v", "o", "space",
                         "shift+m", "a", "r", "s", "h", "Return"});
        });
    QString onTopAfterEnter;
    bool writeInChosen = false;
    script.then(
        "voter 2: typed and pressed Enter",
        [&] { return hands.done() && releases.keysByCode.value(Qt::Key_Return) == returns + 1; },
        [&] {
            onTopAfterEnter = onTop(v);
            writeInChosen = Controls::optParty(*v.ballot(process))[0]->isChecked();
        });
    script.then(
        "voter 2: Done once the ballot takes it", [&] { return v.ballotSettled(process); },
        [&] { RealInput::click(Controls::cmdDone(*v.ballot(process))); });
    script.then(
        "voter 2: confirmation of the name",
        [&] { return v.asking(Expected::acceptVoteFor("\"Ivo Marsh\"")); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        "the vote recorded", [&] { return run.tally(process).contains("Ivo Marsh"); }, [] {});
    RUN_SCRIPT(script, v);

    QVERIFY2(guardingAtTheClick, "the click came after the guard time");
    QCOMPARE(onTopAfterEnter, QStringLiteral("process %1").arg(process));
    QVERIFY(writeInChosen);
    QCOMPARE(run.tally(process), QStringLiteral("\"Tamsin Quell\" [1]\r\n\"Ivo Marsh\" [1]"));
    run.program->end();
}

// The previous voter chose Tamsin Quell; the next one clicks Orwin Baskel's
// row as soon as the ballot is up, again, and Done, each too soon after the
// one before: nothing is chosen and nothing confirmed, least of all the
// previous voter's choice. Once the buttons are drawn available the voter's clicks
// act, and the vote is what the voter chose.
void BallotRealInputTest::quickClicksOnAChoiceAndDoneRecordNothing()
{
    DesktopRun run;
    run.host.guard = 3000;
    run.restart();
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    RealInput::Alongside hands;
    Script script;
    script.then(
        "voter 1: election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    script.then(
        "voter 1: process 1", [&] { return v.ballotSettled(1); },
        [&] { realClickOption(Controls::optParty(*v.ballot(1))[2]); });
    script.then(
        "voter 1: Tamsin Quell chosen",
        [&] { return Controls::optParty(*v.ballot(1))[2]->isChecked() && v.ballotSettled(1); },
        [&] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
    script.then(
        "voter 1: confirmation",
        [&] { return v.asking(Expected::acceptVoteFor("\"Tamsin Quell\"")); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        "voter 1: process 2 closed unvoted", [&] { return v.ballotSettled(2); },
        [&] { v.ballot(2)->close(); });
    script.then(
        "voter 2: election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    int before = 0;
    bool guardingAtTheClicks = false;
    script.then(
        "voter 2: the ballot just up",
        [&] {
            Windows::Ballot *b = v.ballot(1);
            return b && RealInput::activeModal() == b && b->windowHandle()->isExposed() &&
                   QApplication::activeWindow() == b;
        },
        [&] {
            guardingAtTheClicks = run.program->inputGuard->guarding(v.ballot(1));
            before = releases.mouse;
            const QPoint row = indicatorOf(Controls::optParty(*v.ballot(1))[1]);
            const QPoint done = RealInput::onScreen(Controls::cmdDone(*v.ballot(1)));
            // The voter clicks the row again a second later and Done after
            // the ballot's first guard time: each click came too soon after
            // the one before.
            hands.start({"mousemove", "--sync", QString::number(row.x()), QString::number(row.y()),
                         "click", "1", "sleep", "1.0", "click", "1", "sleep", "2.5", "mousemove",
                         "--sync", QString::number(done.x()), QString::number(done.y()), "click",
                         "1"});
        });
    QString onTopAfterClicks;
    bool tamsinStill = false;
    script.then(
        "voter 2: the clicks taken", [&] { return hands.done() && releases.mouse == before + 3; },
        [&] {
            onTopAfterClicks = onTop(v);
            tamsinStill = Controls::optParty(*v.ballot(1))[2]->isChecked();
        });
    script.then(
        "voter 2: the ballot takes clicks again", [&] { return v.ballotSettled(1); },
        [&] { realClickOption(Controls::optParty(*v.ballot(1))[1]); });
    script.then(
        "voter 2: Orwin Baskel chosen",
        [&] { return Controls::optParty(*v.ballot(1))[1]->isChecked() && v.ballotSettled(1); },
        [&] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
    script.then(
        "voter 2: confirmation",
        [&] { return v.asking(Expected::acceptVoteFor("\"Orwin Baskel\"")); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        "voter 2: process 2", [&] { return v.ballotSettled(2); }, [] {});
    RUN_SCRIPT(script, v);

    QVERIFY2(guardingAtTheClicks, "the clicks came after the guard time");
    QCOMPARE(onTopAfterClicks, QStringLiteral("process 1"));
    QVERIFY(tamsinStill);
    QCOMPARE(run.tally(1), QStringLiteral("\"Tamsin Quell\" [1]\r\n\"Orwin Baskel\" [1]"));
    run.program->end();
}

void BallotRealInputTest::voterTappingWithoutPauseGetsNoFurther_data()
{
    QTest::addColumn<int>("taps");
    QTest::addColumn<QString>("apart");
    QTest::newRow("30 taps at 5 Hz") << 30 << "0.2";
    QTest::newRow("60 taps at 10 Hz") << 60 << "0.1";
}

// From the process 2 confirmation on, a voter taps Space without pause: the
// first tap says Yes, and every later one comes while the window it reaches
// still waits for still hands, so it waits on. Only the votes the voter
// confirmed are recorded, and the election window takes the next tap once
// the hands have been still.
void BallotRealInputTest::voterTappingWithoutPauseGetsNoFurther()
{
    QFETCH(int, taps);
    QFETCH(QString, apart);

    DesktopRun run;
    run.host.guard = tappingGuard();
    run.restart();
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Alongside hands;
    Script script;
    firstVoterByMouse(script, v, false);
    script.then(
        "process 2 confirmation, Yes with the focus",
        [&] { return v.asking(Expected::acceptVoteAgainst("\"Tamsin Quell\"")); },
        [&] { hands.start(tapping(taps, apart)); });
    QString onTopAfterTapping;
    script.then(
        "every tap sent", [&] { return hands.done(); }, [] {});
    // Taps that reach a window hidden under a modal one are dropped unseen:
    // the hands are done once the window on top takes input again.
    script.then(
        "the window on top takes input again", [&] { return topSettled(v); },
        [&] {
            onTopAfterTapping = onTop(v);
            RealInput::key("space");
        });
    QString onTopAfterOneMore;
    script.then(
        "one more tap, after a pause", [&] { return v.ballotSettled(1); },
        [&] { onTopAfterOneMore = onTop(v); });
    RUN_SCRIPT(script, v);

    QCOMPARE(onTopAfterTapping, QStringLiteral("election"));
    QCOMPARE(onTopAfterOneMore, QStringLiteral("process 1"));
    QCOMPARE(run.tally(1), QStringLiteral("\"\" [1]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [-1]"));
    run.program->end();
}

// A voter taps Space in bursts, pausing between them: each burst does one
// thing, the first tap's, whatever window it opens; a whole turn takes five
// bursts and records one vote in each process.
void BallotRealInputTest::tappingVoterActsOncePerPause()
{
    DesktopRun run;
    run.host.guard = tappingGuard();
    run.restart();
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Alongside hands;
    Script script;
    firstVoterByMouse(script, v);
    // Each burst lasts longer than the guard time.
    const int taps = run.host.guard / 100 + 10;
    // Each burst starts once the window its first tap opened takes input.
    QStringList afterEachBurst{QString(Expected::acceptVoteAgainst("\"Tamsin Quell\""))
                                   .replace(QLatin1String("\r\n"), QLatin1String("\n"))};
    for (int burst = 1; burst <= 5; ++burst) {
        script.then(
            QStringLiteral("burst %1: a new window on top takes input").arg(burst),
            [&] { return topSettled(v) && onTop(v) != afterEachBurst.constLast(); },
            [&] {
                afterEachBurst << onTop(v);
                hands.start(tapping(taps, "0.1"));
            });
        script.then(
            QStringLiteral("burst %1: every tap sent").arg(burst), [&] { return hands.done(); },
            [] {});
    }
    script.then(
        "a new window on top takes input",
        [&] { return topSettled(v) && onTop(v) != afterEachBurst.constLast(); },
        [&] { afterEachBurst << onTop(v); });
    RUN_SCRIPT(script, v);

    const auto box = [](const QString &text) {
        return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    };
    QCOMPARE(afterEachBurst.mid(2),
             (QStringList{"process 1", box(Expected::acceptAbstention), "process 2",
                          box(Expected::acceptVoteFor("\"Tamsin Quell\"")), "election"}));
    QCOMPARE(run.tally(1), QStringLiteral("\"\" [2]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"Tamsin Quell\" [1-1]"));
    run.program->end();
}

// A window manager's close key pressed three times, 0.3 s apart, on a
// ballot: the first skips the ballot, the later ones reach the next window
// (the process 2 ballot, or the election window while that one comes up)
// too soon and are ignored. From a process 2 ballot the same keys leave the
// election window open. A close key pressed once the window takes input
// acts at once.
void BallotRealInputTest::closeRequestsSoonAfterAWindowAppearsAreIgnored()
{
    if (RealInput::compositorPlacesWindows())
        QSKIP("weston's desktop shell has no key that closes a window");
    if (!windowManagerRuns())
        QSKIP("no window manager: no key closes a window");
    DesktopRun run;
    run.host.guard = 1500;
    run.restart();
    QVERIFY(openElection(run));
    Voters v(run);
    RealInput::Releases releases;
    RealInput::Alongside hands;
    Script script;
    const QStringList thrice = {"key",    "alt+F4", "sleep", "0.3", "key",
                                "alt+F4", "sleep",  "0.3",   "key", "alt+F4"};
    int before = 0;
    script.then(
        "election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    script.then(
        "process 1", [&] { return v.ballotSettled(1); },
        [&] {
            before = releases.closeRequests;
            hands.start(thrice);
        });
    // A request to a window under a modal one is dropped unseen: the keys
    // are done once the window on top takes input again.
    QString onTopAfterThree;
    script.then(
        "three close keys sent", [&] { return hands.done() && releases.closeRequests > before; },
        [] {});
    script.then(
        "the window on top takes input", [&] { return topSettled(v); },
        [&] {
            onTopAfterThree = onTop(v);
            if (onTopAfterThree == QLatin1String("process 2")) {
                before = releases.closeRequests;
                hands.start(thrice.mid(0, 6));
            }
        });
    QString onTopAfterTwo;
    script.then(
        "two close keys sent", [&] { return hands.done() && releases.closeRequests > before; },
        [] {});
    script.then(
        "the window on top takes input again", [&] { return topSettled(v); },
        [&] {
            onTopAfterTwo = onTop(v);
            if (onTopAfterTwo == QLatin1String("election"))
                RealInput::click(Controls::cmdVote(*v.election()));
        });
    script.then(
        "process 1 again", [&] { return v.ballotSettled(1); },
        [&] {
            before = releases.closeRequests;
            RealInput::key("alt+F4");
        });
    bool endedBefore = true;
    script.then(
        "a close request after the guard time closes at once",
        [&] { return releases.closeRequests > before && v.ballotSettled(2); },
        [&] { endedBefore = run.program->hasEnded(); });
    RUN_SCRIPT(script, v);

    QCOMPARE(onTopAfterThree, QStringLiteral("process 2"));
    QCOMPARE(onTopAfterTwo, QStringLiteral("election"));
    QVERIFY(!endedBefore);
    QVERIFY(run.tally(1).isEmpty());
    QVERIFY(run.tally(2).isEmpty());
    run.program->end();
}

// The rest of the vote by mouse, from the process 1 ballot on: an abstention,
// then Done on process 2 as it stands, each confirmed.
void restOfTheVoteByMouse(Script &script, Voters &v, const QString &who)
{
    script.then(
        who + "process 1, Done", [&v] { return v.ballotSettled(1); },
        [&v] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
    script.then(
        who + "process 1 confirmation", [&v] { return v.asking(Expected::acceptAbstention); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        who + "process 2, Done", [&v] { return v.ballotSettled(2); },
        [&v] { RealInput::click(Controls::cmdDone(*v.ballot(2))); });
    script.then(
        who + "process 2 confirmation",
        [&v] { return v.asking(Expected::acceptVoteFor("\"" + Expected::noneOfTheAbove + "\"")); },
        [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    script.then(
        who + "back at the election window", [&v] { return v.electionSettled(); }, [] {});
}

void BallotRealInputTest::clickOnTheElectionWindowLeavesTheBallotOnTop_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("one click") << 1;
    QTest::newRow("a double-click") << 2;
}

// With a ballot open the voter clicks the election window, on Cast Vote
// where the ballot leaves it uncovered: the ballot stays on top and takes
// the rest of the vote, and no second ballot opens.
void BallotRealInputTest::clickOnTheElectionWindowLeavesTheBallotOnTop()
{
    QFETCH(int, clicks);

    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    Script script;
    bool uncovered = true;
    script.then(
        "election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    script.then(
        "process 1", [&] { return v.ballotSettled(1); },
        [&] {
            const QPoint at =
                uncoveredPoint(v.election(), Controls::cmdVote(*v.election()), v.ballot(1));
            uncovered = !at.isNull();
            // The window blocked takes none of them; the clicks that follow
            // come after them all the same.
            if (!uncovered)
                return;
            RealInput::xdotool({"mousemove", "--sync", QString::number(at.x()),
                                QString::number(at.y()), "click", "--repeat",
                                QString::number(clicks), "--delay", "250", "1"});
            const QPoint done = RealInput::onScreen(Controls::cmdDone(*v.ballot(1)));
            RealInput::xdotool(
                {"mousemove", "--sync", QString::number(done.x()), QString::number(done.y())});
        });
    // The pointer reaching Done comes after the clicks: the program has had
    // them all, and the ballot is still on top where Done is.
    bool ballotOnTop = true;
    script.then(
        "the pointer on the ballot's Done",
        [&] { return !uncovered || Controls::cmdDone(*v.ballot(1))->underMouse(); },
        [&] { ballotOnTop = RealInput::shownAbove(v.ballot(1), v.election()); });
    restOfTheVoteByMouse(script, v, QString());
    RUN_SCRIPT(script, v);

    if (!uncovered)
        QSKIP("the ballot covers the whole election window here");
    QVERIFY(ballotOnTop);
    QCOMPARE(run.tally(1), QStringLiteral("\"\" [1]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"None of the Above\" [1]"));
    run.program->end();
}

// A voter goes through both ballots by mouse: each window, ballot or
// confirmation, opens with its title bar and close button on the screen,
// below the desktop's panel.
void BallotRealInputTest::everyWindowOpensWithItsTitleBarOnTheScreen()
{
    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    Script script;
    QStringList outside;
    auto check = [&](QWidget *window) {
        const QRect frame = RealInput::titledFrame(window);
        const QRect room = RealInput::room(window);
        if (!room.contains(frame))
            outside << QStringLiteral("%1 at %2,%3 %4x%5, the room %6,%7 %8x%9")
                           .arg(window->windowTitle())
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(room.x())
                           .arg(room.y())
                           .arg(room.width())
                           .arg(room.height());
    };
    script.then(
        "election window", [&] { return v.electionSettled(); },
        [&] {
            check(v.election());
            RealInput::click(Controls::cmdVote(*v.election()));
        });
    script.then(
        "process 1", [&] { return v.ballotSettled(1); },
        [&] {
            check(v.ballot(1));
            RealInput::click(Controls::cmdDone(*v.ballot(1)));
        });
    script.then(
        "process 1 confirmation", [&] { return v.asking(Expected::acceptAbstention); },
        [&] {
            check(RealInput::activeModal());
            RealInput::click(RealInput::messageBoxButton("Yes"));
        });
    script.then(
        "process 2", [&] { return v.ballotSettled(2); },
        [&] {
            check(v.ballot(2));
            RealInput::click(Controls::cmdDone(*v.ballot(2)));
        });
    script.then(
        "process 2 confirmation",
        [&] { return v.asking(Expected::acceptVoteFor("\"" + Expected::noneOfTheAbove + "\"")); },
        [&] {
            check(RealInput::activeModal());
            RealInput::click(RealInput::messageBoxButton("Yes"));
        });
    script.then(
        "back at the election window", [&] { return v.electionSettled(); }, [] {});
    RUN_SCRIPT(script, v);

    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String("; "))));
    QCOMPARE(run.tally(1), QStringLiteral("\"\" [1]"));
    run.program->end();
}

void BallotRealInputTest::minimisedBallotComesBack_data()
{
    QTest::addColumn<int>("process");
    QTest::newRow("process 1") << 1;
    QTest::newRow("process 2") << 2;
}

// The voter minimises the open ballot from outside the program, as a title
// bar's button or a taskbar does: it comes back, and the vote goes on.
void BallotRealInputTest::minimisedBallotComesBack()
{
    QFETCH(int, process);

    DesktopRun run;
    QVERIFY(openElection(run));
    Voters v(run);
    Script script;
    script.then(
        "election window", [&] { return v.electionSettled(); },
        [&] { RealInput::click(Controls::cmdVote(*v.election())); });
    if (process == 2) {
        script.then(
            "process 1", [&] { return v.ballotSettled(1); },
            [&] { RealInput::click(Controls::cmdDone(*v.ballot(1))); });
        script.then(
            "process 1 confirmation", [&] { return v.asking(Expected::acceptAbstention); },
            [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
    }
    script.then(
        "the ballot", [&] { return v.ballotSettled(process); },
        [&] {
            // No outside tool minimises a Wayland window: the title bar's
            // button, which Qt draws there, does this.
            if (RealInput::onWayland())
                v.ballot(process)->windowHandle()->showMinimized();
            else
                RealInput::windowCommand(
                    {"windowminimize", "--sync", QString::number(v.ballot(process)->winId())});
        });
    if (process == 1) {
        restOfTheVoteByMouse(script, v, "after the minimise: ");
    } else {
        script.then(
            "process 2 back, Done", [&] { return v.ballotSettled(2); },
            [&] { RealInput::click(Controls::cmdDone(*v.ballot(2))); });
        script.then(
            "process 2 confirmation",
            [&] {
                return v.asking(Expected::acceptVoteFor("\"" + Expected::noneOfTheAbove + "\""));
            },
            [] { RealInput::click(RealInput::messageBoxButton("Yes")); });
        script.then(
            "back at the election window", [&] { return v.electionSettled(); }, [] {});
    }
    RUN_SCRIPT(script, v);

    QCOMPARE(run.tally(1), QStringLiteral("\"\" [1]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"None of the Above\" [1]"));
    run.program->end();
}

QTEST_MAIN(BallotRealInputTest)
#include "tst_ballot_real_input.moc"
