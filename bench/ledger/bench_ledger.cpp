#include "ledger/vote.h"
#include "tests/ledger/reference_ledger.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

enum Order { FirstVotes = 0, Ranked = 1 };

// A process 2 tally of n names in the order of their first votes: for and
// against votes of up to a dozen each, so scores repeat a lot.
const QString &tallyOf(int n, Order order)
{
    static std::map<std::pair<int, int>, QString> made;
    QString &tally = made[{n, order}];
    if (tally.isEmpty()) {
        std::mt19937 rng(n);
        QStringList lines;
        for (int k = 0; k < n; ++k) {
            const int f = int(rng() % 13);
            const int a = f == 0 ? 1 + int(rng() % 6) : int(rng() % 7);
            QString line = QStringLiteral("\"Write-in Choice %1\" [").arg(k, 5, 10, QChar(u'0'));
            if (f != 0)
                line += QString::number(f);
            if (a != 0)
                line += QString::number(-a);
            lines.append(line + u']');
        }
        tally = lines.join(QStringLiteral("\r\n"));
        if (order == Ranked)
            tally = Vote::SortTally(tally);
    }
    return tally;
}

QString lastName(const QString &tally)
{
    return Vote::LineName(QStringView(tally).sliced(tally.lastIndexOf(u'\n') + 1)).toString();
}

QString firstName(const QString &tally)
{
    return Vote::LineName(QStringView(tally).first(tally.indexOf(u'\r'))).toString();
}

const QString newName = QStringLiteral("\"Write-in Choice nobody\"");

// AddVote for the name on the last line (the whole text is searched) or for
// a new name, against one case-insensitive search of the same key.
void BM_AddVote_LastLine(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    const QString key = lastName(tally);
    for (auto _ : state)
        benchmark::DoNotOptimize(Vote::AddVote(tally, key, Vote::Direction::For));
}

void BM_AddVote_NewName(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Vote::AddVote(tally, newName, Vote::Direction::For));
}

void BM_IndexOf_LastLine(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    const QString key = lastName(tally);
    for (auto _ : state)
        benchmark::DoNotOptimize(tally.indexOf(key, 0, Qt::CaseInsensitive));
}

void BM_IndexOf_NewName(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tally.indexOf(newName, 0, Qt::CaseInsensitive));
}

void BM_AddVoteByPresence_LastLine(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    const QString key = lastName(tally);
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference::AddVoteByPresence(tally, key, Vote::Direction::For));
}

void BM_SortTally(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Vote::SortTally(tally));
}

void BM_SortTallyLiteral(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference::SortTally(tally));
}

void BM_SortTallyCachingScores(benchmark::State &state)
{
    const QString &tally = tallyOf(int(state.range(0)), Order(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference::SortTallyCachingScores(tally));
}

// The ranked tally after one more vote, and the reverse of the ranked tally.
enum Variant { RankedOnly, ForVoteOnLast, AgainstVoteOnFirst, ForVoteOnMiddle, Reversed };

QString variantOf(int n, Variant variant)
{
    const QString &ranked = tallyOf(n, Ranked);
    switch (variant) {
    case RankedOnly:
        return ranked;
    case ForVoteOnLast:
        return Vote::AddVote(ranked, lastName(ranked), Vote::Direction::For);
    case AgainstVoteOnFirst:
        return Vote::AddVote(ranked, firstName(ranked), Vote::Direction::Against);
    case ForVoteOnMiddle: {
        const QStringList lines = ranked.split(QStringLiteral("\r\n"));
        return Vote::AddVote(ranked, Vote::LineName(lines[lines.size() / 2]).toString(), Vote::Direction::For);
    }
    case Reversed: {
        QStringList lines = ranked.split(QStringLiteral("\r\n"));
        std::reverse(lines.begin(), lines.end());
        return lines.join(QStringLiteral("\r\n"));
    }
    }
    return ranked;
}

void BM_SortTallyVariant(benchmark::State &state)
{
    const QString tally = variantOf(int(state.range(0)), Variant(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Vote::SortTally(tally));
}

void BM_SortTallyCachingScoresVariant(benchmark::State &state)
{
    const QString tally = variantOf(int(state.range(0)), Variant(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference::SortTallyCachingScores(tally));
}

// std::stable_sort of (score, position) pairs computed beforehand, the copy
// of the pairs included.
void BM_StableSortScoresVariant(benchmark::State &state)
{
    const QString tally = variantOf(int(state.range(0)), Variant(state.range(1)));
    std::vector<std::pair<double, qsizetype>> scored;
    for (const QString &line : tally.split(QStringLiteral("\r\n")))
        scored.emplace_back(Vote::RankScore(line), qsizetype(scored.size()));
    for (auto _ : state) {
        auto work = scored;
        std::stable_sort(work.begin(), work.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        benchmark::DoNotOptimize(work.data());
    }
}

// Blocks of equal scores rising from block to block: every pass moves about
// one line per block, the most that still leaves the ranking on its tree.
QString staircase(int n, int block)
{
    QStringList lines;
    for (int k = 0; k < n; ++k)
        lines.append(QStringLiteral("\"Write-in Choice %1\" [%2]")
                         .arg(k, 5, 10, QChar(u'0'))
                         .arg(1 + k / block));
    return lines.join(QStringLiteral("\r\n"));
}

void BM_SortTallyStaircase(benchmark::State &state)
{
    const QString tally = staircase(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Vote::SortTally(tally));
}

void BM_SortTallyCachingScoresStaircase(benchmark::State &state)
{
    const QString tally = staircase(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference::SortTallyCachingScores(tally));
}

void BM_RankScore(benchmark::State &state)
{
    const QStringList lines = tallyOf(1000, FirstVotes).split(QStringLiteral("\r\n"));
    for (auto _ : state) {
        double sum = 0;
        for (const QString &line : lines)
            sum += Vote::RankScore(line);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void sizesAndOrders(benchmark::internal::Benchmark *b)
{
    for (int order : {FirstVotes, Ranked}) {
        for (int n : {100, 1000, 10000, 32767})
            b->Args({n, order});
    }
}

void literalSizes(benchmark::internal::Benchmark *b)
{
    for (int order : {FirstVotes, Ranked}) {
        for (int n : {100, 1000, 10000})
            b->Args({n, order});
    }
}

void literalLargest(benchmark::internal::Benchmark *b)
{
    b->Args({32767, FirstVotes})->Args({32767, Ranked})->Iterations(1);
}

void variants(benchmark::internal::Benchmark *b)
{
    for (int v : {RankedOnly, ForVoteOnLast, AgainstVoteOnFirst, ForVoteOnMiddle, Reversed})
        b->Args({32767, v});
}

void reversedSizes(benchmark::internal::Benchmark *b)
{
    for (int n : {100, 1000, 10000, 32767})
        b->Args({n, Reversed});
}

void staircases(benchmark::internal::Benchmark *b)
{
    for (int block : {1, 32, 64, 128, 256, 512, 2048})
        b->Args({32767, block});
}

} // namespace

BENCHMARK(BM_AddVote_LastLine)->Apply(sizesAndOrders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexOf_LastLine)->Apply(sizesAndOrders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddVote_NewName)->Apply(sizesAndOrders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexOf_NewName)->Apply(sizesAndOrders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddVoteByPresence_LastLine)->Apply(sizesAndOrders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortTally)->Apply(sizesAndOrders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortTallyCachingScores)->Apply(literalSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortTallyLiteral)->Apply(literalSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortTallyLiteral)->Apply(literalLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTallyVariant)->Apply(variants)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StableSortScoresVariant)->Apply(variants)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortTallyVariant)->Apply(reversedSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortTallyCachingScoresVariant)->Apply(reversedSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortTallyStaircase)->Apply(staircases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTallyCachingScoresStaircase)->Apply(staircases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankScore)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
