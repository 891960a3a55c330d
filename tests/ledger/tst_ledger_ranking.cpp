// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger/exchange_rank.h"
#include "ledger/vote.h"
#include "reference_ledger.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Checks the scoring and ranking of tally lines, both against fixed expected texts and against
// slower exchange procedures kept as a reference. The data functions and randomTally make the
// lines, tallyOf joins them with CR LF, and the same text then goes to Vote::sortTally and to a
// Reference function. Results are compared as whole texts, so the order of equal scores counts
// too, and that order is the one the exchange leaves, not that of a stable sort. The random
// generators start from constant seeds, so a failing tally comes back on the next run.
QString tallyOf(const QStringList &lines)
{
    return lines.join("\r\n");
}

// A random tally built to be hard on the exchange order: few distinct scores,
// empty lines, lines without "[", odd tails, and often nearly ranked.
QString randomTally(std::mt19937 &rng, int size)
{
    // Several tails share one score on purpose: [1], [3-2] and [2-1] tie, and so do [] and no
    // bracket at all. Ties are where an exchange order and a stable order part.
    static const QStringList tails = {
        " [1]",   " [2]",          " [3-2]",         " [2-2]",         " [1-1]", " []",
        "",       " [1-2]",        " [-1]",          " [-2]",          " [4]",   " [2-1]",
        " [0-1]", " [ 1 ]",        " [x]",           " [1.5]",         " [9e0]", " [3-1]",
        " [-1]x", " [2147483647]", " [99999999999]", " [-2147483648]", " [5-5]"};
    // The upper limit for size: line k is read from pool[k] without a check, so a caller must not
    // ask for more than 200 lines.
    constexpr int MaxSize = 200;
    // Every line there can be, made once: line k with each tail.
    static const std::vector<QStringList> pool = [] {
        std::vector<QStringList> made(MaxSize);
        for (int k = 0; k < MaxSize; ++k) {
            for (const QString &tail : tails)
                made[k].append(u'"' + QString::number(k) + u'"' + tail);
        }
        return made;
    }();
    // Runs parallel to tails, index for index. The tail alone can be scored because the quoted
    // numbers put before it hold no bracket or count.
    static const std::vector<double> tailScore = [] {
        std::vector<double> made;
        for (const QString &tail : tails)
            made.push_back(Vote::rankScore(tail));
        return made;
    }();
    // Both ends of the distribution are included, hence the minus one.
    std::uniform_int_distribution<int> tail(0, int(tails.size()) - 1);
    std::uniform_int_distribution<int> few(0, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    // Gives 2 to 20 palette entries: with both draws at 0 it is 2, with both at 3 it is 2 + 3 * 3
    // * 2 = 20. Entries may repeat, so the distinct tails can be fewer.
    const int kinds = 2 + few(rng) * few(rng) * 2; // a handful of tails per tally
    std::vector<int> palette(kinds);
    for (int &k : palette)
        k = tail(rng);
    std::uniform_int_distribution<int> pick(0, kinds - 1);
    std::vector<int> tailOf(size); // -1 for an empty line
    // About four lines in a hundred become empty; the rest draw from the small palette, which
    // keeps ties frequent.
    for (int &t : tailOf)
        t = percent(rng) < 4 ? -1 : palette[pick(rng)];
    // An empty line scores 0, the same as a line with [], so the two tie in the sorts below.
    const auto scoreOf = [&](int t) { return t < 0 ? 0.0 : tailScore[t]; };
    // Half the tallies are nearly ranked, a tenth run from lowest to highest, and the remaining
    // four tenths stay as drawn.
    const int shape = percent(rng);
    if (shape < 50) {
        // Ranked, then a few lines changed as by further votes.
        std::stable_sort(tailOf.begin(), tailOf.end(),
                         [&](int a, int b) { return scoreOf(a) > scoreOf(b); });
        // Zero to three lines change. The index stays below size, since 99 * size / 100 is less
        // than size; for 40 lines the highest is 39. The test on size keeps an empty tally from
        // being written to.
        for (int votes = few(rng); votes > 0 && size > 0; --votes)
            tailOf[percent(rng) * size / 100] = palette[pick(rng)];
    } else if (shape < 60) {
        std::stable_sort(tailOf.begin(), tailOf.end(),
                         [&](int a, int b) { return scoreOf(a) < scoreOf(b); });
    }
    QStringList lines;
    // Names are given after the sorting, so the number in a line is its starting place and each
    // name occurs once. A failed comparison thus shows where a line came from.
    for (int k = 0; k < size; ++k)
        lines.append(tailOf[k] < 0 ? QString() : pool[k][tailOf[k]]);
    // The extra empty line makes the text end in CR LF; with size 0 the text is still empty.
    if (percent(rng) < 10)
        lines.append(QString());
    return tallyOf(lines);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without it. The class holds no members, so no test depends on another
// having run.
class TestLedgerRanking : public QObject {
    Q_OBJECT

private slots:
    void scoresLine_data();
    void scoresLine();
    void equalCountsScoreExactlyEqual_data();
    void equalCountsScoreExactlyEqual();
    void ranksTally_data();
    void ranksTally();
    void leavesArgumentUnchanged();
    void matchesExchangeProcedureOnRandomTallies();
    void exchangeRankMatchesThePlainLoop();
    void ranksLargeTallyLikeTheExchangeProcedure_data();
    void ranksLargeTallyLikeTheExchangeProcedure();
    void ranksEveryShapeLikeTheExchangeProcedure_data();
    void ranksEveryShapeLikeTheExchangeProcedure();
    void rankingTellsWhereEachRankedLineStandsAndTheLargestCounts();
};

// The expected scores all fit one sum: the net count, plus 0.2 when the for count is not zero,
// plus or minus 0.1 by the sign of the net. So [1-2] gives -1 + 0.2 - 0.1 = -0.9, while [-1] gives
// -1 - 0.1 = -1.1.
void TestLedgerRanking::scoresLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("score");

    QTest::newRow("[2]") << "\"A\" [2]" << 2.3;
    QTest::newRow("[1]") << "\"A\" [1]" << 1.3;
    QTest::newRow("[3-2]") << "\"A\" [3-2]" << 1.3;
    QTest::newRow("[2-2]") << "\"A\" [2-2]" << 0.2;
    QTest::newRow("[]") << "\"A\" []" << 0.0;
    QTest::newRow("no bracket") << "\"A\"" << 0.0;
    QTest::newRow("empty line") << "" << 0.0;
    QTest::newRow("[1-2]") << "\"A\" [1-2]" << -0.9;
    QTest::newRow("[-1]") << "\"A\" [-1]" << -1.1;
    QTest::newRow("[1-1]") << "\"A\" [1-1]" << 0.2;
    // The last minus splits the counts into -3 and -1. The net is -4, and the nonzero for count
    // still adds its 0.2: -4 + 0.2 - 0.1 = -3.9.
    QTest::newRow("negative for count") << "\"A\" [-3-1]" << -3.9;
    QTest::newRow("for count beyond the range ranks clamped")
        << "\"A\" [99999999999]" << 2147483647.3;
    QTest::newRow("against count beyond the range ranks clamped")
        << "\"A\" [-99999999999]" << -2147483648.1;
    // The two limits leave a net of -1, which 32-bit arithmetic can hold but which shows that both
    // counts were read at full size.
    QTest::newRow("both counts at the limits")
        << "\"A\" [2147483647-2147483648]" << -1.0 + 0.2 - 0.1;
}

void TestLedgerRanking::scoresLine()
{
    QFETCH(QString, line);
    QFETCH(double, score);
    const double got = Vote::rankScore(line);
    // The tolerance has to exceed the spacing of doubles near the 32-bit limits, roughly 0.0000005
    // just above 2147483648, and stay far below the 0.1 steps that separate scores. Seventeen
    // digits print a double without loss.
    QVERIFY2(std::abs(got - score) < 1e-6, qPrintable(QString::number(got, 'g', 17)));
}

// The ranking exchanges lines on a strict comparison of scores, so a difference in the last bit
// between two equal nets would turn a tie into an order. Each pair here has to come out identical,
// not merely close.
void TestLedgerRanking::equalCountsScoreExactlyEqual_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("[1] and [3-2]") << "\"X\" [3-2]"
                                   << "\"Y\" [1]";
    QTest::newRow("[2-1] and [1]") << "\"X\" [2-1]"
                                   << "\"Y\" [1]";
    QTest::newRow("[2-2] and [1-1]") << "\"X\" [2-2]"
                                     << "\"Y\" [1-1]";
    QTest::newRow("[] and no bracket") << "\"X\" []"
                                       << "\"Y\"";
    // An absent for count and a written 0 must both miss the bonus for having for votes.
    QTest::newRow("[-1] and [0-1]") << "\"X\" [-1]"
                                    << "\"Y\" [0-1]";
    QTest::newRow("clamped and at the limit") << "\"X\" [99999999999]"
                                              << "\"Y\" [2147483647]";
}

void TestLedgerRanking::equalCountsScoreExactlyEqual()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Exact equality is intended; a tolerance would hide the very difference this test looks for.
    QVERIFY(Vote::rankScore(first) == Vote::rankScore(second));
}

void TestLedgerRanking::ranksTally_data()
{
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("expected");

    const auto t = [](const QStringList &lines) { return tallyOf(lines); };
    QTest::newRow("higher net first")
        << t({"\"A\" [1]", "\"B\" [2]", "\"C\" [2]"}) << t({"\"B\" [2]", "\"C\" [2]", "\"A\" [1]"});
    // Traced: A is compared with B, a tie, then with C, which is higher, so A and C change places.
    // The result is C, B, A, with A now behind the line it tied with.
    QTest::newRow("exchange sends the first line behind its equal")
        << t({"\"A\" [1]", "\"B\" [1]", "\"C\" [2]"}) << t({"\"C\" [2]", "\"B\" [1]", "\"A\" [1]"});
    // Without a higher line there is no exchange, so the tie stays as it came.
    QTest::newRow("equal scores as the only lines keep their order")
        << t({"\"X\" [3-2]", "\"Y\" [1]"}) << t({"\"X\" [3-2]", "\"Y\" [1]"});
    QTest::newRow("one for vote ranks above none") << t({"\"Z\" []", "\"Y\" [-1]", "\"X\" [1-1]"})
                                                   << t({"\"X\" [1-1]", "\"Z\" []", "\"Y\" [-1]"});
    // Both nets are -1; the for vote in [1-2] decides, -0.9 against -1.1.
    QTest::newRow("[1-2] ranks above [-1]")
        << t({"\"Y\" [-1]", "\"X\" [1-2]"}) << t({"\"X\" [1-2]", "\"Y\" [-1]"});
    QTest::newRow("line without bracket scores zero")
        << t({"\"P\"", "\"Q\" [-1]", "\"R\" [1]"}) << t({"\"R\" [1]", "\"P\"", "\"Q\" [-1]"});
    QTest::newRow("empty lines dropped") << "\r\n\"A\" [1]\r\n\r\n\"B\" [2]\r\n"
                                         << t({"\"B\" [2]", "\"A\" [1]"});
    // C changes places with A while the empty line and B stay put, giving C, empty, B, A. Dropping
    // the empty line then leaves C, B, A.
    QTest::newRow("empty lines take part in the exchange")
        << t({"\"A\" []", "", "\"B\" []", "\"C\" [1]"}) << t({"\"C\" [1]", "\"B\" []", "\"A\" []"});
    QTest::newRow("empty tally") << ""
                                 << "";
    QTest::newRow("only empty lines") << "\r\n\r\n"
                                      << "";
    QTest::newRow("one line") << "\"A\" [1]"
                              << "\"A\" [1]";
    QTest::newRow("one line ending in CR LF") << "\"A\" [1]\r\n"
                                              << "\"A\" [1]";
    // Only CR LF splits lines, so the text from A to [5] is one line. Its last bracket counts, and
    // 5 puts it above C.
    QTest::newRow("lone CR stays inside its line")
        << "\"C\" [2]\r\n\"A\" [1]\r\"B\" [5]" << t({"\"A\" [1]\r\"B\" [5]", "\"C\" [2]"});
    // Clamping makes A and B tie at the limit. B changes places with C first, then A does so in
    // the second place, which leaves B before A.
    QTest::newRow("out-of-range counts rank clamped")
        << t({"\"C\" [5]", "\"B\" [2147483647]", "\"A\" [99999999999]"})
        << t({"\"B\" [2147483647]", "\"A\" [99999999999]", "\"C\" [5]"});
    // Lenient forms are read for their value, 1 and 2 here, but the ranked text carries them over
    // as written.
    QTest::newRow("lines unchanged in content")
        << t({"\"a\"   [ 1 ]", "\"b\" [2e0]"}) << t({"\"b\" [2e0]", "\"a\"   [ 1 ]"});
}

// The reference is held to the same expected texts as the ranking, since the random tests below
// take its answer as the right one.
void TestLedgerRanking::ranksTally()
{
    QFETCH(QString, tally);
    QFETCH(QString, expected);
    QCOMPARE(Vote::sortTally(tally), expected);
    QCOMPARE(Reference::sortTally(tally), expected);
}

void TestLedgerRanking::leavesArgumentUnchanged()
{
    const QString tally = "\"A\" [1]\r\n\"B\" [2]\r\n";
    QString copy = tally;
    // The result has lost the final CR LF, so it differs from the argument in more than order; a
    // write into the argument would show in the next comparison.
    QCOMPARE(Vote::sortTally(copy), QString("\"B\" [2]\r\n\"A\" [1]"));
    QCOMPARE(copy, tally);
}

void TestLedgerRanking::matchesExchangeProcedureOnRandomTallies()
{
    // Sizes 0 to 200, most of them small so that the literal procedure,
    // quadratic and re-reading every score, stays quick.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> small(0, 40);
    std::uniform_int_distribution<int> large(0, 200);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int round = 0; round < 100000; ++round) {
        // About 88 in 100 tallies have up to 40 lines; the others reach 200, the limit of
        // randomTally.
        const int size = percent(rng) < 88 ? small(rng) : large(rng);
        const QString tally = randomTally(rng, size);
        const QString ranked = Vote::sortTally(tally);
        if (ranked != Reference::sortTally(tally)) {
            // Splitting into lists makes the failure report name the first differing line instead
            // of printing two long texts. QCOMPARE leaves the function when it fails.
            QCOMPARE(ranked.split("\r\n"), Reference::sortTally(tally).split("\r\n"));
            QFAIL(qPrintable(tally)); // not reached: the lists differ
        }
    }
}

// Random scores of every size up to 600 lines, ranked, falling with a few
// moved, rising or shuffled: the short loop, the followed passes and the
// classes of equal scores all get their turn.
void TestLedgerRanking::exchangeRankMatchesThePlainLoop()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(0, 600);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int round = 0; round < 3000; ++round) {
        const int n = size(rng);
        // One to twelve levels, so even a few lines are likely to tie. With one level every score
        // is 0 until the step below moves some.
        const int levels = 1 + percent(rng) % 12;
        std::vector<double> score(n);
        for (double &s : score)
            s = percent(rng) % levels;
        const int shape = percent(rng);
        if (shape < 40) {
            std::sort(score.begin(), score.end(), std::greater<>());
            // Up to three scores move by one whole level, up or down, and so land among or next to
            // an existing class of ties. The test on n guards the write when there are no scores.
            for (int k = percent(rng) % 4; k > 0 && n > 0; --k)
                score[percent(rng) * n / 100] += (percent(rng) < 50 ? 1 : -1);
        } else if (shape < 55) {
            std::sort(score.begin(), score.end());
        }
        // Copied before exchangeRank runs, because that call reorders score itself.
        std::vector<double> plain = score;
        std::vector<std::uint32_t> plainOrder(n);
        std::iota(plainOrder.begin(), plainOrder.end(), 0);
        for (int i = 0; i < n; ++i) {
            double s = plain[i];
            for (int j = i + 1; j < n; ++j) {
                // The strict comparison leaves ties in place. After a swap, s has to be read
                // again, as place i now holds the larger score. Scores 1, 1, 2 end in the order 2,
                // 1, 0.
                if (plain[j] > s) {
                    std::swap(plain[i], plain[j]);
                    std::swap(plainOrder[i], plainOrder[j]);
                    s = plain[i];
                }
            }
        }
        // Starts as 0, 1, 2 and so on; exchangeRank has to move these numbers along with the
        // scores, so that order[i] tells which line ended at place i.
        std::vector<std::uint32_t> order(n);
        std::iota(order.begin(), order.end(), 0u);
        Vote::exchangeRank(score, order);
        QCOMPARE(order, plainOrder);
        QCOMPARE(score, plain);
    }
}

void TestLedgerRanking::ranksLargeTallyLikeTheExchangeProcedure_data()
{
    QTest::addColumn<QString>("tally");

    // Large enough for the tree to carry whole passes; the score-caching
    // procedure stands in for the literal one at this size.
    std::mt19937 rng(99);
    QStringList lines;
    // For counts of 0 to 5 and against counts of 0 to 3 allow just 24 pairs, so 3000 lines are
    // full of ties.
    for (int k = 0; k < 3000; ++k)
        lines.append(QString("\"N%1\" [%2-%3]").arg(k).arg(rng() % 6).arg(rng() % 4));
    const QString firstVotes = tallyOf(lines);
    // The ranked inputs come from the reference, so an error in Vote::sortTally can't shape the
    // rows that test it.
    const QString ranked = Reference::SortTallyCachingScores(firstVotes);
    // toString copies the name while the list made by split still exists; that list is gone at the
    // end of the statement.
    const QString last = Vote::lineName(ranked.split("\r\n").last()).toString();
    const QString first = Vote::lineName(ranked.split("\r\n").first()).toString();
    QStringList reversed = ranked.split("\r\n");
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("first-vote order") << firstVotes;
    QTest::newRow("ranked") << ranked;
    // One vote on a ranked tally is the everyday case: a single line has to rise or sink through
    // lines that are already in order.
    QTest::newRow("ranked, then a for vote on the last line")
        << Vote::addVote(ranked, last, Vote::Direction::For);
    QTest::newRow("ranked, then an against vote on the first line")
        << Vote::addVote(ranked, first, Vote::Direction::Against);
    QTest::newRow("reverse ranked") << tallyOf(reversed);

    // Found by the fuzzer: equal scores once put out of order by the tree.
    QStringList ties;
    // The pairs repeat every 12 lines, which spreads each class of ties over the whole tally.
    for (int k = 0; k < 200; ++k)
        ties.append(QString("\"N%1\" [%2-%3]").arg(k).arg(k % 3).arg(k % 4));
    QTest::newRow("many ties after the tree hands over") << tallyOf(ties);

    // Lines of every length, so that line breaks fall at every place of the
    // blocks the line scan takes at once (32 units), some lines holding a lone
    // CR or LF.
    QStringList lengths;
    for (int length = 0; length < 300; ++length) {
        QString name(length, QLatin1Char('x'));
        // Rounds down to a multiple of 8, so for length 13 the CR goes in at 8.
        if (length % 3 == 1)
            name.insert(length / 8 * 8, QLatin1Char('\r'));
        // The LF goes in second, at or before the place of the CR, so the two never form CR LF and
        // split the line. For length 37 both go in at 32, which gives LF then CR.
        if (length % 5 == 2)
            name.insert(length / 16 * 16, QLatin1Char('\n'));
        lengths.append(QString("\"%1\" [%2-%3]").arg(name).arg(length % 7).arg(length % 3));
    }
    QTest::newRow("lines of every length, lone CR and LF inside") << tallyOf(lengths);
}

void TestLedgerRanking::ranksLargeTallyLikeTheExchangeProcedure()
{
    QFETCH(QString, tally);
    QCOMPARE(Vote::sortTally(tally), Reference::SortTallyCachingScores(tally));
}

void TestLedgerRanking::ranksEveryShapeLikeTheExchangeProcedure_data()
{
    QTest::addColumn<QString>("tally");

    // Shapes nobody tuned the ranking for, each at a size where the literal
    // procedure is the check and at one where the classes of equal scores
    // carry most of the work.
    const auto line = [](int k, int f, int a) {
        // A zero count is left out and the against count brings its own minus: 3 and 2 give [3-2],
        // 0 and 2 give [-2], and two zeros give [].
        QString text = QString("\"N%1\" [").arg(k);
        if (f != 0)
            text += QString::number(f);
        if (a != 0)
            text += QString::number(-a);
        return text + u']';
    };
    for (const int n : {60, 300, 2000}) {
        std::mt19937 rng(n);
        // Turns one rule for the counts into four rows: the tally as made, and its ranking after
        // one vote on the last, the middle or the first line. counts is called once per line in
        // rising k, which keeps the random draws repeatable.
        const auto shape = [&](const char *name, auto counts) {
            QStringList lines;
            for (int k = 0; k < n; ++k) {
                const auto [f, a] = counts(k);
                lines.append(line(k, f, a));
            }
            const QString tally = tallyOf(lines);
            QTest::addRow("%s, %d lines", name, n) << tally;
            const QString ranked = Reference::SortTallyCachingScores(tally);
            const QStringList rankedLines = ranked.split("\r\n");
            const QString last = Vote::lineName(rankedLines.last()).toString();
            // No line is empty, so the ranking still has n lines and n / 2 is a valid index.
            const QString middle = Vote::lineName(rankedLines[n / 2]).toString();
            const QString first = Vote::lineName(rankedLines.first()).toString();
            QTest::addRow("%s, ranked, for vote on the last line, %d lines", name, n)
                << Vote::addVote(ranked, last, Vote::Direction::For);
            QTest::addRow("%s, ranked, for vote on a middle line, %d lines", name, n)
                << Vote::addVote(ranked, middle, Vote::Direction::For);
            QTest::addRow("%s, ranked, against vote on the first line, %d lines", name, n)
                << Vote::addVote(ranked, first, Vote::Direction::Against);
        };
        // Each line outscores all before it, so every comparison of the first pass leads to an
        // exchange.
        shape("rising", [](int k) { return std::pair(1 + k, 0); });
        // The base rises by one every 8 lines while the noise spans 16 values, so neighbours often
        // stand in the wrong order although the whole rises.
        shape("rising with noise",
              [&](int k) { return std::pair(1 + k / 8 + int(rng() % 16), int(rng() % 3)); });
        shape("falling with noise",
              [&](int k) { return std::pair(1 + (n - k) / 8 + int(rng() % 16), int(rng() % 3)); });
        shape("staircase", [](int k) { return std::pair(1 + k / 16, 0); });
        shape("all ties", [](int) { return std::pair(1, 0); });
        // Of twenty draws, seventeen give a plain [1]; the rest scatter a few higher and lower
        // lines through one large class of ties.
        shape("single votes", [&](int) {
            const int odd = int(rng() % 20);
            return odd == 0   ? std::pair(2, 0)
                   : odd == 1 ? std::pair(0, 1)
                   : odd == 2 ? std::pair(1, 1)
                              : std::pair(1, 0);
        });
        // Odd places climb with k while even places stay between 1 and 4.
        shape("zigzag", [&](int k) { return std::pair(k % 2 ? 1 + k : 1 + int(rng() % 4), 0); });
        shape("ties between rising lines", [](int k) { return std::pair(k % 3 ? 1 : 2 + k, 0); });
        // The against count falls from n to 1, so the scores are all negative and rise down the
        // tally.
        shape("against votes rising", [n](int k) { return std::pair(0, n - k); });
        shape("few scores at random",
              [&](int) { return std::pair(int(rng() % 3), int(rng() % 3)); });
    }
}

void TestLedgerRanking::ranksEveryShapeLikeTheExchangeProcedure()
{
    QFETCH(QString, tally);
    const QStringList lines = tally.split("\r\n");
    // The votes go to names already present, so the line count stays at n: 60 and 300 take the
    // literal procedure, 2000 the caching one.
    const QString expected = lines.size() <= 300 ? Reference::sortTally(tally)
                                                 : Reference::SortTallyCachingScores(tally);
    QCOMPARE(Vote::sortTally(tally), expected);
}

// What a view needs of the ranked text comes from the ranking itself: the
// same text as sortTally, each non-empty line where it stands in it, and the
// largest counts as the general reading gives them.
void TestLedgerRanking::rankingTellsWhereEachRankedLineStandsAndTheLargestCounts()
{
    std::mt19937 rng(20261222);
    QStringList tallies = {
        QString(), QStringLiteral("\"A\" [1]"), QStringLiteral("\"A\" [1]\r\n\r\n\"B\" [3-7]\r\n"),
        QStringLiteral("\"A\" [ 4 ]\r\n\"B\"\r\n\"C\" [-9]\r\n\"D\" [99999999999]"),
        QStringLiteral("\r\n\r\n")};
    // Sizes run from 0 to 199, within the limit of randomTally.
    for (int k = 0; k < 500; ++k)
        tallies << randomTally(rng, k % 200);
    for (const QString &tally : tallies) {
        Vote::RankedLines lines;
        const QString ranked = Vote::sortTally(tally, lines);
        QCOMPARE(ranked, Vote::sortTally(tally));
        QStringList listed;
        // A span counts from the start of the ranked text, not of the tally, so it is cut from
        // ranked.
        for (const Vote::Span &line : lines.spans)
            listed << ranked.mid(line.begin, line.length);
        // Empty parts are skipped because splitting an empty text still gives one empty part,
        // while no span is expected for it.
        QCOMPARE(listed, ranked.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
        // Starting from 0 means that a tally with negative for counts only, or with no votes,
        // reports 0 as its largest count.
        qint64 mostFor = 0;
        qint64 mostAgainst = 0;
        for (const QString &line : tally.split(QStringLiteral("\r\n"))) {
            const Vote::TallyLine counts = Vote::readLine(line);
            mostFor = std::max<qint64>(mostFor, counts.forCount);
            // Widened before the sign is turned: an against count can be -2147483648, whose
            // positive value doesn't fit in 32 bits.
            mostAgainst = std::max<qint64>(mostAgainst, -qint64(counts.againstCount));
        }
        QCOMPARE(lines.mostFor, mostFor);
        QCOMPARE(lines.mostAgainst, mostAgainst);
    }
}

// Runs the tests without creating an application object. The moc file is included below because a
// class with Q_OBJECT defined in a .cpp needs its generated code in the same unit.
QTEST_APPLESS_MAIN(TestLedgerRanking)
#include "tst_ledger_ranking.moc"
