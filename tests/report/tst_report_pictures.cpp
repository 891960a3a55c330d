// SPDX-License-Identifier: GPL-3.0-or-later
// The report's pictures as other programs read them: PDF through pdftotext
// and pdftoppm, SVG through an XML reader and rsvg-convert, PNG as it is; in
// every language. Every name is there in its own script, no text is cut,
// and the bars stand out from the page and from each other in grey.
#include "commandline/language.h"
#include "report/report.h"
#include "report/report_texts.h"
#include "report/writers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>

namespace {

// Separates the lines of a tally; Tally2 below spells the same break out.
const QString Crlf = QStringLiteral("\r\n");

// Names in the scripts a class may bring, two of them tied at the top.
const QStringList Names = {
    QStringLiteral("Orwin Baskel"),    QStringLiteral("王小明"),       QStringLiteral("김철수"),
    QStringLiteral("สมชาย"),           QStringLiteral("राम"),          QStringLiteral("שלום"),
    QStringLiteral("Кандидат Иванов"), QStringLiteral("Čeněk Vačkář"),
};

// The counts run 5, 5, 4, 3, 3, 3, 2, 2 over the eight names, 27 in all. The first two tie for the
// lead, and the Hebrew name is the last of three tied at 3. The check for "6. " before that name
// in the PDF rests on these counts and on the order of Names.
int votesOf(qsizetype k)
{
    return k < 2 ? 5 : 4 - int(k / 3);
}

// One line for each name, quoted and with its votes in brackets: the first is "Orwin Baskel" [5].
// It holds no against votes.
QString tally1()
{
    QStringList lines;
    for (qsizetype k = 0; k < Names.size(); ++k)
        lines << QStringLiteral("\"%1\" [%2]").arg(Names[k]).arg(votesOf(k));
    return lines.join(Crlf);
}

// For and against votes share a bracket: [5-1] is 6 ballots, [3-4] is 7 and [2] is 2, which gives
// the 15 ballots expected for process 2. Its 5 against votes are the only ones in the report, so
// the search for an against bar depends on them.
const QString Tally2 = QStringLiteral("\"Tamsin Quell\" [5-1]\r\n\"שלום\" [3-4]\r\n\"王小明\" [2]");

// Runs a tool: whether it succeeded, and what it printed.
bool ran(const QString &program, const QStringList &arguments, QByteArray *printed = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, is still running after 60 seconds, crashes or ends with a nonzero
    // code counts as failed, and `printed` is then left as it was.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (printed)
        *printed = process.readAllStandardOutput();
    return true;
}

// For tools whose output is the answer. A failure gives empty bytes, so a caller sees it as text
// that is not there.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QByteArray printed;
    return ran(program, arguments, &printed) ? printed : QByteArray();
}

// Brings text read back and text expected into one form, so both sides of a comparison have to
// pass through here. Line breaks and runs of spaces become a single space, which lets a sentence
// wrapped over two lines still be found.
QString spaced(const QString &text)
{
    QString t = text;
    // Direction marks a reader puts round right-to-left runs.
    for (const char16_t mark : {u'\u202A', u'\u202B', u'\u202C', u'\u200E', u'\u200F'})
        t.remove(QChar(mark));
    // A reader may give a letter as its compatibility form (a ligature, a
    // CJK radical for the ideograph): compared as the same letter.
    return t.normalized(QString::NormalizationForm_KC).simplified();
}

// Called before a test builds its report and expected texts, so that both are in the same
// language. Messages go to a local string that is dropped on return.
QString speak(const QString &code)
{
    QString note;
    QTextStream errors(&note);
    return CommandLine::installTranslations(code, errors);
}

// The colours that cover large areas of a page, as many pixels each.
std::map<QRgb, int> areas(const QImage &page)
{
    std::map<QRgb, int> counts;
    // One pixel format whatever the file held. With the alpha byte masked off below, equal colours
    // share one key.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[rgb.pixel(x, y) & 0xFFFFFF];
    return counts;
}

// The colour of the page closest to `wanted` among those covering at least
// `least` pixels; invalid when none is near it.
QColor found(const std::map<QRgb, int> &counts, const QColor &wanted, int least)
{
    QColor best;
    // More than the largest distance possible, 3 x 255 = 765, so the first colour within the limit
    // is taken.
    int distance = 1 << 30;
    for (const auto &[rgb, count] : counts) {
        // Smoothed edges of letters and bars give many colours of few pixels each; the count keeps
        // these from passing for a fill.
        if (count < least)
            continue;
        const QColor c(rgb);
        const int d = std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                      std::abs(c.blue() - wanted.blue());
        // The limit is on the sum of the three channels: against white, 247,247,247 is 24 away and
        // passes, while 246,246,246 is 27 away and does not. At equal distance the colour met
        // first stays.
        if (d < distance && d <= 24) {
            distance = d;
            best = c;
        }
    }
    return best;
}

} // namespace

// Each test builds results from tally text, has Report::write make a file in `folder`, and reads
// that file back with something other than the writer. The file's extension is what tells the
// formats apart, so the paths matter as much as the results.
class ReportPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { speak(QStringLiteral("en")); }
    void pictureCarriesEveryNameWholeInEachLanguage_data();
    void pictureCarriesEveryNameWholeInEachLanguage();
    void longTallyContinuesOnFurtherPages();
    void svgHoldsNoCharacterXmlForbids();

private:
    // The X's are replaced by a unique ending, and the folder is removed with the test object. The
    // report's source name is taken from this path and is among the texts looked for on the page.
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/room-4B-XXXXXX")};
    bool tools = true;
};

void ReportPicturesTest::initTestCase()
{
    // One missing tool clears the flag for both tests that look at it. The test of forbidden
    // characters reads its file with Qt alone and runs regardless.
    for (const char *tool : {"pdftotext", "pdftoppm", "pdfinfo", "rsvg-convert"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            tools = false;
}

void ReportPicturesTest::pictureCarriesEveryNameWholeInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("format");
    // Four languages by three formats make twelve rows, named like "en, .pdf".
    for (const char *language : {"en", "fr", "de", "es"})
        for (const char *format : {"pdf", "svg", "png"})
            QTest::addRow("%s, .%s", language, format)
                << QString::fromLatin1(language) << QString::fromLatin1(format);
}

void ReportPicturesTest::pictureCarriesEveryNameWholeInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, format);
    if (!tools)
        QSKIP("needs pdftotext, pdftoppm, pdfinfo (poppler-utils) and rsvg-convert "
              "(librsvg2-bin)");
    speak(language);
    Report::Results results = Report::fromTallies(tally1(), Tally2);
    results.source = Report::folderName(folder.path());
    const QString path = folder.filePath(QStringLiteral("report.") + format);
    const File::Failure failed = Report::write(results, path);
    QVERIFY2(!failed, qPrintable(failed.reason));

    // The texts every page must carry whole.
    QStringList expected = Names;
    expected << QStringLiteral("Tamsin Quell") << Report::agreementSentence(results)
             << Report::leaderText(results, 0) << Report::leaderText(results, 1)
             << Report::Texts::processBallots(1,
                                              [] {
                                                  int all = 0;
                                                  for (qsizetype k = 0; k < Names.size(); ++k)
                                                      all += votesOf(k);
                                                  return all;
                                              }())
             << Report::Texts::processBallots(2, 6 + 7 + 2) << Report::explanation(results)
             << Report::Texts::legendFor() << Report::Texts::legendAgainst()
             << Report::Texts::madeFrom(results.made.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                        results.source);
    QVERIFY(Report::leaderText(results, 0).contains(Names[0]));
    QImage page;
    if (format == u"pdf") {
        const QString text = spaced(QString::fromUtf8(run("pdftotext", {path, "-"})));
        QVERIFY(!text.isEmpty());
        for (const QString &e : expected)
            QVERIFY2(text.contains(spaced(e)), qPrintable(e + QStringLiteral(" in ") + text));
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        // A right-to-left name keeps its rank before it, and its own order.
        QVERIFY2(text.contains(QStringLiteral("6. שלום")), qPrintable(text));
        QVERIFY(ran("pdftoppm", {"-r", "96", "-png", "-singlefile", path, folder.filePath("pdf")}));
        page.load(folder.filePath(QStringLiteral("pdf.png")));
    } else if (format == u"svg") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList texts;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const QString text = spaced(texts.join(u' '));
        for (const QString &e : expected)
            QVERIFY2(text.contains(spaced(e)), qPrintable(e + QStringLiteral(" in ") + text));
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        const QString png = folder.filePath(QStringLiteral("svg.png"));
        QVERIFY(ran("rsvg-convert", {"-f", "png", "-o", png, path}));
        page.load(png);
    } else {
        page.load(path);
    }
    QVERIFY2(!page.isNull(), "the page could not be read as a picture");
    QVERIFY(page.width() >= 1000);

    // Both kinds of bar are on the page, in large areas, at 3:1 against the
    // paper and apart from each other, on a black-and-white copy too.
    const std::map<QRgb, int> counts = areas(page);
    const Report::BarColours print = Report::BarColours::forPrint();
    const QColor paper = found(counts, Qt::white, 1000);
    const QColor forBar = found(counts, print.forFill, 200);
    const QColor againstBar = found(counts, print.againstFill, 100);
    QVERIFY(paper.isValid());
    QVERIFY2(forBar.isValid(), "no for bar");
    QVERIFY2(againstBar.isValid(), "no against bar");
    const double forRatio = Report::contrastRatio(forBar, paper);
    const double againstRatio = Report::contrastRatio(againstBar, paper);
    const int greyApart = std::abs(Report::greyOf(forBar) - Report::greyOf(againstBar));
    qInfo("for bar %.2f:1, against bar %.2f:1 against the page; grey %d and %d", forRatio,
          againstRatio, Report::greyOf(forBar), Report::greyOf(againstBar));
    QVERIFY(forRatio >= 3.0);
    QVERIFY(againstRatio >= 3.0);
    QVERIFY(greyApart >= 40);
    // And apart from each other as the presentation's are, by 3:1.
    QVERIFY(Report::contrastRatio(forBar, againstBar) >= 3.0);
}

void ReportPicturesTest::longTallyContinuesOnFurtherPages()
{
    if (!tools)
        QSKIP("needs pdftotext and pdfinfo (poppler-utils)");
    speak(QStringLiteral("en"));
    QStringList lines;
    for (int k = 0; k < 40; ++k)
        lines << QStringLiteral("\"Write-in number %1\" [%2]")
                     .arg(k + 1, 2, 10, QLatin1Char('0'))
                     .arg(100 - k);
    const Report::Results results = Report::fromTallies(lines.join(Crlf), Tally2);
    const int pages = Report::PageLayout::pagesFor(results);
    QVERIFY(pages >= 2);
    const QString path = folder.filePath(QStringLiteral("long.pdf"));
    const File::Failure failed = Report::write(results, path);
    QVERIFY2(!failed, qPrintable(failed.reason));
    const QString info = QString::fromUtf8(run("pdfinfo", {path}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))),
             qPrintable(info));
    QStringList seen;
    for (int p = 1; p <= pages; ++p) {
        const QString text = spaced(QString::fromUtf8(
            run("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), path, "-"})));
        // The headings again on every page.
        QVERIFY2(text.contains(QStringLiteral("Process #1, ballots:")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Process #2, ballots:")), qPrintable(text));
        if (p > 1)
            QVERIFY(text.contains(Report::Texts::continued(p)));
        for (const QString &line : lines) {
            const QString name = line.section(u'"', 1, 1);
            if (text.contains(name))
                seen << name;
        }
        QVERIFY(!text.contains(QChar(0x2026)));
    }
    QCOMPARE(seen.size(), lines.size());
    // One picture stops and says how many more there are.
    const QString svg = folder.filePath(QStringLiteral("long.svg"));
    const File::Failure svgFailed = Report::write(results, svg);
    QVERIFY2(!svgFailed, qPrintable(svgFailed.reason));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString more = Report::Texts::more(40 - Report::PageLayout::rowsShown(40));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(more.toHtmlEscaped()));
}

void ReportPicturesTest::svgHoldsNoCharacterXmlForbids()
{
    speak(QStringLiteral("en"));
    const QString odd = QStringLiteral("Ctrl") + QChar(0x0001) + QStringLiteral("name") +
                        QChar(0x0000) + QStringLiteral("end") + QChar(0xD800) + QChar(0xFFFF);
    const Report::Results results =
        Report::fromTallies(QStringLiteral("\"%1\" [2]\r\n\"Plain\" [1]").arg(odd), QString());
    const QString path = folder.filePath(QStringLiteral("odd.svg"));
    const File::Failure failed = Report::write(results, path);
    QVERIFY2(!failed, qPrintable(failed.reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QXmlStreamReader xml(bytes);
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Whole: the page's last line is there, the odd name shown with
    // replacement characters where the forbidden ones were.
    QVERIFY(texts.join(u'|').contains(QStringLiteral("Plain")));
    QVERIFY(texts.join(u'|').contains(QStringLiteral("Ctrl\uFFFDname\uFFFDend")));
    QVERIFY(bytes.trimmed().endsWith("</svg>"));
}

QTEST_MAIN(ReportPicturesTest)
#include "tst_report_pictures.moc"
