// SPDX-License-Identifier: GPL-3.0-or-later
// The report's figures and sentences, its data formats' escaping, and the
// shared bar painter's geometry and colours.
#include "report/report.h"
#include "report/report_texts.h"
#include "report/results_chart.h"
#include "report/writers.h"
#include "tests/report/reference.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/report_schema.h"
#include "translations/translations.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the relative luminance of a colour, 0 for black to 1 for white. Each sRGB channel is first
// turned back into linear light and then weighted; green counts most and blue least. The weights
// add up to 1, so a pure grey keeps its channel's linear value.
double luminance(const QColor &c)
{
    // Very dark channels lie on a straight stretch of the sRGB curve and the others on a power
    // curve, so the two cases need their own formula. The value must be a fraction from 0 to 1,
    // which is why the callers pass redF() and its like, not 0 to 255.
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// The lighter colour goes on top whichever way the two are passed, so the order of the arguments
// does not matter and the ratio is never below 1. The 0.05 keeps the divisor above zero for black:
// black on white gives 1.05 / 0.05 = 21, two equal colours give 1.
double contrast(const QColor &a, const QColor &b)
{
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Sets the four roles the bar tests read, for every colour group at once, because setColor is
// called without a group. The remaining roles keep what a default palette holds, so a check that
// reads another role would depend on the machine's theme.
QPalette paletteOf(QColor base, QColor text, QColor highlight, QColor highlightedText)
{
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    return p;
}

// The program speaks `language` while this lives.
struct SpokenLanguage {
    // English needs no translation file, so the first half of the condition settles it. For
    // another language `loaded` turns true only if the file loads and the translator is installed,
    // in that order. A caller must check `loaded` and keep the object in a named variable: a
    // temporary would take the language away again at the end of its statement.
    explicit SpokenLanguage(const QString &language)
    {
        loaded =
            language == QLatin1String("en") || (translator.load(Translations::fileFor(language)) &&
                                                QCoreApplication::installTranslator(&translator));
    }
    // Runs for English too, where nothing was installed; Qt then only returns false. Otherwise it
    // puts back the language spoken before, so that later tests, which compare with English
    // sentences, are not disturbed.
    ~SpokenLanguage() { QCoreApplication::removeTranslator(&translator); }
    // Held as a member because Qt keeps only a pointer to an installed translator: it has to live
    // as long as it is installed.
    QTranslator translator;
    bool loaded = false;
};

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs each test with the slot
// of the same name ending in _data, whose rows it runs one by one. Renaming one of a pair means
// renaming the other, or QFETCH finds no data. There is no shared set-up and no member state: each
// test builds its tallies, folders and language itself and must undo what it changes for the whole
// process, such as the umask or the translator.
class ReportModelTest : public QObject {
    Q_OBJECT

private slots:
    void sentenceSaysWhetherTheLeadersAgree_data();
    void sentenceSaysWhetherTheLeadersAgree();
    void leaderLineSaysWhenTheTopIsTied_data();
    void leaderLineSaysWhenTheTopIsTied();
    void linesTiedAtTheTopLeadAlike_data();
    void linesTiedAtTheTopLeadAlike();
    void explanationSaysWhatTheVotesAgainstDid_data();
    void explanationSaysWhatTheVotesAgainstDid();
    void rowsFollowTheLedgersRanking_data();
    void rowsFollowTheLedgersRanking();
    void typedNamesSurviveTheDataFormats_data();
    void typedNamesSurviveTheDataFormats();
    void loneHalfOfAPairIsTheReplacementCharacterInEveryTextFormat();
    void barsShareOneZeroAndOneUnit_data();
    void barsShareOneZeroAndOneUnit();
    void barsAndTextKeepTheirContrast_data();
    void barsAndTextKeepTheirContrast();
    void printedBarsStandOutAndApartInGrey();
    void barsApartFromTheTextReadOnTheBackground_data();
    void barsApartFromTheTextReadOnTheBackground();
    void formatFollowsTheExtension_data();
    void formatFollowsTheExtension();
    void saveDialogOffersEveryFormatInTheLanguageSpoken_data();
    void saveDialogOffersEveryFormatInTheLanguageSpoken();
    void longReportFileHoldsTheSameBytes_data();
    void longReportFileHoldsTheSameBytes();
    void fullDiskLeavesTheOldReport_data();
    void fullDiskLeavesTheOldReport();
    void reportFollowsTheUmaskOrKeepsTheModeItReplaces_data();
    void reportFollowsTheUmaskOrKeepsTheModeItReplaces();
    void reportNameAsLongAsTheFileSystemTakesIsWritten();
    void noNameLooksLikeTheAbstentionLine_data();
    void noNameLooksLikeTheAbstentionLine();
    void nameInBracketsIsShownInQuotes_data();
    void nameInBracketsIsShownInQuotes();
};

// A tally is text with one line per name, parted by CR LF: the name in quotes, then its counts in
// brackets. [2] is two votes for, [2-3] two for and three against, [-1] one against and none for.
// An empty name is the abstention line.
void ReportModelTest::sentenceSaysWhetherTheLeadersAgree_data()
{
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");
    QTest::addColumn<QString>("sentence");
    // B leads process #1 with 3 to 1 and process #2 with net 2 to A's 1 - 1 = 0, though the lines
    // stand in a different order in the two tallies.
    QTest::newRow("same leader") << "\"A\" [1]\r\n\"B\" [3]"
                                 << "\"B\" [2]\r\n\"A\" [1-1]"
                                 << "The two processes agree: B leads both.";
    // Names are matched without regard to letter case, and the sentence shows the spelling of
    // process #1.
    QTest::newRow("same leader in another letter case")
        << "\"Tamsin Quell\" [2]"
        << "\"tamsin quell\" [1]"
        << "The two processes agree: Tamsin Quell leads both.";
    // Orwin Baskel has more votes for in process #2 but a net of 2 - 3 = -1, below Tamsin Quell's
    // 1. A ranking by votes for alone would report agreement here.
    QTest::newRow("different leaders, process 2 ranks by net support")
        << "\"Orwin Baskel\" [2]\r\n\"Tamsin Quell\" [1]"
        << "\"Orwin Baskel\" [2-3]\r\n\"Tamsin Quell\" [1]"
        << "The two processes disagree: Orwin Baskel leads process #1, Tamsin Quell leads "
           "process #2.";
    QTest::newRow("a name inside another is another name")
        << "\"Quell\" [1]"
        << "\"Tamsin Quell\" [1]"
        << "The two processes disagree: Quell leads process #1, Tamsin Quell leads process #2.";
    // The abstention line can lead like a name. It is shown by its label, as its own name is
    // empty.
    QTest::newRow("abstention leading process 1")
        << "\"\" [4]\r\n\"A\" [1]"
        << "\"A\" [1]"
        << "The two processes disagree: (abstained) leads process #1, A leads process #2.";
    // A single vote against is enough for a process to count as having votes, although its leader
    // then stands at net -1.
    QTest::newRow("only process 2") << ""
                                    << "\"A\" [-1]"
                                    << "Only process #2 has votes so far, so there is nothing to "
                                       "compare yet.";
    // Line ends without any entry between them must count as no votes, the same as an empty text.
    QTest::newRow("empty lines only") << "\r\n\r\n"
                                      << ""
                                      << "No votes have been recorded yet.";
}

void ReportModelTest::sentenceSaysWhetherTheLeadersAgree()
{
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);
    QFETCH(QString, sentence);
    QCOMPARE(Report::agreementSentence(Report::fromTallies(tally1, tally2)), sentence);
}

void ReportModelTest::leaderLineSaysWhenTheTopIsTied_data()
{
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("leader");
    QTest::newRow("clear leader") << "\"A\" [1]\r\n\"B\" [2]"
                                  << "Leader: B (net 2)";
    // C and D both stand at net 2, so the top is tied, and the line names the one the ranking puts
    // first. The tie of A and B further down plays no part.
    QTest::newRow("equal scores")
        << "\"A\" [1]\r\n\"B\" [1]\r\n\"C\" [2]\r\n\"D\" [2]"
        << "Leader: C (net 2), tied at the top: the ranking puts it first";
    // A tie is measured by net support, not by the number of votes: X has 3 - 2 = 1 from five
    // votes and Y has 1 from a single vote.
    QTest::newRow("same net, more votes") << "\"X\" [3-2]\r\n\"Y\" [1]"
                                          << "Leader: X (net 1), tied at the top: the ranking "
                                             "puts it first";
    // A sole name leads whatever its net is, even below zero, and cannot be tied.
    QTest::newRow("one line") << "\"A\" [-3]"
                              << "Leader: A (net -3)";
    QTest::newRow("no lines") << ""
                              << "No votes";
}

void ReportModelTest::leaderLineSaysWhenTheTopIsTied()
{
    QFETCH(QString, tally);
    QFETCH(QString, leader);
    // The tally goes in as the second process and the first is left empty, so the index 1 must
    // mean the second side. Counted from one, it would pick the empty side and every row would
    // read "No votes".
    QCOMPARE(Report::leaderText(Report::fromTallies(QString(), tally), 1), leader);
}

void ReportModelTest::linesTiedAtTheTopLeadAlike_data()
{
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QList<bool>>("leads"); // in ranked order
    QTest::newRow("no lines") << "" << QList<bool>{};
    QTest::newRow("one line") << "\"A\" [-3]" << QList<bool>{true};
    QTest::newRow("a clear leader") << "\"A\" [1]\r\n\"B\" [2]" << QList<bool>{true, false};
    // The nets are X 3 - 2 = 1, Y 1 and Z 0, as empty brackets hold no votes. X and Y therefore
    // lead alike and Z does not.
    QTest::newRow("same net, more votes")
        << "\"X\" [3-2]\r\n\"Y\" [1]\r\n\"Z\" []" << QList<bool>{true, true, false};
    QTest::newRow("three at the top") << "\"A\" [2]\r\n\"B\" [2]\r\n\"C\" [2]\r\n\"D\" [1]"
                                      << QList<bool>{true, true, true, false};
    // Every line shares the top net here, so a count that looks for the first lower line has to
    // stop at the end of the list.
    QTest::newRow("tied all through")
        << "\"A\" [1]\r\n\"B\" [1]\r\n\"C\" [1]\r\n\"D\" [1]\r\n\"E\" [1]"
        << QList<bool>{true, true, true, true, true};
}

// One rule for every view: the lines with the first line's net support lead
// alike, and the top is tied when there are two or more of them.
void ReportModelTest::linesTiedAtTheTopLeadAlike()
{
    QFETCH(QString, tally);
    QFETCH(QList<bool>, leads);
    const Model::RankedTally ranked = Model::RankedTally::rank(tally);
    // Comes before the loop so that a line lost or added in parsing shows as a difference in size,
    // not as a puzzling list of flags.
    QCOMPARE(ranked.size(), leads.size());
    QList<bool> leading;
    for (qsizetype k = 0; k < ranked.size(); ++k)
        leading << ranked.leads(k);
    QCOMPARE(leading, leads);
    // The expected count is read off the flags, so a row needs no further column: {true, true,
    // true, false} means three tied lines and a tied top. A single leading line gives a count of 1
    // but no tie, and an empty tally gives 0.
    QCOMPARE(ranked.topTiedCount(), qsizetype(leads.count(true)));
    QCOMPARE(ranked.topTied(), leads.count(true) > 1);
    // The same text, its lines found afresh, gives the same answer.
    QCOMPARE(Model::RankedTally::of(ranked.ranked).topTiedCount(), ranked.topTiedCount());
}

void ReportModelTest::explanationSaysWhatTheVotesAgainstDid_data()
{
    QTest::addColumn<QString>("tally1");
    QTest::addColumn<QString>("tally2");
    QTest::addColumn<QString>("explanation");
    // The total in "12 of 30" is 12 + 10 + 8, so abstentions count in it. In process #2 the nets
    // are 9 - 11 = -2 and 14 - 3 = 11, which changes the leader.
    QTest::newRow("opposed by more than supported")
        << "\"Orwin Baskel\" [12]\r\n\"Tamsin Quell\" [10]\r\n\"\" [8]"
        << "\"Orwin Baskel\" [9-11]\r\n\"Tamsin Quell\" [14-3]"
        << "Orwin Baskel had the most votes in process #1 (12 of 30). In process #2, 11 voted "
           "against Orwin Baskel and 9 for: more voters opposed than supported this name. The "
           "votes against changed the leader: Tamsin Quell leads process #2, with net 11.";
    // The two processes spell the name differently. The sentences about the leader of process #1
    // use "A", and the last one, about who leads process #2, uses that process's own "a". The
    // differing case must not be taken for a change of leader.
    QTest::newRow("the processes agree")
        << "\"A\" [3]\r\n\"B\" [1]"
        << "\"a\" [4-1]\r\n\"B\" [1-2]"
        << "A had the most votes in process #1 (3 of 4). In process #2, 4 voted for A and 1 "
           "against: more voters supported than opposed this name. The votes against did not "
           "change the leader: a leads process #2 too.";
    // Equal votes for and against have their own wording, with the count given once. A still leads
    // process #2, since its net of 0 is above B's -1.
    QTest::newRow("as many against as for")
        << "\"A\" [2]"
        << "\"A\" [2-2]\r\n\"B\" [-1]"
        << "A had the most votes in process #1 (2 of 2). In process #2, as many voters voted "
           "against A as for: 2 each. The votes against did not change the leader: A leads "
           "process #2 too.";
    // The leader of process #1 has no line at all in process #2, so the lookup finds nothing, and
    // that must give a sentence of its own rather than zero counts.
    QTest::newRow("never named in process 2")
        << "\"A\" [2]\r\n\"B\" [1]"
        << "\"B\" [1]"
        << "A had the most votes in process #1 (2 of 3). In process #2, no voter voted for or "
           "against A. The votes against changed the leader: B leads process #2, with net 1.";
    // With a tie in process #1 the opening tells how many names share the top and which is ranked
    // first, and the rest follows that first name. A then falls to 1 - 3 = -2 and B leads with 2.
    QTest::newRow("a tie at the top of process 1")
        << "\"A\" [2]\r\n\"B\" [2]\r\n\"C\" [2]"
        << "\"A\" [1-3]\r\n\"B\" [2]"
        << "3 names tie for the most votes in process #1 (2 each); A is ranked first. In process "
           "#2, 3 voted against A and 1 for: more voters opposed than supported this name. The "
           "votes against changed the leader: B leads process #2, with net 2.";
    // When abstention leads process #1, the sentence on votes for and against the leader is left
    // out, and the text goes straight from 3 of 4 to the change of leader.
    QTest::newRow("most abstained in process 1")
        << "\"\" [3]\r\n\"A\" [1]"
        << "\"A\" [2-1]"
        << "(abstained) had the most votes in process #1 (3 of 4). The votes against changed the "
           "leader: A leads process #2, with net 1.";
    // QString::arg replaces the lowest numbered marker it finds, also one that came in with an
    // earlier argument. Filling in "B%1" and then calling arg again would put the next value
    // inside the name, so these names show whether the sentences are filled in one go.
    QTest::newRow("names that look like place-holders")
        << "\"B%1\" [2]\r\n\"%2\" [1]"
        << "\"B%1\" [1-2]\r\n\"%2\" [3]"
        << "B%1 had the most votes in process #1 (2 of 3). In process #2, 2 voted against B%1 "
           "and 1 for: more voters opposed than supported this name. The votes against changed "
           "the leader: %2 leads process #2, with net 3.";
    // Without votes in both processes there is nothing to explain, and the result is an empty
    // text, not part of a sentence.
    QTest::newRow("one process without votes") << "\"A\" [2]"
                                               << ""
                                               << "";
    QTest::newRow("no votes") << ""
                              << ""
                              << "";
}

void ReportModelTest::explanationSaysWhatTheVotesAgainstDid()
{
    QFETCH(QString, tally1);
    QFETCH(QString, tally2);
    QFETCH(QString, explanation);
    QCOMPARE(Report::explanation(Report::fromTallies(tally1, tally2)), explanation);
}

void ReportModelTest::rowsFollowTheLedgersRanking_data()
{
    QTest::addColumn<QString>("tally");
    // A and B tie at 1 behind C with 2. A sort that moves C to the front by exchanging lines can
    // leave A behind B, so tied lines need not keep the order of the text. The expected order
    // therefore comes from Reference and is not written in the row.
    QTest::newRow("ties sent behind by an exchange") << "\"A\" [1]\r\n\"B\" [1]\r\n\"C\" [2]";
    // Mixes the odd shapes a tally can hold: a net below zero, a lone vote against, a line with
    // neither quotes nor brackets, a net of zero and the abstention line.
    QTest::newRow("against votes and no bracket")
        << "\"X\" [1-2]\r\n\"Y\" [-1]\r\nZ without counts\r\n\"W\" [1-1]\r\n\"\" [2]";
    // 99999999999 does not fit in 32 bits, and the second line has a minus of its own after the
    // dash. The report must arrive at the same counts as the reference for both, instead of
    // letting them wrap round.
    QTest::newRow("counts past 32 bits clamped") << "\"A\" [99999999999]\r\n\"B\" [1--99999999999]";
    QTest::newRow("names in several scripts") << QStringLiteral(
        "\"സ്ഥാനാർത്ഥി\" [2]\r\n\"අපේක්ෂක\" [3-1]\r\n\"Čeněk\" [2]\r\n\"Кандидат\" [-1]");
}

void ReportModelTest::rowsFollowTheLedgersRanking()
{
    QFETCH(QString, tally);
    // The same tally goes in for both processes, so one list of expected lines serves both sides
    // in the loop below.
    const Report::Results results = Report::fromTallies(tally, tally);
    const std::vector<Reference::Line> expected = Reference::ranked(tally);
    for (const Report::Side &side : results.sides) {
        QCOMPARE(side.ranked, Vote::sortTally(tally));
        // Must hold before the loop, which runs over the expected lines and asks the side for a
        // row at each index.
        QCOMPARE(side.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const Report::Row row = side.row(k);
            QCOMPARE(side.name(row).toString(), expected[k].name);
            QCOMPARE(row.forCount, expected[k].forVotes);
            QCOMPARE(row.againstVotes(), expected[k].againstVotes);
        }
    }
    // Both sides are the same tally: the scale is its largest counts.
    Report::BarScale scale;
    // The scale takes votes against as zero or negative numbers, while the reference line holds
    // them as a positive count, hence the minus sign. Without it the scale would see no votes
    // against.
    for (const Reference::Line &line : expected)
        scale.include(line.forVotes, -line.againstVotes);
    QCOMPARE(results.scale, scale);
}

void ReportModelTest::typedNamesSurviveTheDataFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inCsv"); // as a spreadsheet reads the cell
    QTest::newRow("comma and quotes") << "Smith, Jo \"the Hand\""
                                      << "Smith, Jo \"the Hand\"";
    // A spreadsheet would run a cell that begins with = as a formula, so the CSV puts an
    // apostrophe before it to make it text. The same goes for the leading minus, at sign, tab and
    // carriage return in the next rows; JSON keeps the name unchanged.
    QTest::newRow("a formula") << "=HYPERLINK(\"x\")"
                               << "'=HYPERLINK(\"x\")";
    QTest::newRow("a leading minus") << "-1+2"
                                     << "'-1+2";
    QTest::newRow("an at sign") << "@cmd"
                                << "'@cmd";
    QTest::newRow("a leading tab") << "\tcmd"
                                   << "'\tcmd";
    QTest::newRow("a leading carriage return") << "\r=1+1"
                                               << "'\r=1+1";
    // A line feed alone does not end a tally line, so it stays part of the name, and it gets no
    // apostrophe.
    QTest::newRow("a lone line feed") << "two\nlines"
                                      << "two\nlines";
    // A tab gets the apostrophe only as the first character; inside a name it passes through.
    // Backslash and control characters matter to JSON, not to CSV.
    QTest::newRow("tab, backslash, control") << "a\tb\\c\x01"
                                             << "a\tb\\c\x01";
    // This character takes two units in UTF-16 and four bytes in UTF-8, so it shows whether a
    // writer handles the pair as one character.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x9F\x97\xB3 ballot")
                                             << QString::fromUtf8("\xF0\x9F\x97\xB3 ballot");
    // Longer names, with what a writer must escape among their last units.
    QTest::newRow("eleven plain letters") << "Eleven char"
                                          << "Eleven char";
    // Sixteen units are two full eights with nothing left over, whereas the eleven before are one
    // eight and three more. The rows around them place a special character beyond the first eight:
    // in "Western Marches, Outer Isles" the comma is the sixteenth unit.
    QTest::newRow("exactly sixteen") << "Sixteen letters!"
                                     << "Sixteen letters!";
    QTest::newRow("comma past the first eight") << "Western Marches, Outer Isles"
                                                << "Western Marches, Outer Isles";
    QTest::newRow("quote among the last units") << "A long plain name with a \"quote\""
                                                << "A long plain name with a \"quote\"";
    QTest::newRow("a formula past eight") << "=SUM(A1:A9)+1"
                                          << "'=SUM(A1:A9)+1";
    QTest::newRow("tab past eight") << "Seventeen\tletters here"
                                    << "Seventeen\tletters here";
    QTest::newRow("accents in the last units")
        << QString::fromUtf8("Vačkář Čeněk Vačkář") << QString::fromUtf8("Vačkář Čeněk Vačkář");
    QTest::newRow("outside the basic plane at the end")
        << QString::fromUtf8("Write-in choice \xF0\x9F\x97\xB3")
        << QString::fromUtf8("Write-in choice \xF0\x9F\x97\xB3");
}

void ReportModelTest::typedNamesSurviveTheDataFormats()
{
    QFETCH(QString, name);
    QFETCH(QString, inCsv);
    // The name goes in as typed, its inner quotes not escaped, so the tally's reader has to find
    // the right closing quote. The counts 2-1 give the 2 for, 1 against and net 1 that every
    // format is checked for below.
    const QString tally = QStringLiteral("\"%1\" [2-1]").arg(name);
    const Report::Results results = Report::fromTallies(tally, QString());

    VERIFY_REPORT_SCHEMA(Report::json(results));
    const QJsonDocument doc = QJsonDocument::fromJson(Report::json(results));
    QVERIFY(doc.isObject());
    const QJsonObject line = doc["processes"][0]["lines"][0].toObject();
    QCOMPARE(line["name"].toString(), name);
    QCOMPARE(line["for"].toInt(), 2);
    QCOMPARE(line["against"].toInt(), 1);
    QCOMPARE(line["net"].toInt(), 1);
    // The only line is also the leader, so the name has to survive in this second place as well.
    QCOMPARE(doc["processes"][0]["leader"].toString(), name);

    const QString csv = QString::fromUtf8(Report::csv(results));
    QVERIFY(csv.startsWith(QStringLiteral("process,rank,name,for,against,net,abstention\r\n")));
    // Rows end in CR LF, so splitting at that pair keeps a name with a lone line feed or carriage
    // return in one piece. Part 0 is the header and part 1 the only row.
    const QString row = csv.section(QStringLiteral("\r\n"), 1, 1);
    // Takes the name by counting from both ends: it skips process and rank on the left and the
    // four number fields on the right. "Smith, Jo" splits into two pieces at its comma, and this
    // range joins them again.
    QString cell = row.section(u',', 2, -5);
    // Undoes CSV quoting the way a reader would: the outer quotes go first, then each doubled
    // quote becomes one. The other way round, a quote at the end of a name would be mixed up with
    // the closing one.
    if (cell.startsWith(u'"')) {
        QVERIFY(cell.endsWith(u'"'));
        cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    QCOMPARE(cell, inCsv);
    QVERIFY(row.endsWith(QStringLiteral(",2,1,1,0")));

    // The plain table keeps one line per name.
    const QStringList text = Report::plainText(results).split(u'\n');
    const qsizetype head = text.indexOf(QStringLiteral("Rank\tFor\tAgainst\tNet\tName"));
    QVERIFY(head > 0);
    // Four tabs make the five cells of the header. A tab copied raw from the name "a\tb\\c" would
    // make a fifth and shift the columns.
    QCOMPARE(text[head + 1].count(u'\t'), 4);
    QVERIFY(text[head + 1].startsWith(QStringLiteral("1\t2\t1\t1\t")));
}

// A name read from a file never holds one, but a text may: UTF-8 has no
// bytes for it, so every format writes U+FFFD in its place.
void ReportModelTest::loneHalfOfAPairIsTheReplacementCharacterInEveryTextFormat()
{
    // A high half and a low half, kept apart by the text between them: side by side they would
    // form a valid pair and be no test. The second one stands at the very end of the name, where a
    // writer looking for its partner could read too far.
    const QString name =
        QStringLiteral("Ann") + QChar(0xD800) + QStringLiteral(" \"Jo\"") + QChar(0xDC00);
    const Report::Results results =
        Report::fromTallies(QStringLiteral("\"%1\" [1]").arg(name), QString());
    for (const QByteArray &bytes :
         {Report::csv(results), Report::json(results), Report::plainTextBytes(results)}) {
        // EF BF BD is U+FFFD in UTF-8. The space after it shows that the text following the lone
        // half is not swallowed with it.
        QVERIFY2(bytes.contains("Ann\xEF\xBF\xBD "), bytes.constData());
        QVERIFY(bytes.isValidUtf8());
    }
    // The replacement must work together with each format's escaping: CSV doubles the quotes
    // around Jo and JSON puts a backslash before them, and the final U+FFFD still comes before the
    // closing quote.
    QVERIFY(Report::csv(results).contains("\"Ann\xEF\xBF\xBD \"\"Jo\"\"\xEF\xBF\xBD\""));
    QVERIFY(Report::json(results).contains("Ann\xEF\xBF\xBD \\\"Jo\\\"\xEF\xBF\xBD"));
}

void ReportModelTest::barsShareOneZeroAndOneUnit_data()
{
    QTest::addColumn<qint64>("mostFor");
    QTest::addColumn<qint64>("mostAgainst");
    QTest::addColumn<qint64>("forCount");
    QTest::addColumn<qint64>("againstCount");
    QTest::addColumn<QRectF>("forBar");
    QTest::addColumn<QRectF>("againstBar");
    // Area 0..200 wide at y 10, 20 high.
    QTest::newRow("for votes only, no against anywhere")
        << qint64(4) << qint64(0) << qint64(2) << qint64(0) << QRectF(0, 10, 100, 20) << QRectF();
    // The 200 units are shared by 3 + 1 votes, 50 for each. One vote against needs 50 on the left,
    // so zero lies at x 50, and three votes for reach from there to 200. This line has no votes
    // against itself, yet its bar starts at the common zero.
    QTest::newRow("zero moved right by the most against votes")
        << qint64(3) << qint64(1) << qint64(3) << qint64(0) << QRectF(50, 10, 150, 20) << QRectF();
    QTest::newRow("against runs left of zero") << qint64(3) << qint64(1) << qint64(2) << qint64(-1)
                                               << QRectF(50, 10, 100, 20) << QRectF(0, 10, 50, 20);
    QTest::newRow("no votes, no bars")
        << qint64(3) << qint64(1) << qint64(0) << qint64(0) << QRectF() << QRectF();
    // Votes against are passed as zero or negative numbers. A positive one must neither be drawn
    // nor shorten the other bar: with a scale of 2 + 0 votes, one vote for still takes 100 of 200.
    QTest::newRow("a hand-edited positive against count draws nothing")
        << qint64(2) << qint64(0) << qint64(1) << qint64(5) << QRectF(0, 10, 100, 20) << QRectF();
    // With no votes anywhere the unit would be 200 divided by zero, so this case must end with no
    // bars before such a number reaches a rectangle.
    QTest::newRow("an empty scale")
        << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QRectF() << QRectF();
}

void ReportModelTest::barsShareOneZeroAndOneUnit()
{
    QFETCH(qint64, mostFor);
    QFETCH(qint64, mostAgainst);
    QFETCH(qint64, forCount);
    QFETCH(qint64, againstCount);
    QFETCH(QRectF, forBar);
    QFETCH(QRectF, againstBar);
    Report::BarScale scale;
    // The columns hold the largest votes against as a positive number, but the scale wants it
    // negative, as for the againstCount passed below.
    scale.include(mostFor, -mostAgainst);
    const Report::BarGeometry g =
        Report::barGeometry(QRectF(0, 10, 200, 20), scale, forCount, againstCount);
    QCOMPARE(g.forBar, forBar);
    QCOMPARE(g.againstBar, againstBar);
}

void ReportModelTest::barsAndTextKeepTheirContrast_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("selected");
    const QPalette light = paletteOf(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::white);
    const QPalette dark = paletteOf(QColor(0x1e, 0x1e, 0x1e), QColor(0xee, 0xee, 0xee),
                                    QColor(0x2a, 0x82, 0xda), Qt::white);
    const QPalette contrastBlack =
        paletteOf(Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff), Qt::black);
    const QPalette contrastWhite =
        paletteOf(Qt::white, Qt::black, QColor(0x37, 0x00, 0x6e), Qt::white);
    const QPalette yellowOnBlack = paletteOf(Qt::black, Qt::yellow, Qt::green, Qt::black);
    // Each palette runs twice, because a selected entry is drawn with the Highlight pair of
    // colours instead of Base and Text, and both pairs have to read well.
    for (bool selected : {false, true}) {
        const char *s = selected ? ", selected" : "";
        QTest::newRow(qPrintable(QStringLiteral("light%1").arg(s))) << light << selected;
        QTest::newRow(qPrintable(QStringLiteral("dark%1").arg(s))) << dark << selected;
        QTest::newRow(qPrintable(QStringLiteral("high contrast black%1").arg(s)))
            << contrastBlack << selected;
        QTest::newRow(qPrintable(QStringLiteral("high contrast white%1").arg(s)))
            << contrastWhite << selected;
        QTest::newRow(qPrintable(QStringLiteral("yellow on black%1").arg(s)))
            << yellowOnBlack << selected;
    }
}

void ReportModelTest::barsAndTextKeepTheirContrast()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, selected);
    // The palette is corrected first and the bar colours are derived from the result, so
    // everything is measured against the background that is really drawn. At the end, text that
    // already had 4.6 or more, a little above the 4.5 asked for, must come through unchanged.
    const QPalette readable = Report::readablePalette(palette);
    const Report::BarColours colours = Report::BarColours::from(readable, selected);
    const QColor text = readable.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor background = readable.color(selected ? QPalette::Highlight : QPalette::Base);
    // Text beside the bars reads at 4.5:1, the bars and their edges show at
    // 3:1 against the entry's background.
    QVERIFY2(contrast(text, background) >= 4.5,
             qPrintable(QString::number(contrast(text, background))));
    for (const QColor &bar : {colours.forFill, colours.againstFill, colours.edge})
        QVERIFY2(contrast(bar, background) >= 3.0,
                 qPrintable(QString::number(contrast(bar, background))));
    // Both fills could pass the check against the background and still be one and the same colour,
    // which would make votes for and against look alike.
    QVERIFY(colours.forFill != colours.againstFill);
    // The theme's own colours stay where they already read well.
    if (contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= 4.6)
        QCOMPARE(readable.color(QPalette::Text), palette.color(QPalette::Text));
}

// On paper: both bars at 3:1 against white, and a grey apart from each
// other on a black-and-white copy.
void ReportModelTest::printedBarsStandOutAndApartInGrey()
{
    const Report::BarColours print = Report::BarColours::forPrint();
    QVERIFY(contrast(print.forFill, Qt::white) >= 3.0);
    QVERIFY(contrast(print.againstFill, Qt::white) >= 3.0);
    // Contrast with white does not tell the two fills from each other, so their greys are compared
    // directly; the message gives both values if they lie too close.
    QVERIFY2(std::abs(Report::greyOf(print.forFill) - Report::greyOf(print.againstFill)) >= 40,
             qPrintable(QStringLiteral("%1 and %2")
                            .arg(Report::greyOf(print.forFill))
                            .arg(Report::greyOf(print.againstFill))));
}

void ReportModelTest::barsApartFromTheTextReadOnTheBackground_data()
{
    // Shares the palettes of the test above, so a palette added there must also pass the stricter
    // rule here: bars and edges need 4.5 instead of 3, and they are derived from the palette as it
    // is, without readablePalette.
    barsAndTextKeepTheirContrast_data();
}

void ReportModelTest::barsApartFromTheTextReadOnTheBackground()
{
    QFETCH(QPalette, palette);
    // Drawn beside the text, as on a projected screen: each bar colour reads
    // against the background by itself, and the two kinds stay apart.
    const Report::BarColours colours = Report::BarColours::standingAlone(palette);
    const QColor background = palette.color(QPalette::Base);
    for (const QColor &colour : {colours.forFill, colours.againstFill, colours.edge}) {
        QVERIFY2(contrast(colour, background) >= 4.5,
                 qPrintable(QString::number(contrast(colour, background))));
        // Checks the report's own contrast function against the formula at the top, so the two
        // cannot drift apart unnoticed.
        QCOMPARE(Report::contrastRatio(colour, background), contrast(colour, background));
    }
    QVERIFY(colours.forFill != colours.againstFill);
}

void ReportModelTest::formatFollowsTheExtension_data()
{
    QTest::addColumn<QString>("path");
    // The format travels as an int so that -1 can stand for a path without a known format; the
    // test turns an empty optional into the same -1.
    QTest::addColumn<int>("format"); // -1: none
    QTest::newRow("pdf") << "/x/report.pdf" << int(Report::Format::Pdf);
    QTest::newRow("upper case") << "REPORT.SVG" << int(Report::Format::Svg);
    // The folder has a dot in its name too; only the one in the file name may decide.
    QTest::newRow("png") << "a.b/report.png" << int(Report::Format::Png);
    QTest::newRow("csv") << "r.csv" << int(Report::Format::Csv);
    QTest::newRow("json") << "r.json" << int(Report::Format::Json);
    QTest::newRow("txt") << "r.txt" << int(Report::Format::Txt);
    QTest::newRow("none") << "report" << -1;
    QTest::newRow("unknown") << "report.html" << -1;
}

void ReportModelTest::formatFollowsTheExtension()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    const std::optional<Report::Format> f = Report::formatOf(path);
    QCOMPARE(f ? int(*f) : -1, format);
}

void ReportModelTest::saveDialogOffersEveryFormatInTheLanguageSpoken_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("filters");
    // Qt splits a filter list at ";;" and reads the patterns from the brackets. The order of the
    // formats and the patterns are the same in each language, and only the descriptions change.
    QTest::newRow("en") << "en"
                        << "PDF document (*.pdf);;SVG picture (*.svg);;PNG picture (*.png);;"
                           "CSV table (*.csv);;JSON data (*.json);;Plain text (*.txt)";
    QTest::newRow("fr") << "fr"
                        << "Document PDF (*.pdf);;Image SVG (*.svg);;Image PNG (*.png);;"
                           "Tableau CSV (*.csv);;Données JSON (*.json);;Texte brut (*.txt)";
    QTest::newRow("de") << "de"
                        << "PDF-Dokument (*.pdf);;SVG-Bild (*.svg);;PNG-Bild (*.png);;"
                           "CSV-Tabelle (*.csv);;JSON-Daten (*.json);;Reiner Text (*.txt)";
    QTest::newRow("es") << "es"
                        << "Documento PDF (*.pdf);;Imagen SVG (*.svg);;Imagen PNG (*.png);;"
                           "Tabla CSV (*.csv);;Datos JSON (*.json);;Texto sin formato (*.txt)";
}

void ReportModelTest::saveDialogOffersEveryFormatInTheLanguageSpoken()
{
    QFETCH(QString, language);
    QFETCH(QString, filters);
    const SpokenLanguage spoken(language);
    // A translation that did not load would leave the filters in English, so this check tells a
    // missing file from a wrong text.
    QVERIFY(spoken.loaded);
    QCOMPARE(Report::dialogFilters(), filters);
}

void ReportModelTest::longReportFileHoldsTheSameBytes_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("csv") << "long.csv";
    QTest::newRow("json") << "long.json";
    QTest::newRow("txt") << "long.txt";
}

// A file is written through a buffer far smaller than a long report, so
// lines cross its flushes; none may be cut, doubled or lost.
void ReportModelTest::longReportFileHoldsTheSameBytes()
{
    QFETCH(QString, fileName);
    // Each shape makes the writers do something different: copy plainly, quote for a comma, add
    // the apostrophe and double quotes, write characters of several bytes, and deal with a tab in
    // a longer line.
    const QString shapes[] = {QStringLiteral("Plain Name %1"), QStringLiteral("Smith, Jo %1"),
                              QStringLiteral("=Formula \"%1\""),
                              QString::fromUtf8("Čeněk Vačkář %1 \xF0\x9F\x97\xB3"),
                              QStringLiteral("Tab\there %1 and a much longer tail to it")};
    QString tally1;
    QString tally2;
    for (int k = 0; k < 30000; ++k) {
        const QString line =
            u'"' + shapes[k % 5].arg(k) + QStringLiteral("\" [%1-%2]").arg(k % 97).arg(k % 13);
        (k % 2 ? tally2 : tally1) += (k > 1 ? QStringLiteral("\r\n") : QString()) + line;
    }
    const Report::Results results = Report::fromTallies(tally1, tally2);
    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    const File::Failure failed = Report::write(results, path);
    QVERIFY2(!failed, qPrintable(failed.reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The expected bytes come from the functions that build the whole report in memory, so the
    // file is compared with the same content made without flushes.
    const QByteArray expected = fileName.endsWith(u".csv")    ? Report::csv(results)
                                : fileName.endsWith(u".json") ? Report::json(results)
                                                              : Report::plainTextBytes(results);
    // Guards the test itself: if the report shrank to fit the buffer, no line would cross a flush
    // and the comparison would prove nothing.
    QVERIFY(expected.size() > 1024 * 1024);
    // Compared before the contents, so lost or doubled bytes show as two plain numbers.
    QCOMPARE(bytes.size(), expected.size());
    QVERIFY(bytes == expected);
    if (fileName.endsWith(u".json"))
        VERIFY_REPORT_SCHEMA(bytes);
}

void ReportModelTest::fullDiskLeavesTheOldReport_data()
{
    QTest::addColumn<QString>("fileName");
    for (const char *name :
         {"full.csv", "full.json", "full.txt", "full.pdf", "full.svg", "full.png"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A write that fails part way, here past the 256 KiB a text report goes out
// in at a time, is reported as a failure and leaves the report that was
// there, and no half-written file beside it.
void ReportModelTest::fullDiskLeavesTheOldReport()
{
    QFETCH(QString, fileName);
    QString tally;
    // Enough lines to take each text format well past the limit set below; a shorter tally could
    // fit, and the write would then succeed.
    for (int k = 0; k < 30000; ++k)
        tally += (k ? QStringLiteral("\r\n") : QString()) +
                 QStringLiteral("\"Write-in Choice %1\" [%2-%3]").arg(k).arg(k % 50).arg(k % 7);
    const Report::Results results = Report::fromTallies(tally, tally);
    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the report of an earlier run");
    old.close();

    // Declared outside the block so that the result outlives the limit, which ends at the closing
    // brace. The checks and Qt Test's own output then run without it.
    File::Failure failed;
    {
        // 300 KiB lets the first 256 KiB of a text report through and stops it in the next piece,
        // so the failure comes after data has been written. The picture and PDF formats get only 2
        // KiB, which they pass early.
        const FileSizeLimit full(fileName.endsWith(u".csv") || fileName.endsWith(u".json") ||
                                         fileName.endsWith(u".txt")
                                     ? 300 * 1024
                                     : 2 * 1024);
        failed = Report::write(results, path);
    }
    QVERIFY(failed);
    // The message names the file and the system's reason.
    const QString &error = failed.reason;
    // EFBIG is the system's error for a file that grows past its size limit. Its wording is taken
    // from strerror, not written out, since it differs between systems and locales.
    QVERIFY2(error.contains(path) && error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(error));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the report of an earlier run"));
    // Hidden files are listed too, as a temporary file's name may begin with a dot. The list must
    // hold the old report and nothing else.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
}

void ReportModelTest::reportFollowsTheUmaskOrKeepsTheModeItReplaces_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("before"); // -1: no report there yet
    QTest::addColumn<int>("after");
    // A new file gets 0666 without the bits of the mask: 077 leaves 0600, 022 leaves 0644 and 002
    // leaves 0664.
    QTest::newRow("new, for its user only") << 077 << -1 << 0600;
    QTest::newRow("new, readable by all") << 022 << -1 << 0644;
    QTest::newRow("new, for the group too") << 002 << -1 << 0664;
    // The mask alone would give 0644 and open a private report to everyone. The next row is the
    // opposite case, where a mask of 077 would shut the group out.
    QTest::newRow("a private report replaced stays private") << 022 << 0600 << 0600;
    QTest::newRow("a group's report replaced stays the group's") << 077 << 0660 << 0660;
}

void ReportModelTest::reportFollowsTheUmaskOrKeepsTheModeItReplaces()
{
    QFETCH(int, mask);
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("r.txt"));
    const QByteArray native = QFile::encodeName(path);
    // Root may give the file any group: the replaced one keeps it.
    const bool otherGroup = before >= 0 && ::geteuid() == 0;
    if (before >= 0) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // The mode is set after the file exists, because the umask in force when it was opened may
        // have taken bits away; chmod is not subject to it.
        QVERIFY(::chmod(native.constData(), mode_t(before)) == 0);
        // Only root can be sure of giving a file away to any group, so for other users the group
        // is neither changed nor checked. The uid of -1 leaves the owner as it is.
        if (otherGroup)
            QVERIFY(::chown(native.constData(), uid_t(-1), 65534) == 0);
    }
    // The umask belongs to the whole process. It is put back straight after the write and before
    // the next check, because a failing QVERIFY returns at once and would leave the mask in force
    // for the tests that follow.
    const mode_t saved = ::umask(mode_t(mask));
    const File::Failure failed = Report::write(Report::fromTallies("\"A\" [1]", QString()), path);
    ::umask(saved);
    QVERIFY2(!failed, qPrintable(failed.reason));
    struct stat st {};
    QVERIFY(::stat(native.constData(), &st) == 0);
    // The mask 07777 drops the file type from st_mode and keeps the permission bits along with
    // setuid, setgid and sticky.
    QCOMPARE(int(st.st_mode & 07777), after);
    if (otherGroup)
        QCOMPARE(st.st_gid, gid_t(65534));
}

void ReportModelTest::reportNameAsLongAsTheFileSystemTakesIsWritten()
{
    QTemporaryDir out;
    const long limit = ::pathconf(QFile::encodeName(out.path()).constData(), _PC_NAME_MAX);
    // pathconf returns -1 on an error or where there is no limit, and the test stops here. The
    // four bytes of ".txt" must fit as well, with room left for letters.
    QVERIFY(limit > 8);
    // The longest name the folder holds, in letters of two bytes and one.
    QString name = QString(int(limit - 4) / 2, QChar(0xe9));
    // With a limit of 255, 251 bytes remain beside the ending: 125 two-byte letters fill 250 and
    // one plain letter takes the last. The check after it confirms that the encoded name is
    // exactly at the limit.
    if ((limit - 4) % 2)
        name += u'r';
    name += QStringLiteral(".txt");
    QCOMPARE(QFile::encodeName(name).size(), qsizetype(limit));
    const QString path = out.filePath(name);
    const File::Failure failed = Report::write(Report::fromTallies("\"A\" [1]", QString()), path);
    QVERIFY2(!failed, qPrintable(failed.reason));
    QVERIFY(QFile::exists(path));
    // A temporary name made by adding to this one would be too long for the folder, so the write
    // has to manage without that, and it must leave only the report behind.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void ReportModelTest::noNameLooksLikeTheAbstentionLine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("format");
    for (const char *language : {"en", "fr", "de", "es"}) {
        for (const char *format : {"txt", "svg"})
            QTest::addRow("%s, %s", language, format)
                << QString::fromLatin1(language) << QString::fromLatin1(format);
    }
}

void ReportModelTest::noNameLooksLikeTheAbstentionLine()
{
    QFETCH(QString, language);
    QFETCH(QString, format);
    const SpokenLanguage spoken(language);
    QVERIFY(spoken.loaded);
    // Must be read after the translator is installed, so that the label is in the language under
    // test. It is itself in brackets, which is why cutting one character from each end leaves the
    // bare word for the write-in with full-width brackets.
    const QString label = Report::Texts::abstained();
    // Write-ins spelt as the label, in other letters, with spaces, and in
    // brackets of another script.
    const QString tally = "\"\" [3]\r\n\"" + label + "\" [2]\r\n\"" + label.toUpper() +
                          " \" [1]\r\n\"\uff08" + label.mid(1, label.size() - 2) + "\uff09\" [1]";
    const Report::Results results = Report::fromTallies(tally, QString());
    QTemporaryDir out;
    const QString path = out.filePath("r." + format);
    const File::Failure failed = Report::write(results, path);
    QVERIFY2(!failed, qPrintable(failed.reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringList names;
    if (format == QLatin1String("txt")) {
        // The name is the last cell of each table row.
        for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
            // The header line also has five cells, but "Rank" gives 0 from toInt() and is passed
            // over; ranks begin at 1.
            const QStringList cells = line.split(u'\t');
            if (cells.size() == 5 && cells[0].toInt() > 0)
                names << cells[4];
        }
    } else {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            // Text in an SVG may be split among child elements, so these are read along with it.
            // All the texts of the picture are gathered, headings and figures too, so the list can
            // be longer than the four names.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
                names << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
        QVERIFY(!xml.hasError());
    }
    QVERIFY2(names.size() >= 4, qPrintable(names.join(u'|')));
    // The abstention line alone shows the label; each write-in is quoted.
    QCOMPARE(names.count(label), 1);
    // The write-in spelt just like the label must appear with its quotes, not merely be missing
    // from the unquoted ones.
    QVERIFY2(names.contains('"' + label + '"'), qPrintable(names.join(u'|')));
    // Compares the way names are matched, cleaned and reduced to a key, and not letter by letter.
    // "(ABSTAINED) " without quotes would differ as text from the label "(abstained)" and still
    // read the same.
    for (const QString &name : std::as_const(names)) {
        if (name != label)
            QVERIFY2(Vote::nameKey(Vote::cleanName(name).trimmed()) != Vote::nameKey(label),
                     qPrintable(name));
    }
}

void ReportModelTest::nameInBracketsIsShownInQuotes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("quoted");
    QTest::newRow("plain") << "Tamsin Quell" << false;
    QTest::newRow("in brackets") << "(Tamsin)" << true;
    QTest::newRow("only opened") << "(Tamsin" << false;
    QTest::newRow("only closed") << "Tamsin)" << false;
    QTest::newRow("brackets of another script") << "\uff08Tamsin\uff09" << true;
    QTest::newRow("spaces around") << " (Tamsin)  " << true;
    // A reader sees brackets at both ends here, so spaces of any kind and, in the next row,
    // characters without width must be skipped before the ends are judged.
    QTest::newRow("no-break space and tab around") << "\u00a0(Tamsin)\t" << true;
    QTest::newRow("invisible characters around") << "\u200b(Tamsin)\u2060" << true;
    QTest::newRow("a space inside the brackets") << "( Tamsin )" << true;
    QTest::newRow("a letter beyond the brackets") << "(Tamsin) x" << false;
    // This letter takes two units in UTF-16. Looked at by itself, its last unit is no letter and
    // could be skipped as if invisible, which would wrongly make the closing bracket the visible
    // end.
    QTest::newRow("a letter of two units at an end") << "(Tamsin)\U0001D400" << false;
    // Skipping from both ends leaves nothing, so the search must stop within the name and answer
    // false.
    QTest::newRow("only spaces") << "   " << false;
}

// Only the ends that show count, whichever way the name is read.
void ReportModelTest::nameInBracketsIsShownInQuotes()
{
    QFETCH(QString, name);
    QFETCH(bool, quoted);
    QCOMPARE(Report::shownInQuotes(name), quoted);
}

// Supplies main() with the application object that fonts and painting need. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(ReportModelTest)
#include "tst_report_model.moc"
