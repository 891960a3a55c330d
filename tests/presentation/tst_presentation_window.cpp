// SPDX-License-Identifier: GPL-3.0-or-later
// The presentation reached from the results window and left again by
// keyboard alone, read through the accessibility tree, and opened from the
// command line on a data folder.
#include "commandline/present_command.h"
#include "report/report.h"
#include "report/report_texts.h"
#include "tests/accessibility/accessibility_support.h"
#include "tests/support/controls.h"
#include "tests/support/modal.h"
#include "tests/support/native_arguments.h"
#include "tests/support/run.h"
#include "windows/form_results.h"
#include "windows/presentation_view.h"
#include "windows/texts.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <cstdio>

#include <sys/stat.h>

using namespace Windows;

namespace {

using Run = TestSupport::Run<>;

// Process 1 counts votes for only: Orwin Baskel leads 4 to 3, and the entry with the empty name is
// expected on screen as the abstained line with 1 vote.
const QString Tally1 = QStringLiteral("\"Orwin Baskel\" [4]\r\n\"Tamsin Quell\" [3]\r\n\"\" [1]");
// In process 2 the brackets hold votes for, then votes against: [2-3] is expected as 2 for, 3
// against, net -1. Tamsin Quell and Petra Grell tie at 3, which the accessibility test relies on.
const QString Tally2 = QStringLiteral("\"Orwin Baskel\" [2-3]\r\n\"Tamsin Quell\" [3]\r\n"
                                      "\"None of the Above\" [1]\r\n\"Petra Grell\" [3]");

// What an assistive technology finds below an interface, depth first.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &into)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        // An invisible child is dropped with its whole subtree, so parts not yet revealed are
        // missing from the result. The null check covers an interface that counts a child but
        // cannot hand it out.
        if (!child || child->state().invisible)
            continue;
        // Appending before descending puts a list ahead of its own rows, the order in which the
        // expected string lists are written.
        into << child;
        collect(child, into);
    }
}

QStringList read(QAccessibleInterface *iface)
{
    QList<QAccessibleInterface *> all;
    collect(iface, all);
    QStringList said;
    for (QAccessibleInterface *item : all) {
        const QString name = item->text(QAccessible::Name);
        const QString description = item->text(QAccessible::Description);
        // An item without a description gives its bare name, so a heading reads differently before
        // and after its process is revealed.
        said << (description.isEmpty() ? name : name + QStringLiteral(" — ") + description);
    }
    return said;
}

} // namespace

// Qt Test runs each private slot as a test of its own; the slot ending in _data supplies the rows
// for the one of the same name.
class PresentationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void f5PresentsAndEscReturnsToTheResultsUnchanged();
    void presentEntrySitsBesideTheOthersAndLeavesAgain();
    void aClickersRealKeysStepThroughAndLeave();
    void assistiveTechnologyReadsLeadersLinesAndSentence();
    void commandLineOpensTheFoldersElectionWithoutChangingIt();
    void commandLineRefusesAFolderItCannotRead_data();
    void commandLineRefusesAFolderItCannotRead();
    void commandLineOpensAFolderNamedInOtherBytes();
};

void PresentationWindowTest::f5PresentsAndEscReturnsToTheResultsUnchanged()
{
    Run run;
    run.setTally(1, Tally1);
    run.setTally(2, Tally2);
    FormResults &results = run.program->results();
    bool done = false;
    // The steps are registered before showModal, which is called at the end of the test, and run
    // once the window is up. They capture locals by reference, so those must outlive the modal
    // call.
    TestSupport::whenShown(&results, [&] {
        // A failing QVERIFY or QCOMPARE returns from the lambda only. The guard still presses the
        // done button then, so the modal window closes and the test can end instead of hanging.
        const auto finish = qScopeGuard([&] { Controls::cmdDone(results)->click(); });
        QVERIFY(QTest::qWaitForWindowActive(&results));
        QListView *list = Controls::List2(results);
        list->setFocus();
        // Row 2 is the place the user has in the list; the same row must still be current after
        // the presentation is left.
        list->setCurrentIndex(list->model()->index(2, 0));
        QTRY_COMPARE(QApplication::focusWidget(), list);
        // Entries and geometry are recorded before presenting, for comparison with what is there
        // afterwards.
        const QStringList before1 = Controls::entries(Controls::List1(results));
        const QStringList before2 = Controls::entries(list);
        const QRect geometry = results.geometry();

        A11y::press(Qt::Key_F5);
        // The pointer is tested first because there may be no view until the key has been handled.
        // QTRY_VERIFY keeps trying, since showing a window takes turns of the event loop.
        QTRY_VERIFY(results.presentation() && results.presentation()->isVisible());
        PresentationView *view = results.presentation();
        QTRY_VERIFY(view->isFullScreen());
        QCOMPARE(view->screen(), results.screen());
        QTRY_COMPARE(view->geometry(), view->screen()->geometry());
        QTRY_COMPARE(QApplication::focusWidget(), view);
        // The clicker's keys reach it: process 1, process 2, the sentence,
        // what the votes against did.
        for (int k = 1; k <= 4; ++k) {
            // Space and Page Down both advance by exactly one step. The count is compared without
            // waiting, so it must already be right when the press returns: 1, 2, 3, 4.
            A11y::press(k == 2 ? Qt::Key_PageDown : Qt::Key_Space);
            QCOMPARE(view->show().revealed(), k);
        }

        A11y::press(Qt::Key_Escape);
        // The view is still queried after Escape, so leaving has to hide it and not destroy it.
        QTRY_VERIFY(!view->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &results);
        // Focus must come back to the very list that had it, not merely to the window.
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentIndex().row(), 2);
        QCOMPARE(Controls::entries(Controls::List1(results)), before1);
        QCOMPARE(Controls::entries(list), before2);
        QCOMPARE(results.geometry(), geometry);
        done = true;
    });
    results.showModal();
    // Set on the last line of the callback, the flag also catches a callback that never ran or
    // stopped early.
    QVERIFY(done);
}

void PresentationWindowTest::presentEntrySitsBesideTheOthersAndLeavesAgain()
{
    Run run;
    run.setTally(1, Tally1);
    FormResults &results = run.program->results();
    QStringList names;
    for (QAction *action : results.contextMenu()->actions())
        names << action->text();
    // Comparing the whole list fixes the number of entries and their order as well as the labels.
    QCOMPARE(names, QStringList({Texts::Results::copyResults(), Texts::Results::saveReport(),
                                 Texts::Results::present()}));
    bool done = false;
    TestSupport::whenShown(&results, [&] {
        const auto finish = qScopeGuard([&] { Controls::cmdDone(results)->click(); });
        QAction *present = nullptr;
        for (QAction *action : results.contextMenu()->actions()) {
            // The entry is found by object name, so this step does not depend on its label.
            if (action->objectName() == QLatin1String("mnuPresent"))
                present = action;
        }
        QVERIFY(present);
        present->trigger();
        QTRY_VERIFY(results.presentation() && results.presentation()->isVisible());
        PresentationView *view = results.presentation();
        // The same entry, in the presentation's own menu or by F5, leaves it.
        QVERIFY(view->presentAction()->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), view);
        A11y::press(Qt::Key_F5);
        QTRY_VERIFY(!view->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &results);
        // And again from the start.
        present->trigger();
        // The view is asked for anew instead of through the earlier pointer, so the test holds
        // whether the window reuses its view or makes another.
        QTRY_VERIFY(results.presentation() && results.presentation()->isVisible());
        QCOMPARE(results.presentation()->show().revealed(), 0);
        // This time it is left through the view's own action, where the first round used F5.
        results.presentation()->presentAction()->trigger();
        QTRY_VERIFY(!results.presentation()->isVisible());
        done = true;
    });
    results.showModal();
    QVERIFY(done);
}

void PresentationWindowTest::aClickersRealKeysStepThroughAndLeave()
{
    // xdotool sends its keys through an X server, so on another platform, such as offscreen, they
    // would never arrive.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("real keys need a real X server");
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        QSKIP("xdotool is not installed");
    // Keys as the window system delivers them, to whichever window it gave
    // the focus.
    const auto key = [&](const char *name) {
        // execute blocks until xdotool exits and returns its exit code, or a negative number if it
        // could not start or crashed; only 0 passes.
        QCOMPARE(QProcess::execute(xdotool, {QStringLiteral("key"), QString::fromLatin1(name)}), 0);
    };
    Run run;
    run.setTally(1, Tally1);
    run.setTally(2, Tally2);
    FormResults &results = run.program->results();
    bool done = false;
    TestSupport::whenShown(&results, [&] {
        const auto finish = qScopeGuard([&] { Controls::cmdDone(results)->click(); });
        // The key goes to whichever window has the focus, so F5 must wait until the results window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&results));
        key("F5");
        QTRY_VERIFY(results.presentation() && results.presentation()->isVisible());
        PresentationView *view = results.presentation();
        // The window manager hands it the keyboard a moment after it shows.
        QTRY_COMPARE(QApplication::activeWindow(), view);
        QTRY_COMPARE(QApplication::focusWidget(), view);
        // Next and Prior are the X names of Page Down and Page Up. Each number is the total
        // revealed after the key, not the change: three keys climb to 3, two go back to 1, and
        // Home jumps to all 4.
        const QList<QPair<const char *, int>> steps = {{"space", 1}, {"Next", 2}, {"Right", 3},
                                                       {"Prior", 2}, {"Left", 1}, {"Home", 4}};
        for (const auto &[name, revealed] : steps) {
            key(name);
            // xdotool may exit before the application has handled the key, so the count is polled
            // here, unlike in the test with simulated keys.
            QTRY_COMPARE(view->show().revealed(), revealed);
        }
        key("Escape");
        QTRY_VERIFY(!view->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &results);
        done = true;
    });
    results.showModal();
    QVERIFY(done);
}

void PresentationWindowTest::assistiveTechnologyReadsLeadersLinesAndSentence()
{
    // The view is built straight from the two tallies, with no results window involved.
    PresentationView view(Report::fromTallies(Tally1, Tally2));
    view.present(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Qt keeps the interface in its own cache, so the test does not delete it.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), Texts::Presentation::accessibleName());

    // Nothing is read out before it is shown but the headings and the keys.
    QCOMPARE(read(iface), QStringList({Report::Texts::process(1), Report::Texts::process(2),
                                       Texts::Presentation::hint()}));

    // keyClick delivers the event to the view directly and returns once it is handled, so the tree
    // can be read at once without waiting.
    QTest::keyClick(&view, Qt::Key_Space);
    // A process is heard as its leader, then each line in order; process 1
    // counts votes only.
    const auto spokenList = [](const QString &leader, const QStringList &lines) {
        // Leader and lines become one text with a full stop between them: a leader and three lines
        // give four parts joined by three separators.
        return (QStringList{leader} + lines).join(QStringLiteral(". "));
    };
    const QString leader1 = Report::Texts::leader(QStringLiteral("Orwin Baskel"), 4);
    const QString figures1 = Texts::Presentation::leaderFigures(Report::Texts::votes(4));
    // Only the first line carries the leader's form of the figures; the others have plain votes.
    // The nameless entry of the tally is spoken as abstained.
    const QStringList lines1 = {
        Texts::Presentation::spokenLine(1, QStringLiteral("Orwin Baskel"), figures1),
        Texts::Presentation::spokenLine(2, QStringLiteral("Tamsin Quell"),
                                        Report::Texts::votes(3)),
        Texts::Presentation::spokenLine(3, Report::Texts::abstained(),
                                        Report::Texts::votes(1))};
    // Each figure appears twice in the tree: once inside the list's description, which reads the
    // process as a whole, and once on its own row.
    QStringList process1 = {
        Report::Texts::process(1) + QStringLiteral(" — ") + spokenList(leader1, lines1),
        QStringLiteral("Orwin Baskel — ") + figures1,
        QStringLiteral("Tamsin Quell — ") + Report::Texts::votes(3),
        Report::Texts::abstained() + QStringLiteral(" — ") + Report::Texts::votes(1)};
    // Process 2 is still a bare heading here, and the legend has replaced the hint about the keys.
    QCOMPARE(read(iface),
             process1 + QStringList({Report::Texts::process(2), Texts::Presentation::legend()}));

    // One step is already revealed, so two more reach 3: process 2, then the sentence.
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    // The sentence names the leader of process 1 and the first line of process 2, though Petra
    // Grell shares that top place. It is both the window's description and the first item read.
    const QString sentence =
        Report::Texts::differ(QStringLiteral("Orwin Baskel"), QStringLiteral("Tamsin Quell"));
    QCOMPARE(iface->text(QAccessible::Description), sentence);
    QCOMPARE(read(iface).constFirst(), sentence);

    QTest::keyClick(&view, Qt::Key_Home);
    // Tied at the top: both leaders say so.
    const QString tied = Texts::Presentation::leaderFigures(Report::Texts::figures(3, 0, 3));
    const QString leader2 = Report::Texts::tiedLeader(QStringLiteral("Tamsin Quell"), 3);
    // The order follows the net result: 3, 3, 1, -1. Orwin Baskel comes last with 2 votes for,
    // below None of the Above with 1, because 3 against pull the net under zero. The tied pair
    // stands as in the tally.
    const QStringList lines2 = {
        Texts::Presentation::spokenLine(1, QStringLiteral("Tamsin Quell"), tied),
        Texts::Presentation::spokenLine(2, QStringLiteral("Petra Grell"), tied),
        Texts::Presentation::spokenLine(3, Texts::Ballot::noneOfTheAbove(),
                                        Report::Texts::figures(1, 0, 1)),
        Texts::Presentation::spokenLine(4, QStringLiteral("Orwin Baskel"),
                                        Report::Texts::figures(2, 3, -1))};
    QStringList process2 = {
        Report::Texts::process(2) + QStringLiteral(" — ") + spokenList(leader2, lines2),
        QStringLiteral("Tamsin Quell — ") + tied, QStringLiteral("Petra Grell — ") + tied,
        Texts::Ballot::noneOfTheAbove() + QStringLiteral(" — ") + Report::Texts::figures(1, 0, 1),
        QStringLiteral("Orwin Baskel — ") + Report::Texts::figures(2, 3, -1)};
    // What the votes against did takes the sentence's place.
    const QString explanation = view.show().explanation();
    // Here the votes against come first, 3 and then 2, the reverse of the order in figures. The
    // check is for a part, so the explanation may say more.
    QVERIFY(explanation.contains(Report::Texts::opposed(QStringLiteral("Orwin Baskel"), 3, 2)));
    QCOMPARE(read(iface), QStringList{explanation} + process1 + process2 +
                              QStringList{Texts::Presentation::legend()});
    QCOMPARE(iface->text(QAccessible::Description), explanation);

    // Leaving by keyboard.
    QSignalSpy left(&view, &PresentationView::left);
    QTest::keyClick(&view, Qt::Key_Escape);
    QCOMPARE(left.count(), 1);
    QVERIFY(!view.isVisible());
}

void PresentationWindowTest::commandLineOpensTheFoldersElectionWithoutChangingIt()
{
    Run run;
    // Both files list the loser first. Process 1 is won 5 to 2 by Tamsin Quell; in process 2 her 1
    // for and 4 against give -3, so Orwin Baskel leads with 2.
    run.writeFile(Run::tallyFile(1), "\"Orwin Baskel\" [2]\r\n\"Tamsin Quell\" [5]\r\n");
    run.writeFile(Run::tallyFile(2), "\"Tamsin Quell\" [1-4]\r\n\"Orwin Baskel\" [2]\r\n");
    // Hidden files are listed too, so a lock or temporary file with a leading dot would show up as
    // a difference.
    const QStringList filesBefore = QDir(run.directory).entryList(QDir::Files | QDir::Hidden);
    const QString tally1 = run.file(Run::tallyFile(1));
    const auto opened = CommandLine::openPresentation(QFile::encodeName(run.directory));
    QVERIFY2(opened.value, qPrintable(opened.failure.reason));
    // The reference borrows the view; opened keeps owning it, and the view lives until opened goes
    // out of scope.
    const std::unique_ptr<PresentationView> &view = opened.value;
    view->present(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTest::keyClick(view.get(), Qt::Key_Home);
    // Both indexes start at zero: process first, then rank. The names come out ranked although the
    // files are not.
    QCOMPARE(view->show().name(0, 0), QStringLiteral("Tamsin Quell"));
    QCOMPARE(view->show().name(1, 0), QStringLiteral("Orwin Baskel"));
    QVERIFY(view->isFullScreen());
    // Nothing written, no lock taken, the files left as they were (unranked).
    QCOMPARE(QDir(run.directory).entryList(QDir::Files | QDir::Hidden), filesBefore);
    QCOMPARE(run.file(Run::tallyFile(1)), tally1);
    view->leave();
}

void PresentationWindowTest::commandLineRefusesAFolderItCannotRead_data()
{
    QTest::addColumn<QByteArray>("name"); // of the data folder
    QTest::newRow("a plain name") << QByteArray("room");
    // The byte E9 is an accented e in Latin-1. In UTF-8 it would have to be followed by
    // continuation bytes, and the letter t is not one, so the name cannot be decoded as UTF-8.
    QTest::newRow("a name in Latin-1") << QByteArray("salle \xe9t\xe9");
}

// The reason is the file's, whatever bytes name the folder.
void PresentationWindowTest::commandLineRefusesAFolderItCannotRead()
{
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    // The path is put together as bytes, because a detour through QString could not keep a name
    // that is not valid UTF-8.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/' + name;
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    // A directory stands where the tally file should be. It exists but cannot be read as a file,
    // and that holds even for root, whom missing permissions would not stop.
    QVERIFY(::mkdir((folder + "/tally1.vote.txt").constData(), 0755) == 0);
    // The real executable runs as a separate process and gets the folder as raw bytes, so exit
    // status and error output are checked as a shell would see them.
    const NativeArguments::Ran ran = NativeArguments::run(QStringLiteral(BALLOTINE_EXECUTABLE),
                                                          {"--present", "--data-dir", folder},
                                                          QProcessEnvironment::systemEnvironment());
    QCOMPARE(ran.status, 1);
    QVERIFY2(ran.err.contains(QStringLiteral("tally1.vote.txt")), qPrintable(ran.err));
}

// A folder whose name is not valid UTF-8 is read as the system names it.
void PresentationWindowTest::commandLineOpensAFolderNamedInOtherBytes()
{
    QTemporaryDir base;
    const QByteArray folder = QFile::encodeName(base.path()) + "/salle \xe9t\xe9";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    // fopen takes the bytes of the path as they are. Binary mode writes the line ends unchanged.
    FILE *tally = std::fopen((folder + "/tally2.vote.txt").constData(), "wb");
    QVERIFY(tally);
    // Only process 2 has a file here, and opening must still succeed. Its last line has no line
    // end, and Orwin Baskel, written second, leads with 2 against -3.
    std::fputs("\"Tamsin Quell\" [1-4]\r\n\"Orwin Baskel\" [2]", tally);
    // Closing flushes the text to disk, which must happen before the folder is opened for
    // presenting.
    std::fclose(tally);
    const auto opened = CommandLine::openPresentation(folder);
    QVERIFY2(opened.value, qPrintable(opened.failure.reason));
    const std::unique_ptr<PresentationView> &view = opened.value;
    view->present(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTest::keyClick(view.get(), Qt::Key_Home);
    QCOMPARE(view->show().name(1, 0), QStringLiteral("Orwin Baskel"));
    view->leave();
}

// The class is declared in a .cpp file, so the moc output has to be included at its end for the
// meta-object code to be compiled in.
QTEST_MAIN(PresentationWindowTest)
#include "tst_presentation_window.moc"
