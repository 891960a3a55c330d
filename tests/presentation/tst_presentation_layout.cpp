// SPDX-License-Identifier: GPL-3.0-or-later
// The presentation read back from what it paints: type sized to the screen,
// nothing cut or overlapping, in every language and on every screen size; its
// steps and pages; its leaders; its colours in every palette.
#include "commandline/language.h"
#include "report/report.h"
#include "report/report_texts.h"
#include "tests/presentation/recording_device.h"
#include "windows/presentation_painting.h"
#include "windows/presentation_view.h"
#include "windows/texts.h"

#include <QKeyEvent>
#include <QTextStream>
#include <QtTest>

using namespace Windows;
using TestSupport::DrawnText;

namespace {

// Builds a PresentationView from made-up tallies, drives it with key presses and checks what comes
// out. Three sources are compared: the state in view.show(), the layout in view.frame(), and what
// was really painted, caught by a RecordingDevice or read off an image. Results are built from
// tally text through Report::fromTallies(). Each test makes its own view; the translations are
// shared by the whole process, so cleanup() puts English back after each test.
const QString CrLf = QStringLiteral("\r\n");

// One line of a tally before it is written as text. An againstVotes of zero means that the line
// has no second number.
struct Line {
    QString name;
    qint64 forCount;
    qint64 againstVotes;
};

// Writes lines in the form Report::fromTallies() reads: 28 for and 41 against give "Orwin Baskel"
// [28-41], while 31 and 0 give "Orwin Baskel" [31]. The line breaks stand between lines, with none
// after the last.
QString tally(const QList<Line> &lines)
{
    QStringList text;
    for (const Line &line : lines) {
        QString counts = QString::number(line.forCount);
        if (line.againstVotes)
            counts += QLatin1Char('-') + QString::number(line.againstVotes);
        text << QLatin1Char('"') + line.name + QStringLiteral("\" [") + counts + QLatin1Char(']');
    }
    return text.join(CrLf);
}

// A full room: twelve lines a process, with the names the program itself
// supplies, write-ins of the lengths a class types and two-figure counts.
const QList<Line> twelve1 = {
    {QStringLiteral("Orwin Baskel"), 31, 0},     {QStringLiteral("Tamsin Quell"), 28, 0},
    {QStringLiteral("Petra Grell"), 17, 0},      {QStringLiteral("Hugo Marrable"), 14, 0},
    {QStringLiteral("Ines Vautrin"), 40, 0},     {QString(), 22, 0},
    {QStringLiteral("Mickey Mouse"), 9, 0},      {QStringLiteral("Mme Dupont-Aignan"), 7, 0},
    {QStringLiteral("Jürgen Weißmüller"), 5, 0}, {QStringLiteral("Ana María Núñez"), 3, 0},
    {QStringLiteral("My little sister"), 2, 0},  {QStringLiteral("Bob"), 1, 0}};
// Tests cut this list to its first 3, 4 or 5 lines, and each cut must still give the votes against
// something to explain. Orwin Baskel has the most votes for, yet 28 - 41 = -13, while Petra Grell
// has 21 - 10 = 11. Keep that in mind when reordering the lines.
const QList<Line> twelve2 = {
    {QStringLiteral("Orwin Baskel"), 28, 41},    {QStringLiteral("Tamsin Quell"), 20, 12},
    {QStringLiteral("Petra Grell"), 21, 10},     {QStringLiteral("None of the Above"), 17, 0},
    {QStringLiteral("Hugo Marrable"), 14, 21},   {QStringLiteral("Ines Vautrin"), 10, 4},
    {QStringLiteral("Mickey Mouse"), 6, 2},      {QStringLiteral("Mme Dupont-Aignan"), 5, 9},
    {QStringLiteral("Jürgen Weißmüller"), 4, 0}, {QStringLiteral("Ana María Núñez"), 2, 1},
    {QStringLiteral("My little sister"), 0, 3},  {QStringLiteral("Bob"), 1, 1}};

// Leaders whose names are longer than a line of any screen, tied at the top.
const QList<Line> longTied1 = {
    {QStringLiteral("Alexandria Ocasio-Cortez de la Fuente y Montenegro"), 5, 0},
    {QStringLiteral("Maximilian Alexander von Hohenzollern-Sigmaringen"), 5, 0},
    {QStringLiteral("Bob"), 1, 0}};
// The tie here is in votes for less votes against: 4 - 0 and 6 - 2 both give 4. The last name is a
// single word without a place to break, but with 1 - 3 = -2 it does not lead.
const QList<Line> longTied2 = {
    {QStringLiteral("None of the Above"), 4, 0},
    {QStringLiteral("Alexandria Ocasio-Cortez de la Fuente y Montenegro"), 6, 2},
    {QStringLiteral("Wolfeschlegelsteinhausenbergerdorffvoralternwarengewissenhaft"), 1, 3}};

Report::Results results(const QList<Line> &one, const QList<Line> &two)
{
    return Report::fromTallies(tally(one), tally(two));
}

// Shows everything and paints the view at that size onto the recorder.
struct Painted {
    // Holds copies, because the device and its engine are gone when paint() returns.
    std::vector<DrawnText> texts;
    std::vector<TestSupport::FilledRect> fills;
};
// Sends no keys: how much is painted depends on the steps the caller has pressed before.
Painted paint(PresentationView &view, const QSize &size)
{
    view.resize(size);
    TestSupport::RecordingDevice device(size);
    view.render(&device);
    return {device.engine.texts, device.engine.fills};
}

// sendEvent() delivers the key at once and directly, so the view needs neither to be shown nor to
// have the focus, and its state can be checked on the next line.
void press(QWidget &view, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

bool overlap(const QRectF &a, const QRectF &b)
{
    // Glyph runs of one line meet edge to edge; a pixel of rounding is no
    // overlap.
    const QRectF common = a.intersected(b);
    // Both directions must exceed a pixel: a common strip 0.8 wide and 40 high does not count.
    return common.width() > 1 && common.height() > 1;
}

// Sets the three roles for every colour group, so an active and an inactive view look alike; the
// other roles keep their defaults.
QPalette paletteOf(QColor base, QColor text, QColor highlight)
{
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Highlight, highlight);
    return p;
}

} // namespace

class PresentationLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void everyTextIsLargeWholeAndApart_data();
    void everyTextIsLargeWholeAndApart();
    void stepsRevealTheProcessesThenTheSentence_data();
    void stepsRevealTheProcessesThenTheSentence();
    void pagesOfALongTallyShowEveryLineOnce();
    void tiedLeadersAreMarkedAlike();
    void anElectionWithoutVotesShowsTheSentenceAlone();
    void theNameForNobodyIsShownInTheRoomsLanguageEverywhere();
    void barsShareOneScaleAcrossTheProcesses();
    void textAndBarsStandOutInEveryPalette_data();
    void textAndBarsStandOutInEveryPalette();
};

// Qt Test calls this after each test and each data row, also after a failed one. Without it the
// language of one row would carry over into tests that expect English.
void PresentationLayoutTest::cleanup()
{
    QTextStream errors(stderr);
    CommandLine::installTranslations(QStringLiteral("en"), errors);
}

void PresentationLayoutTest::everyTextIsLargeWholeAndApart_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("step");
    // Logical sizes, 5:4, 4:3, 16:10, 16:9 and 21:9: 3840 x 2160 at scale 2
    // is 1920 x 1080, 1024 x 768 at scale 2 is 512 x 384.
    const QSize sizes[] = {{1920, 1080}, {1024, 768},  {3840, 2160}, {1280, 1024},
                           {1366, 768},  {1280, 720},  {512, 384},   {1920, 1200},
                           {1680, 1050}, {2560, 1080}, {3440, 1440}, {2560, 2048}};
    // Four languages, twelve sizes, four tallies and two steps make 384 rows.
    for (const char *language : {"en", "fr", "de", "es"}) {
        for (const QSize &size : sizes) {
            // 0: long names tied at the top.
            for (int lines : {12, 5, 3, 0}) {
                // The sentence, then what the votes against did in its place.
                for (int step : {3, 4}) {
                    QTest::addRow("%s, %dx%d, %d lines, step %d", language, size.width(),
                                  size.height(), lines, step)
                        << QString::fromLatin1(language) << size << lines << step;
                }
            }
        }
    }
}

void PresentationLayoutTest::everyTextIsLargeWholeAndApart()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(int, lines);
    QFETCH(int, step);
    QTextStream errors(stderr);
    // Comes before the view is built, so that the texts it asks for are in the row's language.
    CommandLine::installTranslations(language, errors);

    const QList<Line> one = lines > 0 ? twelve1.mid(0, lines) : longTied1;
    const QList<Line> two = lines > 0 ? twelve2.mid(0, lines) : longTied2;
    // Turns the 0 that stands for the long names into their real number of lines, 3, since the
    // checks below compare it with the lines on the page.
    lines = int(std::max(one.size(), two.size()));
    PresentationView view(results(one, two));
    for (int k = 0; k < step; ++k)
        press(view, Qt::Key_Space);
    QCOMPARE(view.show().revealed(), step);
    // Painting comes before the frame is read, because paint() also gives the view the size that
    // the layout is for.
    const Painted painted = paint(view, size);
    const Presentation::Frame &frame = view.frame();
    // The smallest height allowed for type, a thirtieth of the screen: 36 px at 1080, 12.8 px at
    // 384.
    const qreal least = size.height() / 30.0;
    // What is drawn within a text's rectangle, its wrapped lines joined.
    const auto drawnIn = [&](const QRectF &rect) {
        // The pieces are joined in the order of painting. Spaces are removed here and in the
        // expected text, since one may vanish where a line wraps. The margin of 2 px allows for
        // rounding.
        QString all;
        for (const DrawnText &drawn : painted.texts) {
            if (rect.adjusted(-2, -2, 2, 2).contains(drawn.box))
                all += drawn.text;
        }
        return all.remove(u' ');
    };
    // The sentence at the top, then in its place what the votes against did.
    const QString top = step == 3 ? view.show().sentence() : view.show().explanation();
    // An empty text would match a rectangle in which nothing was drawn, and the check below would
    // prove nothing.
    QVERIFY(!top.isEmpty());
    const auto topText = std::find_if(frame.texts.begin(), frame.texts.end(), [&](const auto &t) {
        return t.kind ==
               (step == 3 ? Presentation::Text::Sentence : Presentation::Text::Explanation);
    });
    QVERIFY(topText != frame.texts.end());
    QCOMPARE(drawnIn(topText->rect), QString(top).remove(u' '));

    // The title-safe area: the central 90 % across and down.
    const QRectF safe(size.width() * 0.05, size.height() * 0.05, size.width() * 0.9,
                      size.height() * 0.9);
    QVERIFY(safe.adjusted(-1, -1, 1, 1).contains(frame.safeArea));

    // Every line of a class's tally is on the screen; of a dozen, from
    // 16:9 to 21:9 a page holds nine at least (all twelve in English), from
    // 5:4 to 16:10 half a dozen, and the lines that no longer fit come on the
    // next page. No leader's name, nor a name tied with it, is cut: a long
    // one wraps. Any other name is whole or ends in an ellipsis.
    const bool wide = size.width() * 9 >= size.height() * 16;
    // Compared by cross-multiplying in whole numbers: 1920 x 1080 gives 17280 on both sides and is
    // wide, 1680 x 1050 gives 15120 against 16800 and is not.
    if (wide && language == QLatin1String("en"))
        QCOMPARE(frame.count, qsizetype(lines));
    // A tally shorter than the limit has to fit whole: with 5 lines the minimum is 5 on either
    // kind of screen.
    QVERIFY(frame.count >= std::min(lines, wide ? 9 : 6));
    for (const Presentation::Text &text : frame.texts) {
        if (text.kind != Presentation::Text::Name)
            continue;
        // The name is taken from the view and not from the tally, because what is shown can differ
        // from what the file says, as with the translated name for nobody.
        const QString name = view.show().name(text.side, text.line);
        const QString drawn = drawnIn(text.rect);
        if (view.show().leads(text.side, text.line))
            QVERIFY2(drawn == QString(name).remove(u' '),
                     qPrintable(QStringLiteral("%1 is drawn as %2").arg(name, drawn)));
        else
            QVERIFY2(drawn == QString(name).remove(u' ') || drawn.endsWith(QChar(0x2026)),
                     qPrintable(QStringLiteral("%1 is drawn as %2").arg(name, drawn)));
    }
    // Each line on the page has one bar per process. The factor 2 holds because both tallies in
    // each row have the same number of lines.
    QCOMPARE(int(frame.bars.size()), 2 * int(frame.count));
    QString all;
    // The strokes mark where each drawn text begins and ends, so a search for "|" and a number
    // finds it only at the start of a text and not inside a longer number.
    for (const DrawnText &drawn : painted.texts)
        all += QLatin1Char('|') + drawn.text + QLatin1Char('|');
    if (frame.count < lines)
        QVERIFY(all.contains(Texts::Presentation::more(lines - frame.count)));
    // Past the last part, the next page.
    if (frame.count < lines && step == view.show().lastPart()) {
        press(view, Qt::Key_PageDown);
        // The second page must reach the end of the tally, so two pages are enough for a dozen
        // lines.
        QCOMPARE(view.frame().first + view.frame().count, qsizetype(lines));
        // Back to the first page, because the checks below hold the layout against the first page
        // as it was painted.
        press(view, Qt::Key_PageUp);
        QCOMPARE(view.frame().first, 0);
    }
    // Process 1 counts votes, nothing against.
    QVERIFY(all.contains(QLatin1Char('|') +
                         Report::Texts::votes(view.show().results().sides[0].top().forCount)));
    QVERIFY(!all.contains(QStringLiteral("\u22120|")));

    // The bars: at least half a line high as painted, one per line, for
    // votes right of the zero and against votes left of it.
    std::vector<QRectF> barRects;
    for (const Presentation::Bar &bar : frame.bars) {
        const Report::BarGeometry g = Report::paintedGeometry(bar.area, view.show().results().scale,
                                                              bar.forCount, bar.againstCount);
        for (const QRectF &part : {g.forBar, g.againstBar}) {
            // A line without votes for or without votes against has an empty part there, which is
            // not painted and so not counted.
            if (part.isEmpty())
                continue;
            QVERIFY2(part.height() >= frame.lineHeight / 2,
                     qPrintable(QStringLiteral("a bar %1 px high, lines %2 px")
                                    .arg(part.height())
                                    .arg(frame.lineHeight)));
            barRects.push_back(part);
        }
        if (!g.againstBar.isEmpty())
            QCOMPARE(g.againstBar.right(), g.zeroX);
        if (!g.forBar.isEmpty())
            QCOMPARE(g.forBar.left(), g.zeroX);
    }
    // Only measured for the log line below; the limits are checked in the loop after it.
    qreal lowest = size.height();
    for (const DrawnText &drawn : painted.texts)
        lowest = std::min(lowest, drawn.box.height());
    qInfo("type %d px (1/%.1f of the height), lowest text %.1f px; %lld of %d lines on the first "
          "page, %lld on lines of their own",
          int(frame.typeSize), size.height() / frame.typeSize, lowest, qlonglong(frame.count),
          lines, qlonglong(frame.brokenLines));

    for (std::size_t i = 0; i < painted.texts.size(); ++i) {
        const DrawnText &a = painted.texts[i];
        // A font sized in points reports a pixel size of -1 and fails here, so the type has to be
        // set in pixels.
        QVERIFY2(a.font.pixelSize() >= least && a.box.height() >= least,
                 qPrintable(QStringLiteral("\"%1\" is %2 px tall, %3 px type")
                                .arg(a.text)
                                .arg(a.box.height())
                                .arg(a.font.pixelSize())));
        QVERIFY2(safe.adjusted(-1, -1, 1, 1).contains(a.box),
                 qPrintable(QStringLiteral("\"%1\" leaves the title-safe area").arg(a.text)));
        // Starting at i + 1 compares each pair once and no text with itself.
        for (std::size_t j = i + 1; j < painted.texts.size(); ++j) {
            QVERIFY2(
                !overlap(a.box, painted.texts[j].box),
                qPrintable(
                    QStringLiteral("\"%1\" overlaps \"%2\"").arg(a.text, painted.texts[j].text)));
        }
        for (const QRectF &bar : barRects) {
            QVERIFY2(!overlap(a.box, bar),
                     qPrintable(QStringLiteral("\"%1\" overlaps a bar").arg(a.text)));
        }
    }
    // As painted: every filled bar at least half a line high, as many as
    // the lines' bars.
    const Presentation::Colours colours = Presentation::Colours::from(view.palette());
    // Only fills in one of the two bar colours are counted. The colours come from the view's own
    // palette, as a different one could give others.
    qsizetype filled = 0;
    for (const TestSupport::FilledRect &fill : painted.fills) {
        if (fill.colour != colours.bars.forFill && fill.colour != colours.bars.againstFill)
            continue;
        ++filled;
        QVERIFY2(fill.rect.height() >= frame.lineHeight / 2,
                 qPrintable(QStringLiteral("a painted bar %1 px high").arg(fill.rect.height())));
    }
    // Holds the painting against the layout: a bar left out or painted twice would change the
    // count.
    QCOMPARE(filled, qsizetype(barRects.size()));
    for (const TestSupport::FilledRect &fill : painted.fills) {
        // A fill as large as the view is the background, which is meant to go beyond the
        // title-safe area.
        if (fill.rect.size() != QSizeF(size))
            QVERIFY2(safe.adjusted(-1, -1, 1, 1).contains(fill.rect),
                     "a bar leaves the title-safe area");
    }
}

void PresentationLayoutTest::stepsRevealTheProcessesThenTheSentence_data()
{
    // The keys are pressed in order on a new view; revealed is the number of parts then shown: 0
    // nothing, 1 and 2 the processes, 3 the sentence, 4 the explanation.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("revealed");
    QTest::newRow("at first, nothing") << QList<int>{} << 0;
    QTest::newRow("space, process 1") << QList<int>{Qt::Key_Space} << 1;
    QTest::newRow("right twice, both") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2;
    QTest::newRow("page down three times, the sentence")
        << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << 3;
    QTest::newRow("four times, what the votes against did")
        << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Space, Qt::Key_Space} << 4;
    QTest::newRow("no further than everything")
        << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Space, Qt::Key_Space, Qt::Key_Space}
        << 4;
    QTest::newRow("left steps back") << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Left} << 1;
    // Home goes straight to 4, so one step back is 3.
    QTest::newRow("page up steps back") << QList<int>{Qt::Key_Home, Qt::Key_PageUp} << 3;
    QTest::newRow("no further back than nothing") << QList<int>{Qt::Key_Left} << 0;
    QTest::newRow("home shows all") << QList<int>{Qt::Key_Home} << 4;
}

void PresentationLayoutTest::stepsRevealTheProcessesThenTheSentence()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, revealed);
    // Four lines fit on one page at this size, so the keys only move through the parts and do not
    // turn pages.
    PresentationView view(results(twelve1.mid(0, 4), twelve2.mid(0, 4)));
    view.resize(1920, 1080);
    for (int key : keys)
        press(view, Qt::Key(key));
    QCOMPARE(view.show().revealed(), revealed);
    // Only what is revealed is painted; the rest keeps its place.
    const Presentation::Frame &frame = view.frame();
    // Side 0 is process 1 and side 1 is process 2; -1 is for texts that belong to neither, such as
    // the sentence.
    const auto shows = [&](Presentation::Text::Kind kind, int side) {
        return std::any_of(frame.texts.begin(), frame.texts.end(), [&](const auto &text) {
            return text.kind == kind && text.side == side;
        });
    };
    QCOMPARE(shows(Presentation::Text::Name, 0), revealed >= 1);
    QCOMPARE(shows(Presentation::Text::Name, 1), revealed >= 2);
    // Equal to 3 and not at least 3, because at step 4 the sentence has to be gone again.
    QCOMPARE(shows(Presentation::Text::Sentence, -1), revealed == 3);
    // What the votes against did takes the sentence's place.
    QCOMPARE(shows(Presentation::Text::Explanation, -1), revealed == 4);
    // The headings are there from the start, even with nothing revealed.
    QVERIFY(shows(Presentation::Text::Heading, 0));
    QVERIFY(shows(Presentation::Text::Heading, 1));
    const auto footer = std::find_if(frame.texts.begin(), frame.texts.end(), [](const auto &text) {
        return text.kind == Presentation::Text::Footer;
    });
    QVERIFY(footer != frame.texts.end());
    // The footer explains the keys until the first part is shown, and from then on the signs used.
    QCOMPARE(footer->text,
             revealed == 0 ? Texts::Presentation::hint() : Texts::Presentation::legend());
}

void PresentationLayoutTest::pagesOfALongTallyShowEveryLineOnce()
{
    QList<Line> many;
    for (int i = 0; i < 100; ++i)
        many << Line{QStringLiteral("Name %1").arg(i), 1000 - i, i % 3};
    // The sides differ in length on purpose: process 1 runs out after 30 lines while process 2
    // goes on to 100, so later pages have lines on one side only.
    PresentationView view(results(many.mid(0, 30), many));
    view.resize(1024, 768);
    // Reveals every part first, so that each Page Down below turns a page.
    press(view, Qt::Key_Home);
    QList<qsizetype> seen[2];
    // The bound only stops a view that never reaches its last page: with at least six lines a
    // page, 100 lines need 17 pages at most.
    for (int guard = 0; guard < 200; ++guard) {
        const Presentation::Frame &frame = view.frame();
        // Full pages until the last.
        QVERIFY(frame.count >= 6 || frame.first + frame.count == 100);
        for (const Presentation::Text &text : frame.texts) {
            if (text.kind == Presentation::Text::Name)
                seen[text.side] << text.line;
            if (text.kind == Presentation::Text::More) {
                // What is left on this side after the current page. If the first page held 9
                // lines, process 1 would have 30 - 0 - 9 = 21 more.
                const qsizetype remaining =
                    view.show().results().sides[std::size_t(text.side)].size() - frame.first -
                    frame.count;
                QCOMPARE(text.text, Texts::Presentation::more(remaining));
            }
        }
        // Remembered before the key is pressed: when Page Down leaves the page as it was, the last
        // one has been read.
        const int page = view.show().page();
        press(view, Qt::Key_PageDown);
        if (view.show().page() == page)
            break;
    }
    for (int side = 0; side < 2; ++side) {
        QList<qsizetype> all;
        for (qsizetype k = 0; k < (side == 0 ? 30 : 100); ++k)
            all << k;
        // Comparing whole lists catches a line that is missing, repeated between two pages or out
        // of order.
        QCOMPARE(seen[side], all);
    }
    // And back to the first page, with the parts still revealed.
    while (view.show().page() > 0)
        press(view, Qt::Key_PageUp);
    QCOMPARE(view.frame().first, 0);
    // The loop stops at page 0, because one more Page Up there would take back a part instead of
    // turning a page.
    QCOMPARE(view.show().revealed(), 4);
}

void PresentationLayoutTest::tiedLeadersAreMarkedAlike()
{
    PresentationView view(Report::fromTallies(QStringLiteral("\"A\" [5]\r\n\"B\" [5]\r\n\"C\" [2]"),
                                              QStringLiteral("\"D\" [3-1]")));
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    // Keyed by line number, with a list for each, so that a line with several marks is compared as
    // a whole.
    QMap<qsizetype, QStringList> marks;
    QMap<qsizetype, bool> bold;
    for (const Presentation::Text &text : view.frame().texts) {
        if (text.side == 0 && text.kind == Presentation::Text::Mark)
            marks[text.line] << text.text;
        if (text.side == 0 && text.kind == Presentation::Text::Name)
            bold[text.line] = text.font.bold();
    }
    QCOMPARE(marks.value(0), marks.value(1));
    // The third line, with 2 votes against the leaders' 5, must not carry the same mark; otherwise
    // equal marks on the first two would say nothing.
    QVERIFY(marks.value(0) != marks.value(2));
    QCOMPARE(bold.value(0), true);
    QCOMPARE(bold.value(1), true);
    QCOMPARE(bold.value(2), false);
    for (const Presentation::Bar &bar : view.frame().bars) {
        if (bar.side == 0)
            QCOMPARE(bar.leader, bar.line < 2);
    }
}

void PresentationLayoutTest::anElectionWithoutVotesShowsTheSentenceAlone()
{
    // Two kinds of empty tally: no text at all, and a line break with nothing round it.
    PresentationView view(Report::fromTallies(QString(), QStringLiteral("\r\n")));
    view.resize(1024, 768);
    press(view, Qt::Key_Home);
    QCOMPARE(view.frame().count, 0);
    QVERIFY(view.frame().bars.empty());
    QStringList shown;
    for (const Presentation::Text &text : view.frame().texts)
        shown << text.text;
    // The whole list is compared, so any further text on the screen, or another order of these
    // four, fails the test.
    QCOMPARE(shown, QStringList({Report::Texts::noVotes(), Report::Texts::process(1),
                                 Report::Texts::process(2), Texts::Presentation::legend()}));
    // Page Down past the end changes nothing.
    press(view, Qt::Key_PageDown);
    QCOMPARE(view.show().page(), 0);
}

void PresentationLayoutTest::theNameForNobodyIsShownInTheRoomsLanguageEverywhere()
{
    QTextStream errors(stderr);
    CommandLine::installTranslations(QStringLiteral("fr"), errors);
    // The tally keeps the English name whatever the language; the translation happens only when it
    // is shown.
    PresentationView view(Report::fromTallies(QStringLiteral("\"Orwin Baskel\" [2]"),
                                              QStringLiteral("\"None of the Above\" [3]")));
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    const QString none = Texts::Ballot::noneOfTheAbove();
    // The literal proves that French is really installed. Without it the checks below could
    // compare English with English and still pass.
    QCOMPARE(none, QStringLiteral("Aucun des candidats"));
    QCOMPARE(view.show().name(1, 0), none);
    QCOMPARE(view.show().sentence(), Report::Texts::differ(QStringLiteral("Orwin Baskel"), none));
    QCOMPARE(view.show().leaderText(1), Report::Texts::leader(none, 3));
}

void PresentationLayoutTest::barsShareOneScaleAcrossTheProcesses()
{
    PresentationView view(Report::fromTallies(QStringLiteral("\"A\" [10]"),
                                              QStringLiteral("\"A\" [5-10]\r\n\"B\" [2]")));
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    std::vector<Report::BarGeometry> bars;
    for (const Presentation::Bar &bar : view.frame().bars) {
        bars.push_back(Report::barGeometry(bar.area, view.show().results().scale, bar.forCount,
                                           bar.againstCount));
    }
    // In order: A of process 1, then B and A of process 2. There B leads with 2, as A has 5 - 10 =
    // -5, so A's two bars are at 0 and 2.
    QCOMPARE(int(bars.size()), 3);
    // Ten for votes in process 1 are as long as ten against in process 2
    // (ranked last there), and five for are half of them, from zeros at the
    // same place.
    QCOMPARE(bars[0].forBar.width(), bars[2].againstBar.width());
    QCOMPARE(bars[2].forBar.width() * 2, bars[0].forBar.width());
    // The two areas lie in different places on the screen, so each zero is measured from the left
    // edge of its own area.
    QCOMPARE(bars[0].zeroX - view.frame().bars[0].area.left(),
             bars[2].zeroX - view.frame().bars[2].area.left());
}

void PresentationLayoutTest::textAndBarsStandOutInEveryPalette_data()
{
    // Each row is a base, a text and a highlight colour, from which the view has to work out bars
    // that can be told apart.
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << paletteOf(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6));
    QTest::newRow("dark") << paletteOf(QColor(0x1e, 0x1e, 0x1e), QColor(0xee, 0xee, 0xee),
                                       QColor(0x2a, 0x82, 0xda));
    QTest::newRow("high contrast black")
        << paletteOf(Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff));
    QTest::newRow("high contrast white")
        << paletteOf(Qt::white, Qt::black, QColor(0x37, 0x00, 0x6e));
    QTest::newRow("yellow on black") << paletteOf(Qt::black, Qt::yellow, Qt::green);
    // This highlight has a contrast of only about 1.2:1 on white, so using it unchanged for a bar
    // would fail the limit of 3:1.
    QTest::newRow("pale highlight") << paletteOf(Qt::white, Qt::black, QColor(0xdd, 0xee, 0xff));
}

void PresentationLayoutTest::textAndBarsStandOutInEveryPalette()
{
    QFETCH(QPalette, palette);
    PresentationView view(results(twelve1, twelve2));
    // Set before the view is rendered, and read back from the view below, so the expected colours
    // come from the palette it really used.
    view.setPalette(palette);
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    // A format without transparency, so that a pixel read back is the final colour.
    QImage picture(view.size(), QImage::Format_RGB32);
    view.render(&picture);
    const Presentation::Colours colours = Presentation::Colours::from(view.palette());
    // The corner lies outside the title-safe area, which starts 96 px in and 54 px down at this
    // size, so no text or bar can cover it.
    const QColor background = picture.pixelColor(1, 1);
    QCOMPARE(background, colours.background);
    QVERIFY(Report::contrastRatio(colours.text, background) >= 4.5);
    // The inside of each bar, read off the picture: for and against stand
    // out from the background and from each other at 3:1, also on a
    // black-and-white copy and to a viewer without red or green cones.
    QColor seen[2];
    int bars[2] = {0, 0};
    for (const Presentation::Bar &bar : view.frame().bars) {
        const Report::BarGeometry g = Report::paintedGeometry(bar.area, view.show().results().scale,
                                                              bar.forCount, bar.againstCount);
        const QRectF parts[2] = {g.forBar, g.againstBar};
        for (int kind = 0; kind < 2; ++kind) {
            // Clear of the leader's outline and of the net mark.
            const QRectF &part = parts[kind];
            // Too narrow to hold a pixel that is surely clear of the outline; such bars are left
            // out here, and the counts after the loop make sure enough remain.
            if (part.width() < 12)
                continue;
            const QRectF mark = Report::netMark(bar.area, view.show().results().scale, bar.forCount,
                                                bar.againstCount);
            // The middle of the longer stretch beside the mark.
            const qreal before =
                std::max<qreal>(0, std::min(part.right(), mark.left() - 2) - (part.left() + 3));
            // The maximum with zero covers a mark beyond the end of the bar, where the stretch
            // would come out negative.
            const qreal after =
                std::max<qreal>(0, part.right() - 1 - std::max(part.left(), mark.right() + 2));
            if (std::max(before, after) < 4)
                continue;
            // With a bar from 100 to 300 and a mark from 200 to 204, the stretch before is 198 -
            // 103 = 95 and the one after 299 - 206 = 93, so the pixel is taken at 103 + 47.5 =
            // 150.5.
            const QPointF at(before >= after ? part.left() + 3 + before / 2
                                             : part.right() - 1 - after / 2,
                             part.center().y());
            const QColor inside = picture.pixelColor(at.toPoint());
            // The first bar of each kind sets the colour, and every later one must match it
            // exactly, so bars have to be filled evenly, the leader's like the others.
            if (bars[kind]++ == 0)
                seen[kind] = inside;
            QCOMPARE(inside, seen[kind]);
        }
    }
    // Guards against passing on nothing: had the loop skipped too many bars, the colours in seen
    // would be unset or rest on too few samples.
    QVERIFY(bars[0] >= 12);
    QVERIFY(bars[1] >= 3);
    for (const Report::Vision vision : {Report::Vision::Normal, Report::Vision::Greyscale,
                                        Report::Vision::Protanopia, Report::Vision::Deuteranopia}) {
        // The background goes through the same change as the bars, since a viewer sees both in the
        // same way. In greyscale only lightness is left to tell the bars apart.
        const QColor back = Report::seenAs(background, vision);
        const QColor forBar = Report::seenAs(seen[0], vision);
        const QColor againstBar = Report::seenAs(seen[1], vision);
        const double ratios[3] = {Report::contrastRatio(forBar, back),
                                  Report::contrastRatio(againstBar, back),
                                  Report::contrastRatio(forBar, againstBar)};
        qInfo("seen as %d: for %.2f:1, against %.2f:1, apart %.2f:1", int(vision), ratios[0],
              ratios[1], ratios[2]);
        // All three pairs must pass: each bar against the background, and the two against each
        // other.
        for (const double ratio : ratios)
            QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1 and %2 on %3: %4:1")
                                                .arg(forBar.name(), againstBar.name(), back.name())
                                                .arg(ratio, 0, 'f', 2)));
    }
    // Told apart by hue too: blue for, orange against.
    QVERIFY(seen[0].blue() > seen[0].red());
    QVERIFY(seen[1].red() > seen[1].blue());
    // The outline is held to the stricter limit used for text, not to the 3:1 of the fills.
    QVERIFY(Report::contrastRatio(colours.bars.edge, background) >= 4.5);
}

// Makes a full application object, which the views need as widgets.
QTEST_MAIN(PresentationLayoutTest)
#include "tst_presentation_layout.moc"
