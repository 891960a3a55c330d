// The presentation read back from what it paints: type sized to the screen,
// nothing cut or overlapping, in every language and on every screen size; its
// steps and pages; its leaders; its colours in every palette.
#include "commandline/language.h"
#include "report/report.h"
#include "report/report_texts.h"
#include "tests/presentation/recording_device.h"
#include "windows/presentation_view.h"
#include "windows/texts.h"

#include <QKeyEvent>
#include <QTextStream>
#include <QtTest>

using namespace Windows;
using TestSupport::DrawnText;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// One line of a tally to be written by tally(). An empty name is allowed and comes out as a pair
// of quotes with nothing between them.
struct Line {
    QString name;
    qint64 forCount;
    qint64 againstVotes;
};

// Writes the lines in the text form that Report::fromTallies is given: 28 for and 41 against
// become "Orwin Baskel" [28-41]. Without votes against, the dash and second figure are left out,
// as in "Tamsin Quell" [28]. Lines are joined by CrLf, with none after the last, and an empty list
// gives an empty text.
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
// The second process brings in votes against, among them a line with more against than for
// (28-41), one with none for (0-3) and a level one (1-1). Tests that take only the first few lines
// with mid() still get votes against.
const QList<Line> twelve2 = {
    {QStringLiteral("Orwin Baskel"), 28, 41},    {QStringLiteral("Tamsin Quell"), 20, 12},
    {QStringLiteral("Petra Grell"), 21, 10},     {QStringLiteral("None of the Above"), 17, 0},
    {QStringLiteral("Hugo Marrable"), 14, 21},   {QStringLiteral("Ines Vautrin"), 10, 4},
    {QStringLiteral("Mickey Mouse"), 6, 2},      {QStringLiteral("Mme Dupont-Aignan"), 5, 9},
    {QStringLiteral("Jürgen Weißmüller"), 4, 0}, {QStringLiteral("Ana María Núñez"), 2, 1},
    {QStringLiteral("My little sister"), 0, 3},  {QStringLiteral("Bob"), 1, 1}};

// The first list becomes process 1, which the frame calls side 0, and the second process 2, side
// 1.
Report::Results results(const QList<Line> &one, const QList<Line> &two)
{
    return Report::fromTallies(tally(one), tally(two));
}

// Shows everything and paints the view at that size onto the recorder.
struct Painted {
    std::vector<DrawnText> texts;
    std::vector<TestSupport::FilledRect> fills;
};
// The device has the size of the view, so recorded boxes and the view's frame share one set of
// coordinates. What is painted depends on what the view has revealed by then, so the caller
// presses Home first to see everything. The lists are copied into the result because the device
// ends with this function.
Painted paint(PresentationView &view, const QSize &size)
{
    view.resize(size);
    TestSupport::RecordingDevice device(size);
    view.render(&device);
    return {device.engine.texts, device.engine.fills};
}

// sendEvent delivers the key before it returns, so the view's state can be read on the next line.
// The view needs neither focus nor a window on the screen, and the event may live on the stack
// because sendEvent does not take it over.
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
    // Both directions must exceed the pixel. Boxes from 0 to 100 and from 99.5 to 150 on one line
    // share 0.5 px and pass; so do two rows that share their whole width but only 0.8 px of
    // height.
    return common.width() > 1 && common.height() > 1;
}

// Without a colour group, setColor sets the role for active, inactive and disabled alike, so it
// does not matter that the view under test is no active window. Roles not named here keep their
// defaults.
QPalette paletteOf(QColor base, QColor text, QColor highlight)
{
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Highlight, highlight);
    return p;
}

} // namespace

// Qt Test runs the slots in this order and, where a slot has a partner ending in _data, once for
// each row that the partner adds. Each test builds its own view, so the installed language is what
// could pass from one test to the next; cleanup() resets it.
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

// Runs after each test and each data row, even a failed one. A failed QVERIFY or QCOMPARE returns
// from the test at once, so a reset at the end of the test body would be skipped and later tests
// would run in the wrong language.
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
    // Logical sizes: 3840 x 2160 at scale 2 is 1920 x 1080, 1024 x 768 at
    // scale 2 is 512 x 384.
    const QSize sizes[] = {{1920, 1080}, {1024, 768}, {3840, 2160}, {1280, 1024},
                           {1366, 768},  {1280, 720}, {512, 384}};
    // Four languages, seven sizes and two lengths make 56 rows. Three lines check that a short
    // tally fits too, twelve that a full one does.
    for (const char *language : {"en", "fr", "de", "es"}) {
        for (const QSize &size : sizes) {
            for (int lines : {12, 3}) {
                QTest::addRow("%s, %dx%d, %d lines", language, size.width(), size.height(), lines)
                    << QString::fromLatin1(language) << size << lines;
            }
        }
    }
}

void PresentationLayoutTest::everyTextIsLargeWholeAndApart()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(int, lines);
    QTextStream errors(stderr);
    // The language goes in before the results and the view are built, so no text is fetched before
    // it is in place.
    CommandLine::installTranslations(language, errors);

    PresentationView view(results(twelve1.mid(0, lines), twelve2.mid(0, lines)));
    // Home reveals both processes and the sentence, so the checks below see all the texts at once.
    press(view, Qt::Key_Home);
    const Painted painted = paint(view, size);
    // The smallest type allowed, a thirtieth of the height: 36 px on a screen 1080 high, 12.8 on
    // one 384 high, where a whole-number pixel size must then be at least 13.
    const qreal least = size.height() / 30.0;
    // The sentence is there, wrapped into lines.
    QString sentence;
    // Puts the sentence together from its painted runs. It counts on the sentence being the first
    // text of the frame. Bold alone would not do, as the names of leaders are bold as well, but
    // those lie below the sentence's rectangle.
    for (const DrawnText &drawn : painted.texts) {
        if (drawn.font.bold() && drawn.box.top() < view.frame().texts.front().rect.bottom())
            sentence += drawn.text;
    }
    // Spaces are taken out on both sides because a line break may swallow the space between two
    // words.
    QCOMPARE(sentence.remove(u' '), view.show().sentence().remove(u' '));

    // Every line of both processes is on the screen, whole: its name, its
    // three figures and its bar. From 4:3 to 16:9 a page holds them all; on
    // a squarer screen a name too long to stand beside its figures takes a
    // line of its own, and the lines that no longer fit come on the next page.
    if (size.width() * 3 >= size.height() * 4)
        QCOMPARE(view.frame().count, qsizetype(lines));
    // The 5:4 size, 1280 x 1024, is the one that escapes the check above, as 3840 is less than
    // 4096. It must still show nine of twelve lines; a tally of three must show all three.
    QVERIFY(view.frame().count >= std::min(lines, 9));
    // The strokes round each run make the search below match whole runs only: a name that was cut
    // short or split in two is not found, nor is one that is merely part of a longer text.
    QString all;
    for (const DrawnText &drawn : painted.texts)
        all += QLatin1Char('|') + drawn.text + QLatin1Char('|');
    for (int side = 0; side < 2; ++side) {
        // The index k is the line's number in the tally only because the view is on its first
        // page, where frame().first is 0.
        for (qsizetype k = 0; k < view.frame().count; ++k) {
            const QString name = view.show().name(side, k);
            QVERIFY2(all.contains(QLatin1Char('|') + name + QLatin1Char('|')),
                     qPrintable(QStringLiteral("%1 is not drawn whole").arg(name)));
        }
    }
    QCOMPARE(int(view.frame().bars.size()), 2 * int(view.frame().count));
    // With 10 of 12 lines shown, the note must speak of 2 more. One Page Down must then reach the
    // end, so a full room takes two pages at most.
    if (view.frame().count < lines) {
        QVERIFY(all.contains(Texts::Presentation::more(lines - view.frame().count)));
        press(view, Qt::Key_PageDown);
        QCOMPARE(view.frame().first + view.frame().count, qsizetype(lines));
        // Going back is needed for more than the check that follows: the texts were painted on the
        // first page, and the loops below hold them against frame().bars, which must be that
        // page's again.
        press(view, Qt::Key_PageUp);
        QCOMPARE(view.frame().first, 0);
    }
    // Used only in the message below, not in a check. Starting from the screen's height lets any
    // smaller box replace it.
    qreal lowest = size.height();
    for (const DrawnText &drawn : painted.texts)
        lowest = std::min(lowest, drawn.box.height());
    qInfo("type %d px (1/%.1f of the height), lowest text %.1f px; %lld of %d lines on the first "
          "page, %lld broken",
          int(view.frame().typeSize), size.height() / view.frame().typeSize, lowest,
          qlonglong(view.frame().count), lines, qlonglong(view.frame().brokenLines));

    for (std::size_t i = 0; i < painted.texts.size(); ++i) {
        const DrawnText &a = painted.texts[i];
        // Both are checked because a font may ask for a size that its glyph box does not reach.
        // QFont gives -1 as the pixel size of a font set in points, so such a font fails here too.
        QVERIFY2(a.font.pixelSize() >= least && a.box.height() >= least,
                 qPrintable(QStringLiteral("\"%1\" is %2 px tall, %3 px type")
                                .arg(a.text)
                                .arg(a.box.height())
                                .arg(a.font.pixelSize())));
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(a.box),
                 qPrintable(QStringLiteral("\"%1\" leaves the screen").arg(a.text)));
        // Starting at i + 1 takes each pair once and never sets a text against itself.
        for (std::size_t j = i + 1; j < painted.texts.size(); ++j) {
            QVERIFY2(
                !overlap(a.box, painted.texts[j].box),
                qPrintable(
                    QStringLiteral("\"%1\" overlaps \"%2\"").arg(a.text, painted.texts[j].text)));
        }
        for (const Presentation::Bar &bar : view.frame().bars) {
            QVERIFY2(!overlap(a.box, bar.area),
                     qPrintable(QStringLiteral("\"%1\" overlaps a bar").arg(a.text)));
        }
    }
}

// The number revealed runs from 0 to 3: nothing, process 1, both processes, then the sentence as
// well. Each row starts from a new view, so its keys are the whole history: Space, Space, Left
// goes 1, 2, 1, and Home, Page Up goes 3, 2.
void PresentationLayoutTest::stepsRevealTheProcessesThenTheSentence_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("revealed");
    QTest::newRow("at first, nothing") << QList<int>{} << 0;
    QTest::newRow("space, process 1") << QList<int>{Qt::Key_Space} << 1;
    QTest::newRow("right twice, both") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2;
    QTest::newRow("page down three times, the sentence")
        << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown} << 3;
    QTest::newRow("no further than everything")
        << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Space, Qt::Key_Space} << 3;
    QTest::newRow("left steps back") << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Left} << 1;
    QTest::newRow("page up steps back") << QList<int>{Qt::Key_Home, Qt::Key_PageUp} << 2;
    QTest::newRow("no further back than nothing") << QList<int>{Qt::Key_Left} << 0;
    QTest::newRow("home shows all") << QList<int>{Qt::Key_Home} << 3;
}

void PresentationLayoutTest::stepsRevealTheProcessesThenTheSentence()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, revealed);
    // Four lines fit on one page at this size, so Page Down and Page Up have no page to turn and
    // step through the parts instead.
    PresentationView view(results(twelve1.mid(0, 4), twelve2.mid(0, 4)));
    view.resize(1920, 1080);
    for (int key : keys)
        press(view, Qt::Key(key));
    QCOMPARE(view.show().revealed(), revealed);
    // Only what is revealed is painted; the rest keeps its place.
    const Presentation::Frame &frame = view.frame();
    // Tells whether the frame holds a text of that kind on that side. The sentence belongs to
    // neither process and has side -1.
    const auto shows = [&](Presentation::Text::Kind kind, int side) {
        return std::any_of(frame.texts.begin(), frame.texts.end(), [&](const auto &text) {
            return text.kind == kind && text.side == side;
        });
    };
    QCOMPARE(shows(Presentation::Text::Name, 0), revealed >= 1);
    QCOMPARE(shows(Presentation::Text::Name, 1), revealed >= 2);
    QCOMPARE(shows(Presentation::Text::Sentence, -1), revealed >= 3);
    // The headings stand from the start, before any process is revealed.
    QVERIFY(shows(Presentation::Text::Heading, 0));
    QVERIFY(shows(Presentation::Text::Heading, 1));
    const auto footer = std::find_if(frame.texts.begin(), frame.texts.end(), [](const auto &text) {
        return text.kind == Presentation::Text::Footer;
    });
    // Must come before the next check, which reads through the iterator; QVERIFY leaves the test
    // when there is no footer.
    QVERIFY(footer != frame.texts.end());
    // The hint is shown only while nothing is revealed; from the first step on, the legend takes
    // its place.
    QCOMPARE(footer->text,
             revealed == 0 ? Texts::Presentation::hint() : Texts::Presentation::legend());
}

void PresentationLayoutTest::pagesOfALongTallyShowEveryLineOnce()
{
    // A hundred different names, with votes for falling from 1000 to 901 and 0, 1 or 2 against in
    // turn: number 4 is "Name 4" [996-1]. Process 1 gets the first 30, so it runs out while
    // process 2 still has pages to come.
    QList<Line> many;
    for (int i = 0; i < 100; ++i)
        many << Line{QStringLiteral("Name %1").arg(i), 1000 - i, i % 3};
    PresentationView view(results(many.mid(0, 30), many));
    view.resize(1024, 768);
    press(view, Qt::Key_Home);
    QList<qsizetype> seen[2];
    // The loop is left when the page stops changing. At nine lines or more a page, 100 lines need
    // 12 pages at most, so the limit of 200 only keeps a view that never stops turning from
    // hanging the test.
    for (int guard = 0; guard < 200; ++guard) {
        const Presentation::Frame &frame = view.frame();
        // Full pages until the last.
        QVERIFY(frame.count >= 9 || frame.first + frame.count == 100);
        for (const Presentation::Text &text : frame.texts) {
            if (text.kind == Presentation::Text::Name)
                seen[text.side] << text.line;
            // What remains is counted for each side alone. On a first page of 12 lines, process 1
            // has 18 to come and process 2 has 88. The figure is checked only where the note is
            // shown.
            if (text.kind == Presentation::Text::More) {
                const qsizetype remaining =
                    view.show().results().sides[std::size_t(text.side)].size() - frame.first -
                    frame.count;
                QCOMPARE(text.text, Texts::Presentation::more(remaining));
            }
        }
        // Read before the key is sent; the same number afterwards means that this was the last
        // page.
        const int page = view.show().page();
        press(view, Qt::Key_PageDown);
        if (view.show().page() == page)
            break;
    }
    // Comparing whole lists catches a line that is missing, repeated or out of order, in either
    // process.
    for (int side = 0; side < 2; ++side) {
        QList<qsizetype> all;
        for (qsizetype k = 0; k < (side == 0 ? 30 : 100); ++k)
            all << k;
        QCOMPARE(seen[side], all);
    }
    // And back to the first page, with the parts still revealed.
    while (view.show().page() > 0)
        press(view, Qt::Key_PageUp);
    QCOMPARE(view.frame().first, 0);
    // Page Up turns pages as long as there is an earlier one. Only on the first page would it take
    // back a part, so all three are still revealed here.
    QCOMPARE(view.show().revealed(), 3);
}

void PresentationLayoutTest::tiedLeadersAreMarkedAlike()
{
    PresentationView view(Report::fromTallies(QStringLiteral("\"A\" [5]\r\n\"B\" [5]\r\n\"C\" [2]"),
                                              QStringLiteral("\"D\" [3-1]")));
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    // Keyed by line. A line may carry several marks, so they are gathered in a list in the order
    // of the frame.
    QMap<qsizetype, QStringList> marks;
    QMap<qsizetype, bool> bold;
    for (const Presentation::Text &text : view.frame().texts) {
        if (text.side == 0 && text.kind == Presentation::Text::Mark)
            marks[text.line] << text.text;
        if (text.side == 0 && text.kind == Presentation::Text::Name)
            bold[text.line] = text.font.bold();
    }
    QCOMPARE(marks.value(0), marks.value(1));
    // The check above would also pass if no line had a mark, since value() gives an empty list for
    // a missing key. This one demands that the leaders' marks differ from those of the line behind
    // them.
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
    // Two ways to have no votes: no text at all, and a text of one line break.
    PresentationView view(Report::fromTallies(QString(), QStringLiteral("\r\n")));
    view.resize(1024, 768);
    press(view, Qt::Key_Home);
    QCOMPARE(view.frame().count, 0);
    QVERIFY(view.frame().bars.empty());
    QStringList shown;
    for (const Presentation::Text &text : view.frame().texts)
        shown << text.text;
    // The order counts as well as the texts: the sentence comes first in the frame, then the two
    // headings, then the footer. process() counts from 1, while sides count from 0.
    QCOMPARE(shown, QStringList({Report::Texts::noVotes(), Report::Texts::process(1),
                                 Report::Texts::process(2), Texts::Presentation::legend()}));
    // Page Down past the end changes nothing.
    press(view, Qt::Key_PageDown);
    QCOMPARE(view.show().page(), 0);
}

// The tally holds the English name, but the view must show the French one wherever a name appears:
// in the list, in the sentence and in the leader's text.
void PresentationLayoutTest::theNameForNobodyIsShownInTheRoomsLanguageEverywhere()
{
    QTextStream errors(stderr);
    CommandLine::installTranslations(QStringLiteral("fr"), errors);
    PresentationView view(Report::fromTallies(QStringLiteral("\"Orwin Baskel\" [2]"),
                                              QStringLiteral("\"None of the Above\" [3]")));
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    const QString none = Texts::Ballot::noneOfTheAbove();
    // Compared with the words themselves so that the French texts are known to be in place. If
    // they were not, the expected texts below would come out in English too, and the comparisons
    // could pass without proving anything.
    QCOMPARE(none, QStringLiteral("Aucun des candidats"));
    QCOMPARE(view.show().name(1, 0), none);
    QCOMPARE(view.show().sentence(), Report::Texts::differ(QStringLiteral("Orwin Baskel"), none));
    QCOMPARE(view.show().leaderText(1), Report::Texts::leader(none, 3));
}

void PresentationLayoutTest::barsShareOneScaleAcrossTheProcesses()
{
    // The largest count for, 10, is in process 1 and the largest against, also 10, in process 2,
    // so equal lengths show that both processes are drawn to one scale.
    PresentationView view(Report::fromTallies(QStringLiteral("\"A\" [10]"),
                                              QStringLiteral("\"A\" [5-10]\r\n\"B\" [2]")));
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    std::vector<Report::BarGeometry> bars;
    for (const Presentation::Bar &bar : view.frame().bars) {
        bars.push_back(Report::barGeometry(bar.area, view.show().results().scale, bar.forCount,
                                           bar.againstCount));
    }
    // Also guards the indexes below. Bar 0 is A in process 1, bar 1 is B in process 2 and bar 2 is
    // A in process 2.
    QCOMPARE(int(bars.size()), 3);
    // Ten for votes in process 1 are as long as ten against in process 2
    // (ranked last there), and five for are half of them, from zeros at the
    // same place.
    QCOMPARE(bars[0].forBar.width(), bars[2].againstBar.width());
    QCOMPARE(bars[2].forBar.width() * 2, bars[0].forBar.width());
    // The bars stand in areas of their own, so each zero is measured from the left edge of its
    // area.
    QCOMPARE(bars[0].zeroX - view.frame().bars[0].area.left(),
             bars[2].zeroX - view.frame().bars[2].area.left());
}

void PresentationLayoutTest::textAndBarsStandOutInEveryPalette_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << paletteOf(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6));
    QTest::newRow("dark") << paletteOf(QColor(0x1e, 0x1e, 0x1e), QColor(0xee, 0xee, 0xee),
                                       QColor(0x2a, 0x82, 0xda));
    QTest::newRow("high contrast black")
        << paletteOf(Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff));
    QTest::newRow("high contrast white")
        << paletteOf(Qt::white, Qt::black, QColor(0x37, 0x00, 0x6e));
    QTest::newRow("yellow on black") << paletteOf(Qt::black, Qt::yellow, Qt::green);
    // This highlight is nearly as light as the white base. Bars filled with it unchanged would
    // fail the 4.5 asked for below.
    QTest::newRow("pale highlight") << paletteOf(Qt::white, Qt::black, QColor(0xdd, 0xee, 0xff));
}

void PresentationLayoutTest::textAndBarsStandOutInEveryPalette()
{
    QFETCH(QPalette, palette);
    PresentationView view(results(twelve1, twelve2));
    view.setPalette(palette);
    view.resize(1920, 1080);
    press(view, Qt::Key_Home);
    // A real picture instead of the recorder, because the colours are to be read from its pixels.
    // It has the view's size, so a point in the frame is the same point in the picture.
    QImage picture(view.size(), QImage::Format_RGB32);
    view.render(&picture);
    // Taken from the view's own palette, the one set above, so the expected colours have the same
    // source as the painted ones.
    const Presentation::Colours colours = Presentation::Colours::from(view.palette());
    const QColor background = picture.pixelColor(1, 1);
    QCOMPARE(background, colours.background);
    QVERIFY(Report::contrastRatio(colours.text, background) >= 4.5);
    // Each bar's inside, read off the picture, stands out from the
    // background; so do the ends and outlines.
    int bars = 0;
    for (const Presentation::Bar &bar : view.frame().bars) {
        const Report::BarGeometry g = Report::barGeometry(bar.area, view.show().results().scale,
                                                          bar.forCount, bar.againstCount);
        for (const QRectF &part : {g.forBar, g.againstBar}) {
            // A part this narrow may show its outline at the centre instead of its fill, and a
            // count of zero has no inside to read.
            if (part.width() < 8)
                continue;
            ++bars;
            const QColor inside = picture.pixelColor(part.center().toPoint());
            const qreal ratio = Report::contrastRatio(inside, background);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("a bar in %1 at %2:1")
                                                  .arg(inside.name())
                                                  .arg(ratio, 0, 'f', 2)));
        }
    }
    // Keeps the loop from passing because it skipped too much. The two tallies hold 33 counts
    // other than zero: 12 for in process 1, 11 for and 10 against in process 2. At least 24 of
    // these must be wide enough to read.
    QVERIFY(bars >= 24);
    // Both fills may stand out from the background and still look the same, so they must differ
    // from each other too.
    QVERIFY(colours.bars.forFill != colours.bars.againstFill);
    qInfo("text %.2f:1, for bars %.2f:1, against bars %.2f:1",
          Report::contrastRatio(colours.text, background),
          Report::contrastRatio(colours.bars.forFill, background),
          Report::contrastRatio(colours.bars.againstFill, background));
    QVERIFY(Report::contrastRatio(colours.bars.edge, background) >= 4.5);
}

// Supplies main() with the application object that widgets need. The moc file follows because a
// class with Q_OBJECT declared in a .cpp file needs its generated code included there.
QTEST_MAIN(PresentationLayoutTest)
#include "tst_presentation_layout.moc"
