// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/vote.h"
#include "reference_ledger.h"

#include <QMap>
#include <QTest>

#include <cmath>
#include <limits>

using Vote::addVote;

namespace {

// The tables give a for vote as 1 and an against vote as -1.
Vote::Direction directionOf(int direction)
{
    // Anything not above zero counts as against, so a 0 in a table would be taken as an against
    // vote.
    return direction > 0 ? Vote::Direction::For : Vote::Direction::Against;
}

// Adds the outer quotes and leaves quotes inside alone, so a name that already has its own ends up
// with doubled ones. Some rows rely on that.
QString q(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

// Each slot with a matching _data slot runs once per row. Tallies are passed in and returned as
// text, so the tests share no state.
class TestLedgerVote : public QObject {
    Q_OBJECT

private slots:
    void recordsVote_data();
    void recordsVote();
    void refusesVoteLeavingTallyUnchanged_data();
    void refusesVoteLeavingTallyUnchanged();
    void recordsVoteInEveryScript_data();
    void recordsVoteInEveryScript();
    void leavesArgumentsUnchanged();
    void votesAddUpOverManyCalls();
    void readsCounts_data();
    void readsCounts();
    void readsNumericValue_data();
    void readsNumericValue();
    void normalisesName_data();
    void normalisesName();
    void findsLineName_data();
    void findsLineName();
};

// The rows cover two ways a vote can land: on a line whose name matches, which is rewritten with
// the new count, or on a new line at the end. The two treat spelling and empty lines differently.
void TestLedgerVote::recordsVote_data()
{
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("expected");

    const QString orwin = q("Orwin Baskel");
    QTest::newRow("empty tally, for vote") << "" << orwin << 1 << "\"Orwin Baskel\" [1]";
    QTest::newRow("empty tally, against vote") << "" << orwin << -1 << "\"Orwin Baskel\" [-1]";
    QTest::newRow("for vote on a for line")
        << "\"Orwin Baskel\" [1]" << orwin << 1 << "\"Orwin Baskel\" [2]";
    // The against count is written behind a minus after the for count, so this line goes from net
    // 2 to net 1 while both totals stay readable.
    QTest::newRow("against vote on a for line")
        << "\"Orwin Baskel\" [2]" << orwin << -1 << "\"Orwin Baskel\" [2-1]";
    QTest::newRow("against vote on an against line")
        << "\"Orwin Baskel\" [-1]" << orwin << -1 << "\"Orwin Baskel\" [-2]";
    QTest::newRow("for vote keeps the against count")
        << "\"Orwin Baskel\" [-2]" << orwin << 1 << "\"Orwin Baskel\" [1-2]";
    QTest::newRow("vote on a middle line") << "\"A\" [1]\r\n\"B\" [3-2]\r\n\"C\" [-1]" << q("B")
                                           << -1 << "\"A\" [1]\r\n\"B\" [3-3]\r\n\"C\" [-1]";
    // A name that differs only in letter case matches, and the line is rewritten with the spelling
    // of this vote.
    QTest::newRow("line takes the letter case of the latest vote")
        << "\"A\" [1]\r\n\"orwin baskel\" [4]" << q("Orwin BASKEL") << 1
        << "\"A\" [1]\r\n\"Orwin BASKEL\" [5]";
    QTest::newRow("letter case beyond ASCII")
        << "\"Émile Øster\" [1]" << q("ÉMILE øSTER") << 1 << "\"ÉMILE øSTER\" [2]";
    // These letters take two UTF-16 units each, so folding has to work on the pair; folding unit
    // by unit would find no match.
    QTest::newRow("letter case beyond the basic plane")
        << QString::fromUtf16(u"\"\U00010400x\" [1]") << QString::fromUtf16(u"\"\U00010428X\"") << 1
        << QString::fromUtf16(u"\"\U00010428X\" [2]");
    // U+212A folds to a plain k, one letter for one letter, so the vote's spelling replaces the
    // recorded one.
    QTest::newRow("Kelvin sign folds to k")
        << "\"Kelvin\" [1]" << QString::fromUtf16(u"\"\u212Aelvin\"") << 1
        << QString::fromUtf16(u"\"\u212Aelvin\" [2]");
    // Here the match needs one letter to fold to two. The vote counts, but the recorded spelling
    // stays, unlike in the rows that differ in letter case alone.
    QTest::newRow("sharp s is ss, spelt as first recorded")
        << "\"Strasse\" [1]" << q("Straße") << 1 << "\"Strasse\" [2]";
    QTest::newRow("the capital dotted I is i in every language")
        << "\"İsmail\" [1]" << q("İSMAİL") << 1 << "\"İsmail\" [2]";
    // ILIK folds to a dotted i and so doesn't meet the dotless letters; the vote starts a second
    // line.
    QTest::newRow("the dotless ı is a letter of its own")
        << "\"ılık\" [1]" << q("ILIK") << 1 << "\"ılık\" [1]\r\n\"ILIK\" [1]";
    QTest::newRow("a ligature is its letters")
        << "\"Griffin\" [1]" << q("Griﬃn") << 1 << "\"Griffin\" [2]";
    // The no-break space is turned into a plain one before the names are compared, so no second
    // line that looks the same appears.
    QTest::newRow("a no-break space is a space")
        << "\"Orwin Baskel\" [1]" << q("Orwin\u00a0Baskel") << 1 << "\"Orwin Baskel\" [2]";
    QTest::newRow("a zero-width space and a direction mark are nothing")
        << "\"Orwin Baskel\" [1]" << q("\u200fOrwin\u200b Baskel") << 1 << "\"Orwin Baskel\" [2]";
    // The recorded line is cleaned for the comparison too, otherwise this older spelling could
    // never be reached again. Once voted on, it is written with plain spaces.
    QTest::newRow("a line written with a no-break space takes the vote, its spaces plain")
        << "\"Orwin\u00a0Baskel\" [3]\r\n\"Tamsin Quell\" [1]" << q("orwin baskel") << 1
        << "\"Orwin Baskel\" [4]\r\n\"Tamsin Quell\" [1]";
    // The joiner changes how the Persian word is written, so it must survive the cleaning that
    // drops it from Latin text.
    QTest::newRow("a joiner that Persian needs stays")
        << "" << q("می\u200cخواهم") << 1 << "\"می\u200cخواهم\" [1]";
    // The whole name has to match, from its opening quote on. A comparison of line ends would give
    // this vote to Tamsin Quell.
    QTest::newRow("Quell beside Tamsin Quell starts its own line")
        << "\"Tamsin Quell\" [1]" << q("Quell") << 1 << "\"Tamsin Quell\" [1]\r\n\"Quell\" [1]";
    QTest::newRow("Tamsin Quell beside Quell starts its own line")
        << "\"Quell\" [1]" << q("Tamsin Quell") << 1 << "\"Quell\" [1]\r\n\"Tamsin Quell\" [1]";
    // A name typed with quotes inside: a later write-in of the inner part
    // must not take over that line.
    QTest::newRow("quoted part of a name is not that name")
        << addVote("", q("Tamsin \"Quell\""), Vote::Direction::For) << q("Quell") << 1
        << "\"Tamsin \"Quell\" [1]\r\n\"Quell\" [1]";
    // The name runs up to the bracket, not to the second quote, so Jr belongs to it.
    QTest::newRow("name followed by more text is another name")
        << "\"Quell\" Jr [2]" << q("Quell") << 1 << "\"Quell\" Jr [2]\r\n\"Quell\" [1]";
    // Both lines match when letter case is ignored. The vote goes to the upper one alone, and the
    // lower one is neither merged nor changed.
    QTest::newRow("first matching line from the top")
        << "\"A\" [1]\r\n\"a\" [5]" << q("A") << 1 << "\"A\" [2]\r\n\"a\" [5]";
    // Spaces between name and bracket are not part of the name, and the rewritten line has just
    // one.
    QTest::newRow("trailing spaces before the bracket")
        << "\"A\"    [3]\r\n\"B\" [1]" << q("A") << 1 << "\"A\" [4]\r\n\"B\" [1]";
    // The last bracket opens the counts, so one inside the name does no harm.
    QTest::newRow("name holding a bracket") << "\"x [y\" [2]" << q("x [y") << 1 << "\"x [y\" [3]";
    // When the name is found the lines are put together again without empty ones, which takes the
    // final CR LF away.
    QTest::newRow("found name in a tally ending in CR LF")
        << "\"A\" [1]\r\n\"B\" [1]\r\n"
        << q("A") << 1 << "\"A\" [2]\r\n\"B\" [1]";
    // A new name is appended behind a CR LF of its own and the text before it stays untouched. A
    // tally that already ends in CR LF therefore gets an empty line in between.
    QTest::newRow("new name in a tally ending in CR LF")
        << "\"A\" [1]\r\n"
        << q("B") << 1 << "\"A\" [1]\r\n\r\n\"B\" [1]";
    QTest::newRow("found path drops every empty line") << "\r\n\"A\" [1]\r\n\r\n\"B\" [1]\r\n"
                                                       << q("B") << 1 << "\"A\" [1]\r\n\"B\" [2]";
    QTest::newRow("new-name path keeps empty lines")
        << "\r\n\"A\" [1]\r\n\r\n"
        << q("C") << -1 << "\r\n\"A\" [1]\r\n\r\n\r\n\"C\" [-1]";
    // A text of one CR LF is not an empty tally, so the separator is still added; for an empty
    // tally the new line stands alone.
    QTest::newRow("tally of one empty line, new name") << "\r\n"
                                                       << q("A") << 1 << "\r\n\r\n\"A\" [1]";
    // The lone CR leaves a single line whose name reaches up to the last bracket, and that name is
    // not B.
    QTest::newRow("lone CR does not split lines")
        << "\"A\" [1]\r\"B\" [1]" << q("B") << 1 << "\"A\" [1]\r\"B\" [1]\r\n\"B\" [1]";
    QTest::newRow("runs of spaces stored as one")
        << "" << q("Tamsin    Quell") << 1 << "\"Tamsin Quell\" [1]";
    QTest::newRow("runs of spaces reach the single-spaced line")
        << "\"Tamsin Quell\" [1]" << q("Tamsin  Quell") << 1 << "\"Tamsin Quell\" [2]";
    // q makes doubled quotes at both ends here, and the cleaning reduces them to one pair.
    QTest::newRow("name typed inside its own quotes")
        << "" << q("\"Tamsin Quell\"") << 1 << "\"Tamsin Quell\" [1]";
    // Two quotes with nothing between them are a valid name of their own, unlike an empty text,
    // which is refused.
    QTest::newRow("abstention is its own line") << "\"A\" [1]"
                                                << "\"\"" << 1 << "\"A\" [1]\r\n\"\" [1]";
    QTest::newRow("abstentions add to the abstention line")
        << "\"A\" [1]\r\n\"\" [1]"
        << "\"\"" << 1 << "\"A\" [1]\r\n\"\" [2]";
    // The doubled quotes occur inside this line, so a search for the marker as plain text would
    // count the abstention for Bo.
    QTest::newRow("abstention never counted for a name holding doubled quotes")
        << "\"Bo\"\"b\" [1]"
        << "\"\"" << 1 << "\"Bo\"\"b\" [1]\r\n\"\" [1]";
    // A line without a bracket reads as no votes, so the first vote writes its counts.
    QTest::newRow("line without bracket takes a for vote")
        << "\"A\" [1]\r\n\"Zed\"" << q("Zed") << 1 << "\"A\" [1]\r\n\"Zed\" [1]";
    QTest::newRow("line without bracket takes an against vote")
        << "\"Zed\"  " << q("Zed") << -1 << "\"Zed\" [-1]";
    QTest::newRow("line with empty counts") << "\"A\" []" << q("A") << 1 << "\"A\" [1]";
    // Blanks inside a number are skipped, so 1 2 reads as 12 and the tab before 3 is ignored. The
    // vote makes 13, and the line is written back in the plain form.
    QTest::newRow("count read in the lenient form is rewritten plainly")
        << "\"A\" [ 1 2 -\t3]" << q("A") << 1 << "\"A\" [13-3]";
    // The last vote that still fits: 2147483646 + 1 is the largest 32-bit value.
    QTest::newRow("for count reaches the 32-bit limit")
        << "\"A\" [2147483646]" << q("A") << 1 << "\"A\" [2147483647]";
    // The negative side reaches one further, to -2147483648.
    QTest::newRow("against count reaches the 32-bit limit")
        << "\"A\" [-2147483647]" << q("A") << -1 << "\"A\" [-2147483648]";
    // Only the count that takes the vote needs room; the other may already stand at its limit.
    QTest::newRow("against vote beside a for count at the limit")
        << "\"A\" [2147483647]" << q("A") << -1 << "\"A\" [2147483647-1]";
    QTest::newRow("for vote beside an against count at the limit")
        << "\"A\" [-2147483648]" << q("A") << 1 << "\"A\" [1-2147483648]";
    // 32,767 is the largest 16-bit signed number; a length or position held in such a type would
    // fail here. The change of letter case makes the comparison go through the entire name.
    QTest::newRow("line longer than 32,767 characters")
        << q(QString(40000, u'x')) + " [1]" << q(QString(40000, u'X')) << 1
        << q(QString(40000, u'X')) + " [2]";
}

void TestLedgerVote::recordsVote()
{
    QFETCH(QString, tally);
    QFETCH(QString, name);
    QFETCH(int, direction);
    QFETCH(QString, expected);
    // Starts as false, so the check below passes only if the call sets it.
    bool recorded = false;
    QCOMPARE(addVote(tally, name, directionOf(direction), &recorded), expected);
    QVERIFY(recorded);
    // The flag is optional, and leaving it out must not change the text.
    QCOMPARE(addVote(tally, name, directionOf(direction)), expected);
}

// A refused vote has to give back the tally character for character, empty lines and final CR LF
// included, although a recorded vote on a found line would drop them.
void TestLedgerVote::refusesVoteLeavingTallyUnchanged_data()
{
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("direction");

    QTest::newRow("empty name, empty tally") << ""
                                             << "" << 1;
    QTest::newRow("empty name, tally ending in CR LF") << "\"A\" [1]\r\n\r\n"
                                                       << "" << 1;
    // Nothing is left of this name once the invisible characters are dropped, so it counts as
    // empty.
    QTest::newRow("a name of invisible characters only") << "\"A\" [1]\r\n\r\n"
                                                         << "\u2068\u200b" << 1;
    // One more vote would pass the largest 32-bit value; refusing it keeps the count from wrapping
    // to a negative one.
    QTest::newRow("for count at the 32-bit limit") << "\"A\" [2147483647]" << q("A") << 1;
    QTest::newRow("against count at the 32-bit limit") << "\"B\" [1]\r\n\"A\" [3-2147483648]\r\n"
                                                       << q("A") << -1;
    // The against count has room, but the for count can only be held clamped. Writing the line
    // back would replace 2147483648 by 2147483647, so the vote is refused whichever side it is
    // for.
    QTest::newRow("for count read beyond the range, against vote")
        << "\"A\" [2147483648]" << q("A") << -1;
    QTest::newRow("against count read beyond the range, for vote")
        << "\"A\" [5-2147483649]" << q("A") << 1;
    // The last minus is the separator, so -2147483649 is the for count, one below the range.
    QTest::newRow("negative for count read beyond the range")
        << "\"A\" [-2147483649-1]" << q("A") << 1;
    QTest::newRow("count of many digits") << "\"A\" [99999999999999999999999999]" << q("A") << 1;
    QTest::newRow("count with a large exponent") << "\"A\" [1e10]" << q("A") << 1;
    // 1e400 is above the largest finite double, near 1.8e308, so it must still be recognised as
    // out of range.
    QTest::newRow("count with an exponent beyond double") << "\"A\" [1e400]" << q("A") << -1;
}

void TestLedgerVote::refusesVoteLeavingTallyUnchanged()
{
    QFETCH(QString, tally);
    QFETCH(QString, name);
    QFETCH(int, direction);
    // Starts as true, the opposite of the value expected, so a call that leaves the flag alone
    // fails.
    bool recorded = true;
    QCOMPARE(addVote(tally, name, directionOf(direction), &recorded), tally);
    QVERIFY(!recorded);
    QCOMPARE(addVote(tally, name, directionOf(direction)), tally);
}

void TestLedgerVote::recordsVoteInEveryScript_data()
{
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // Units whose low or high byte is 0x0D (or 0x0A) beside real CR LF pairs,
    // names that differ only in one such unit, and letter case beyond ASCII.
    const auto t = [](std::initializer_list<const char16_t *> lines) {
        QStringList all;
        for (const char16_t *line : lines)
            all.append(QString::fromUtf16(line));
        return all.join("\r\n");
    };
    const auto s = [](const char16_t *text) { return QString::fromUtf16(text); };
    // Both bytes of U+0D0D are 0x0D, so a search for CR by bytes would stop inside the name. The
    // three names also share their first letter.
    QTest::newRow("Malayalam, last line")
        << t({u"\"\u0D15\u0D16\" [1]", u"\"\u0D15\u0D17\" [2]", u"\"\u0D15\u0D0D\" [3]"})
        << s(u"\"\u0D15\u0D0D\"")
        << t({u"\"\u0D15\u0D16\" [1]", u"\"\u0D15\u0D17\" [2]", u"\"\u0D15\u0D0D\" [4]"});
    QTest::newRow("Malayalam, differing in one unit, new name")
        << t({u"\"\u0D15\u0D16\" [1]", u"\"\u0D15\u0D17\" [2]"}) << s(u"\"\u0D15\u0D0D\"")
        << t({u"\"\u0D15\u0D16\" [1]", u"\"\u0D15\u0D17\" [2]", u"\"\u0D15\u0D0D\" [1]"});
    QTest::newRow("Sinhala beside Malayalam")
        << t({u"\"\u0D9A\u0D9B\" [1]", u"\"\u0D0A\u0D0D\" [-1]"}) << s(u"\"\u0D9A\u0D9B\"")
        << t({u"\"\u0D9A\u0D9B\" [2]", u"\"\u0D0A\u0D0D\" [-1]"});
    // In memory each of these units is made of the two bytes of a CR LF, in one byte order or the
    // other. A line break has to be two whole units.
    QTest::newRow("units 0x0D0A and 0x0A0D are not a line break")
        << t({u"\"a\u0D0Ab\" [1]", u"\"c\u0A0Dd\" [1]"}) << s(u"\"c\u0A0Dd\"")
        << t({u"\"a\u0D0Ab\" [1]", u"\"c\u0A0Dd\" [2]"});
    // The second line differs in letter case only and would match as well; the upper one takes the
    // vote and its spelling.
    QTest::newRow("c with caron in either letter case")
        << t({u"\"\u010Ce\u0148ek\" [1]", u"\"\u010Ce\u0147ek\" [5]"}) << s(u"\"\u010CE\u0147EK\"")
        << t({u"\"\u010CE\u0147EK\" [2]", u"\"\u010Ce\u0147ek\" [5]"});
    // Folding removes letter case and leaves accents, so this vote starts a new line.
    QTest::newRow("c with caron is not c") << t({u"\"\u010Dapek\" [1]"}) << s(u"\"capek\"")
                                           << t({u"\"\u010Dapek\" [1]", u"\"capek\" [1]"});
    QTest::newRow("Cyrillic, other letter case, last line")
        << t({u"\"\u0410\u043D\u043D\u0430\" [1]", u"\"\u0418\u0432\u0430\u043D\" [2]"})
        << s(u"\"\u0438\u0412\u0410\u041D\"")
        << t({u"\"\u0410\u043D\u043D\u0430\" [1]", u"\"\u0438\u0412\u0410\u041D\" [3]"});
    // The small final sigma and the capital sigma both fold to the ordinary small sigma, so the
    // names meet although their last letters differ in more than case.
    QTest::newRow("Greek final sigma folds to sigma")
        << t({u"\"\u039D\u03AF\u03BA\u03BF\u03C2\" [1]"})
        << s(u"\"\u039D\u038A\u039A\u039F\u03A3\"")
        << t({u"\"\u039D\u038A\u039A\u039F\u03A3\" [2]"});
    // The names agree in length and first letter, so the comparison must go on to the second
    // letter to choose the line.
    QTest::newRow("Greek names of one length differing in one letter")
        << t({u"\"\u03B1\u03B2\" [1]", u"\"\u03B1\u03B3\" [1]"}) << s(u"\"\u0391\u0393\"")
        << t({u"\"\u03B1\u03B2\" [1]", u"\"\u0391\u0393\" [2]"});
    // The empty line after the match is dropped while the line behind it is kept.
    QTest::newRow("found line before an empty line in the middle")
        << s(u"\"\u0D15\" [1]\r\n\"\u0D16\" [1]\r\n\r\n\"\u0D17\" [1]") << s(u"\"\u0D16\"")
        << t({u"\"\u0D15\" [1]", u"\"\u0D16\" [2]", u"\"\u0D17\" [1]"});
    QTest::newRow("found line before a final CR LF")
        << s(u"\"\u010D\" [1]\r\n\"\u0D0D\" [1]\r\n") << s(u"\"\u010D\"")
        << t({u"\"\u010D\" [2]", u"\"\u0D0D\" [1]"});
    // Composed accents as most systems type them, decomposed as some write
    // them: one name, kept as it was first recorded.
    QTest::newRow("decomposed vote on a composed line")
        << s(u"\"A\" [1]\r\n\"Zo\u00EB\" [2]") << s(u"\"Zoe\u0308\"")
        << t({u"\"A\" [1]", u"\"Zo\u00EB\" [3]"});
    QTest::newRow("composed vote on a decomposed line")
        << s(u"\"Zoe\u0308\" [2]\r\n\"A\" [1]") << s(u"\"Zo\u00EB\"")
        << t({u"\"Zoe\u0308\" [3]", u"\"A\" [1]"});
    // Letter case and composition differ together. As the match is not by case alone, the recorded
    // spelling is kept.
    QTest::newRow("decomposed vote in other letter case")
        << s(u"\"\u00C9mile\" [1]") << s(u"\"e\u0301MILE\"") << t({u"\"\u00C9mile\" [2]"});
    // One Hangul syllable equals three separate letters, so names of different length can be the
    // same name; a check on length alone must not rule a line out.
    QTest::newRow("decomposed Hangul on a composed line")
        << s(u"\"\uD55C\" [1]") << s(u"\"\u1112\u1161\u11AB\"") << t({u"\"\uD55C\" [2]"});
    // Even the first unit differs here, A against U+00C5, so a quick comparison of first letters
    // must not rule the line out either.
    QTest::newRow("decomposed first letter on a composed line")
        << s(u"\"B\" [1]\r\n\"\u00C5sa\" [1]") << s(u"\"A\u030Asa\"")
        << t({u"\"B\" [1]", u"\"\u00C5sa\" [2]"});
    QTest::newRow("another accent is another name")
        << s(u"\"Zo\u00EB\" [1]") << s(u"\"Zoe\u0301\"")
        << t({u"\"Zo\u00EB\" [1]", u"\"Zoe\u0301\" [1]"});
}

void TestLedgerVote::recordsVoteInEveryScript()
{
    QFETCH(QString, tally);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(addVote(tally, name, Vote::Direction::For), expected);
    // The reference is checked against the same expected text, so it can't drift from the rules
    // shown in the rows.
    QCOMPARE(Reference::AddVoteByName(tally, name, Vote::Direction::For), expected);
}

void TestLedgerVote::leavesArgumentsUnchanged()
{
    const QString tally = "\"A\" [1]\r\n\r\n\"B\" [2]\r\n";
    QString copy = tally;
    // Lower case on purpose: it differs from the recorded B, so that a spelling written back into
    // an argument would show.
    QString name = q("b");
    const QString result = addVote(copy, name, Vote::Direction::For);
    QCOMPARE(result, QString("\"A\" [1]\r\n\"b\" [3]"));
    QCOMPARE(copy, tally);
    QCOMPARE(name, q("b"));
}

void TestLedgerVote::votesAddUpOverManyCalls()
{
    // Every vote lands on its own name's line, whatever the other lines hold.
    const QStringList names = {q("Quell"), q("Tamsin Quell"),     q("tamsin quell"),
                               "\"\"",     q("Tamsin \"Quell\""), q("Q")};
    QString tally;
    QMap<QString, int> net;
    for (int k = 0; k < 600; ++k) {
        // 7 * k steps through the six names in turn, and k / 5 shifts the turn by one every five
        // votes, so names meet both directions in a changing order.
        const QString &name = names[(k * 7 + k / 5) % names.size()];
        const int direction = (k % 3 == 0) ? -1 : 1;
        bool recorded = false;
        tally = addVote(tally, name, directionOf(direction), &recorded);
        QVERIFY(recorded);
        // Uses the cleaned and folded name as the key, so that both spellings of Tamsin Quell add
        // to one total, as they do in the tally.
        net[Vote::normaliseName(name).toCaseFolded()] += direction;
    }
    const QStringList lines = tally.split("\r\n");
    // More lines than names would mean that a vote missed its line; fewer would mean that two
    // names were merged.
    QCOMPARE(lines.size(), net.size());
    for (const QString &line : lines) {
        const Vote::TallyLine counts = Vote::readLine(line);
        // The against count is kept as a negative number, so the plain sum is the net.
        QCOMPARE(counts.forCount + counts.againstCount,
                 net.value(Vote::lineName(line).toString().toCaseFolded()));
    }
}

// The against count is expected as zero or negative throughout. inRange tells whether both counts
// fitted in 32 bits before they were clamped.
void TestLedgerVote::readsCounts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("forCount");
    QTest::addColumn<int>("againstCount");
    QTest::addColumn<bool>("inRange");

    const int max = std::numeric_limits<qint32>::max();
    const int min = std::numeric_limits<qint32>::min();
    QTest::newRow("for only") << "\"Tamsin Quell\" [1]" << 1 << 0 << true;
    QTest::newRow("for and against") << "\"Tamsin Quell\" [3-2]" << 3 << -2 << true;
    QTest::newRow("against only") << "\"Tamsin Quell\" [-2]" << 0 << -2 << true;
    QTest::newRow("empty counts") << "\"Tamsin Quell\" []" << 0 << 0 << true;
    QTest::newRow("no bracket") << "\"Tamsin Quell\"" << 0 << 0 << true;
    QTest::newRow("empty line") << "" << 0 << 0 << true;
    // A bracket inside the name is passed over even when it holds well-formed counts.
    QTest::newRow("last bracket counts") << "\"a [7-1] b\" [4]" << 4 << 0 << true;
    // The split is at the last minus, so the first one is left as the sign of the for count.
    QTest::newRow("last minus splits") << "\"a-b\" [-2-1]" << -2 << -1 << true;
    QTest::newRow("blanks, tabs and line feeds skipped")
        << "\"A\" [ 1\t2\n - \n3 ]" << 12 << -3 << true;
    // Unlike a blank, a tab or a line feed, a CR is not skipped, so the 2 behind it is lost and
    // the count is 1.
    QTest::newRow("lone CR ends a number") << "\"A\" [1\r2]" << 1 << 0 << true;
    QTest::newRow("plus sign") << "\"A\" [+3]" << 3 << 0 << true;
    QTest::newRow("minus without digits") << "\"A\" [3-]" << 3 << 0 << true;
    QTest::newRow("text is no number") << "\"A\" [abc-x]" << 0 << 0 << true;
    QTest::newRow("digits then text") << "\"A\" [12ab-3x]" << 12 << -3 << true;
    QTest::newRow("radix prefix is no number") << "\"A\" [&H10]" << 0 << 0 << true;
    // Halves go to the even neighbour: 2.5 becomes 2 and -0.5 becomes 0.
    QTest::newRow("fraction rounds half to even") << "\"A\" [2.5-0.5]" << 2 << 0 << true;
    QTest::newRow("fraction rounds half up to even") << "\"A\" [1.5-3.5]" << 2 << -4 << true;
    QTest::newRow("exponent") << "\"A\" [2e3]" << 2000 << 0 << true;
    // The split comes before any number is read. It leaves 1e, which reads as 1, and -5 as the
    // against count, so a count in brackets can't have a negative exponent.
    QTest::newRow("exponent sign is a minus") << "\"A\" [1e-5]" << 1 << -5 << true;
    // Leading zeros don't count as digits of size, so the value stays in range despite its length.
    QTest::newRow("leading zeros") << "\"A\" [0000000000000000000000007-02]" << 7 << -2 << true;
    QTest::newRow("both counts at the 32-bit limits")
        << "\"A\" [2147483647-2147483648]" << max << min << true;
    // Beyond the range the count is held at the nearest limit and inRange turns false.
    QTest::newRow("for count beyond the range") << "\"A\" [2147483648]" << max << 0 << false;
    QTest::newRow("against count beyond the range") << "\"A\" [-2147483649]" << 0 << min << false;
    QTest::newRow("negative for count beyond the range")
        << "\"A\" [-2147483649-2]" << min << -2 << false;
    // The range is checked after rounding: the half goes to the even 2147483648, one too many.
    QTest::newRow("fraction rounding past the range")
        << "\"A\" [2147483647.5]" << max << 0 << false;
    QTest::newRow("many digits") << "\"A\" [123456789012345678901234567890]" << max << 0 << false;
    QTest::newRow("exponent beyond double")
        << "\"A\" [1e99999999999999999999]" << max << 0 << false;
    // Again the last minus splits, here into 1 and -400; no tiny number is ever formed.
    QTest::newRow("tiny value") << "\"A\" [1e-400]" << 1 << -400 << true;
    QTest::newRow("tiny fraction") << "\"A\" [0.00000000000000000000000001]" << 0 << 0 << true;
}

void TestLedgerVote::readsCounts()
{
    QFETCH(QString, line);
    QFETCH(int, forCount);
    QFETCH(int, againstCount);
    QFETCH(bool, inRange);
    const Vote::TallyLine counts = Vote::readLine(line);
    QCOMPARE(counts.forCount, forCount);
    QCOMPARE(counts.againstCount, againstCount);
    // The flag needs its own check, because a clamped count looks just like one that stands at the
    // limit.
    QCOMPARE(counts.inRange, inRange);
}

// These rows read a single number without the split at the minus, so signs and negative exponents
// reach the reader here.
void TestLedgerVote::readsNumericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // On the usual floating-point platforms this is infinity, the value expected for numbers too
    // large to read.
    const double inf = HUGE_VAL;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << " \t\n" << 0.0;
    QTest::newRow("digits") << "42" << 42.0;
    QTest::newRow("blanks inside the number") << " - 4 2" << -42.0;
    QTest::newRow("closing bracket ends the number") << "3]" << 3.0;
    // One sign is accepted. The second ends the number before any digit, which leaves 0.
    QTest::newRow("second sign ends the number") << "+-1" << 0.0;
    QTest::newRow("half to even, down") << "2.5" << 2.0;
    QTest::newRow("half to even, up") << "3.5" << 4.0;
    QTest::newRow("negative half") << "-2.5" << -2.0;
    // A digit beyond the half must push the value up, so the rounding can't look at the first
    // decimal alone.
    QTest::newRow("above half") << "2.5000001" << 3.0;
    QTest::newRow("below half") << "0.4999" << 0.0;
    QTest::newRow("fraction without whole part") << ".75" << 1.0;
    QTest::newRow("point without digits") << "." << 0.0;
    QTest::newRow("point after digits") << "7." << 7.0;
    QTest::newRow("exponent with plus") << "2E+3" << 2000.0;
    // The exponent is applied before rounding: 25e-1 is 2.5, which goes to the even 2.
    QTest::newRow("negative exponent rounds") << "25e-1" << 2.0;
    QTest::newRow("blanks inside the exponent") << "1 e 3" << 1000.0;
    // An e counts as an exponent only when digits follow; otherwise the number ends before it and
    // keeps its value.
    QTest::newRow("e without digits ends the number") << "12e" << 12.0;
    QTest::newRow("e and sign without digits") << "12e-x" << 12.0;
    QTest::newRow("radix prefix") << "&H10" << 0.0;
    // The nearest double to twenty nines is exactly 1e20, so the comparison holds.
    QTest::newRow("twenty digits") << "99999999999999999999" << 1e20;
    // One digit more gives infinity, with the sign kept, although a double could hold a number of
    // that size.
    QTest::newRow("beyond twenty digits") << "-999999999999999999999" << -inf;
    QTest::newRow("large exponent") << "1e30" << inf;
    // Zero stays zero whatever the exponent; going by the exponent alone would give infinity.
    QTest::newRow("zero with a huge exponent") << "0e999999" << 0.0;
    QTest::newRow("non-ASCII digits are no number") << QString::fromUtf8("٣") << 0.0;
}

void TestLedgerVote::readsNumericValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double read = Vote::numericValue(text);
    // Exact comparison works because the expected values are whole numbers or infinite. A
    // tolerance would fail for infinity, since infinity minus infinity is not a number.
    QVERIFY2(read == value, qPrintable(QString::number(read)));
}

void TestLedgerVote::normalisesName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");

    QTest::newRow("plain name") << "\"Tamsin Quell\""
                                << "\"Tamsin Quell\"";
    QTest::newRow("two spaces") << "\"a  b\""
                                << "\"a b\"";
    // The shortening has a limit. The figures match four rounds in which each pair of spaces
    // becomes one: 16, 8, 4, 2, 1.
    QTest::newRow("sixteen spaces end as one") << "\"a" + QString(16, u' ') + "b\""
                                               << "\"a b\"";
    // One space more leaves two: 17, 9, 5, 3, 2. Recorded names depend on this, so shortening
    // further would make a different name of such an entry.
    QTest::newRow("seventeen spaces end as two") << "\"a" + QString(17, u' ') + "b\""
                                                 << "\"a  b\"";
    QTest::newRow("CR LF becomes a space") << "\"a\r\nb\""
                                           << "\"a b\"";
    // Three spaces remain, so the CR LF is turned into a space after the shortening and not before
    // it.
    QTest::newRow("spaces around CR LF stay") << "\"a \r\n b\""
                                              << "\"a   b\"";
    QTest::newRow("lone CR and LF stay") << "\"a\rb\nc\""
                                         << "\"a\rb\nc\"";
    QTest::newRow("own quotes dropped") << "\"\"Tamsin Quell\"\""
                                        << "\"Tamsin Quell\"";
    // Dropping doubled quotes must not eat the outer pair: three quotes end as the two of the
    // abstention marker.
    QTest::newRow("three quotes") << "\"\"\""
                                  << "\"\"";
    // The marker is itself a doubled quote and has to be exempt, or an abstention would be cut
    // down to a single quote.
    QTest::newRow("abstention marker kept") << "\"\""
                                            << "\"\"";
    QTest::newRow("four quotes become the marker") << "\"\"\"\""
                                                   << "\"\"";
    QTest::newRow("letter case kept") << "\"tAmSiN\""
                                      << "\"tAmSiN\"";
    // The tab and the no-break space next to it become two plain spaces and then one, so the
    // replacement has to come before the shortening.
    QTest::newRow("tabs and Unicode spaces are spaces, then shortened")
        << "\"a\t\u00a0b\u3000c\u2009\u202fd\""
        << "\"a b c d\"";
    QTest::newRow("invisible characters dropped") << "\"\u202aa\u00adb\ufeff\u2066c\u2069\u200d\""
                                                  << "\"abc\"";
    // The same joiner that is kept in the Persian name above is dropped here, so the letters
    // around it decide.
    QTest::newRow("a joiner in Latin text dropped") << "\"a\u200cb\""
                                                    << "\"ab\"";
    // After the Devanagari sign the joiner affects how the letters are drawn, so it stays part of
    // the name.
    QTest::newRow("a joiner between Devanagari letters kept") << "\"क्\u200dष\""
                                                              << "\"क्\u200dष\"";
}

void TestLedgerVote::normalisesName()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(Vote::normaliseName(name), key);
}

// The name is the line up to its last bracket, quotes included, with the spaces before the bracket
// taken off.
void TestLedgerVote::findsLineName_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");

    QTest::newRow("written line") << "\"Tamsin Quell\" [3-2]"
                                  << "\"Tamsin Quell\"";
    QTest::newRow("no bracket") << "\"Zed\""
                                << "\"Zed\"";
    QTest::newRow("no bracket, trailing spaces") << "\"Zed\"   "
                                                 << "\"Zed\"";
    QTest::newRow("bracket inside the name") << "\"x [y\" [2]"
                                             << "\"x [y\"";
    // Only plain spaces are taken off the end, so the tab stays in the name found on the line.
    QTest::newRow("tab is not a space") << "\"A\"\t[1]"
                                        << "\"A\"\t";
    QTest::newRow("empty line") << ""
                                << "";
}

void TestLedgerVote::findsLineName()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QCOMPARE(Vote::lineName(line).toString(), name);
}

// The checks need no application object, so the main function made here creates none.
QTEST_APPLESS_MAIN(TestLedgerVote)
#include "tst_ledger_vote.moc"
