// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger's speed goals, each a ratio against its yardstick measured in
// the same run, on families of tallies nobody tuned the ledger for, and on
// the worst input a small search over generated tallies finds. Every output
// is checked against the reference procedures; the run ends with a table
// and fails (exit status 1) when a goal is missed or an output differs.
//
// Goals:
//   ranking      sortTally at least 20x quicker than the literal exchange
//                procedure (scores read from the text at every comparison);
//   ranking      sortTally at most 1.2x the exchange with cached scores;
//   after a vote sortTally of a ranked tally plus one vote at most 3x what
//                any ranking that moves a line must do: a stable sort of its
//                scores computed beforehand plus one copy of the text into a
//                new string;
//   recording    addVote at most 3x one case-insensitive search for the key.

#include "bench/more_pairs.h"
#include "ledger/vote.h"
#include "tests/ledger/reference_ledger.h"

#include <QString>
#include <QStringList>

#include "bench/time_collector.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------- tallies

// How the names of a family are written. Scripts whose UTF-16 units hold
// the byte 0x0D (all of Malayalam and Sinhala, č and its kin) are there on
// purpose, as are Cyrillic and Greek, whose letter case differs.
enum class Names {
    Ascii,
    FrontDigits,
    Long,
    Short,
    Malayalam,
    Sinhala,
    Czech,
    Cyrillic,
    Greek,
    Mixed,
    Decomposed
};

const char *nameStyle(Names names)
{
    switch (names) {
    case Names::Ascii:
        return "ASCII names";
    case Names::FrontDigits:
        return "names differing at the front";
    case Names::Long:
        return "long names";
    case Names::Short:
        return "short names";
    case Names::Malayalam:
        return "Malayalam names";
    case Names::Sinhala:
        return "Sinhala names";
    case Names::Czech:
        return "Czech names (U+010D and kin)";
    case Names::Cyrillic:
        return "Cyrillic names";
    case Names::Greek:
        return "Greek names";
    case Names::Mixed:
        return "five scripts mixed";
    case Names::Decomposed:
        return "accents decomposed";
    }
    return "";
}

// Five base-ten digits of k written with the letters from..from+9.
QString digitsIn(int k, const QString &letters)
{
    QString out;
    for (int d = 10000; d > 0; d /= 10)
        out += letters[(k / d) % 10];
    return out;
}

QString nameOf(Names names, int k)
{
    static const QString malayalam = QString::fromUtf16(u"കഖഗഘങചഛജഝഞ");
    static const QString sinhala = QString::fromUtf16(u"කඛගඝඞචඡජඣඤ");
    static const QString czech = QString::fromUtf16(u"čďěňřšťůžá");
    static const QString cyrillic = QString::fromUtf16(u"абвгдежзий");
    static const QString greek = QString::fromUtf16(u"αβγδεζηθικ");
    switch (names) {
    case Names::Ascii:
        return QStringLiteral("Write-in Choice %1").arg(k, 5, 10, QChar(u'0'));
    case Names::FrontDigits:
        return QStringLiteral("%1 Write-in Choice").arg(k, 5, 10, QChar(u'0'));
    case Names::Long:
        return QStringLiteral("Write-in Choice ") +
               QStringLiteral("of the Western Marches and Outer Isles, ").repeated(6) +
               QString::number(k);
    case Names::Short: {
        QString out;
        for (int v = k + 1; v > 0; v = (v - 1) / 26)
            out.prepend(QChar(u'A' + (v - 1) % 26));
        return out;
    }
    case Names::Malayalam:
        return QString::fromUtf16(u"സ്ഥാനാർത്ഥി ") + digitsIn(k, malayalam);
    case Names::Sinhala:
        return QString::fromUtf16(u"අපේක්ෂක ") + digitsIn(k, sinhala);
    case Names::Czech:
        return QString::fromUtf16(u"Čeněk Vačkář ") + digitsIn(k, czech);
    case Names::Cyrillic:
        return QString::fromUtf16(u"Кандидат ") + digitsIn(k, cyrillic);
    case Names::Greek:
        return QString::fromUtf16(u"Υποψήφιος ") + digitsIn(k, greek);
    case Names::Mixed:
        return nameOf(Names(int(Names::Malayalam) + k % 5), k);
    case Names::Decomposed:
        return (QString::fromUtf16(u"Zoë Márquez ") + digitsIn(k, czech))
            .normalized(QString::NormalizationForm_D);
    }
    return {};
}

// A line's counts as the program writes them: for votes, and against votes
// as a number of 0 or more.
struct Line {
    int forVotes = 0;
    int against = 0;
};

QString lineOf(Names names, int k, Line c)
{
    QString line = u'"' + nameOf(names, k) + QStringLiteral("\" [");
    if (c.forVotes != 0)
        line += QString::number(c.forVotes);
    if (c.against != 0)
        line += QString::number(-c.against);
    return line + u']';
}

QString tallyOf(Names names, const std::vector<Line> &counts)
{
    QString text;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (k > 0)
            text += QStringLiteral("\r\n");
        text += lineOf(names, int(k), counts[k]);
    }
    return text;
}

// The shapes of the scores down the file.
enum class Shape {
    FirstVotes,
    Rising,
    RisingNoisy,
    Falling,
    FallingNoisy,
    Staircase,
    AllTies,
    SingleVotes,
    Zigzag,
    AgainstRising,
    ReversedRanked,
};

const char *shapeName(Shape shape)
{
    switch (shape) {
    case Shape::FirstVotes:
        return "first votes";
    case Shape::Rising:
        return "rising";
    case Shape::RisingNoisy:
        return "rising with noise";
    case Shape::Falling:
        return "falling";
    case Shape::FallingNoisy:
        return "falling with noise";
    case Shape::Staircase:
        return "staircase of 256";
    case Shape::AllTies:
        return "all ties";
    case Shape::SingleVotes:
        return "single votes";
    case Shape::Zigzag:
        return "zigzag";
    case Shape::AgainstRising:
        return "against votes, rising";
    case Shape::ReversedRanked:
        return "ranked, reversed";
    }
    return "";
}

std::vector<Line> countsOf(Shape shape, int n, unsigned startValue)
{
    std::mt19937 rng(startValue);
    std::vector<Line> c(n);
    for (int k = 0; k < n; ++k) {
        Line &l = c[k];
        switch (shape) {
        case Shape::FirstVotes:
        case Shape::ReversedRanked:
            l.forVotes = int(rng() % 13);
            l.against = l.forVotes == 0 ? 1 + int(rng() % 6) : int(rng() % 7);
            break;
        case Shape::Rising:
            l.forVotes = 1 + k;
            break;
        case Shape::RisingNoisy:
            l.forVotes = 1 + k / 8 + int(rng() % 16);
            l.against = int(rng() % 3);
            break;
        case Shape::Falling:
            l.forVotes = n - k;
            break;
        case Shape::FallingNoisy:
            l.forVotes = 1 + (n - k) / 8 + int(rng() % 16);
            l.against = int(rng() % 3);
            break;
        case Shape::Staircase:
            l.forVotes = 1 + k / 256;
            break;
        case Shape::AllTies:
            l.forVotes = 1;
            break;
        case Shape::SingleVotes:
            l.forVotes = 1;
            if (rng() % 100 == 0) {
                const int odd = int(rng() % 3);
                l = odd == 0 ? Line{2, 0} : odd == 1 ? Line{0, 1} : Line{1, 1};
            }
            break;
        case Shape::Zigzag:
            l.forVotes = k % 2 ? 1 + k : 1 + int(rng() % 4);
            break;
        case Shape::AgainstRising:
            l.against = n - k;
            break;
        }
    }
    if (shape == Shape::ReversedRanked) {
        std::stable_sort(c.begin(), c.end(), [](Line a, Line b) {
            return a.forVotes - a.against < b.forVotes - b.against;
        });
    }
    return c;
}

QString nameOnLine(const QString &tally, qsizetype index)
{
    const QStringList lines = tally.split(QStringLiteral("\r\n"));
    return Vote::lineName(lines[std::min(index, lines.size() - 1)]).toString();
}

// One vote on a ranked tally.
enum class Vote1 { ForLast, ForMiddle, AgainstFirst, AgainstMiddle };

const char *voteName(Vote1 v)
{
    switch (v) {
    case Vote1::ForLast:
        return "for vote on the last line";
    case Vote1::ForMiddle:
        return "for vote on a middle line";
    case Vote1::AgainstFirst:
        return "against vote on the first line";
    case Vote1::AgainstMiddle:
        return "against vote on a middle line";
    }
    return "";
}

QString afterOneVote(const QString &ranked, Vote1 v, qsizetype middle)
{
    const qsizetype lines = ranked.count(QStringLiteral("\r\n")) + 1;
    const qsizetype at = v == Vote1::ForLast ? lines - 1 : v == Vote1::AgainstFirst ? 0 : middle;
    const Vote::Direction d = v == Vote1::ForLast || v == Vote1::ForMiddle
                                  ? Vote::Direction::For
                                  : Vote::Direction::Against;
    return Vote::addVote(ranked, nameOnLine(ranked, at), d);
}

// ---------------------------------------------------------------- results

// Time per call in nanoseconds, and the last output, by benchmark name.
std::map<std::string, double> timeOf;
std::map<std::string, QString> outputOf;

struct Goal {
    std::string goal;
    std::string family;
    int size = 0;
    std::string measured;               // benchmark name of the ledger's procedure
    std::string yardstick;              // benchmark name of the yardstick
    bool yardstickOverMeasured = false; // a speed-up: yardstick time / measured time
    double limit = 0;
    std::function<QString()> expected; // the reference output
};

std::vector<Goal> goals;

// The input is made (and cached) before the clock starts.
template <typename Input, typename F>
void timed(const std::string &name, Input input, F f, double minTime)
{
    benchmark::RegisterBenchmark(name.c_str(),
                                 [name, input, f](benchmark::State &state) {
                                     const QString &text = input();
                                     QString out;
                                     for (auto _ : state) {
                                         out = f(text);
                                         benchmark::DoNotOptimize(out.constData());
                                     }
                                     outputOf[name] = out;
                                 })
        ->MinTime(minTime)
        ->Unit(benchmark::kMicrosecond);
}

// One round of calls of `f`, at least 2 ms long: seconds per call.
double roundSecondsPerCall(const std::function<void()> &f)
{
    const auto start = std::chrono::steady_clock::now();
    long calls = 0;
    double elapsed = 0;
    do {
        f();
        ++calls;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < 0.002);
    return elapsed / double(calls);
}

// Seconds per call of `f` and of its yardstick `g`: each the least of its
// rounds, the rounds of the two taken in turn (first one, then the other
// going first), so that a busy moment of the machine falls on both alike
// rather than on whichever happened to run then.
std::pair<double, double> pairedSecondsPerCall(const std::function<void()> &f,
                                               const std::function<void()> &g, int rounds)
{
    double best[2] = {1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool first = (turn == 0) == (round % 2 == 0);
            best[first ? 0 : 1] = std::min(best[first ? 0 : 1], roundSecondsPerCall(first ? f : g));
        }
    }
    return {best[0], best[1]};
}

// A goal whose procedure and yardstick take micro- to milliseconds: both
// measured in one benchmark, in turn, the least of nine rounds each, of
// four times as many when the ratio is close to `limit`.
void pairedGoal(const std::string &measured, const std::string &yardstick,
                const std::function<const QString &()> &input,
                const std::function<QString(const QString &)> &f,
                const std::function<std::function<void()>(const QString &)> &makeYardstick,
                double limit)
{
    benchmark::RegisterBenchmark(
        ("Paired/" + measured).c_str(),
        [=](benchmark::State &state) {
            const QString &text = input();
            const std::function<void()> g = makeYardstick(text);
            QString out;
            const std::function<void()> call = [&] {
                out = f(text);
                benchmark::DoNotOptimize(out.constData());
            };
            for (auto _ : state) {
                auto [subject, plain] = pairedSecondsPerCall(call, g, 9);
                int rounds = 9;
                MorePairs::measureMoreWhenClose(subject / plain, limit, 1, [&] {
                    const auto [more, again] = pairedSecondsPerCall(call, g, 9);
                    subject = std::min(subject, more);
                    plain = std::min(plain, again);
                    rounds += 9;
                });
                state.counters["rounds"] = rounds;
                timeOf[measured] = subject * 1e9;
                timeOf[yardstick] = plain * 1e9;
                state.SetIterationTime(subject);
                state.counters["ratio"] = subject / plain;
            }
            outputOf[measured] = out;
        })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

// Cached because the literal procedure at the largest size takes seconds.
std::map<std::string, QString> tallies;
const QString &tally(const std::string &key, const std::function<QString()> &make)
{
    auto it = tallies.find(key);
    if (it == tallies.end())
        it = tallies.emplace(key, make()).first;
    return it->second;
}

// The yardstick of the ranking goals: a stable sort of (score, position)
// pairs made beforehand, then one copy of the text into a new string, which
// any ranking that moves a line must write.
std::function<void()> sortAndCopy(const QString &text)
{
    auto scored = std::make_shared<std::vector<std::pair<double, qsizetype>>>();
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        scored->emplace_back(Vote::rankScore(line), qsizetype(scored->size()));
    return [scored, &text] {
        auto work = *scored;
        std::stable_sort(work.begin(), work.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        benchmark::DoNotOptimize(work.data());
        const QString copy(text.constData(), text.size());
        benchmark::DoNotOptimize(copy.constData());
    };
}

void addRanking(Shape shape, Names names, int n, bool literal)
{
    const std::string family = std::string(shapeName(shape)) +
                               (names == Names::Ascii ? "" : std::string(", ") + nameStyle(names));
    const std::string id = family + "/" + std::to_string(n);
    const auto make = [=] {
        return tallyOf(names, countsOf(shape, n, unsigned(n) * 31 + unsigned(shape)));
    };
    const auto input = [id, make]() -> const QString & { return tally(id, make); };
    timed(
        "sortTally/" + id, input, [](const QString &t) { return Vote::sortTally(t); }, 0.05);
    timed(
        "CachingExchange/" + id, input,
        [](const QString &t) { return Reference::SortTallyCachingScores(t); }, 0.05);
    goals.push_back({"sortTally <= 1.2x caching exchange", family, n, "sortTally/" + id,
                     "CachingExchange/" + id, false, 1.2,
                     [id] { return outputOf["CachingExchange/" + id]; }});
    if (literal) {
        timed(
            "LiteralExchange/" + id, input,
            [](const QString &t) { return Reference::sortTally(t); }, 0.01);
        goals.push_back({"sortTally >= 20x literal exchange", family, n, "sortTally/" + id,
                         "LiteralExchange/" + id, true, 20.0,
                         [id] { return outputOf["LiteralExchange/" + id]; }});
    }
}

void addAfterVote(Shape shape, Names names, Vote1 v, int n)
{
    const std::string family = std::string(shapeName(shape)) +
                               (names == Names::Ascii ? "" : std::string(", ") + nameStyle(names)) +
                               ", ranked, " + voteName(v);
    const std::string id = family + "/" + std::to_string(n);
    const auto make = [=] {
        const QString ranked =
            Reference::SortTallyCachingScores(tallyOf(names, countsOf(shape, n, unsigned(n) + 7)));
        return afterOneVote(ranked, v, n / 2);
    };
    const auto input = [id, make]() -> const QString & { return tally(id, make); };
    pairedGoal(
        "SortTallyAfterVote/" + id, "SortAndCopyAfterVote/" + id, input,
        [](const QString &t) { return Vote::sortTally(t); }, sortAndCopy, 3.0);
    goals.push_back({"ranked + one vote: sortTally <= 3x sort + copy", family, n,
                     "SortTallyAfterVote/" + id, "SortAndCopyAfterVote/" + id, false, 3.0,
                     [input] { return Reference::SortTallyCachingScores(input()); }});
}

enum class Key { LastLineOtherCase, MiddleLine, NewName, LastLineComposed };

const char *keyName(Key key)
{
    switch (key) {
    case Key::LastLineOtherCase:
        return "last line's name, other letter case";
    case Key::MiddleLine:
        return "middle line's name";
    case Key::NewName:
        return "new name";
    case Key::LastLineComposed:
        return "last line's name, composed";
    }
    return "";
}

void addRecording(Shape shape, Names names, Key key, int n)
{
    const std::string family =
        std::string(nameStyle(names)) + ", " + shapeName(shape) + ", " + keyName(key);
    const std::string id = family + "/" + std::to_string(n);
    const auto make = [=] { return tallyOf(names, countsOf(shape, n, unsigned(n) + 11)); };
    const auto input = [id, make]() -> const QString & { return tally(id, make); };
    const auto keyOf = [=]() -> QString {
        switch (key) {
        case Key::LastLineOtherCase:
            return u'"' + nameOf(names, n - 1).toUpper() + u'"';
        case Key::MiddleLine:
            return u'"' + nameOf(names, n / 2) + u'"';
        case Key::NewName:
            return u'"' + nameOf(names, n + 5) + u'"';
        case Key::LastLineComposed:
            return u'"' + nameOf(names, n - 1).normalized(QString::NormalizationForm_C) + u'"';
        }
        return {};
    };
    const QString name = keyOf();
    pairedGoal(
        "addVote/" + id, "IndexOf/" + id, input,
        [name](const QString &t) { return Vote::addVote(t, name, Vote::Direction::For); },
        [name](const QString &text) -> std::function<void()> {
            return [&text, name] {
                benchmark::DoNotOptimize(text.indexOf(name, 0, Qt::CaseInsensitive));
            };
        },
        3.0);
    goals.push_back({"addVote <= 3x case-insensitive indexOf", family, n, "addVote/" + id,
                     "IndexOf/" + id, false, 3.0, [input, name] {
                         return Reference::AddVoteByName(input(), name, Vote::Direction::For);
                     }});
}

void registerGoals()
{
    const std::vector<Shape> shapes = {
        Shape::FirstVotes,   Shape::Rising,        Shape::RisingNoisy,   Shape::Falling,
        Shape::FallingNoisy, Shape::Staircase,     Shape::AllTies,       Shape::SingleVotes,
        Shape::Zigzag,       Shape::AgainstRising, Shape::ReversedRanked};
    for (const int n : {100, 1000, 10000, 32767}) {
        for (const Shape s : shapes) {
            // The literal procedure at the largest size takes seconds a run:
            // there only for the shapes closest to their goal.
            const bool literal = n >= 1000 && (n < 32767 || s == Shape::Rising ||
                                               s == Shape::RisingNoisy || s == Shape::FirstVotes);
            addRanking(s, Names::Ascii, n, literal);
        }
        for (const Names names : {Names::Long, Names::Short, Names::Mixed})
            addRanking(Shape::FirstVotes, names, n, n == 1000);
    }
    // Noisy rising scores between 5,000 and 10,000 lines, where a plain
    // loop would fall behind.
    for (const int n : {5000, 7500})
        addRanking(Shape::RisingNoisy, Names::Ascii, n, false);

    for (const int n : {1000, 32767}) {
        for (const Shape s : {Shape::FirstVotes, Shape::SingleVotes, Shape::RisingNoisy,
                              Shape::Staircase, Shape::AllTies, Shape::Rising}) {
            for (const Vote1 v :
                 {Vote1::ForLast, Vote1::ForMiddle, Vote1::AgainstFirst, Vote1::AgainstMiddle})
                addAfterVote(s, Names::Ascii, v, n);
        }
        addAfterVote(Shape::FirstVotes, Names::Mixed, Vote1::ForMiddle, n);
        addAfterVote(Shape::SingleVotes, Names::Long, Vote1::ForLast, n);
    }

    for (const int n : {1000, 32767}) {
        for (const Names names :
             {Names::Ascii, Names::FrontDigits, Names::Long, Names::Short, Names::Malayalam,
              Names::Sinhala, Names::Czech, Names::Cyrillic, Names::Greek, Names::Mixed}) {
            for (const Key key : {Key::LastLineOtherCase, Key::NewName})
                addRecording(Shape::FirstVotes, names, key, n);
        }
        addRecording(Shape::SingleVotes, Names::Ascii, Key::MiddleLine, n);
        for (const Names names : {Names::Decomposed, Names::Czech, Names::Ascii})
            addRecording(Shape::FirstVotes, names, Key::LastLineComposed, n);
        addRecording(Shape::FirstVotes, Names::Decomposed, Key::LastLineOtherCase, n);
        addRecording(Shape::FirstVotes, Names::Decomposed, Key::NewName, n);
        addRecording(Shape::SingleVotes, Names::Malayalam, Key::MiddleLine, n);
    }
}

// ---------------------------------------------------------------- search

struct Found {
    double ratio = 0;
    std::string story;
    bool identical = true;
};

// A generated tally: its counts, its names and how it came about.
struct Candidate {
    std::vector<Line> counts;
    Names names = Names::Ascii;
    std::string story;
};

// One random change of the kind votes and hand edits make, told in words.
void mutate(Candidate &c, std::mt19937 &rng)
{
    const int n = int(c.counts.size());
    const auto at = [&] { return int(rng() % unsigned(n)); };
    int a = at();
    int b = at();
    if (a > b)
        std::swap(a, b);
    switch (rng() % 7) {
    case 0:
        std::reverse(c.counts.begin() + a, c.counts.begin() + b + 1);
        c.story += "; lines " + std::to_string(a) + "-" + std::to_string(b) + " reversed";
        break;
    case 1:
        std::sort(c.counts.begin() + a, c.counts.begin() + b + 1,
                  [](Line x, Line y) { return x.forVotes - x.against < y.forVotes - y.against; });
        c.story += "; lines " + std::to_string(a) + "-" + std::to_string(b) + " made rising";
        break;
    case 2: {
        const Line l = c.counts[a];
        std::fill(c.counts.begin() + a, c.counts.begin() + std::min(b + 1, a + 512), l);
        c.story += "; ties from line " + std::to_string(a);
        break;
    }
    case 3:
        for (int k = 0; k < 64; ++k)
            c.counts[at()].forVotes += int(rng() % 3);
        c.story += "; 64 random for votes";
        break;
    case 4:
        for (int k = a; k <= b; ++k)
            c.counts[k].forVotes += (k - a) / 4;
        c.story += "; lines " + std::to_string(a) + "-" + std::to_string(b) + " lifted by a ramp";
        break;
    case 5:
        std::rotate(c.counts.begin() + a, c.counts.begin() + b, c.counts.end());
        c.story += "; tail from line " + std::to_string(b) + " moved to line " + std::to_string(a);
        break;
    default:
        for (int k = a; k <= b; k += 2)
            std::swap(c.counts[k].forVotes, c.counts[std::min(b, k + 1)].forVotes);
        c.story += "; neighbours swapped in lines " + std::to_string(a) + "-" + std::to_string(b);
        break;
    }
}

// Starts from every shape, keeps the candidate with the worst ratio and
// mutates it, up to a number of tries and a time limit; the same start
// value gives the same inputs. Each candidate is judged by three rounds; the
// worst three are measured again at fifteen (sixty within a fifth of
// `limit`), since the most of many quick measurements is as much the
// noise's most as the input's, and the worst of those is the figure.
Found searchWorst(const char *what, int n, int tries, double seconds, double limit,
                  const std::function<double(const QString &, bool &, int rounds)> &ratioOf,
                  const std::function<QString(const QString &)> &prepare)
{
    std::mt19937 rng(20240611u + unsigned(n));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    struct Judged {
        double ratio = 0;
        Candidate candidate;
        QString input;
    };
    std::vector<Judged> worstThree; // the worst first
    bool allIdentical = true;
    const auto judge = [&](const Candidate &c) {
        bool identical = true;
        QString input = prepare(tallyOf(c.names, c.counts));
        const double r = ratioOf(input, identical, 3);
        allIdentical = allIdentical && identical;
        worstThree.push_back({r, c, std::move(input)});
        std::sort(worstThree.begin(), worstThree.end(),
                  [](const Judged &a, const Judged &b) { return a.ratio > b.ratio; });
        if (worstThree.size() > 3)
            worstThree.pop_back();
    };
    const std::vector<Shape> shapes = {
        Shape::FirstVotes,   Shape::Rising,    Shape::RisingNoisy,
        Shape::FallingNoisy, Shape::Staircase, Shape::AllTies,
        Shape::SingleVotes,  Shape::Zigzag,    Shape::ReversedRanked};
    int tried = 0;
    for (const Shape s : shapes) {
        const Names names = Names(rng() % 11);
        judge({countsOf(s, n, rng()), names, std::string(shapeName(s)) + ", " + nameStyle(names)});
        ++tried;
    }
    for (; tried < tries && std::chrono::steady_clock::now() < deadline; ++tried) {
        Candidate next = worstThree.front().candidate;
        for (int k = 1 + int(rng() % 3); k > 0; --k)
            mutate(next, rng);
        judge(next);
    }
    std::printf("search for the worst %s at %d lines: %d inputs tried\n", what, n, tried);
    Found worst;
    for (const Judged &j : worstThree) {
        bool identical = true;
        double r = ratioOf(j.input, identical, 15);
        if (MorePairs::close(r, limit))
            r = ratioOf(j.input, identical, 15 * MorePairs::Times);
        allIdentical = allIdentical && identical;
        std::printf("  judged %.3fx, measured again %.3fx: %s\n", j.ratio, r,
                    j.candidate.story.c_str());
        if (r > worst.ratio) {
            worst.ratio = r;
            worst.story = j.candidate.story;
        }
    }
    worst.identical = allIdentical;
    return worst;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerGoals();
    TimeCollector collector([](const benchmark::BenchmarkReporter::Run &run, double seconds) {
        timeOf[run.run_name.function_name] = seconds * 1e9;
    });
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    bool failed = false;
    std::printf("\n%-46s | %-76s | %6s | %8s | %8s | %s\n", "goal", "family", "lines", "ratio",
                "limit", "result");
    double worstSort = 0;
    double worstCaching = 0;
    double worstRecording = 0;
    double leastSpeedUp = 1e300;
    for (const Goal &g : goals) {
        const auto m = timeOf.find(g.measured);
        const auto y = timeOf.find(g.yardstick);
        if (m == timeOf.end() || y == timeOf.end())
            continue; // filtered out
        const double ratio =
            g.yardstickOverMeasured ? y->second / m->second : m->second / y->second;
        const bool met = g.yardstickOverMeasured ? ratio >= g.limit : ratio <= g.limit;
        const bool identical = outputOf[g.measured] == g.expected();
        failed = failed || !identical || !met;
        if (g.yardstickOverMeasured)
            leastSpeedUp = std::min(leastSpeedUp, ratio);
        else if (g.goal.rfind("addVote", 0) == 0)
            worstRecording = std::max(worstRecording, ratio);
        else if (g.goal.rfind("ranked", 0) == 0)
            worstSort = std::max(worstSort, ratio);
        else
            worstCaching = std::max(worstCaching, ratio);
        std::printf("%-46s | %-76s | %6d | %7.3fx | %s%6.1fx | %s\n", g.goal.c_str(),
                    g.family.c_str(), g.size, ratio, g.yardstickOverMeasured ? ">=" : "<=", g.limit,
                    !identical ? "FAIL (output differs)"
                    : met      ? "pass"
                               : "FAIL");
    }
    std::printf("worst rows: sortTally %.3fx literal exchange (>= 20x); %.3fx caching exchange "
                "(<= 1.2x); ranked + one vote %.3fx sort + copy (<= 3x); addVote %.3fx indexOf "
                "(<= 3x)\n",
                leastSpeedUp, worstCaching, worstSort, worstRecording);

    // The worst inputs a search finds, measured here directly, each
    // procedure in turn with its yardstick.
    const auto sortAndCopyOf = [](const QString &t) { return sortAndCopy(t); };
    const Found ranking = searchWorst(
        "sortTally / caching exchange", 5000, 60, 25.0, 1.2,
        [](const QString &t, bool &identical, int rounds) {
            identical = Vote::sortTally(t) == Reference::SortTallyCachingScores(t);
            const auto [subject, plain] = pairedSecondsPerCall(
                [&] { benchmark::DoNotOptimize(Vote::sortTally(t).constData()); },
                [&] { benchmark::DoNotOptimize(Reference::SortTallyCachingScores(t).constData()); },
                rounds);
            return subject / plain;
        },
        [](const QString &t) { return t; });
    std::mt19937 voteRng(17);
    const Found afterVote = searchWorst(
        "ranked + one vote: sortTally / sort + copy", 32767, 60, 25.0, 3.0,
        [&](const QString &t, bool &identical, int rounds) {
            identical = Vote::sortTally(t) == Reference::SortTallyCachingScores(t);
            const auto [subject, plain] = pairedSecondsPerCall(
                [&] { benchmark::DoNotOptimize(Vote::sortTally(t).constData()); }, sortAndCopyOf(t),
                rounds);
            return subject / plain;
        },
        [&voteRng](const QString &t) {
            const QString ranked = Vote::sortTally(t);
            const qsizetype lines = ranked.count(QStringLiteral("\r\n")) + 1;
            return Vote::addVote(ranked, nameOnLine(ranked, qsizetype(voteRng() % lines)),
                                 voteRng() % 2 ? Vote::Direction::For : Vote::Direction::Against);
        });
    // The last line's name or one just like the names there, new; the key
    // goes with the input, so that a second measurement uses the same.
    std::mt19937 keyRng(29);
    const auto keyOf = [](const QString &input) {
        const qsizetype cut = input.lastIndexOf(u'\n');
        return std::make_pair(input.left(cut), input.mid(cut + 1));
    };
    const Found recording = searchWorst(
        "addVote / indexOf", 32767, 60, 20.0, 3.0,
        [&keyOf](const QString &input, bool &identical, int rounds) {
            const auto [t, key] = keyOf(input);
            identical = Vote::addVote(t, key, Vote::Direction::For) ==
                        Reference::AddVoteByName(t, key, Vote::Direction::For);
            const auto [subject, plain] = pairedSecondsPerCall(
                [&] {
                    benchmark::DoNotOptimize(
                        Vote::addVote(t, key, Vote::Direction::For).constData());
                },
                [&] { benchmark::DoNotOptimize(t.indexOf(key, 0, Qt::CaseInsensitive)); }, rounds);
            return subject / plain;
        },
        [&keyRng](const QString &t) {
            const qsizetype lines = t.count(QStringLiteral("\r\n")) + 1;
            QString key = nameOnLine(t, lines - 1);
            if (keyRng() % 2)
                key.insert(key.size() - 2, u'x');
            key = keyRng() % 2 ? key.toUpper() : key;
            return t + u'\n' + key;
        });

    const auto report = [&failed](const char *goal, const Found &f, double limit) {
        const bool met = f.ratio <= limit;
        failed = failed || !met || !f.identical;
        std::printf("worst found, %s: %.3fx (limit %.1fx) %s\n  input: %s\n", goal, f.ratio, limit,
                    !f.identical ? "FAIL (an output differs)"
                    : met        ? "pass"
                                 : "FAIL",
                    f.story.c_str());
    };
    report("sortTally / caching exchange, 5,000 lines", ranking, 1.2);
    report("ranked + one vote, sortTally / sort + copy, 32,767 lines", afterVote, 3.0);
    report("addVote / indexOf, 32,767 lines", recording, 3.0);
    std::printf("%s\n", failed ? "LEDGER GOALS: FAILED" : "LEDGER GOALS: all met");
    return failed ? 1 : 0;
}
