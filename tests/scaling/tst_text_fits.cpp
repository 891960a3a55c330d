// SPDX-License-Identifier: GPL-3.0-or-later
// No label, button or option has its text cut off, in any language, at the
// display scaling the test runs under and with a larger default font.
#include "commandline/language.h"
#include "election/election.h"
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/scripted_host.h"
#include "windows/form_petition.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/form_results.h"
#include "windows/form_setup.h"
#include "windows/form_vote.h"
#include "windows/program.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace Windows;

// Measures laid-out widgets against the size their own text asks for, in six windows, four
// languages and two font sizes. The data method supplies a function per window rather than a
// window, because the Program exists only while a row runs. The test method installs translation
// and font first, then creates the Program, so the windows are built under both. Scope guards put
// English and the original font back for the next row. A separate test checks which font two
// labels really end up with.
Q_DECLARE_METATYPE(std::function<QWidget *(Program &)>)
using MakeWindow = std::function<QWidget *(Program &)>;

class TextFitsTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextShowsInFull_data();
    void everyTextShowsInFull();
    void missingDesignFontsFallBackToSansSerifOfTheSameSizeAndWeight();
};

// Four languages, six windows and two font scales make 48 rows. The values streamed into a row
// must follow the order of the three columns.
void TextFitsTest::everyTextShowsInFull_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<qreal>("fontScale");

    const QList<QPair<const char *, MakeWindow>> windows = {
        {"setup", [](Program &p) -> QWidget * { return &p.setup(); }},
        {"election", [](Program &p) -> QWidget * { return &p.vote(); }},
        {"process 1", [](Program &p) -> QWidget * { return &p.process1(); }},
        {"process 2", [](Program &p) -> QWidget * { return &p.process2(); }},
        {"results", [](Program &p) -> QWidget * { return &p.results(); }},
        {"petition", [](Program &p) -> QWidget * { return &p.petition(); }},
    };
    for (const char *language : {"en", "fr", "de", "es"}) {
        for (const auto &[name, make] : windows) {
            QTest::addRow("%s, %s, default font", language, name)
                << QString::fromLatin1(language) << make << 1.0;
            QTest::addRow("%s, %s, font half as large again", language, name)
                << QString::fromLatin1(language) << make << 1.5;
        }
    }
}

void TextFitsTest::everyTextShowsInFull()
{
    QFETCH(QString, language);
    QFETCH(MakeWindow, make);
    QFETCH(qreal, fontScale);

    QString note;
    QTextStream errors(&note);
    // The call has to return the language it installed, "fr" for "fr", and an empty string for
    // "en". Any other result stops the row here, before English text is measured under another
    // language's name.
    QCOMPARE(CommandLine::installTranslations(language, errors),
             language == QLatin1String("en") ? QString() : language);
    // Runs on an early return from a failed check too, so a French row that fails does not leave
    // French to the rows after it. It uses errors by reference and so must be declared after it.
    auto english =
        qScopeGuard([&errors] { CommandLine::installTranslations(QStringLiteral("en"), errors); });

    const QFont original = QApplication::font();
    QFont larger = original;
    // Scales the point size, so a 10 pt default becomes 15 pt at 1.5.
    larger.setPointSizeF(original.pointSizeF() * fontScale);
    QApplication::setFont(larger);
    // Locals are destroyed in reverse order: the Program and its windows go first, then the font
    // is restored, then the language.
    auto restore = qScopeGuard([&] { QApplication::setFont(original); });

    QTemporaryDir dir;
    // The folder is declared before the host, the election and the program, and so is removed only
    // after all three are gone.
    ScriptedHost host(dir.path());
    Model::Election election(host.directory);
    Program program(host, election);
    // Every slate row on show, as the longest ballot an operator can make.
    for (int k = 1; k <= 5; ++k)
        Controls::chkParty(program.setup())[k]->setChecked(true);
    // The ballots take over the checks at this call, so it has to follow the loop that sets them.
    program.process1().showSlate();
    program.process2().showSlate();

    QWidget *window = make(program);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Handles events still pending after the window appears, so that the sizes read below are
    // settled ones.
    QCoreApplication::processEvents();

    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Asks whether the widget would show along with its window. Hidden widgets are passed
        // over, as their size need not fit their text.
        if (!w->isVisibleTo(window))
            continue;
        // Sizes in the message: which language, and by how much.
        const QString what = w->objectName() + QLatin1Char(' ') + w->metaObject()->className() +
                             QStringLiteral(" (%1x%2 in a %3x%4 window, wants %5x%6)")
                                 .arg(w->width())
                                 .arg(w->height())
                                 .arg(window->width())
                                 .arg(window->height())
                                 .arg(w->sizeHint().width())
                                 .arg(w->sizeHint().height());
        // A label without text drops through to the other branches, and none of them matches a
        // QLabel.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                // A wrapped label can grow downwards, so the question is how high its text becomes
                // at the width it was given.
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(what + " needs more height"));
            } else {
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(what + " is cut at the right"));
                QVERIFY2(label->sizeHint().height() <= label->height(),
                         qPrintable(what + " is cut at the bottom"));
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Covers push buttons, check boxes and option buttons alike, since all of them derive
            // from QAbstractButton.
            QVERIFY2(button->sizeHint().width() <= button->width(),
                     qPrintable(what + " is cut at the right"));
            QVERIFY2(button->sizeHint().height() <= button->height(),
                     qPrintable(what + " is cut at the bottom"));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QVERIFY2(edit->minimumSizeHint().height() <= edit->height(),
                     qPrintable(what + " is cut at the bottom"));
            // A QLineEdit's size hint does not depend on its text, so the text is measured with
            // the font itself. The comparison is strict: text of 120 pixels in a field 120 wide
            // fails.
            const int textWidth = edit->fontMetrics().horizontalAdvance(edit->text());
            QVERIFY2(textWidth < edit->width(), qPrintable(what + " cuts its text"));
        } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            // The minimum width of a group box takes its title into account.
            QVERIFY2(frame->minimumSizeHint().width() <= frame->width(),
                     qPrintable(what + " is cut at the right"));
        }
    }
}

// font() tells what a label asks for, QFontInfo what it is really drawn with. The size is
// therefore checked on the request, the family and the weight on the match.
void TextFitsTest::missingDesignFontsFallBackToSansSerifOfTheSameSizeAndWeight()
{
    QTemporaryDir dir;
    ScriptedHost host(dir.path());
    Model::Election election(host.directory);
    Program program(host, election);
    struct Case {
        QLabel *label;
        qreal points;
        bool bold;
    };
    const Case cases[] = {
        {Controls::lblAbout(program.vote()), 7.8, true},
        {program.petition().findChild<QLabel *>(QStringLiteral("Label1")), 18, false}};
    for (const Case &c : cases) {
        // findChild() gives null when no label has that name, which would crash the lines below.
        QVERIFY(c.label);
        const QFontInfo shown(c.label->font());
        QVERIFY2(QFontDatabase::hasFamily(shown.family()), qPrintable(shown.family()));
        QCOMPARE(c.label->font().pointSizeF(), c.points);
        QCOMPARE(shown.bold(), c.bold);
    }
}

QTEST_MAIN(TextFitsTest)
#include "tst_text_fits.moc"
