// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a system with one font only, as where the recommended
// fonts were left out: names in scripts that font lacks are voted, listed
// and presented like any other, and nothing is said about fonts.
#include "election/election.h"
#include "tests/support/controls.h"
#include "tests/support/modal.h"
#include "tests/support/run.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/presentation_view.h"
#include "windows/program.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

using Platform::Answer;
using Run = TestSupport::Run<>;

namespace {

const QString OnlyFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

QStringList said;
QtMessageHandler testsHandler = nullptr;

void noteMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform's own notes on what it cannot do to windows are
    // no words of the program's.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.startsWith(QLatin1String("This plugin does not support")))
        said << message;
    testsHandler(type, context, message);
}

// Names the one font cannot draw: Chinese, Thai, Hebrew, Korean.
const QStringList Names = {QStringLiteral("王小明"), QStringLiteral("สมชาย ใจดี"),
                           QStringLiteral("דוד לוי"), QStringLiteral("한지민")};

} // namespace

class OneFontTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsHandler = qInstallMessageHandler(noteMessage); }
    void onlyTheOneFontIsThere();
    void namesInScriptsItLacksAreVotedListedAndPresentedQuietly();
};

void OneFontTest::onlyTheOneFontIsThere()
{
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")),
             qPrintable(QFontDatabase::families().join(u',')));
    for (const QString &family : QFontDatabase::families())
        QVERIFY2(QFontInfo(QFont(family)).family() == QStringLiteral("DejaVu Sans"),
                 qPrintable(family));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
}

void OneFontTest::namesInScriptsItLacksAreVotedListedAndPresentedQuietly()
{
    said.clear();
    Run run;
    Windows::FormSetup &setup = run.program->setup();
    setup.show();
    for (int k = 1; k <= 4; ++k) {
        Controls::chkParty(setup)[k]->setChecked(true);
        Controls::txtCandidate(setup)[k]->setText(Names[k - 1]);
    }
    QVERIFY(!setup.grab().isNull());
    Controls::cmdDone(setup)->click();
    QVERIFY(!run.program->vote().grab().isNull());

    for (int process = 1; process <= 2; ++process) {
        Windows::Ballot &ballot = run.ballot(process);
        ballot.show();
        Controls::optParty(ballot)[process]->setChecked(true);
        QVERIFY(!ballot.grab().isNull());
        run.host.answer(Answer::Yes);
        Controls::cmdDone(ballot)->click();
        ballot.hide();
    }
    QCOMPARE(run.tally(1), QStringLiteral("\"王小明\" [1]"));
    QCOMPARE(run.tally(2), QStringLiteral("\"สมชาย ใจดี\" [1]"));
    QCOMPARE(QString::fromUtf8(run.file(Run::tallyFile(1)).toLatin1()), run.tally(1));

    Windows::FormResults &results = run.program->results();
    QStringList listed;
    TestSupport::whenShown(&results, [&] {
        listed = Controls::entries(Controls::List1(results)) +
                 Controls::entries(Controls::List2(results));
        QVERIFY(!results.grab().isNull());
        // The presentation, in its large type, over the same names.
        QTest::keyClick(Controls::List1(results), Qt::Key_F5);
        auto *view = results.findChild<Windows::PresentationView *>();
        if (view && QTest::qWaitFor([view] { return view->isVisible(); })) {
            QTest::keyClick(view, Qt::Key_Home);
            QVERIFY(!view->grab().isNull());
            QTest::keyClick(view, Qt::Key_Escape);
        } else {
            said << QStringLiteral("(F5 showed no presentation)");
        }
        Controls::cmdDone(results)->click();
    });
    results.showModal();
    QVERIFY2(listed.join(u' ').contains(Names[0]) && listed.join(u' ').contains(Names[1]),
             qPrintable(listed.join(u' ')));
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
    QVERIFY(run.host.allAnswered());
}

int main(int argc, char *argv[])
{
    // Only the one font, before Qt reads the system's: a folder holding it
    // and a configuration naming that folder alone.
    QTemporaryDir fonts;
    if (!QFile::copy(OnlyFont, fonts.filePath(QStringLiteral("DejaVuSans.ttf"))))
        qFatal("cannot copy %s", qPrintable(OnlyFont));
    QFile config(fonts.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(config.fileName()));
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
                                "\"urn:fontconfig:fonts.dtd\">\n<fontconfig><dir>%1</dir>"
                                "<cachedir>%1/cache</cachedir></fontconfig>\n")
                     .arg(fonts.path())
                     .toUtf8());
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    OneFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_one_font.moc"
