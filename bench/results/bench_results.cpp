// The results window's activation (rank both tallies, list both) against
// filling the two lists alone with the same lines.
#include "bench/widgets_bench_main.h"
#include "election/election.h"
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/scripted_host.h"
#include "windows/form_results.h"
#include "windows/program.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Reaches the activation handler without showing the window again.
class BenchResults : public Windows::FormResults {
public:
    using FormResults::activated;
    using FormResults::FormResults;
};

struct Tallies {
    QString firstVotes1, firstVotes2; // lines in the order the names first came
    QString ranked1, ranked2;         // as a first showing leaves them
    QStringList lines1, lines2;       // the ranked lines, for the lists alone
};

// Names in the order of their first vote, counts spread so that ranking has
// work to do and meets ties.
Tallies makeTallies(int lines)
{
    Tallies t;
    QStringList one, two;
    quint32 state = 12345;
    auto next = [&state](quint32 range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    for (int i = 0; i < lines; ++i) {
        const QString name = QStringLiteral("\"Candidate %1\"").arg(i, 5, 10, QLatin1Char('0'));
        one << name + QStringLiteral(" [%1]").arg(1 + next(500));
        const quint32 f = next(300), a = next(300);
        QString counts =
            (f ? QString::number(f) : QString()) + (a ? QStringLiteral("-%1").arg(a) : QString());
        if (counts.isEmpty())
            counts = QStringLiteral("1");
        two << name + QStringLiteral(" [") + counts + QLatin1Char(']');
    }
    t.firstVotes1 = one.join(QStringLiteral("\r\n"));
    t.firstVotes2 = two.join(QStringLiteral("\r\n"));
    t.ranked1 = Vote::SortTally(t.firstVotes1);
    t.ranked2 = Vote::SortTally(t.firstVotes2);
    t.lines1 = t.ranked1.split(QStringLiteral("\r\n"));
    t.lines2 = t.ranked2.split(QStringLiteral("\r\n"));
    return t;
}

struct Fixture {
    QTemporaryDir dir;
    ScriptedHost host{dir.path()};
    Model::Election election{host, dir.path()};
    Windows::Program program{host, election};
    BenchResults window{program};
    // The yardstick: two plain lists, one item per line.
    QListWidget plain1, plain2;
    Fixture()
    {
        window.show();
        plain1.show();
        plain2.show();
        QCoreApplication::processEvents();
    }
};

// Made on first use, gone before the application.
std::unique_ptr<Fixture> theFixture;
Fixture &fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

const Tallies &tallies(int lines)
{
    static std::map<int, Tallies> made;
    auto it = made.find(lines);
    if (it == made.end())
        it = made.emplace(lines, makeTallies(lines)).first;
    return it->second;
}

// settle: also let the lists lay out and paint, as a showing would.
void finish(bool settle)
{
    if (settle)
        QCoreApplication::processEvents();
}

void BM_ActivationFirstVoteOrder(benchmark::State &state)
{
    Fixture &f = fixture();
    const Tallies &t = tallies(int(state.range(0)));
    const bool settle = state.range(1) != 0;
    for (auto _ : state) {
        f.election.setTally(Model::Process::First, t.firstVotes1);
        f.election.setTally(Model::Process::Second, t.firstVotes2);
        f.window.activated();
        finish(settle);
    }
    if (f.election.tally(Model::Process::First) != t.ranked1 ||
        Controls::count(Controls::List1(f.window)) != t.lines1.size())
        state.SkipWithError("activation did not rank and list");
}

void BM_ActivationAlreadyRanked(benchmark::State &state)
{
    Fixture &f = fixture();
    const Tallies &t = tallies(int(state.range(0)));
    const bool settle = state.range(1) != 0;
    f.election.setTally(Model::Process::First, t.ranked1);
    f.election.setTally(Model::Process::Second, t.ranked2);
    for (auto _ : state) {
        f.window.activated();
        finish(settle);
    }
    if (f.election.tally(Model::Process::First) != t.ranked1 ||
        Controls::count(Controls::List2(f.window)) != t.lines2.size())
        state.SkipWithError("a second ranking changed the order");
}

void BM_FillListsAlone(benchmark::State &state)
{
    Fixture &f = fixture();
    const Tallies &t = tallies(int(state.range(0)));
    const bool settle = state.range(1) != 0;
    for (auto _ : state) {
        f.plain1.clear();
        f.plain2.clear();
        f.plain1.addItems(t.lines1);
        f.plain2.addItems(t.lines2);
        finish(settle);
    }
}

void BM_RankBothTalliesAlone(benchmark::State &state)
{
    const Tallies &t = tallies(int(state.range(0)));
    const bool ranked = state.range(1) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vote::SortTally(ranked ? t.ranked1 : t.firstVotes1));
        benchmark::DoNotOptimize(Vote::SortTally(ranked ? t.ranked2 : t.firstVotes2));
    }
}

// Arguments: lines per tally; 1 = with layout and painting (or, for the
// ranking alone, already ranked input).
void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"lines", "settle"});
    for (int lines : {1000, 32767})
        for (int settle : {0, 1})
            b->Args({lines, settle});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FillListsAlone)->Apply(sizes);
BENCHMARK(BM_ActivationAlreadyRanked)->Apply(sizes);
BENCHMARK(BM_ActivationFirstVoteOrder)->Apply(sizes);
BENCHMARK(BM_RankBothTalliesAlone)->Apply([](benchmark::internal::Benchmark *b) {
    b->ArgNames({"lines", "ranked"});
    for (int lines : {1000, 32767})
        for (int ranked : {0, 1})
            b->Args({lines, ranked});
    b->Unit(benchmark::kMillisecond);
});

} // namespace

int main(int argc, char **argv)
{
    return runWidgetsBenchmarks(argc, argv, [] { theFixture.reset(); });
}
