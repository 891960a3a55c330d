// SPDX-License-Identifier: GPL-3.0-or-later
// The results and petition windows with the real input and message boxes.
#include "ledger/vote.h"
#include "platform/qt_host.h"
#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/modal.h"
#include "tests/support/run.h"
#include "windows/form_petition.h"
#include "windows/form_results.h"
#include "windows/program.h"

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace Windows;

namespace {

// The real dialogs, with the data files kept out of the build directory.
class DialogHost : public Platform::QtHost {
public:
    explicit DialogHost(QString directory) : directory(std::move(directory)) {}
    // A guard time longer than the desktop's, when a test sets one.
    int inputGuardMilliseconds() override
    {
        return guard > 0 ? guard : Platform::QtHost::inputGuardMilliseconds();
    }
    int guard = 0;

private:
    QString directory;
};

using Run = TestSupport::Run<DialogHost>;

// What one dialog showed.
struct Seen {
    QString title;
    QString text;
    bool input = false;
};

// Answers a run of dialogs, one after the other: each step sees the dialog
// and answers it; the next watcher starts once the step has answered.
class DialogScript {
public:
    using Step = std::function<void(QWidget *)>;
    // Sets the first watcher, so the script must be built before the click or call that opens the
    // dialogs, because that call blocks until they are answered. The watcher callbacks hold
    // `this`, so the script has to stay alive and in place until the run is over.
    explicit DialogScript(QList<Step> steps) : steps(std::move(steps)) { next(); }
    QList<Seen> seen;
    // A step counts as done when it is entered, so this says that enough dialogs came, not that
    // the checks inside the steps passed.
    bool finished() const { return done == steps.size(); }

private:
    void next()
    {
        // With no step left no watcher is set, and a dialog beyond the script's length gets no
        // answer from it.
        if (done == steps.size())
            return;
        watchers.push_back(std::make_unique<TestSupport::ModalWatcher>([this](QWidget *dialog) {
            // Title and text are noted before the step runs, since answering closes the dialog.
            Seen s;
            s.title = dialog->windowTitle();
            if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
                s.input = true;
                s.text = input->labelText();
            } else if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                s.text = box->text();
            }
            seen << s;
            // The counter moves on first, so that next() refers to the following step. The new
            // watcher is in place before this callback returns and the code behind the dialog can
            // open another one.
            steps[done++](dialog);
            next();
        }));
    }
    QList<Step> steps;
    qsizetype done = 0;
    // Grows until the script is destroyed. next() runs inside the callback of the newest watcher,
    // and replacing that watcher would destroy the callback while it is still executing.
    std::vector<std::unique_ptr<TestSupport::ModalWatcher>> watchers;
};

DialogScript::Step typeText(const QString &text)
{
    // Captured by value: the step runs long after the argument of typeText() is gone. A failing
    // QVERIFY leaves just this lambda, not the test function.
    return [text](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(input);
        input->setTextValue(text);
        QVERIFY(TestSupport::pressButton(dialog, QStringLiteral("OK")));
    };
}

DialogScript::Step press(const QString &button)
{
    return [button](QWidget *dialog) { QVERIFY(TestSupport::pressButton(dialog, button)); };
}

using Controls::entries;

} // namespace

class ResultsRealDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void signingWithoutAZipCode();
    void inputBoxesTakeEveryKeyAtOnce();
    void cancellingTheNameBoxSignsNothing();
    void messageBoxOverTheResultsDoesNotListAgainButThePetitionDoes();
};

void ResultsRealDialogsTest::signingWithoutAZipCode()
{
    Run run;
    FormPetition &petition = run.program->petition();
    petition.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&petition));

    // Four dialogs in order: the name, an empty zip code, No to starting over, and OK on the
    // thanks.
    DialogScript script({typeText(QStringLiteral("Ann Example")), typeText(QString()),
                         press(QStringLiteral("No")), press(QStringLiteral("OK"))});
    // Returns after the last dialog has closed, so the results can be checked straight away.
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(script.seen.size(), 4);
    QVERIFY(script.seen[0].input);
    QCOMPARE(script.seen[0].title, Expected::nameTitle);
    QCOMPARE(script.seen[0].text,
             QStringLiteral("If you would like to sign the petition, please enter your full "
                            "legal name here."));
    QVERIFY(script.seen[1].input);
    QCOMPARE(script.seen[1].title, Expected::zipTitle);
    QCOMPARE(script.seen[2].title, Expected::applicationTitle);
    QVERIFY(script.seen[2].text.endsWith(
        QStringLiteral("re-enter your name and zip code.\n\nWould you like to start over?")));
    QCOMPARE(script.seen[3].title, Expected::applicationTitle);
    QCOMPARE(script.seen[3].text, Expected::thanks(1));

    // The zip code goes between the brackets; left empty, it still leaves the pair "[]" behind the
    // name.
    QCOMPARE(run.signers(), QStringLiteral("Ann Example []"));
    QFile file(run.path(QStringLiteral("signers.vote.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("Ann Example []"));
    petition.hide();
}

// Keys typed into an input box the moment it is up all go in, through the
// window as the window system hands them over: an input box asks for
// nothing but typing and holds nothing back.
void ResultsRealDialogsTest::inputBoxesTakeEveryKeyAtOnce()
{
    Run run;
    run.host.guard = 60000;
    run.restart();
    FormPetition &petition = run.program->petition();
    petition.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&petition));

    const auto typeAtOnce = [](const QByteArray &keys) {
        return [keys](QWidget *dialog) {
            QVERIFY(QTest::qWaitFor([dialog] {
                return QApplication::focusWidget() &&
                       QApplication::focusWidget()->window() == dialog;
            }));
            for (const char key : keys)
                QTest::keyClick(dialog->windowHandle(), key);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        };
    };
    DialogScript script({typeAtOnce("ada"), typeAtOnce("90210"), press(QStringLiteral("OK"))});
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);

    QVERIFY(script.finished());
    QCOMPARE(run.signers(), QStringLiteral("ada [90210]"));
    petition.hide();
}

void ResultsRealDialogsTest::cancellingTheNameBoxSignsNothing()
{
    Run run;
    // One signer exists beforehand, so that an untouched list differs from an emptied one.
    run.setSigners(QStringLiteral("Ann [1]"));
    FormPetition &petition = run.program->petition();
    petition.showModeless();
    QVERIFY(QTest::qWaitForWindowExposed(&petition));

    DialogScript script({press(QStringLiteral("Cancel"))});
    QTest::mouseClick(Controls::cmdSign(petition), Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(run.signers(), QStringLiteral("Ann [1]"));
    // The signer above was set in memory, so a file here could come only from the cancelled
    // signing.
    QVERIFY(!QFile::exists(run.path(QStringLiteral("signers.vote.txt"))));
    // No further dialog came.
    QVERIFY(!QApplication::activeModalWidget());
    petition.hide();
}

void ResultsRealDialogsTest::messageBoxOverTheResultsDoesNotListAgainButThePetitionDoes()
{
    Run run;
    run.setTally(1, QStringLiteral("\"A\" [1]"));
    FormResults &results = run.program->results();
    results.showModeless();
    // Waits for activation and not just exposure, because being activated is what makes the window
    // list the tallies.
    QVERIFY(QTest::qWaitForWindowActive(&results));
    QCOMPARE(entries(Controls::List1(results)), QStringList{"\"A\" [1]"});

    // A vote arrives while a message box is open over the results.
    const QStringList newer = {"\"C\" [2]", "\"A\" [1]"};
    DialogScript script({[&](QWidget *box) {
        // Stored unranked on purpose: if the window listed again, C with 2 votes would move ahead
        // of A with 1.
        run.setTally(1, QStringLiteral("\"A\" [1]\r\n\"C\" [2]"));
        QVERIFY(TestSupport::pressButton(box, QStringLiteral("OK")));
    }});
    run.host.messageBox(QStringLiteral("A word in between."));
    QVERIFY(script.finished());
    // The activation goes back to the results, as a desktop hands it back
    // (without a window manager nothing does: do it here).
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &results; }, 1000))
        results.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &results);
    // Lets pending events run first, so that a second listing still in the queue would show up in
    // the comparison.
    QCoreApplication::processEvents();
    QCOMPARE(entries(Controls::List1(results)), QStringList{"\"A\" [1]"});

    // The petition window closing over it does count.
    QTimer::singleShot(0, [&] {
        FormPetition *petition = run.program->existingPetition();
        QVERIFY(petition);
        TestSupport::whenShown(petition, [petition] {
            QTest::mouseClick(Controls::cmdDone(*petition), Qt::LeftButton);
        });
    });
    Controls::cmdPetition(results)->click();
    // Retried, since the activation that triggers the listing can arrive after click() has
    // returned.
    QTRY_COMPARE(entries(Controls::List1(results)), newer);
    // Listing also writes the ranked order back to the tally: A, C has become C, A.
    QCOMPARE(run.tally(1), newer.join(QStringLiteral("\r\n")));
    results.hide();
}

QTEST_MAIN(ResultsRealDialogsTest)
#include "tst_results_real_dialogs.moc"
