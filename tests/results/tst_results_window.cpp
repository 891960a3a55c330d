// SPDX-License-Identifier: GPL-3.0-or-later
// The results window: both tallies ranked side by side, and the hidden way
// to the petition.
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/modal.h"
#include "tests/support/run.h"
#include "tests/support/scripted_host.h"
#include "windows/form_petition.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/program.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Windows;

namespace {

// Separates the lines of a tally. namesIn splits on it, and the ranking checks join the expected
// lists with it.
const QString CrLf = QStringLiteral("\r\n");

using Run = TestSupport::Run<>;

using Controls::entries;

// Shows the results modally, notes both lists and closes with Done, as the
// operator would.
struct Shown {
    QStringList list1, list2;
    // Starts false, so a caller that checks it also learns whether the window came up at all.
    bool modal = false;
};
// The callback is set up before showModal, because showModal returns only once the window is
// hidden, and the click on Done inside the callback is what hides it. The lists are read while the
// window is up. The references to locals hold because the function is still waiting in showModal
// when the callback runs.
Shown showResults(Program &program)
{
    Shown shown;
    FormResults &results = program.results();
    TestSupport::whenShown(&results, [&] {
        shown.list1 = entries(Controls::List1(results));
        shown.list2 = entries(Controls::List2(results));
        shown.modal = results.isModal();
        QTest::mouseClick(Controls::cmdDone(results), Qt::LeftButton);
    });
    results.showModal();
    return shown;
}

// The widgets that take the focus by Tab, in chain order from `first`.
QList<QWidget *> tabChain(QWidget *first, const QList<QWidget *> &among)
{
    // Widgets outside `among`, such as inner parts of a list, are passed over, so the result holds
    // just the named controls in the order Tab reaches them.
    QList<QWidget *> chain;
    QWidget *w = first;
    // The test comes last because the walk begins at `first`, which is also where it ends: the
    // focus chain is a ring.
    do {
        if (among.contains(w) && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
        w = w->nextInFocusChain();
    } while (w && w != first);
    return chain;
}

// Replaces whatever the file held. The bytes are on disk when this returns, since the QFile closes
// as it goes out of scope. A failed open marks the test as failed but leaves only this helper, not
// the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, so only a comparison with non-empty content proves
// that the file is there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The names of a tally's lines, in order.
QStringList namesIn(const QString &tally)
{
    QStringList names;
    // Skipping empty parts drops a trailing CR LF. The name is the text between the first two
    // quotes: "Orwin Baskel" [1] splits at the quotes into nothing, Orwin Baskel and the count,
    // and section 1 is the name.
    for (const QString &line : tally.split(CrLf, Qt::SkipEmptyParts))
        names << line.section(QLatin1Char('"'), 1, 1);
    return names;
}

} // namespace

// Each test makes its own Run, puts texts into the tallies, shows the window through the program
// and compares the lists with what was put in. A slot ending in _data fills the table for the slot
// of the same name, which Qt Test then runs once for each row; the two names must stay in step.
// Tests that open a modal window set up the code that closes it beforehand, or they would wait in
// it for good.
class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowHasItsDesignControls();
    void tabOrderRunsThroughBothListsThenTheButtons();
    void bothListsAreEmptyBeforeAnyVote();
    void listsShowBothTalliesRanked_data();
    void listsShowBothTalliesRanked();
    void showingTwiceGivesTheSameOrder_data();
    void showingTwiceGivesTheSameOrder();
    void eachShowingListsTheTalliesAfresh();
    void doneHidesTheWindowAndKeepsIt();
    void rankingReachesTheFileWithTheNextVoteNotBefore_data();
    void rankingReachesTheFileWithTheNextVoteNotBefore();
    void nothingShowsThePetitionButton();
    void petitionButtonOpensThePetitionModally();
    void activatedAgainWhenThePetitionClosesOverIt_data();
    void activatedAgainWhenThePetitionClosesOverIt();
    void closedWindowComesBackWithDesignContent();
    void tallyPastTheLongestIsRankedAndListedWhole();
};

// Looks the controls up by object name as well as through the Controls helpers, so renaming one
// breaks this test. The window is not shown here, so this is its content before any tally is
// listed.
void ResultsWindowTest::windowHasItsDesignControls()
{
    Run run;
    FormResults &results = run.program->results();
    QCOMPARE(results.windowTitle(), Expected::resultsTitle);
    QCOMPARE(results.findChild<QLabel *>(QStringLiteral("Label1")), Controls::Label1(results));
    QCOMPARE(Controls::Label1(results)->text(), Expected::process1Heading);
    QCOMPARE(Controls::Label1(results)->alignment(), Qt::AlignCenter);
    QCOMPARE(results.findChild<QLabel *>(QStringLiteral("Label2")), Controls::Label2(results));
    QCOMPARE(Controls::Label2(results)->text(), Expected::process2Heading);
    QCOMPARE(Controls::Label2(results)->alignment(), Qt::AlignCenter);
    for (const char *name : {"List1", "List2"}) {
        auto *list = results.findChild<QListView *>(QString::fromLatin1(name));
        QVERIFY2(list, name);
        // Unsorted: the entries come in the order of the tally's lines.
        QVERIFY(!qobject_cast<QSortFilterProxyModel *>(list->model()));
        QCOMPARE(Controls::count(list), 0);
    }
    auto *done = results.findChild<QPushButton *>(QStringLiteral("cmdDone"));
    QVERIFY(done);
    QCOMPARE(done->text(), Expected::done);
    auto *petition = results.findChild<QPushButton *>(QStringLiteral("cmdPetition"));
    QVERIFY(petition);
    QCOMPARE(petition->text(), Expected::petitionButton);
    // isHidden tells the button's own state. isVisible would be false for any child of a window
    // that is not on screen and so would prove nothing.
    QVERIFY(petition->isHidden());
    // In a Qt dialog a default or auto-default button answers Enter pressed elsewhere. With both
    // flags off, Enter in a list presses neither button.
    for (QPushButton *button : {done, petition}) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    // Lower bounds, so the window may come out larger than its design size but not smaller.
    QVERIFY(results.width() >= twips(8040));
    QVERIFY(results.height() >= twips(5472));
}

void ResultsWindowTest::tabOrderRunsThroughBothListsThenTheButtons()
{
    Run run;
    FormResults &results = run.program->results();
    // The hidden button is no stop of it.
    const QList<QWidget *> order = {Controls::List1(results), Controls::List2(results),
                                    Controls::cmdDone(results)};
    // `order` serves twice: as the set of controls to look for and as the sequence they must come
    // in.
    QCOMPARE(tabChain(Controls::List1(results), order), order);
    // The first control of the tab order takes the first focus.
    QCOMPARE(results.focusWidget(), Controls::List1(results));
}

// Goes the operator's way, from setup through the election window to the results, instead of
// asking the program for the window directly.
void ResultsWindowTest::bothListsAreEmptyBeforeAnyVote()
{
    // Through the election window, retain box checked, no data files.
    Run run;
    run.program->start();
    QTest::mouseClick(Controls::cmdDone(run.program->setup()), Qt::LeftButton);
    FormVote *vote = run.program->existingVote();
    QVERIFY(vote);

    Shown shown;
    bool seen = false;
    // Queued before the click on cmdResults, which comes back only after the results are hidden.
    // The timer fires in the event loop running inside that click, when the results window already
    // exists to be looked up.
    QTimer::singleShot(0, [&] {
        FormResults *results = run.program->existingResults();
        QVERIFY(results);
        TestSupport::whenShown(results, [&, results] {
            seen = true;
            shown.list1 = entries(Controls::List1(*results));
            shown.list2 = entries(Controls::List2(*results));
            shown.modal = results->isModal();
            QTest::mouseClick(Controls::cmdDone(*results), Qt::LeftButton);
        });
    });
    // Has to be in place before the click, since the warning is answered from this script during
    // it.
    run.host.answer(Platform::Answer::Yes);
    QTest::mouseClick(Controls::cmdResults(*vote), Qt::LeftButton);

    // Empty lists are also what `shown` starts with, so the comparisons below mean something only
    // if the callback ran.
    QVERIFY(seen);
    QVERIFY(shown.modal);
    QCOMPARE(shown.list1, QStringList());
    QCOMPARE(shown.list2, QStringList());
    QCOMPARE(run.tally(1), QString());
    QCOMPARE(run.tally(2), QString());
    QVERIFY(run.host.allAnswered());
    // The warning was the only dialog.
    QCOMPARE(run.host.dialogs.size(), 1);
}

void ResultsWindowTest::listsShowBothTalliesRanked_data()
{
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");
    QTest::addColumn<QStringList>("list1");
    QTest::addColumn<QStringList>("list2");

    QTest::newRow("process 1: more votes first")
        << "\"Orwin Baskel\" [1]\r\n\"Tamsin Quell\" [2]" << QString()
        << QStringList{"\"Tamsin Quell\" [2]", "\"Orwin Baskel\" [1]"} << QStringList();
    // 2-3 is a net of -1 and ranks below 1, although it has more votes for.
    QTest::newRow("process 2: net support, not for votes")
        << QString() << "\"Orwin Baskel\" [2-3]\r\n\"Tamsin Quell\" [1]" << QStringList()
        << QStringList{"\"Tamsin Quell\" [1]", "\"Orwin Baskel\" [2-3]"};
    QTest::newRow("both sides at once")
        << "\"Orwin Baskel\" [1]\r\n\"Tamsin Quell\" [2]"
        << "\"Orwin Baskel\" [2-3]\r\n\"Tamsin Quell\" [1]"
        << QStringList{"\"Tamsin Quell\" [2]", "\"Orwin Baskel\" [1]"}
        << QStringList{"\"Tamsin Quell\" [1]", "\"Orwin Baskel\" [2-3]"};
    // C (2) changes places with A (1), which gives C, B, A. A stable sort would give C, A, B, so
    // replacing the ranking with one fails here.
    QTest::newRow("the exchange that brings C up sends A behind B")
        << "\"A\" [1]\r\n\"B\" [1]\r\n\"C\" [2]" << QString()
        << QStringList{"\"C\" [2]", "\"B\" [1]", "\"A\" [1]"} << QStringList();
    // Empty lines at the start, in the middle and at the end all go, on both sides, and a negative
    // count without a for part is kept as written.
    QTest::newRow("empty lines and a trailing CR LF are not listed")
        << "\r\n\"A\" [1]\r\n\r\n\"B\" [3]\r\n"
        << "\"X\" [-1]\r\n"
        << QStringList{"\"B\" [3]", "\"A\" [1]"} << QStringList{"\"X\" [-1]"};
    // Spaces inside and around a line survive. A line with no counts ranks below a count of 1, and
    // empty brackets stay behind 1-1, a net of 0.
    QTest::newRow("lines listed exactly as stored")
        << "  no counts at all \r\n\"Q\"   [1]"
        << "\"\" [1]\r\n\"Tamsin Quell\" [1-1]\r\n\"Y\" []"
        << QStringList{"\"Q\"   [1]", "  no counts at all "}
        << QStringList{"\"\" [1]", "\"Tamsin Quell\" [1-1]", "\"Y\" []"};
}

// Checks the lists and the tallies in memory against the same expected lines, because showing the
// window ranks both.
void ResultsWindowTest::listsShowBothTalliesRanked()
{
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);
    QFETCH(QStringList, list1);
    QFETCH(QStringList, list2);
    Run run;
    run.setTally(1, tally1);
    run.setTally(2, tally2);

    const Shown shown = showResults(*run.program);
    QVERIFY(shown.modal);
    QCOMPARE(shown.list1, list1);
    QCOMPARE(shown.list2, list2);
    // The ranked texts replace the tallies, without empty lines.
    QCOMPARE(run.tally(1), list1.join(CrLf));
    QCOMPARE(run.tally(2), list2.join(CrLf));
    QVERIFY(run.host.dialogs.isEmpty());
}

// Ranking may exchange ties, so ranking an already ranked tally must change nothing, or the order
// would shift at every showing.
void ResultsWindowTest::showingTwiceGivesTheSameOrder_data()
{
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");
    // The first showing turns process 1 into C, B, A; the second must leave B ahead of A. In
    // process 2, 3-2, 1 and 2-1 all net 1 and D has -1, so that side is in order from the start.
    QTest::newRow("ties that the first ranking exchanged")
        << "\"A\" [1]\r\n\"B\" [1]\r\n\"C\" [2]"
        << "\"A\" [3-2]\r\n\"B\" [1]\r\n\"C\" [2-1]\r\n\"D\" [-1]";
    QTest::newRow("equal counts everywhere") << "\"A\" [1]\r\n\"B\" [1]\r\n\"C\" [1]"
                                             << "\"A\" [1-1]\r\n\"B\" [1-1]\r\n\"C\" []";
}

void ResultsWindowTest::showingTwiceGivesTheSameOrder()
{
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);
    Run run;
    run.setTally(1, tally1);
    run.setTally(2, tally2);

    const Shown first = showResults(*run.program);
    // Kept now, because the second showing writes the ranked text back into the tallies.
    const QString ranked1 = run.tally(1);
    const QString ranked2 = run.tally(2);
    const Shown second = showResults(*run.program);
    QCOMPARE(second.list1, first.list1);
    QCOMPARE(second.list2, first.list2);
    QCOMPARE(run.tally(1), ranked1);
    QCOMPARE(run.tally(2), ranked2);
}

// The first showing only fills the lists. Process 1 then gains a line and process 2 is emptied, so
// an entry left over from before shows up on either side.
void ResultsWindowTest::eachShowingListsTheTalliesAfresh()
{
    Run run;
    run.setTally(1, QStringLiteral("\"A\" [1]"));
    run.setTally(2, QStringLiteral("\"B\" [-1]"));
    showResults(*run.program);

    run.setTally(1, QStringLiteral("\"A\" [1]\r\n\"C\" [4]"));
    run.setTally(2, QString());
    const Shown again = showResults(*run.program);
    QCOMPARE(again.list1, (QStringList{"\"C\" [4]", "\"A\" [1]"}));
    QCOMPARE(again.list2, QStringList());
}

void ResultsWindowTest::doneHidesTheWindowAndKeepsIt()
{
    Run run;
    FormResults &results = run.program->results();
    showResults(*run.program);
    // showModal came back: Done hid the window without closing it.
    QVERIFY(results.isHidden());
    QVERIFY(!results.isClosed());
    // The same object comes back from both calls. A window that had been closed would be gone from
    // existingResults and made anew by results().
    QCOMPARE(run.program->existingResults(), &results);
    QCOMPARE(&run.program->results(), &results);
}

void ResultsWindowTest::rankingReachesTheFileWithTheNextVoteNotBefore_data()
{
    QTest::addColumn<int>("process");
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("voteFor");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("namesAfterVote");

    // The tally ends in CR LF here. Ranking puts Tamsin Quell (2) first, and the vote brings Orwin
    // Baskel to 2 as well without moving him up.
    QTest::newRow("process 1") << 1 << "\"Orwin Baskel\" [1]\r\n\"Tamsin Quell\" [2]\r\n"
                               << "Orwin Baskel" << 1
                               << QStringList{"Tamsin Quell", "Orwin Baskel"};
    // The vote against a name not in the tally adds it as the last line, after the ranked ones.
    QTest::newRow("process 2, a new name")
        << 2 << "\"Orwin Baskel\" [2-3]\r\n\"Tamsin Quell\" [1]"
        << "Farro Delvine" << -1 << QStringList{"Tamsin Quell", "Orwin Baskel", "Farro Delvine"};
}

void ResultsWindowTest::rankingReachesTheFileWithTheNextVoteNotBefore()
{
    QFETCH(int, process);
    QFETCH(QString, tally);
    QFETCH(QString, voteFor);
    QFETCH(int, direction);
    QFETCH(QStringList, namesAfterVote);

    Run run;
    const QString file = run.path(Run::tallyFile(process));
    // The file comes first and is then loaded, so that memory and disk start out equal, down to a
    // trailing CR LF.
    writeFile(file, tally.toLatin1());
    run.election->load(true);
    QCOMPARE(run.tally(process), tally);

    showResults(*run.program);
    // Shows that the ranking did change the order; otherwise an unchanged file would prove
    // nothing.
    QVERIFY(namesIn(run.tally(process)) != namesIn(tally));
    // Ranked in memory only.
    QCOMPARE(readFile(file), tally.toLatin1());

    // The next vote in that process, recorded and saved as its ballot does.
    const Model::Process which = TestSupport::processOf(process);
    QVERIFY(
        run.election->castVote(which, run.election->choice(which, voteFor),
                               direction > 0 ? Model::Direction::For : Model::Direction::Against));
    // Only the names are compared, since the vote changes a count. Their order is the ranked one,
    // which shows that the vote saved the tally as it stood in memory.
    QCOMPARE(namesIn(QString::fromLatin1(readFile(file))), namesAfterVote);
    QVERIFY(run.host.dialogs.isEmpty());
}

// Covers a first and a second showing of the same window, as hiding it keeps it.
void ResultsWindowTest::nothingShowsThePetitionButton()
{
    Run run;
    run.setTally(1, QStringLiteral("\"A\" [1]"));
    FormResults &results = run.program->results();
    bool hiddenWhileShown = false;
    TestSupport::whenShown(&results, [&] {
        hiddenWhileShown = Controls::cmdPetition(results)->isHidden() &&
                           !Controls::cmdPetition(results)->isVisible();
        // Ends showModal below without going through a button.
        results.hide();
    });
    results.showModal();
    QVERIFY(hiddenWhileShown);
    // Nor does a second showing.
    showResults(*run.program);
    QVERIFY(Controls::cmdPetition(results)->isHidden());
}

void ResultsWindowTest::petitionButtonOpensThePetitionModally()
{
    Run run;
    FormResults &results = run.program->results();
    bool petitionModal = false;
    bool resultsStillShown = false;
    bool returned = false;
    TestSupport::whenShown(&results, [&] {
        // The click on the petition button blocks while the petition is open, so the code that
        // closes the petition is queued first. Three levels are nested here: the results, the
        // click inside them, and the petition inside the click.
        QTimer::singleShot(0, [&] {
            FormPetition *petition = run.program->existingPetition();
            QVERIFY(petition);
            TestSupport::whenShown(petition, [&, petition] {
                // Being the active modal widget shows that the petition lies on top of the
                // results, which are modal themselves.
                petitionModal =
                    petition->isModal() && QApplication::activeModalWidget() == petition;
                resultsStillShown = results.isVisible();
                QTest::mouseClick(Controls::cmdDone(*petition), Qt::LeftButton);
            });
        });
        // Hidden, so only a program-side click reaches it.
        Controls::cmdPetition(results)->click();
        returned = true;
        // The click has returned, so the petition is already hidden, though the program still
        // holds it. The results must be hidden next for the outer showModal to return.
        QVERIFY(run.program->existingPetition()->isHidden());
        QVERIFY(results.isVisible());
        QTest::mouseClick(Controls::cmdDone(results), Qt::LeftButton);
    });
    results.showModal();
    QVERIFY(returned);
    QVERIFY(petitionModal);
    QVERIFY(resultsStillShown);
}

// Done hides the petition and the close button closes it; the results must be listed again either
// way.
void ResultsWindowTest::activatedAgainWhenThePetitionClosesOverIt_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("petition Done") << false;
    QTest::newRow("petition closed with its close button") << true;
}

void ResultsWindowTest::activatedAgainWhenThePetitionClosesOverIt()
{
    QFETCH(bool, closeButton);
    Run run;
    run.setTally(1, QStringLiteral("\"A\" [1]"));
    run.setTally(2, QStringLiteral("\"B\" [1]"));
    FormResults &results = run.program->results();
    // Modeless, so the test body itself can press the petition button and then wait for the lists.
    results.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    QCOMPARE(entries(Controls::List1(results)), QStringList{"\"A\" [1]"});

    QTimer::singleShot(0, [&] {
        FormPetition *petition = run.program->existingPetition();
        QVERIFY(petition);
        TestSupport::whenShown(petition, [&, petition] {
            // Votes from elsewhere in the meantime: the lists show them only
            // if the results window is activated again.
            run.setTally(1, QStringLiteral("\"A\" [1]\r\n\"C\" [2]"));
            run.setTally(2, QStringLiteral("\"D\" [-1]\r\n\"B\" [1]"));
            if (closeButton)
                petition->close();
            else
                QTest::mouseClick(Controls::cmdDone(*petition), Qt::LeftButton);
        });
    });
    Controls::cmdPetition(results)->click();

    // Activation arrives through the event loop, hence the waiting. List2 is compared at once, as
    // both lists are refreshed together.
    QTRY_COMPARE(entries(Controls::List1(results)), (QStringList{"\"C\" [2]", "\"A\" [1]"}));
    QCOMPARE(entries(Controls::List2(results)), (QStringList{"\"B\" [1]", "\"D\" [-1]"}));
    QCOMPARE(run.tally(2), QStringLiteral("\"B\" [1]\r\n\"D\" [-1]"));
    results.hide();
}

void ResultsWindowTest::closedWindowComesBackWithDesignContent()
{
    Run run;
    run.setTally(1, QStringLiteral("\"A\" [1]"));
    run.setTally(2, QStringLiteral("\"B\" [1]"));
    // Turns null when the window is deleted, which is how the test sees that the closed window
    // does not linger.
    QPointer<FormResults> old = &run.program->results();
    old->showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(old.data()));
    QCOMPARE(Controls::count(Controls::List1(*old)), 1);
    old->close();
    QVERIFY(!run.program->existingResults());

    FormResults &fresh = run.program->results();
    QVERIFY(&fresh != old.data());
    // The tallies still hold a line each, but a new window lists nothing until it is shown.
    QCOMPARE(Controls::count(Controls::List1(fresh)), 0);
    QCOMPARE(Controls::count(Controls::List2(fresh)), 0);
    QVERIFY(Controls::cmdPetition(fresh)->isHidden());
    QTRY_VERIFY(!old);
    // Shown again, it lists the tallies as before.
    const Shown shown = showResults(*run.program);
    QCOMPARE(shown.list1, QStringList{"\"A\" [1]"});
    QCOMPARE(shown.list2, QStringList{"\"B\" [1]"});
}

// The length of a tally must not cut the ranking or the lists short.
void ResultsWindowTest::tallyPastTheLongestIsRankedAndListedWhole()
{
    // Twice the 32,767 lines a tally holds, and more.
    QString text;
    int count = 0;
    while (text.size() <= 2'000'000) {
        // Numbered names keep every line distinct, while the counts run from 0 to 96 and start
        // over: number 98 gets 1, like number 1. The ranking therefore meets many ties.
        const QString line =
            QStringLiteral("\"Candidate number %1\" [%2]").arg(count).arg(count % 97);
        // The separator goes before every line but the first, so no empty line arises and `count`
        // is exactly the number of entries.
        text += (text.isEmpty() ? QString() : QStringLiteral("\r\n")) + line;
        ++count;
    }
    Run run;
    run.setTally(1, text);
    run.setTally(2, QStringLiteral("\"B\" [1]"));
    FormResults &results = run.program->results();
    results.showModeless();
    // Too long to write out by hand, so the expected order comes from the ranking function itself.
    // No events are processed after showModeless, so the window must have ranked and listed by the
    // time it returns.
    const QString ranked = Vote::sortTally(text);
    QCOMPARE(run.tally(1), ranked);
    const QStringList list1 = entries(Controls::List1(results));
    QCOMPARE(list1.size(), count);
    QCOMPARE(list1.join(QStringLiteral("\r\n")), ranked);
    QCOMPARE(entries(Controls::List2(results)), QStringList{"\"B\" [1]"});
    results.hide();
}

// The test class is declared in a .cpp file, so the moc output has to be included below it;
// without that its meta-object would be undefined at link time.
QTEST_MAIN(ResultsWindowTest)
#include "tst_results_window.moc"
