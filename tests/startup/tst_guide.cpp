// SPDX-License-Identifier: GPL-3.0-or-later
// F1 opens the operator's guide from every window of the program, in the
// language it speaks where the guide is translated, and says so when it
// cannot.
#include "platform/qt_host.h"
#include "tests/support/modal.h"
#include "tests/support/real_input.h"
#include "tests/support/run.h"
#include "tests/support/scripted_host.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/program.h"
#include "windows/texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Windows;
using Run = TestSupport::Run<>;
using OpenWindow = std::function<Form *(Program &)>;
// Checks how the program's guide is opened, in three steps: F1 in a window, the messages when
// opening fails, and the choice of a page by language. The first two run against a scripted host
// that records the addresses to open and the dialogs shown, so no browser is needed. The third
// uses real files in a temporary folder and asks both Platform::guideIn and Platform::QtHost,
// which have to agree.
Q_DECLARE_METATYPE(OpenWindow)

namespace {

// Only handed to the scripted host and compared with what it records. No test here creates a file
// at this path.
const QString Guide = QStringLiteral("/usr/share/doc/ballotine/guide.html");

// F1 as the desktop sends it: a real key on the X server, Qt's own event
// elsewhere.
void pressF1(QWidget *window)
{
    // An empty answer means real keys can be sent. Such a key names no window and goes to the one
    // with the keyboard, so the caller first waits until its window is active.
    if (RealInput::unavailable().isEmpty())
        RealInput::key(QStringLiteral("F1"));
    else
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F1);
}

// Creates an empty file: the choice of a page is tested by which files exist, not by what they
// hold.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class GuideTest : public QObject {
    Q_OBJECT

private slots:
    void f1InAnyWindowOpensTheGuide_data();
    void f1InAnyWindowOpensTheGuide();
    void missingGuideOrBrowserIsSaid();
    void guideIsTheLanguagesWhereItIsTranslated_data();
    void guideIsTheLanguagesWhereItIsTranslated();
};

// The modal column says how the test has to show the window: setup and election stay modeless, the
// two ballots, results and petition are modal.
void GuideTest::f1InAnyWindowOpensTheGuide_data()
{
    QTest::addColumn<OpenWindow>("open");
    QTest::addColumn<bool>("modal");
    QTest::newRow("setup") << OpenWindow([](Program &p) -> Form * { return &p.setup(); }) << false;
    QTest::newRow("election") << OpenWindow([](Program &p) -> Form * { return &p.vote(); })
                              << false;
    QTest::newRow("process 1") << OpenWindow([](Program &p) -> Form * { return &p.process1(); })
                               << true;
    QTest::newRow("process 2") << OpenWindow([](Program &p) -> Form * { return &p.process2(); })
                               << true;
    QTest::newRow("results") << OpenWindow([](Program &p) -> Form * { return &p.results(); })
                             << true;
    QTest::newRow("petition") << OpenWindow([](Program &p) -> Form * { return &p.petition(); })
                              << true;
}

// The same steps run for both kinds of window. For a modal one they have to run from inside
// showModal(), which returns only when the window is hidden.
void GuideTest::f1InAnyWindowOpensTheGuide()
{
    QFETCH(OpenWindow, open);
    QFETCH(bool, modal);
    Run run;
    run.host.guide = Guide;
    run.election->load(true);
    Form *window = open(*run.program);
    bool active = false;
    bool opened = false;
    // Only notes what happened, and the checks follow after the window is gone. A QVERIFY in here
    // would return before hide() and leave showModal() waiting.
    auto act = [&] {
        active = QTest::qWaitForWindowActive(window);
        if (active) {
            pressF1(window);
            opened = QTest::qWaitFor([&] { return !run.host.opened.isEmpty(); });
        }
        // Reached even when the window never became active, so a modal row ends and fails on the
        // flags instead of hanging.
        window->hide();
    };
    if (modal) {
        // Has to be set up before showModal(), which blocks this function until act has hidden the
        // window.
        TestSupport::whenShown(window, act);
        window->showModal();
    } else {
        // As the program shows it, activated: without a window manager no
        // one else gives it the keyboard.
        window->showModeless();
        act();
    }
    QVERIFY(active);
    QVERIFY(opened);
    // Comparing the whole list also catches a guide opened twice by one key press.
    QCOMPARE(run.host.opened, QList<QUrl>{QUrl::fromLocalFile(Guide)});
    QVERIFY2(run.host.dialogs.isEmpty(), qPrintable(run.host.texts().join(u'\n')));
}

// Covers two failures in turn. With no guide path set, one message appears and nothing is opened.
// With a path but a browser that fails, the address has been tried and the message names the path.
void GuideTest::missingGuideOrBrowserIsSaid()
{
    Run run;
    run.program->openGuide();
    QCOMPARE(run.host.texts(), QStringList{Texts::Program::noGuide()});
    QVERIFY(run.host.opened.isEmpty());

    run.host.guide = Guide;
    run.host.browserOpens = false;
    run.program->openGuide();
    // The message from the first half is still in the list, so only the last one is compared.
    QCOMPARE(run.host.texts().constLast(), Texts::Program::guideNotOpened(Guide));
    QCOMPARE(run.host.opened, QList<QUrl>{QUrl::fromLocalFile(Guide)});
}

// A page in the user's language wins, with "fr_CA" served by the "fr" page, and guide.html stands
// in for a language without one.
void GuideTest::guideIsTheLanguagesWhereItIsTranslated_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opened"); // empty: none
    const QStringList both = {"guide.html", "guide.fr.html"};
    QTest::newRow("English") << both << ""
                             << "guide.html";
    QTest::newRow("French") << both << "fr"
                            << "guide.fr.html";
    QTest::newRow("French of Canada, from the French") << both << "fr_CA"
                                                       << "guide.fr.html";
    QTest::newRow("German, not translated: English") << both << "de"
                                                     << "guide.html";
    // The French page is no substitute for other languages: a German user gets no guide here.
    QTest::newRow("only the French") << QStringList{"guide.fr.html"} << "de"
                                     << "";
    QTest::newRow("no guide") << QStringList{} << "fr"
                              << "";
}

void GuideTest::guideIsTheLanguagesWhereItIsTranslated()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, language);
    QFETCH(QString, opened);
    QTemporaryDir folder;
    for (const QString &page : pages)
        touch(folder.filePath(page));
    // A folder of that name is no guide.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("guide.es.html")));
    // An empty name has to stay empty, because filePath() would turn it into the path of the
    // folder itself.
    const QString expected = opened.isEmpty() ? QString() : folder.filePath(opened);
    QCOMPARE(Platform::guideIn(folder.path(), language), expected);
    QCOMPARE(Platform::QtHost(folder.path(), language).guidePath(), expected);
    // The folder guide.es.html has to be passed over, so Spanish ends at guide.html where the row
    // has it and at nothing in the rows "only the French" and "no guide".
    QCOMPARE(Platform::guideIn(folder.path(), QStringLiteral("es")),
             pages.contains("guide.html") ? folder.filePath("guide.html") : QString());
}

QTEST_MAIN(GuideTest)
#include "tst_guide.moc"
