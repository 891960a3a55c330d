// SPDX-License-Identifier: GPL-3.0-or-later
// The program used with the keyboard alone: tab orders, arrow keys within
// option groups, votes in both processes, a whole run from setup to the
// petition, and the real message and input boxes answered by key.
#include "accessibility_support.h"
#include "election/election.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"

#include "tests/ballots/ballot_run.h"
#include "tests/support/modal.h"
#include "windows/form_petition.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace A11y;
using namespace BallotTests;
using Platform::Answer;
using Windows::Form;

namespace {

// The accessible names that the options and the write-in box must report; the data tables and the
// whole run below compare the focus against them.
const QString voteFor = Expected::voteForOption;
const QString voteAgainst = Expected::voteAgainstOption;
const QString writeInOption = QStringLiteral("Write-in Candidate");
const QString writeInBox = QStringLiteral("Write-in candidate name");

// Maps a data row's window name to a window owned by the program, so the pointer lasts as long as
// the program does. A name that matches none of the tests falls through to the petition, so a new
// window needs its own branch here.
Form *windowNamed(Windows::Program &program, const QString &name)
{
    if (name == QLatin1String("setup"))
        return &program.setup();
    if (name == QLatin1String("election"))
        return &program.vote();
    if (name == QLatin1String("process 1"))
        return &program.process1();
    if (name == QLatin1String("process 2"))
        return &program.process2();
    if (name == QLatin1String("results"))
        return &program.results();
    return &program.petition();
}

// Shows the window as the voter meets it and waits until keys reach it.
bool showForKeys(Form &window)
{
    // The order matters: the window is shown, then awaited as active, then awaited as the holder
    // of the focus. Keys sent before the last step could miss it. Either wait running out gives
    // false, which callers turn into a failure with QVERIFY.
    window.showModeless();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // The focus may come a moment after the activation.
    return QTest::qWaitFor([&window] {
        // There may be no focus widget at all while windows change hands, so null is tested before
        // its window is compared; qWaitFor keeps asking until this holds or its time is up.
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == &window;
    });
}

// Checks the rows of the setup slate: "13" shows rows 1 and 3 only.
void chooseRows(Windows::FormSetup &setup, const QString &rows)
{
    // All five boxes are set, not just the wanted ones, so the starting slate does not matter:
    // "12" checks 1 and 2 and clears 3 to 5, and an empty string clears all five. The row array is
    // read from index 1.
    for (int k = 1; k <= 5; ++k)
        Controls::chkParty(setup)[k]->setChecked(rows.contains(QString::number(k)));
}

} // namespace

// Qt Test finds the private slots by name and runs a slot ending in _data first to fill the rows
// of its partner. Each test builds its own program, so votes and focus from one row do not reach
// the next.
class KeyboardRunTest : public QObject {
    Q_OBJECT

private slots:
    // Turned on by hand before the first test, since the checks read names, states and values
    // through the accessibility interfaces and no screen reader may be running to switch them on.
    void initTestCase() { QAccessible::setActive(true); }

    void tabOrderFollowsTheDesign_data();
    void tabOrderFollowsTheDesign();
    void keysWithinOptionGroups_data();
    void keysWithinOptionGroups();
    void keyboardVoteRecordsTheTallyLine_data();
    void keyboardVoteRecordsTheTallyLine();
    void wholeRunWithTheKeyboardAlone();
    void realConfirmationAnsweredByKey_data();
    void realConfirmationAnsweredByKey();
    void petitionSignedByKeyThroughTheRealDialogs();
};

void KeyboardRunTest::tabOrderFollowsTheDesign_data()
{
    QTest::addColumn<QString>("window");
    // The first focus, then one stop per Tab, back round to the first.
    QTest::addColumn<QStringList>("stops");

    // Five parties give three stops apiece, 15 in all; three more controls and the first stop
    // again make 19 entries, which means 18 Tabs for the full circle.
    QStringList setup;
    const QStringList parties = {"Workers", "Peoples", "Taliban", "Bushfire", "Communist"};
    for (int k = 1; k <= 5; ++k)
        setup << "Show party " + parties[k - 1] << QStringLiteral("Candidate %1 name").arg(k)
              << QStringLiteral("Party %1 name").arg(k);
    // Ending the list on its own first entry is what makes the test prove that the last Tab wraps
    // round.
    setup << "Done"
          << "Retain votes from previous runs"
          << "Clear each ballot for the next voter" << setup.first();
    QTest::newRow("setup") << "setup" << setup;
    QTest::newRow("election") << "election"
                              << QStringList{"Cast Vote", "Display Results", "Cast Vote"};
    // An option group is one stop, at its selected option.
    QTest::newRow("process 1") << "process 1"
                               << QStringList{writeInOption, writeInBox, "Done", writeInOption};
    // Two separate option groups here, the direction and the rows, so two stops come before the
    // box where process 1 has one.
    QTest::newRow("process 2") << "process 2"
                               << QStringList{voteFor, writeInOption, writeInBox, "Done", voteFor};
    // The hidden Petition button is no stop.
    QTest::newRow("results") << "results"
                             << QStringList{"Process #1 results", "Process #2 results", "Done",
                                            "Process #1 results"};
    QTest::newRow("petition") << "petition" << QStringList{"Done", "Sign the Petition", "Done"};
}

// Walks the window once round with Tab and once back with Shift+Tab, collecting the names met and
// comparing whole lists, so a failure shows where the order first departs from the table.
void KeyboardRunTest::tabOrderFollowsTheDesign()
{
    QFETCH(QString, window);
    QFETCH(QStringList, stops);

    Run run;
    Form *form = windowNamed(*run.program, window);
    QVERIFY(showForKeys(*form));

    // The first name is read before any key is pressed, so the loop starts at 1 and presses one
    // Tab fewer than there are stops.
    QStringList forward{focusedName(form)};
    for (int i = 1; i < stops.size(); ++i) {
        press(Qt::Key_Tab);
        forward << focusedName(form);
    }
    QCOMPARE(forward, stops);

    // The forward walk has ended on the first stop again, which is where the backward walk begins;
    // no refocusing is needed between the two.
    QStringList backward{focusedName(form)};
    for (int i = 1; i < stops.size(); ++i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        backward << focusedName(form);
    }
    // Reversed in place, so this has to follow the forward comparison. As both ends are the same
    // stop, the setup list still begins with "Show party Workers" and then goes to "Clear each
    // ballot for the next voter".
    std::reverse(stops.begin(), stops.end());
    QCOMPARE(backward, stops);
    run.program->end();
}

void KeyboardRunTest::keysWithinOptionGroups_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("rows"); // rows of the slate shown
    QTest::addColumn<QStringList>("keys");
    // The accessible name that has the focus after the last key, followed by the text the write-in
    // box must then hold.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("box");
    // Looked at for process 2 alone; the process 1 rows fill it with false because a row needs a
    // value for every column.
    QTest::addColumn<bool>("against");

    // Process 1 opens on the write-in option, the box emptied.
    QTest::newRow("down selects the next candidate")
        << 1 << "12" << QStringList{"Down"} << "Orwin Baskel"
        << "Orwin Baskel" << false;
    QTest::newRow("right moves as down does") << 1 << "12" << QStringList{"Right"} << "Orwin Baskel"
                                              << "Orwin Baskel" << false;
    // With rows 1 and 2 shown the circle is write-in, Orwin Baskel, Tamsin Quell, so one step up
    // from the write-in lands on Tamsin Quell.
    QTest::newRow("up from the write-in goes round to the last row")
        << 1 << "12" << QStringList{"Up"} << "Tamsin Quell"
        << "Tamsin Quell" << false;
    // Three options, three steps: Orwin Baskel, Tamsin Quell, then the write-in again, and coming
    // back to it empties the box of the candidate's name.
    QTest::newRow("down from the last row goes round to the write-in")
        << 1 << "12" << QStringList{"Down", "Down", "Down"} << writeInOption << "" << false;
    QTest::newRow("left moves as up does")
        << 1 << "12" << QStringList{"Down", "Down", "Left"} << "Orwin Baskel"
        << "Orwin Baskel" << false;
    // Rows 2 and 4 are hidden, so three steps down pass rows 1 and 3 and reach row 5, Petra Grell.
    QTest::newRow("rows the slate hides are skipped")
        << 1 << "135" << QStringList{"Down", "Down", "Down"} << "Petra Grell"
        << "Petra Grell" << false;
    QTest::newRow("only the write-in row: arrows stay on it")
        << 1 << "" << QStringList{"Down", "Up"} << writeInOption << "" << false;
    // Leaving the group keeps the choice: the box the Tab reaches still holds the name that Down
    // put there.
    QTest::newRow("Tab leaves the group for the box")
        << 1 << "12" << QStringList{"Down", "Tab"} << writeInBox << "Orwin Baskel" << false;

    // Process 2 opens on the for option.
    QTest::newRow("down turns the vote against")
        << 2 << "12" << QStringList{"Down"} << voteAgainst << "None of the Above" << true;
    // The group has two options, so the second Down returns to the first, and the box is untouched
    // by either step.
    QTest::newRow("the direction goes round within its own group")
        << 2 << "12" << QStringList{"Down", "Down"} << voteFor << "None of the Above" << false;
    QTest::newRow("up on for goes round to against")
        << 2 << "12" << QStringList{"Up"} << voteAgainst << "None of the Above" << true;
    // Down turns the vote against, Tab moves to the rows at the write-in, and the second Down
    // picks row 1. The vote must still be against, which shows the two groups do not share one
    // selection.
    QTest::newRow("rows move apart from the direction")
        << 2 << "12" << QStringList{"Down", "Tab", "Down"} << "Orwin Baskel"
        << "Orwin Baskel" << true;
    // Going up from the first row wraps to the last row rather than climbing into the direction
    // options above.
    QTest::newRow("up from the write-in row stays in the frame")
        << 2 << "12" << QStringList{"Tab", "Up"} << "Tamsin Quell"
        << "Tamsin Quell" << false;
    // From the for option, backwards: Done, the box, then the rows. With no candidate chosen the
    // rows are entered at the write-in.
    QTest::newRow("Shift+Tab into rows with none selected stops at the write-in row")
        << 2 << "12" << QStringList{"Shift+Tab", "Shift+Tab", "Shift+Tab"} << writeInOption
        << "None of the Above" << false;
    QTest::newRow("Shift+Tab from the rows skips the unselected against")
        << 2 << "12" << QStringList{"Tab", "Shift+Tab"} << voteFor << "None of the Above" << false;
    // Unlike process 1, where a return to the write-in leaves the box empty, process 2 puts the
    // none of the above text back.
    QTest::newRow("back to the write-in row fills none of the above")
        << 2 << "12" << QStringList{"Tab", "Down", "Up"} << writeInOption << "None of the Above"
        << false;
}

void KeyboardRunTest::keysWithinOptionGroups()
{
    QFETCH(int, process);
    QFETCH(QString, rows);
    QFETCH(QStringList, keys);
    QFETCH(QString, focus);
    QFETCH(QString, box);
    QFETCH(bool, against);

    Run run;
    // The slate is set before the ballot is shown, so that the arrows meet the rows this case asks
    // for.
    chooseRows(run.program->setup(), rows);
    Windows::Ballot &ballot = run.ballot(process);
    QVERIFY(showForKeys(ballot));
    playKeys(keys);
    // A failed check inside a helper returns from that helper only, so the test has to ask for
    // itself whether to stop.
    if (QTest::currentTestFailed())
        return;

    // The focus may rest on an option or, after a Tab, on the write-in box, which has no checked
    // state to test; hence the look at its role further down.
    QAccessibleInterface *focused = focusedIn(&ballot);
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), focus);
    // An option reached by an arrow is the selected one of its group.
    if (focused->role() == QAccessible::RadioButton)
        QVERIFY(focused->state().checked);
    QCOMPARE(accessible(Controls::txtWriteIn(ballot))->text(QAccessible::Value), box);
    // Process 1 has no direction to vote in, so the cast and the pair of checks are limited to
    // process 2. Testing both options shows that exactly one is selected.
    if (process == 2) {
        Windows::FormProcess2 &p2 = asProcess2(ballot);
        QCOMPARE(accessible(Controls::optVoteAgainst(p2))->state().checked, against);
        QCOMPARE(accessible(Controls::optVoteFor(p2))->state().checked, !against);
    }
    run.program->end();
}

void KeyboardRunTest::keyboardVoteRecordsTheTallyLine_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QStringList>("keys"); // from the first focus of a new ballot
    QTest::addColumn<QString>("message");
    // The line expected in the tally: the quoted name and a signed figure, [1] for a vote for and
    // [-1] for a vote against.
    QTest::addColumn<QString>("tally");

    // Down picks row 1, the first Tab goes to the box, the second to Done, and Space presses it.
    // Most sequences here end in the same way.
    QTest::newRow("process 1: a candidate by arrow")
        << 1 << QStringList{"Down", "Tab", "Tab", "Space"} << acceptVoteFor(quoted("Orwin Baskel"))
        << "\"Orwin Baskel\" [1]";
    QTest::newRow("process 1: a typed write-in")
        << 1 << QStringList{"Tab", "type:Ivo Marsh", "Tab", "Space"}
        << acceptVoteFor(quoted("Ivo Marsh")) << "\"Ivo Marsh\" [1]";
    // Down has filled the box with "Orwin Baskel"; the typed letter must replace the whole name,
    // not be added to it, so the tally reads "Z".
    QTest::newRow("process 1: a key typed after a candidate starts a write-in")
        << 1 << QStringList{"Down", "Tab", "type:Z", "Tab", "Space"} << acceptVoteFor(quoted("Z"))
        << "\"Z\" [1]";
    // Done is the last stop and the option group the first, so one Shift+Tab from the chosen row
    // wraps straight to Done.
    QTest::newRow("process 1: backwards to Done with Shift+Tab")
        << 1 << QStringList{"Down", "Down", "Shift+Tab", "Space"}
        << acceptVoteFor(quoted("Tamsin Quell")) << "\"Tamsin Quell\" [1]";
    // The two Tabs pass the empty box, and the abstention is still recorded, as an empty name with
    // a count of 1.
    QTest::newRow("process 1: untouched ballot abstains")
        << 1 << QStringList{"Tab", "Tab", "Space"} << acceptAbstention << "\"\" [1]";

    QTest::newRow("process 2: a for vote by arrow")
        << 2 << QStringList{"Tab", "Down", "Tab", "Tab", "Space"}
        << acceptVoteFor(quoted("Orwin Baskel")) << "\"Orwin Baskel\" [1]";
    // The first Down sets the direction to against; after the Tab, two more Downs step through row
    // 1 to row 2, which gives Tamsin Quell a -1.
    QTest::newRow("process 2: an against vote by arrows")
        << 2 << QStringList{"Down", "Tab", "Down", "Down", "Tab", "Tab", "Space"}
        << acceptVoteAgainst(quoted("Tamsin Quell")) << "\"Tamsin Quell\" [-1]";
    QTest::newRow("process 2: typing replaces the selected none of the above")
        << 2 << QStringList{"Tab", "Tab", "type:Ivo Marsh", "Tab", "Space"}
        << acceptVoteFor(quoted("Ivo Marsh")) << "\"Ivo Marsh\" [1]";
    QTest::newRow("process 2: untouched ballot votes none of the above")
        << 2 << QStringList{"Shift+Tab", "Space"} << acceptVoteFor(quoted("None of the Above"))
        << "\"None of the Above\" [1]";
}

void KeyboardRunTest::keyboardVoteRecordsTheTallyLine()
{
    QFETCH(int, process);
    QFETCH(QStringList, keys);
    QFETCH(QString, message);
    QFETCH(QString, tally);

    Run run;
    Windows::Ballot &ballot = run.ballot(process);
    QVERIFY(showForKeys(ballot));
    // Queued before the keys are played, because the Space on Done asks for the confirmation while
    // playKeys is still running.
    run.host.answer(Answer::Yes);
    playKeys(keys);
    if (QTest::currentTestFailed())
        return;
    // Comparing the full list also shows that one message was asked and no other.
    QCOMPARE(run.host.texts(), QStringList{message});
    QVERIFY(ballot.isHidden());
    // The tally is checked twice, as the program holds it and as it stands in the file, so a vote
    // that was counted but not written fails.
    QCOMPARE(run.tally(process), tally);
    QCOMPARE(run.file(Run<>::tallyFile(process)), tally);
    QVERIFY(run.host.allAnswered());
    run.program->end();
}

// Two voters pass through one program. Windows opened by a key are served by callbacks registered
// before that key is pressed, and the checks after the press rely on those windows having closed
// again.
void KeyboardRunTest::wholeRunWithTheKeyboardAlone()
{
    Run run;
    Windows::Program &program = *run.program;
    QVERIFY(program.start());
    Windows::FormSetup &setup = program.setup();
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    QTRY_COMPARE(focusedName(&setup), QStringLiteral("Show party Workers"));

    // The operator adds row 5 to the slate and tabs on to Done.
    for (int i = 0; i < 12; ++i)
        press(Qt::Key_Tab);
    // Three stops per party times four parties is 12 Tabs, which lands on the check box of row 5.
    // The checked state after the Space shows the row was off before.
    QCOMPARE(focusedName(&setup), QStringLiteral("Show party Communist"));
    press(Qt::Key_Space);
    QVERIFY(accessible(Controls::chkParty(setup)[5])->state().checked);
    // The three Tabs pass the candidate and party names of row 5 and stop at Done.
    playKeys({"Tab", "Tab", "Tab"});
    QCOMPARE(focusedName(&setup), Expected::done);
    press(Qt::Key_Space);
    QVERIFY(setup.isHidden());
    // Fetched after setup has closed and tested for null, since this pointer shows whether Done
    // really brought the election window into being.
    Windows::FormVote *election = program.existingVote();
    QVERIFY(election);
    QVERIFY(QTest::qWaitForWindowActive(election));
    QTRY_COMPARE(focusedName(election), Expected::castVote);

    Windows::FormProcess1 &ballot1 = program.process1();
    Windows::FormProcess2 &ballot2 = program.process2();
    // Drives one ballot once it is up; a failure closes it, so the run goes on.
    auto onBallot = [](Form &ballot, QString expectedFocus, QStringList keys, bool &done) {
        // Names and keys are copied into the callback because it runs after onBallot has returned.
        // The done flag is held by reference, so the caller's variable must live until the ballot
        // has closed.
        TestSupport::whenShown(&ballot, [&ballot, expectedFocus, keys, &done] {
            // The checks sit in an inner lambda called at once: a failing QVERIFY returns from
            // that lambda alone, and the hide after it still runs.
            [&] {
                QVERIFY(QTest::qWaitForWindowActive(&ballot));
                QTRY_COMPARE(focusedName(&ballot), expectedFocus);
                playKeys(keys);
                // Read before the fallback hide, so true means the keys themselves closed the
                // ballot.
                done = ballot.isHidden();
            }();
            if (ballot.isVisible())
                ballot.hide();
        });
    };

    // One voter's script: for each ballot, the name that must have the focus when it opens and the
    // keys to play from there.
    struct Voter {
        QString focus1;
        QStringList keys1;
        QString focus2;
        QStringList keys2;
    };
    const Voter voters[] = {
        // A candidate by arrow; an against vote by arrows.
        {writeInOption,
         {"Down", "Tab", "Tab", "Space"},
         voteFor,
         {"Down", "Tab", "Down", "Down", "Tab", "Tab", "Space"}},
        // Each ballot gives the focus back to Done: a typed write-in; the
        // previous voter's row, then down past the hidden rows to row 5.
        {"Done",
         {"Shift+Tab", "type:Ivo Marsh", "Tab", "Space"},
         "Done",
         {"Shift+Tab", "Shift+Tab", "Down", "Tab", "Tab", "Space"}},
    };
    for (const Voter &voter : voters) {
        // Fresh flags for each voter; a ballot that never opened leaves its flag false and fails
        // the checks after the press.
        bool done1 = false, done2 = false;
        onBallot(ballot1, voter.focus1, voter.keys1, done1);
        onBallot(ballot2, voter.focus2, voter.keys2, done2);
        // Two confirmations are expected, one from each ballot, and both must be queued before the
        // Space on Cast Vote sets the chain going.
        run.host.answer(Answer::Yes).answer(Answer::Yes);
        QCOMPARE(focusedName(election), Expected::castVote);
        press(Qt::Key_Space);
        QVERIFY(done1);
        QVERIFY(done2);
        // The next voter starts with a key to this window, so it has to be active again first.
        QVERIFY(QTest::qWaitForWindowActive(election));
    }
    // The order is ballot 1 then ballot 2, voter by voter. The last text is a vote for, though the
    // first voter had voted against and the second never touched the direction: it must have gone
    // back to for between them.
    QCOMPARE(run.host.texts(), (QStringList{acceptVoteFor(quoted("Orwin Baskel")),
                                            acceptVoteAgainst(quoted("Tamsin Quell")),
                                            acceptVoteFor(quoted("Ivo Marsh")),
                                            acceptVoteFor(quoted("Petra Grell"))}));
    // Votes are kept in the order cast, parted by a carriage return and line feed, with none after
    // the last.
    QCOMPARE(run.file("tally1.vote.txt"),
             QStringLiteral("\"Orwin Baskel\" [1]\r\n\"Ivo Marsh\" [1]"));
    QCOMPARE(run.file("tally2.vote.txt"),
             QStringLiteral("\"Tamsin Quell\" [-1]\r\n\"Petra Grell\" [1]"));

    // The results, read through the lists, then the petition behind the
    // hidden button, signed with the keyboard.
    Windows::FormResults &results = program.results();
    QStringList read1, read2;
    bool signedIt = false, resultsDone = false;
    // Reads a list as a screen reader would, through its accessible table, taking the name of the
    // first cell in each row. Without a table interface the result is an empty list, which the
    // later comparisons reject.
    auto readList = [](QWidget *list) {
        QStringList lines;
        QAccessibleTableInterface *table = accessible(list)->tableInterface();
        for (int row = 0; table && row < table->rowCount(); ++row)
            lines << table->cellAt(row, 0)->text(QAccessible::Name);
        return lines;
    };
    // Registered well before the results are opened by the keys sent to the election window at the
    // end; the body runs inside that key press, and so may use the local variables by reference.
    TestSupport::whenShown(&results, [&] {
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(&results));
            QTRY_COMPARE(focusedName(&results), QStringLiteral("Process #1 results"));
            read1 = readList(Controls::List1(results));
            read2 = readList(Controls::List2(results));
            // Within the list a screen reader hears its current line.
            QCOMPARE(focusedIn(&results, false)->text(QAccessible::Name), read1.value(0));

            Windows::FormPetition &petition = program.petition();
            // A callback within a callback: the petition opens from the click below, so its script
            // must be in place first. Its own inner lambda makes sure the petition is hidden even
            // when a check fails.
            TestSupport::whenShown(&petition, [&] {
                [&] {
                    QVERIFY(QTest::qWaitForWindowActive(&petition));
                    QTRY_COMPARE(focusedName(&petition), Expected::done);
                    press(Qt::Key_Tab);
                    QCOMPARE(focusedName(&petition), Expected::signButton);
                    // The name and the zip code are queued in the order the two boxes ask for
                    // them, before the Space that opens the first.
                    run.host.type(QStringLiteral("Ann Example")).type(QStringLiteral("12345"));
                    press(Qt::Key_Space);
                    playKeys({"Shift+Tab"});
                    QCOMPARE(focusedName(&petition), Expected::done);
                    press(Qt::Key_Space);
                    signedIt = petition.isHidden();
                }();
                if (petition.isVisible())
                    petition.hide();
            });
            // No key reaches a hidden button: the one step that is not a key.
            Controls::cmdPetition(results)->click();

            // With the petition gone the focus must be back on the first list, from which two Tabs
            // pass the second list and reach Done.
            QVERIFY(QTest::qWaitForWindowActive(&results));
            QTRY_COMPARE(focusedName(&results), QStringLiteral("Process #1 results"));
            playKeys({"Tab", "Tab"});
            QCOMPARE(focusedName(&results), Expected::done);
            press(Qt::Key_Space);
            resultsDone = results.isHidden();
        }();
        if (results.isVisible())
            results.hide();
    });
    QVERIFY(QTest::qWaitForWindowActive(election));
    QTRY_COMPARE(focusedName(election), Expected::castVote);
    run.host.answer(Answer::Yes);
    // One Tab moves from Cast Vote to Display Results. The Space does not return until the results
    // window, and the petition opened from it, have been dealt with.
    playKeys({"Tab", "Space"});
    // These flags catch a callback that never ran, which would otherwise leave its checks unmade
    // and unnoticed.
    QVERIFY(signedIt);
    QVERIFY(resultsDone);
    // Each line read in words: rank, name, figures, and the tie at the top.
    QCOMPARE(read1, (QStringList{"1, Orwin Baskel, 1 vote, tied at the top",
                                 "2, Ivo Marsh, 1 vote, tied at the top"}));
    // Process 2 ranks by the net figure: 1 - 0 = 1 puts Petra Grell above Tamsin Quell with 0 - 1
    // = -1, although she was voted for later.
    QCOMPARE(read2, (QStringList{"1, Petra Grell, 1 for, 0 against, net 1",
                                 "2, Tamsin Quell, 0 for, 1 against, net -1"}));
    QCOMPARE(run.signers(), QStringLiteral("Ann Example [12345]"));
    QCOMPARE(run.file("signers.vote.txt"), QStringLiteral("Ann Example [12345]"));
    QCOMPARE(run.host.texts().constLast(), Expected::thanks(1));
    QVERIFY(run.host.allAnswered());
    program.end();
}

void KeyboardRunTest::realConfirmationAnsweredByKey_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QStringList>("answerKeys"); // pressed in the message box
    // Whether the answer lets the vote through; when false the tally must stay empty and the
    // ballot stay open.
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("tally");

    const QString orwin = QStringLiteral("\"Orwin Baskel\" [1]");
    QTest::newRow("Y key") << 1 << QStringList{"Y"} << true << orwin;
    QTest::newRow("Enter on the focused Yes") << 1 << QStringList{"Enter"} << true << orwin;
    QTest::newRow("Space on the focused Yes") << 1 << QStringList{"Space"} << true << orwin;
    QTest::newRow("N key") << 1 << QStringList{"N"} << false << "";
    // The box opens on Yes, so a single Tab is enough to reach No.
    QTest::newRow("Tab to No, then Space") << 1 << QStringList{"Tab", "Space"} << false << "";
    QTest::newRow("Escape") << 1 << QStringList{"Escape"} << false << "";
    QTest::newRow("process 2, against, Y key")
        << 2 << QStringList{"Y"} << true << "\"Orwin Baskel\" [-1]";
}

// Uses a host that raises real message boxes instead of queued answers, so the keys here travel
// through the dialog itself.
void KeyboardRunTest::realConfirmationAnsweredByKey()
{
    QFETCH(int, process);
    QFETCH(QStringList, answerKeys);
    QFETCH(bool, recorded);
    QFETCH(QString, tally);

    // The order of declaration is the order of dependence: the host works in the directory, the
    // election takes its path, the program refers to both. Destruction runs the other way, so
    // nothing outlives what it uses.
    QTemporaryDir dir;
    RealHost host(dir.path());
    Model::Election election(host.directory);
    Windows::Program program(host, election);
    // The two ballots are of different types, so both are cast to their common base to let the
    // conditional yield one reference.
    Windows::Ballot &ballot = process == 1 ? static_cast<Windows::Ballot &>(program.process1())
                                           : static_cast<Windows::Ballot &>(program.process2());
    QVERIFY(showForKeys(ballot));
    // Orwin Baskel, against him in process 2, then on to Done.
    playKeys(process == 1 ? QStringList{"Down", "Tab", "Tab"}
                          : QStringList{"Down", "Tab", "Down", "Tab", "Tab"});
    QCOMPARE(focusedName(&ballot), Expected::done);

    // Stored in the callback and compared after the box has closed, so that a wrong text cannot
    // end the callback before the answering keys are played.
    QString read, focusAtStart;
    // Set up before the Space on Done, since the box then holds control until one of its buttons
    // is chosen and the key press does not return earlier.
    DialogScript script({[&](QWidget *box) {
        read = accessible(box)->text(QAccessible::Value);
        focusAtStart = focusedName(box);
        playKeys(answerKeys);
    }});
    press(Qt::Key_Space);
    QCOMPARE(script.done(), 1);
    const QString name = QStringLiteral("\"Orwin Baskel\"");
    // The expected text has carriage returns with its line feeds while the box reports line feeds
    // alone, so they are evened out before comparing.
    QCOMPARE(read,
             (process == 1 ? acceptVoteFor(name) : acceptVoteAgainst(name)).replace("\r\n", "\n"));
    QCOMPARE(focusAtStart, QStringLiteral("Yes"));
    QCOMPARE(election.tally(TestSupport::processOf(process)), tally);
    // The ballot goes away exactly when the vote is recorded; a refusal leaves it up for the voter
    // to change.
    QCOMPARE(ballot.isHidden(), recorded);
    if (!recorded) {
        // Back on the ballot, the keyboard where it was.
        ballot.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ballot));
        QTRY_COMPARE(focusedName(&ballot), Expected::done);
    }
    program.end();
}

// Follows the branch without a zip code, which takes four dialogs: name, zip code, the question
// about the missing zip code, and the thanks.
void KeyboardRunTest::petitionSignedByKeyThroughTheRealDialogs()
{
    QTemporaryDir dir;
    RealHost host(dir.path());
    Model::Election election(host.directory);
    Windows::Program program(host, election);
    Windows::FormPetition &petition = program.petition();
    QVERIFY(showForKeys(petition));
    press(Qt::Key_Tab);
    QCOMPARE(focusedName(&petition), Expected::signButton);

    QStringList heard; // what the keyboard lands on, or the box's text
    // One entry per dialog, in the order they appear; each has to close its dialog by key, or the
    // next one would never come up.
    DialogScript script({
        [&](QWidget *dialog) {
            heard << focusedName(dialog);
            typeText(QStringLiteral("Ann Example"));
            press(Qt::Key_Return);
        },
        [&](QWidget *dialog) {
            heard << focusedName(dialog);
            press(Qt::Key_Return); // no zip code
        },
        [&](QWidget *box) {
            heard << accessible(box)->text(QAccessible::Value);
            press(Qt::Key_N); // go on without one
        },
        [&](QWidget *box) {
            heard << accessible(box)->text(QAccessible::Value);
            press(Qt::Key_Space);
        },
    });
    press(Qt::Key_Space);
    // Exactly four dialogs were handled, so neither the question nor the thanks was skipped.
    QCOMPARE(script.done(), 4);
    QCOMPARE(
        heard,
        (QStringList{Expected::namePrompt, Expected::zipPrompt,
                     QString(Expected::noZip).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                     Expected::thanks(1)}));
    // A signer without a zip code is still recorded, with empty brackets after the name.
    QCOMPARE(election.signers(), QStringLiteral("Ann Example []"));

    // The focus must return to the button that opened the dialogs, so that one Shift+Tab is enough
    // to reach Done.
    petition.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&petition));
    QTRY_COMPARE(focusedName(&petition), Expected::signButton);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focusedName(&petition), Expected::done);
    press(Qt::Key_Space);
    QVERIFY(petition.isHidden());
    program.end();
}

// Supplies a main with the QApplication that widgets need. The class is declared in a source file,
// so its generated moc code has to be included after it.
QTEST_MAIN(KeyboardRunTest)
#include "tst_keyboard_run.moc"
