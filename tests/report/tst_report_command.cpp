// SPDX-License-Identifier: GPL-3.0-or-later
// ballotine --report FILE: every format read back and checked against the
// ledger's own ranking, and every way the command can be refused.
#include "report/results_chart.h"
#include "report/writers.h"
#include "storage/data_folder.h"
#include "tests/report/reference.h"
#include "tests/support/fat_image.h"
#include "tests/support/native_arguments.h"
#include "tests/support/other_user.h"
#include "tests/support/report_schema.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using Reference::Line;

namespace {

// What one run of the program leaves behind. The status stays -1 when the program did not start,
// ran out of time or crashed, so a test that expects a refusal asks for a status above 0 and does
// not take a crash for one.
struct Ran {
    int status = -1;
    QString out;
    QString err;
    QString unreachable; // why the program could not be run as the user asked
};

// Runs the built program to its end and collects its exit code and both output streams. With
// asUser set, the command goes through runuser; if the program cannot be reached as that user,
// nothing is run and the reason comes back in unreachable, which the tests turn into a skip.
Ran ballotine(const QStringList &arguments, const QString &asUser = QString())
{
    QProcess process;
    QStringList args = arguments;
    QString program = QStringLiteral(BALLOTINE_EXECUTABLE);
    if (!asUser.isEmpty()) {
        QString reason;
        const QString reachable = TestSupport::executableFor(asUser, program, &reason);
        if (reachable.isEmpty())
            return {-1, {}, {}, reason};
        // The "--" ends runuser's own options. Without it, options such as --data-dir, which are
        // meant for the program, could be taken as options of runuser.
        args = QStringList{QStringLiteral("-u"), asUser, QStringLiteral("--"), reachable} + args;
        program = QStringLiteral("runuser");
    }
    // The offscreen platform lets the program draw without a display. The locale is pinned because
    // the tests compare messages with English wording and read the output as UTF-8.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    // This is false after 60 seconds and also when the program could not be started. Both give a
    // default Ran, with status -1 and no text.
    if (!process.waitForFinished(60000))
        return {};
    // An exit code means something only after a normal exit, so a crash is reported as -1 instead.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()), QString()};
}

// Writes the text as UTF-8 and replaces what the file held. The file is opened without text
// translation, so the CR LF line ends of a tally reach the disk unchanged. A failed QVERIFY marks
// the test as failed but returns from this helper only, so the caller goes on.
void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Gives an empty array both for an empty file and for one that cannot be opened. Callers that need
// to tell these apart must check that separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data files as they stand: content and time of last change.
QString fingerprint(const QString &folder)
{
    QString all;
    // Only the files in DataFileNames are covered, so another file appearing in the folder does
    // not change the result. Each gets one line of name, hash, time and existence.
    for (const QString &name : File::DataFileNames) {
        const QString path = QDir(folder).filePath(name);
        const QFileInfo info(path);
        // An absent file hashes like an empty one; the existence flag at the end of the line tells
        // the two apart. The time shows a rewrite even when the same content was written back.
        all += name + QLatin1Char(' ') +
               QString::fromLatin1(
                   QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex()) +
               QLatin1Char(' ') + QString::number(info.lastModified().toMSecsSinceEpoch()) +
               QLatin1Char(' ') + QString::number(info.exists()) + QLatin1Char('\n');
    }
    return all;
}

using Sides = std::array<std::vector<Line>, 2>;

// --- reading each format back

QList<QStringList> csvRecords(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    // True between an opening quote and its closing one. In that state commas and line ends belong
    // to the field. For example, "Smith, Jo ""the Hand""" is read as one field, Smith, Jo "the
    // Hand".
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote has to be looked for before a closing one, or the first of the pair
            // would end the field. The extra step of i passes over the second quote. Of three
            // quotes at the end of a field, the first two give one quote and the third closes it.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A record is added only when its CR LF is met, so text after the last line end is not
    // returned.
    return records;
}

// Turns the CSV report into ranked lines for each process, in the order of the file. A record that
// breaks a rule empties the whole result instead of being skipped, so it cannot go unnoticed
// against a ranking that has lines.
Sides fromCsv(const QByteArray &bytes)
{
    Sides sides;
    const QList<QStringList> records = csvRecords(bytes);
    if (records.isEmpty())
        return sides;
    // On failure QCOMPARE leaves with a plain return, which a function returning Sides does not
    // allow. The lambda takes that return: the failure is recorded and the reading goes on below.
    [&] {
        QCOMPARE(records.first(),
                 QStringList({"process", "rank", "name", "for", "against", "net", "abstention"}));
    }();
    // Starts at 1 to pass over the header. In each record the columns are process, rank, name,
    // for, against, net and abstention.
    for (qsizetype k = 1; k < records.size(); ++k) {
        const QStringList &r = records[k];
        if (r.size() != 7)
            return {};
        auto &side = sides[r[0].toInt() - 1];
        const Line line{r[2], r[3].toLongLong(), r[4].toLongLong()};
        // Ranks count up from 1; net and the abstention mark agree with the rest.
        if (r[1].toLongLong() != qint64(side.size()) + 1 || r[5].toLongLong() != line.net() ||
            r[6] != (line.name.isEmpty() ? u"1" : u"0"))
            return {};
        side.push_back(line);
    }
    return sides;
}

// Checks the bytes against the report schema, then reads them back independently of it. The rank,
// net, abstention and leader values can all be worked out from the other values, so each is
// recomputed here and a disagreement rejects the report.
Sides fromJson(const QByteArray &bytes)
{
    [&] { VERIFY_REPORT_SCHEMA(bytes); }();
    Sides sides;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || doc["format"] != "ballotine-report" ||
        doc["version"] != 1)
        return {};
    const QJsonArray processes = doc["processes"].toArray();
    // There must be two processes even when one or both have no votes, and they must stand in
    // order: the entry at index 0 says 1 and the entry at index 1 says 2.
    if (processes.size() != 2)
        return {};
    for (int s = 0; s < 2; ++s) {
        const QJsonObject process = processes[s].toObject();
        if (process["process"].toInt() != s + 1)
            return {};
        for (const QJsonValue v : process["lines"].toArray()) {
            const QJsonObject o = v.toObject();
            const Line line{o["name"].toString(), o["for"].toInteger(), o["against"].toInteger()};
            // The rank must be one more than the number of lines already taken, so the first line
            // of a process has rank 1 and no rank is left out or repeated.
            if (o["rank"].toInteger() != qint64(sides[s].size()) + 1 ||
                o["net"].toInteger() != line.net() ||
                o["abstention"].toBool() != line.name.isEmpty())
                return {};
            sides[s].push_back(line);
        }
        const QJsonValue leader = process["leader"];
        // A process without lines must carry an explicit null; a leader key that is absent reads
        // as undefined and is rejected. Otherwise the leader is the first line's name, which is
        // the empty string when the abstention leads.
        if (sides[s].empty() ? !leader.isNull() : leader.toString() != sides[s].front().name)
            return {};
    }
    return sides;
}

// Reads the text report line by line with two pieces of state: the process whose heading came
// last, and whether its table has begun. Text before the first heading, such as the summary
// sentence, is passed over because no table is open yet.
Sides fromText(const QByteArray &bytes)
{
    Sides sides;
    int side = -1;
    bool table = false;
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
        // Headings are tested before table rows, so a heading that directly follows a table starts
        // the next process instead of being read as a broken row.
        if (line == u"Process #1" || line == u"Process #2") {
            // The last character is the process number, so "Process #2" gives index 1.
            side = line.back().digitValue() - 1;
            table = false;
        } else if (side >= 0 && line.startsWith(u"Rank\t")) {
            table = true;
        } else if (table && !line.isEmpty()) {
            // A row is rank, for, against, net and name, separated by tabs. "1\t1\t0\t1\tA" is
            // rank 1 with 1 vote for, none against and a net of 1, for A.
            const QStringList f = line.split(u'\t');
            if (f.size() != 5 || f[0].toLongLong() != qint64(sides[side].size()) + 1)
                return {};
            Line l{f[4], f[1].toLongLong(), f[2].toLongLong()};
            // The reports for people name the abstention in words, while the reference keeps it as
            // an empty name. It is turned back here so that both sides compare equal.
            if (l.name == u"(abstained)")
                l.name.clear();
            if (f[3].toLongLong() != l.net())
                return {};
            sides[side].push_back(l);
        } else {
            // Any other line, an empty one above all, closes the table. Text that follows is then
            // not read as rows until the next header line.
            table = false;
        }
    }
    return sides;
}

// The texts of a picture in drawing order: per line its figures, then
// "rank." and the name, under each process's heading.
Sides fromDrawnTexts(const QStringList &texts)
{
    Sides sides;
    // Takes the three figures of a process 2 line: "2 for, 3 against, net -1" gives 2, 3 and -1.
    // Only the net may have a minus sign. The anchors keep longer sentences that contain such
    // words from matching.
    static const QRegularExpression figures(
        QStringLiteral("^(\\d+) for, (\\d+) against, net (-?\\d+)$"));
    // Process 1 counts votes for only.
    static const QRegularExpression votes(QStringLiteral("^(\\d+) votes?$"));
    // No process is chosen until the first heading, so the texts above it are ignored.
    int side = -1;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        const QString t = texts[k].trimmed();
        if (t.startsWith(u"Process #1, ballots: ") || t.startsWith(u"Process #2, ballots: ")) {
            // The digit stands at index 9 of "Process #1", after the seven letters, the space and
            // the number sign.
            side = t.at(9).digitValue() - 1;
            continue;
        }
        // The pattern follows the process, since the two word their figures differently. A text
        // that does not match is passed over, which leaves room for titles and other captions in
        // the picture.
        const QRegularExpressionMatch m = side == 0 ? votes.match(t) : figures.match(t);
        if (side < 0 || !m.hasMatch() || k + 1 >= texts.size())
            continue;
        // The rank and the name, drawn apart, may be read as one text.
        const QString rank = QString::number(sides[side].size() + 1) + QLatin1Char('.');
        QString named;
        // The number of texts used up after the figures: two when rank and name are apart, one
        // when they were read together as "1. Tamsin Quell". It is added to k below, so a name is
        // not examined again as if it were figures.
        int step = 2;
        if (texts[k + 1].trimmed() == rank && k + 2 < texts.size())
            named = texts[k + 2].trimmed();
        else if (texts[k + 1].trimmed().startsWith(rank + QLatin1Char(' ')))
            named = texts[k + 1].trimmed().mid(rank.size()).trimmed(), step = 1;
        else
            return {};
        // A right-to-left name may come with its direction marks.
        named.remove(QChar(0x202B)).remove(QChar(0x202C)).remove(QChar(0x202A));
        // The process 1 pattern has a single group, so its against count is set to 0 here and its
        // net is not compared below.
        Line l{named, m.captured(1).toLongLong(), side == 0 ? 0 : m.captured(2).toLongLong()};
        if (l.name == u"(abstained)")
            l.name.clear();
        if (side != 0 && m.captured(3).toLongLong() != l.net())
            return {};
        sides[side].push_back(l);
        k += step;
    }
    return sides;
}

// Collects the content of each text element in document order, which is what fromDrawnTexts relies
// on. Child elements are included because a text may be split into spans, which the reader would
// otherwise treat as an error. If the XML is malformed, even the texts already read are dropped.
QStringList svgTexts(const QByteArray &bytes)
{
    QStringList texts;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return xml.hasError() ? QStringList() : texts;
}

// Reads the PDF through the pdftotext tool. With -raw the text keeps the order of the content
// stream, which fromDrawnTexts needs, and "-" sends it to standard output. If the tool is absent,
// fails or takes over 30 seconds, the list is empty and the calling test fails.
QStringList pdfTexts(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                     QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n');
}

// The bars of the picture where the shared painter puts them, in its colours.
QString checkPngBars(const QString &path, const Sides &expected)
{
    // The result is empty when the picture agrees and otherwise tells the first difference. A file
    // that cannot be loaded gives a null image, which is reported as size 0x0.
    QImage image(path);
    if (image.size() != Report::PageLayout::page.toSize())
        return QStringLiteral("size %1x%2").arg(image.width()).arg(image.height());
    // One scale serves both processes, so each line of both must be included before any geometry
    // is computed; a single large count changes the length of the other bars. Line keeps against
    // votes as 0 or more while the chart code takes them as negative, hence the minus sign.
    Report::BarScale scale;
    for (const auto &side : expected)
        for (const Line &l : side)
            scale.include(l.forVotes, -l.againstVotes);
    const Report::BarColours colours = Report::BarColours::forPrint();
    for (int s = 0; s < 2; ++s) {
        // Only the rows that the layout shows for this number of lines are examined, though the
        // scale above took in the rest as well.
        const int shown = Report::PageLayout::rowsShown(qsizetype(expected[s].size()));
        for (int k = 0; k < shown; ++k) {
            const Line &l = expected[s][std::size_t(k)];
            // The expected place comes from the same geometry code as the painting. What is
            // checked is that the file really holds the colours there, not that the geometry
            // itself is right.
            const Report::BarGeometry g = Report::paintedGeometry(
                Report::PageLayout::barArea(s, k), scale, l.forVotes, -l.againstVotes);
            // Sampled at the centre of the bar, away from edges where smoothing could mix the
            // colours. A line without votes for has no such bar and nothing to sample.
            if (!g.forBar.isEmpty() &&
                image.pixel(g.forBar.center().toPoint()) != colours.forFill.rgb())
                return QStringLiteral("for bar of %1 in process %2").arg(l.name).arg(s + 1);
            if (!g.againstBar.isEmpty() &&
                image.pixel(g.againstBar.center().toPoint()) != colours.againstFill.rgb())
                return QStringLiteral("against bar of %1 in process %2").arg(l.name).arg(s + 1);
            // Where a line has no bar on a side, that side is bare paper.
            if (g.forBar.isEmpty() && g.againstBar.isEmpty() &&
                image.pixelColor(
                    QPointF(g.zeroX + 6, Report::PageLayout::barArea(s, k).center().y())
                        .toPoint()) != QColor(Qt::white))
                return QStringLiteral("a bar where %1 has none").arg(l.name);
        }
    }
    return QString();
}

// Flattens both rankings into one string, so that a failed QCOMPARE prints the lines themselves. A
// single line for A with one vote in process 1 gives "1:A 1-0; ". Since order and process number
// are part of the text, a wrong ranking differs as much as a wrong count.
QString describe(const Sides &sides)
{
    QString all;
    for (int s = 0; s < 2; ++s)
        for (const Line &l : sides[s])
            all += QStringLiteral("%1:%2 %3-%4; ")
                       .arg(s + 1)
                       .arg(l.name)
                       .arg(l.forVotes)
                       .arg(l.againstVotes);
    return all;
}

// The line end of the tally files, and the one Reference::ranked splits on.
const QString Crlf = QStringLiteral("\r\n");

} // namespace

// Each slot runs the real program on temporary folders and judges it from outside, by exit code,
// messages and files. Qt Test pairs a slot with the one of the same name ending in _data and runs
// it once for each row that one adds. Most cases follow one order: set up the folders, take the
// fingerprint, run the command, then compare.
class ReportCommandTest : public QObject {
    Q_OBJECT

private slots:
    void everyFormatCarriesTheLedgersRankingAndFigures_data();
    void everyFormatCarriesTheLedgersRankingAndFigures();
    void refusedCommandsSayWhyAndWriteNothing_data();
    void refusedCommandsSayWhyAndWriteNothing();
    void unreadableDataRefusedForAnOrdinaryUser_data();
    void unreadableDataRefusedForAnOrdinaryUser();
    void reportIsWrittenWhileARunHoldsTheFolder();
    void reportOfAFolderNamedInOtherBytes_data();
    void reportOfAFolderNamedInOtherBytes();
    void targetThatIsOrWouldBecomeADataFileOrIsNoPlainFileIsRefused_data();
    void targetThatIsOrWouldBecomeADataFileOrIsNoPlainFileIsRefused();
    void helpAndVersionNeedNoData();
};

// Crosses four elections with six formats, which makes 24 rows, each named after both, as in "no
// votes at all, .csv".
void ReportCommandTest::everyFormatCarriesTheLedgersRankingAndFigures_data()
{
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("sentence");

    // The lines are deliberately out of order: the abstention leads with 3 but stands second. Two
    // names tie at 2 and two at 1, so the order within ties is tested too, as the ledger's own
    // sorting decides it.
    const QString mixed1 =
        QStringList{QStringLiteral("\"Orwin Baskel\" [2]"), QStringLiteral("\"\" [3]"),
                    QStringLiteral("\"Tamsin Quell\" [2]"), QStringLiteral("\"Čeněk Vačkář\" [1]"),
                    QStringLiteral("\"Кандидат Иванов\" [1]")}
            .join(Crlf);
    // Tamsin Quell with 3 and Petra Grell with 4-1 tie at a net of 3, and the sentence below
    // expects the former to lead. The other nets are -1, 1, 0 and -2. The name with a comma and
    // inner quotes puts the CSV quoting to the test.
    const QString mixed2 = QStringList{QStringLiteral("\"Orwin Baskel\" [2-3]"),
                                       QStringLiteral("\"Tamsin Quell\" [3]"),
                                       QStringLiteral("\"None of the Above\" [1]"),
                                       QStringLiteral("\"Αλέξης Παππάς\" [1-1]"),
                                       QStringLiteral("\"Smith, Jo \"the Hand\"\" [-2]"),
                                       QStringLiteral("\"Petra Grell\" [4-1]")}
                               .join(Crlf) +
                           Crlf; // as a file often ends
    struct Election {
        const char *name;
        QString tally1, tally2, sentence;
    };
    const Election elections[] = {
        {"ties, an abstention, against votes, several scripts", mixed1, mixed2,
         QStringLiteral("The two processes disagree: (abstained) leads process #1, Tamsin Quell "
                        "leads process #2.")},
        {"both processes pick the same leader",
         QStringLiteral("\"Tamsin Quell\" [1]\r\n\"Orwin Baskel\" [5]"),
         QStringLiteral("\"Orwin Baskel\" [4-1]\r\n\"Tamsin Quell\" [2]"),
         QStringLiteral("The two processes agree: Orwin Baskel leads both.")},
        {"only process 1 has votes", QStringLiteral("\"Tamsin Quell\" [1]"), QString(),
         QStringLiteral("Only process #1 has votes so far, so there is nothing to compare yet.")},
        {"no votes at all", QString(), QString(),
         QStringLiteral("No votes have been recorded yet.")},
    };
    for (const Election &e : elections)
        for (const char *format : {"csv", "json", "txt", "svg", "pdf", "png"})
            QTest::newRow(qPrintable(QStringLiteral("%1, .%2").arg(e.name, format)))
                << e.tally1 << e.tally2 << QString::fromLatin1(format) << e.sentence;
}

// Writes the tallies, runs the report and reads the file back with the reader for its format. The
// expected ranking is worked out from the tally text itself, so it does not depend on the report
// writers.
void ReportCommandTest::everyFormatCarriesTheLedgersRankingAndFigures()
{
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);
    QFETCH(QString, format);
    QFETCH(QString, sentence);
    QTemporaryDir data;
    QTemporaryDir out;
    // An empty tally leaves the file out altogether, so these rows also show that a report can be
    // made when a tally file does not exist.
    if (!tally1.isEmpty())
        writeFile(data.filePath(QStringLiteral("tally1.vote.txt")), tally1);
    if (!tally2.isEmpty())
        writeFile(data.filePath(QStringLiteral("tally2.vote.txt")), tally2);
    // Taken after the tallies are written and before the command runs; a later difference can only
    // come from the run.
    const QString before = fingerprint(data.path());
    const QString file = out.filePath(QStringLiteral("report.") + format);

    const Ran ran =
        ballotine({QStringLiteral("--data-dir"), data.path(), QStringLiteral("--report"), file});
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    QCOMPARE(fingerprint(data.path()), before);
    // Nothing but the report, and no staging leftovers of it.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(file).fileName()});

    const Sides expected{Reference::ranked(tally1), Reference::ranked(tally2)};
    const QByteArray bytes = readAll(file);
    Sides got;
    if (format == u"csv") {
        got = fromCsv(bytes);
    } else if (format == u"json") {
        got = fromJson(bytes);
        QCOMPARE(QJsonDocument::fromJson(bytes)["sentence"].toString(), sentence);
    } else if (format == u"txt") {
        got = fromText(bytes);
        QVERIFY(QString::fromUtf8(bytes).split(u'\n').contains(sentence));
    } else if (format == u"svg") {
        const QStringList texts = svgTexts(bytes);
        QVERIFY(!texts.isEmpty());
        QVERIFY(texts.contains(sentence));
        got = fromDrawnTexts(texts);
    } else if (format == u"pdf") {
        QVERIFY(bytes.startsWith("%PDF-"));
        const QStringList texts = pdfTexts(file);
        QVERIFY(!texts.isEmpty());
        // A long sentence may be broken over several lines in the PDF, so the lines are joined and
        // runs of white space reduced to one space before the search.
        QVERIFY2(texts.join(u' ').simplified().contains(sentence), qPrintable(texts.join(u'|')));
        got = fromDrawnTexts(texts);
    } else {
        // A PNG has no text to read back. Its bars are compared by colour, and the test returns
        // here without looking for the sentence.
        const QString problem = checkPngBars(file, expected);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        return;
    }
    QCOMPARE(describe(got), describe(expected));
}

void ReportCommandTest::refusedCommandsSayWhyAndWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments"); // %data and %out stand for the folders
    // Either empty or "folder " followed by a path, which the test then creates as a directory.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("expectedError");

    const QString data = QStringLiteral("%data");
    QTest::newRow("an unknown option")
        << QStringList{"--data-dir", data, "--frobnicate", "--report", "%out/r.csv"} << ""
        << "Unknown option 'frobnicate'";
    QTest::newRow("an unknown extension")
        << QStringList{"--data-dir", data, "--report", "%out/r.docx"} << ""
        << "Cannot tell the format of %out/r.docx";
    QTest::newRow("no extension") << QStringList{"--data-dir", data, "--report", "%out/report"}
                                  << ""
                                  << "Cannot tell the format";
    QTest::newRow("an output folder that does not exist")
        << QStringList{"--data-dir", data, "--report", "%out/missing/r.pdf"} << ""
        << "Cannot write the report to %out/missing/r.pdf";
    QTest::newRow("an output path that is a folder")
        << QStringList{"--data-dir", data, "--report", "%out/r.csv"} << "folder %out/r.csv"
        << "Cannot write the report to %out/r.csv";
    QTest::newRow("the output is a data file")
        << QStringList{"--data-dir", data, "--report", "%data/tally1.vote.txt"} << ""
        << "it is one of the data files";
    QTest::newRow("the output is the signer list")
        << QStringList{"--data-dir", data, "--report", "%data/signers.vote.txt"} << ""
        << "it is one of the data files";
    // The absent folder is named inside %out, so the listing taken before and after the run would
    // also show it if the command created it.
    QTest::newRow("a data folder that does not exist")
        << QStringList{"--data-dir", "%out/nowhere", "--report", "%out/r.csv"} << ""
        << "does not exist";
    QTest::newRow("a tally that is a folder")
        << QStringList{"--data-dir", data, "--report", "%out/r.csv"}
        << "folder %data/tally2.vote.txt"
        << "tally2.vote.txt is not a file";
    QTest::newRow("--report without a file") << QStringList{"--data-dir", data, "--report"} << ""
                                             << "Missing value after '--report'";
}

// Each row must end with a positive exit code, the expected message and an empty standard output,
// and must leave both folders as they were.
void ReportCommandTest::refusedCommandsSayWhyAndWriteNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, setUp);
    QFETCH(QString, expectedError);
    QTemporaryDir data;
    QTemporaryDir out;
    writeFile(data.filePath(QStringLiteral("tally1.vote.txt")), QStringLiteral("\"A\" [1]"));
    writeFile(data.filePath(QStringLiteral("signers.vote.txt")), QStringLiteral("Jo [1]"));
    // Takes its argument by value because replace changes the string in place. It serves the
    // arguments, the setup and the expected message, some of which name a path too.
    const auto place = [&](QString s) {
        return s.replace(QStringLiteral("%data"), data.path())
            .replace(QStringLiteral("%out"), out.path());
    };
    // The word "folder" and its space take 7 characters; what remains is the path. This has to
    // come before the snapshots below, so that the created folder counts as part of the starting
    // state.
    if (setUp.startsWith(QStringLiteral("folder ")))
        QVERIFY(QDir().mkpath(place(setUp.mid(7))));
    for (QString &a : arguments)
        a = place(a);
    const QString before = fingerprint(data.path());
    // The listing is compared with itself later, not with an empty one, because a row may have put
    // a folder in the output place beforehand.
    const QStringList outBefore =
        QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const Ran ran = ballotine(arguments);
    // Asking for more than 0, not merely for something other than 0, rules out the -1 that stands
    // for a crash or a timeout.
    QVERIFY2(ran.status > 0, qPrintable(QString::number(ran.status)));
    QVERIFY2(ran.err.contains(place(expectedError)), qPrintable(ran.err));
    QVERIFY(ran.out.isEmpty());
    QCOMPARE(fingerprint(data.path()), before);
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             outBefore);
}

void ReportCommandTest::unreadableDataRefusedForAnOrdinaryUser_data()
{
    QTest::addColumn<QString>("unreadable"); // "" for the folder itself
    QTest::addColumn<QString>("expectedError");
    QTest::newRow("the data folder") << ""
                                     << "Cannot read the data folder";
    QTest::newRow("process 1's tally") << "tally1.vote.txt"
                                       << "Cannot read the data: Error opening";
    QTest::newRow("process 2's tally") << "tally2.vote.txt"
                                       << "Cannot read the data: Error opening";
}

void ReportCommandTest::unreadableDataRefusedForAnOrdinaryUser()
{
    QFETCH(QString, unreadable);
    QFETCH(QString, expectedError);
    // Root reads every file: the case is run as nobody, who is refused.
    const bool root = geteuid() == 0;
    if (root && QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        QSKIP("running as root without runuser: root reads every file");
    QTemporaryDir base;
    const QString data = base.filePath(QStringLiteral("data"));
    const QString out = base.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(out));
    writeFile(QDir(data).filePath(QStringLiteral("tally1.vote.txt")), QStringLiteral("\"A\" [1]"));
    writeFile(QDir(data).filePath(QStringLiteral("tally2.vote.txt")), QStringLiteral("\"A\" [2]"));
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
    // QTemporaryDir makes its folder accessible to its owner alone. Another user needs the rights
    // for others on the base folder too, or would be stopped before reaching the data, and the
    // wrong refusal would be tested.
    QVERIFY(QFile::setPermissions(base.path(), open));
    QVERIFY(QFile::setPermissions(out, open));
    // Must come before the rights are taken away below: when the row is about the folder itself,
    // target is this same path, and opening it afterwards would undo the setup.
    QVERIFY(QFile::setPermissions(data, open));
    const QString target = unreadable.isEmpty() ? data : QDir(data).filePath(unreadable);
    // An empty set of permissions leaves nobody any right, which stops ordinary users but not
    // root.
    QVERIFY(QFile::setPermissions(target, QFileDevice::Permissions()));
    const QString before = fingerprint(data);

    const Ran ran = ballotine({QStringLiteral("--data-dir"), data, QStringLiteral("--report"),
                               QDir(out).filePath(QStringLiteral("r.json"))},
                              root ? QStringLiteral("nobody") : QString());
    QFile::setPermissions(target, open);
    if (!ran.unreachable.isEmpty())
        QSKIP(qPrintable(ran.unreachable));
    QVERIFY2(ran.status > 0, qPrintable(ran.err));
    QVERIFY2(ran.err.contains(expectedError), qPrintable(ran.err));
    QCOMPARE(fingerprint(data), before);
    QVERIFY(QDir(out).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The lock is held by this test process while the program runs as another. The report must succeed
// all the same, and must neither take the lock away nor change the data.
void ReportCommandTest::reportIsWrittenWhileARunHoldsTheFolder()
{
    QTemporaryDir data;
    writeFile(data.filePath(QStringLiteral("tally1.vote.txt")), QStringLiteral("\"A\" [1]"));
    File::DataFolder lock;
    QCOMPARE(lock.open(data.path()).value, File::DataFolder::Outcome::Opened);
    // Taken once the folder is open, so anything that opening does to the files is not blamed on
    // the report.
    const QString before = fingerprint(data.path());
    QTemporaryDir out;
    const Ran ran = ballotine({QStringLiteral("--data-dir"), data.path(),
                               QStringLiteral("--report"), out.filePath(QStringLiteral("r.txt"))});
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    QVERIFY(lock.isLocked());
    QCOMPARE(fingerprint(data.path()), before);
    // The whole row is compared: rank 1, 1 vote for, 0 against, net 1, then the name and the line
    // end.
    QVERIFY(readAll(out.filePath(QStringLiteral("r.txt"))).contains("1\t1\t0\t1\tA\n"));
}

// No data folder is passed in either call. Both must end with status 0 and print to standard
// output.
void ReportCommandTest::helpAndVersionNeedNoData()
{
    const Ran help = ballotine({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains(QStringLiteral("--report <FILE>")));
    QVERIFY(help.out.contains(QStringLiteral(".pdf, .svg, .png, .csv, .json")));
    const Ran version = ballotine({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    QVERIFY(version.out.startsWith(QStringLiteral("Ballotine ")));
}

void ReportCommandTest::reportOfAFolderNamedInOtherBytes_data()
{
    // Names in Latin-1, not valid UTF-8: the shell hands on the bytes.
    QTest::addColumn<QByteArray>("folder"); // the data folder, under the temporary one
    QTest::addColumn<QByteArray>("report"); // the report's path, under it too
    QTest::addColumn<QByteArray>("made");   // a folder made for the report, or empty
    QTest::newRow("the data folder")
        << QByteArray("salle \xe9t\xe9") << QByteArray("r.txt") << QByteArray();
    // A hex escape in C++ takes every hex digit that follows it. These names work because a letter
    // outside a to f comes next; a changed name may need its literal split after the escape.
    QTest::newRow("the report") << QByteArray("salle") << QByteArray("r\xe9sultat.txt")
                                << QByteArray();
    QTest::newRow("the report's folder")
        << QByteArray("salle") << QByteArray("d\xe9p\xf4t/r.pdf") << QByteArray("d\xe9p\xf4t");
    QTest::newRow("the report, a data file of a folder so named")
        << QByteArray("salle \xe9t\xe9") << QByteArray("salle \xe9t\xe9/tally1.vote.txt")
        << QByteArray();
}

// Paths are built and opened as bytes throughout, with mkdir and fopen, because turning them into
// a QString as UTF-8 would lose the bytes that the case is about.
void ReportCommandTest::reportOfAFolderNamedInOtherBytes()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, report);
    QFETCH(QByteArray, made);
    QTemporaryDir base;
    const QByteArray root = QFile::encodeName(base.path()) + '/';
    QVERIFY(::mkdir((root + folder).constData(), 0755) == 0);
    if (!made.isEmpty())
        QVERIFY(::mkdir((root + made).constData(), 0755) == 0);
    const QByteArray tallyPath = root + folder + "/tally1.vote.txt";
    // Gives a marker text for a file that cannot be opened, so that a failed comparison shows this
    // instead of an empty value.
    const auto readBytes = [](const QByteArray &path) {
        FILE *file = std::fopen(path.constData(), "rb");
        QByteArray bytes;
        if (!file)
            return QByteArray("<missing>");
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, qsizetype(got));
        std::fclose(file);
        return bytes;
    };
    FILE *tally = std::fopen(tallyPath.constData(), "wb");
    QVERIFY(tally);
    std::fputs("\"Orwin Baskel\" [8]", tally);
    std::fclose(tally);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // Hands over the arguments as raw bytes, where ballotine() above takes QString arguments.
    const NativeArguments::Ran ran =
        NativeArguments::run(QStringLiteral(BALLOTINE_EXECUTABLE),
                             {"--data-dir", root + folder, "--report", root + report}, env);
    if (report.endsWith("tally1.vote.txt")) {
        // Known as the data file it is, whatever its bytes.
        QCOMPARE(ran.status, 1);
        QVERIFY2(ran.err.contains(QLatin1String("it is one of the data files")),
                 qPrintable(ran.err));
        QCOMPARE(readBytes(tallyPath), QByteArray("\"Orwin Baskel\" [8]"));
        return;
    }
    QVERIFY2(ran.status == 0, qPrintable(ran.err));
    const QByteArray written = readBytes(root + report);
    // A PDF is recognised by its opening bytes only; a text report must contain the name from the
    // tally.
    QVERIFY2(report.endsWith(".pdf") ? written.startsWith("%PDF")
                                     : written.contains("Orwin Baskel"),
             written.left(80).constData());
    // Written under that name alone, nothing staged left beside it.
    const QByteArray besideReport = root + (made.isEmpty() ? QByteArray() : made + '/');
    // The name after the last slash, so a report in a subfolder gives "r.pdf". Without a slash
    // lastIndexOf gives -1, and the whole name is kept from position 0.
    QList<QByteArray> expected{report.mid(report.lastIndexOf('/') + 1)};
    // Without a folder of its own, the report lies directly beside the data folder, which is then
    // listed as well.
    if (made.isEmpty())
        expected << folder;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(NativeArguments::entries(besideReport), expected);
}

void ReportCommandTest::targetThatIsOrWouldBecomeADataFileOrIsNoPlainFileIsRefused_data()
{
    // The test reads this word by its start and its end: "fat" at the start puts the data on a FAT
    // image, "other election" at the end adds further data folders, and both may be combined.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("target"); // %data: the data folder, %link: a link to it
    QTest::addColumn<QString>("expectedError");
    const QString dataFile = QStringLiteral("it is one of the data files");
    QTest::newRow("a data file through a link to the folder")
        << ""
        << "%link/tally1.vote.txt" << dataFile;
    // The test does not write tally2.vote.txt into the data folder, so the target has to be
    // recognised by its place and name, as there is no file to compare it with.
    QTest::newRow("a data file not there yet, through a link to the folder")
        << ""
        << "%link/tally2.vote.txt" << dataFile;
    QTest::newRow("a data file through ../") << ""
                                             << "%data/../data/signers.vote.txt" << dataFile;
    QTest::newRow("a hard link to a data file") << "hard link"
                                                << "%out/r.txt" << dataFile;
    QTest::newRow("a link named .txt") << "link"
                                       << "%out/r.txt"
                                       << "it is a link";
    QTest::newRow("a pipe named .txt") << "fifo"
                                       << "%out/r.txt"
                                       << "not a regular file";
    QTest::newRow("a device named .txt") << "device"
                                         << "%out/r.txt"
                                         << "not a regular file";
    QTest::newRow("a file its user may not write, as nobody") << "read-only"
                                                              << "%out/r.txt"
                                                              << "Permission denied";
    // FAT takes names that differ only in case as the same file, so writing to this path would
    // reach tally1.vote.txt.
    QTest::newRow("a data file in upper case on FAT") << "fat"
                                                      << "%data/TALLY1.VOTE.TXT" << dataFile;
    QTest::newRow("a data file not there yet in upper case on FAT")
        << "fat"
        << "%data/TALLY2.VOTE.TXT" << dataFile;
    QTest::newRow("a data file in upper case in an empty folder on FAT")
        << "fat empty"
        << "%data/TALLY1.VOTE.TXT" << dataFile;
    // Another election's files are as much data as this one's.
    QTest::newRow("another folder's data file") << "other election"
                                                << "%other/tally1.vote.txt" << dataFile;
    QTest::newRow("another folder's data file not there yet")
        << "other election"
        << "%other/signers.vote.txt" << dataFile;
    QTest::newRow("an earlier election's data file")
        << "other election"
        << "%data/earlier/2026-12-24 14.05/tally2.vote.txt" << dataFile;
    QTest::newRow("another folder's data file in other letters on FAT")
        << "fat other election"
        << "%other/Tally2.Vote.TXT" << dataFile;
}

// Builds the folders and the special target that the row asks for, runs the command, and then
// checks that the data and the target are exactly what they were. Rows whose setup the machine
// does not allow, such as a mount or a device node, are skipped.
void ReportCommandTest::targetThatIsOrWouldBecomeADataFileOrIsNoPlainFileIsRefused()
{
    QFETCH(QString, setUp);
    QFETCH(QString, target);
    QFETCH(QString, expectedError);
    QTemporaryDir base;
    // The temporary folder starts out closed to others, and one row runs the program as nobody,
    // who has to pass through it.
    QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
    QString data = base.filePath(QStringLiteral("data"));
    const QString out = base.filePath(QStringLiteral("out"));
    // Declared after base and so destroyed before it, while the folder that it was given a path in
    // still exists.
    std::unique_ptr<TestSupport::FatImage> fat;
    if (setUp.startsWith(QLatin1String("fat"))) {
        fat = std::make_unique<TestSupport::FatImage>(base.filePath(QStringLiteral("stick")));
        if (!fat->mounted())
            QSKIP(qPrintable(fat->whyNot()));
        data = fat->path(QStringLiteral("data"));
    }
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(out));
    QString other = base.filePath(QStringLiteral("other"));
    if (setUp.endsWith(QLatin1String("other election"))) {
        if (fat)
            other = fat->path(QStringLiteral("other"));
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/earlier/2026-12-24 14.05")));
        writeFile(other + QStringLiteral("/tally1.vote.txt"), QStringLiteral("\"B\" [3]"));
        writeFile(other + QStringLiteral("/tally2.vote.txt"), QStringLiteral("\"B\" [2]"));
        writeFile(data + QStringLiteral("/earlier/2026-12-24 14.05/tally2.vote.txt"),
                  QStringLiteral("\"C\" [1]"));
    }
    QVERIFY(QFile::link(data, base.filePath(QStringLiteral("link"))));
    writeFile(QDir(data).filePath(QStringLiteral("tally1.vote.txt")), QStringLiteral("\"A\" [8]"));
    writeFile(QDir(data).filePath(QStringLiteral("signers.vote.txt")), QStringLiteral("Jo [1]"));
    // The files are written first and removed again, which leaves a folder with none of the data
    // files in it.
    if (setUp == QLatin1String("fat empty")) {
        QVERIFY(QFile::remove(QDir(data).filePath(QStringLiteral("tally1.vote.txt"))));
        QVERIFY(QFile::remove(QDir(data).filePath(QStringLiteral("signers.vote.txt"))));
    }
    const QString path =
        QString(target)
            .replace(QStringLiteral("%data"), data)
            .replace(QStringLiteral("%link"), base.filePath(QStringLiteral("link")))
            .replace(QStringLiteral("%out"), out)
            .replace(QStringLiteral("%other"), other);
    const QByteArray native = QFile::encodeName(path);
    QString user;
    if (setUp == QLatin1String("hard link")) {
        // A second name for the same file: the path shares nothing with a data file's, yet writing
        // through it would change the tally.
        QVERIFY(::link(QFile::encodeName(data + QStringLiteral("/tally1.vote.txt")).constData(),
                       native.constData()) == 0);
    } else if (setUp == QLatin1String("link")) {
        writeFile(out + QStringLiteral("/mine.txt"), QStringLiteral("mine"));
        QVERIFY(QFile::link(out + QStringLiteral("/mine.txt"), path));
    } else if (setUp == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(native.constData(), 0666) == 0);
    } else if (setUp == QLatin1String("device")) {
        if (::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    } else if (setUp == QLatin1String("read-only")) {
        // The file is read-only but its folder is open to everyone. Creating and renaming files
        // there would succeed, so the refusal has to come from the rights of the file itself.
        writeFile(path, QStringLiteral("mine"));
        QVERIFY(::chmod(native.constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(out).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(data).constData(), 0755) == 0);
        // Root may write to a read-only file, so the row would prove nothing if run as root.
        if (geteuid() == 0)
            user = QStringLiteral("nobody");
    }
    // Set to zero so that, when there is no target and lstat fails, the mode is not that of a
    // regular file and nothing is read below.
    struct stat before {};
    // lstat looks at a link itself and not at what it points to, so a link replaced by a plain
    // file would be noticed.
    const bool targetThere = ::lstat(native.constData(), &before) == 0;
    // Only a regular file is read. Opening a pipe that has no writer would block the test.
    const QByteArray targetBytes = S_ISREG(before.st_mode) ? readAll(path) : QByteArray();
    const QString dataBefore = fingerprint(data);

    const Ran ran =
        ballotine({QStringLiteral("--data-dir"), data, QStringLiteral("--report"), path}, user);
    if (!ran.unreachable.isEmpty())
        QSKIP(qPrintable(ran.unreachable));
    QVERIFY2(ran.status > 0, qPrintable(ran.err));
    QVERIFY2(ran.err.contains(expectedError), qPrintable(ran.err));
    QCOMPARE(fingerprint(data), dataBefore);
    struct stat after {};
    // A target that was absent must still be absent, so a refused command may not leave even an
    // empty file.
    QCOMPARE(::lstat(native.constData(), &after) == 0, targetThere);
    if (targetThere) {
        // The same inode means that the target was not swapped for a new file under its name,
        // which equal content alone would not show. The mode covers both its kind and its rights.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (S_ISREG(after.st_mode))
            QCOMPARE(readAll(path), targetBytes);
    }
}

// Creates a core application without a GUI for the test itself, which only reads images; the
// drawing happens in the program it starts. The moc file is included after it because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(ReportCommandTest)
#include "tst_report_command.moc"
