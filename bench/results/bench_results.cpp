// SPDX-License-Identifier: GPL-3.0-or-later
// The results window's goals, each against its yardstick in the same run, on
// families of tallies nobody tuned the window for. The run ends with a table
// and fails (exit status 1) when a goal is missed or a list is wrong.
//
// Goals:
//   activation without a change in the tallies at most 2 ms;
//   the first showing (rank, list, lay out and paint) at most 2x ranking
//   both tallies and then the first showing of an election of one page of
//   lines, which any showing paints;
//   the peak resident memory of a process showing the results of tallies
//   read from their files at most 1.5x that of an empty program plus the
//   tallies' own text. Each process measures itself (VmHWM).

#include "bench/more_pairs.h"
#include "bench/time_collector.h"
#include "election/election.h"
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/scripted_host.h"
#include "windows/form_results.h"
#include "windows/program.h"
#include "windows/tally_list_model.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Reaches the activation handler without showing the window again.
class BenchResults : public Windows::FormResults {
public:
    using FormResults::activated;
    using FormResults::FormResults;
};

enum class Family { Rising, Falling, Noisy, AllTies, SingleVotes, LongNames, Scripts };
const Family families[] = {Family::Rising,      Family::Falling,   Family::Noisy,  Family::AllTies,
                           Family::SingleVotes, Family::LongNames, Family::Scripts};

const char *familyName(Family family)
{
    switch (family) {
    case Family::Rising:
        return "net support rising down the file";
    case Family::Falling:
        return "net support falling down the file";
    case Family::Noisy:
        return "noisy counts";
    case Family::AllTies:
        return "every line tied";
    case Family::SingleVotes:
        return "a single vote each";
    case Family::LongNames:
        return "long names";
    case Family::Scripts:
        return "names in several scripts";
    }
    return "";
}

QString nameOf(Family family, int i)
{
    static const QString scripts[] = {QStringLiteral("Ана"), QStringLiteral("Ελένη"),
                                      QStringLiteral("മലയാളം"), QStringLiteral("李"),
                                      QStringLiteral("Čeněk")};
    switch (family) {
    case Family::LongNames:
        return QStringLiteral("Candidate with a rather long name from a faraway place number %1")
            .arg(i);
    case Family::Scripts:
        return scripts[i % 5] + QStringLiteral(" %1").arg(i);
    default:
        return QStringLiteral("Candidate %1").arg(i);
    }
}

// One tally of the family in the order names first came; process 2 gets
// against votes too.
QString makeTally(Family family, int lines, bool process2)
{
    std::mt19937 random(lines * 7 + int(family) * 13 + (process2 ? 1 : 0));
    QStringList all;
    all.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        qint64 f = 1, a = 0;
        switch (family) {
        case Family::Rising:
            f = i + 1;
            break;
        case Family::Falling:
            f = lines - i;
            break;
        case Family::Noisy:
        case Family::LongNames:
        case Family::Scripts:
            f = 1 + random() % 500;
            a = process2 ? random() % 300 : 0;
            break;
        case Family::AllTies:
            f = 3;
            a = process2 ? 1 : 0;
            break;
        case Family::SingleVotes:
            f = process2 && i % 2 ? 0 : 1;
            a = process2 && i % 2 ? 1 : 0;
            break;
        }
        QString counts =
            (f ? QString::number(f) : QString()) + (a ? QStringLiteral("-%1").arg(a) : QString());
        all << QLatin1Char('"') + nameOf(family, i) + QStringLiteral("\" [") + counts +
                   QLatin1Char(']');
    }
    return all.join(QStringLiteral("\r\n"));
}

struct Tallies {
    QString firstVotes[2];
    QString ranked[2];
};

const Tallies &tallies(Family family, int lines)
{
    static std::map<std::pair<int, int>, Tallies> made;
    const auto key = std::make_pair(int(family), lines);
    auto it = made.find(key);
    if (it == made.end()) {
        Tallies t;
        for (int p = 0; p < 2; ++p) {
            t.firstVotes[p] = makeTally(family, lines, p == 1);
            t.ranked[p] = Vote::sortTally(t.firstVotes[p]);
        }
        it = made.emplace(key, std::move(t)).first;
    }
    return it->second;
}

struct Fixture {
    QTemporaryDir dir;
    ScriptedHost host{dir.path()};
    Model::Election election{dir.path()};
    Windows::Program program{host, election};
    BenchResults window{program};
    Fixture()
    {
        window.show();
        QCoreApplication::processEvents();
    }
    void set(const Tallies &t, bool ranked)
    {
        election.setTally(Model::Process::First, ranked ? t.ranked[0] : t.firstVotes[0]);
        election.setTally(Model::Process::Second, ranked ? t.ranked[1] : t.firstVotes[1]);
    }
    // A first showing: activated, both lists laid out anew and the window
    // painted.
    void showFirst(const QString (&tally)[2])
    {
        election.setTally(Model::Process::First, tally[0]);
        election.setTally(Model::Process::Second, tally[1]);
        window.activated();
        Controls::List1(window)->doItemsLayout();
        Controls::List2(window)->doItemsLayout();
        window.repaint();
    }
    // The lists show the ranked tallies, line for line.
    bool shows(const Tallies &t) const
    {
        for (int p = 0; p < 2; ++p) {
            const QStringList want = t.ranked[p].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            const QListView *list = p == 0 ? Controls::List1(window) : Controls::List2(window);
            if (Controls::count(list) != want.size())
                return false;
            // First, middle and last entries stand for the whole.
            for (int row : {0, int(want.size()) / 2, int(want.size()) - 1}) {
                if (list->model()->index(row, 0).data().toString() != want[row])
                    return false;
            }
        }
        return election.tally(Model::Process::First) == t.ranked[0] &&
               election.tally(Model::Process::Second) == t.ranked[1];
    }
};

std::unique_ptr<Fixture> theFixture;
Fixture &fixture()
{
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    return *theFixture;
}

std::map<std::string, std::string> failures;

void BM_ActivationUnchanged(benchmark::State &state, Family family, const std::string &key)
{
    Fixture &f = fixture();
    const Tallies &t = tallies(family, int(state.range(0)));
    f.set(t, false);
    f.window.activated();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        f.window.activated();
        QCoreApplication::processEvents();
    }
    if (!f.shows(t))
        failures[key] = "the lists do not show the ranked tallies";
}

void BM_FirstShowing(benchmark::State &state, Family family, const std::string &key)
{
    Fixture &f = fixture();
    const Tallies &t = tallies(family, int(state.range(0)));
    for (auto _ : state)
        f.showFirst(t.firstVotes);
    QCoreApplication::processEvents();
    if (!f.shows(t))
        failures[key] = "the lists do not show the ranked tallies";
}

// For information: the parts of a first showing.
void BM_ListBothAlone(benchmark::State &state, Family family)
{
    const Tallies &t = tallies(family, int(state.range(0)));
    Windows::TallyListModel one, two;
    for (auto _ : state) {
        one.setTally(t.ranked[0]);
        two.setTally(t.ranked[1]);
    }
}

void BM_LayOutBothAlone(benchmark::State &state, Family family)
{
    const Tallies &t = tallies(family, int(state.range(0)));
    Windows::TallyListModel one, two;
    one.setTally(t.ranked[0]);
    two.setTally(t.ranked[1]);
    QListView a, b;
    a.setUniformItemSizes(true);
    b.setUniformItemSizes(true);
    a.setModel(&one);
    b.setModel(&two);
    a.show();
    b.show();
    for (auto _ : state) {
        a.doItemsLayout();
        b.doItemsLayout();
    }
}

// For information: painting the whole window once, whatever the tallies.
void BM_PaintWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        f.window.repaint();
}

// The goal's own measure: each iteration ranks both tallies and shows an
// election of one page of lines, then shows the tallies, one right after the
// other, so that the machine's slower and quicker moments fall on both; the
// ratio is that of the medians.
constexpr int OnePage = 40; // more lines than either list shows at once
std::map<std::string, double> firstShowingRatio;

void BM_FirstShowingAgainstRanking(benchmark::State &state, Family family, const std::string &key)
{
    using Clock = std::chrono::steady_clock;
    Fixture &f = fixture();
    const Tallies &t = tallies(family, int(state.range(0)));
    // A page of lines: what any first showing paints, however long the tallies.
    const Tallies &page = tallies(family, OnePage);
    std::vector<double> showing, yardstick;
    const auto measurePair = [&] {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Vote::sortTally(t.firstVotes[0]));
        benchmark::DoNotOptimize(Vote::sortTally(t.firstVotes[1]));
        f.showFirst(page.firstVotes);
        const auto ranked = Clock::now();
        f.showFirst(t.firstVotes);
        const auto shown = Clock::now();
        yardstick.push_back(std::chrono::duration<double>(ranked - start).count());
        showing.push_back(std::chrono::duration<double>(shown - ranked).count());
    };
    for (auto _ : state) {
        measurePair();
        state.SetIterationTime(showing.back());
    }
    const auto ratio = [&] {
        std::sort(showing.begin(), showing.end());
        std::sort(yardstick.begin(), yardstick.end());
        return showing[showing.size() / 2] / yardstick[yardstick.size() / 2];
    };
    MorePairs::measureMoreWhenClose(ratio(), 2.0, showing.size(), measurePair);
    QCoreApplication::processEvents();
    firstShowingRatio[key] = ratio();
    state.counters["ratio"] = firstShowingRatio[key];
    if (!f.shows(t))
        failures[key] = "the lists do not show the ranked tallies";
}

void BM_RankBothAlone(benchmark::State &state, Family family)
{
    const Tallies &t = tallies(family, int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vote::sortTally(t.firstVotes[0]));
        benchmark::DoNotOptimize(Vote::sortTally(t.firstVotes[1]));
    }
}

const int sizes[] = {1000, 32767};

void registerAll()
{
    benchmark::RegisterBenchmark("PaintWindow", BM_PaintWindow)->Unit(benchmark::kMillisecond);
    for (Family family : families) {
        const std::string name = familyName(family);
        for (int lines : sizes) {
            const std::string suffix = "/" + name + "/" + std::to_string(lines);
            benchmark::RegisterBenchmark(("ActivationUnchanged/" + name).c_str(),
                                         BM_ActivationUnchanged, family,
                                         "ActivationUnchanged" + suffix)
                ->Arg(lines)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("FirstShowing/" + name).c_str(), BM_FirstShowing, family,
                                         "FirstShowing" + suffix)
                ->Arg(lines)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("ListBothAlone/" + name).c_str(), BM_ListBothAlone,
                                         family)
                ->Arg(lines)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("LayOutBothAlone/" + name).c_str(), BM_LayOutBothAlone,
                                         family)
                ->Arg(lines)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("FirstShowingAgainstRanking/" + name).c_str(),
                                         BM_FirstShowingAgainstRanking, family,
                                         "FirstShowingAgainstRanking" + suffix)
                ->Arg(lines)
                ->UseManualTime()
                ->Iterations(lines >= 32767 ? 301 : 1001)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("RankBothAlone/" + name).c_str(), BM_RankBothAlone,
                                         family)
                ->Arg(lines)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// The peak resident memory of this process so far, in bytes.
double peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
    }
    return -1;
}

// The names of the files beside the tallies that hold what the lists must
// show: each tally ranked by the ledger, in UTF-8.
QString expectedFileName(int p)
{
    return QStringLiteral("expected%1.txt").arg(p + 1);
}

// In a process of its own: "empty" starts the program's application and a
// bare window with two empty lists; "shown" reads the tallies of the folder
// as a run does and shows the results window. Prints the peak, then checks
// what the window shows (exit status 3 when it is wrong).
int measureInChild(const QString &what, const QString &folder)
{
    if (what == u"empty") {
        QWidget bare;
        new QListView(&bare);
        new QListView(&bare);
        bare.resize(540, 365);
        bare.show();
        bare.repaint();
        QCoreApplication::processEvents();
        std::printf("%.0f\n", peakResident());
        return 0;
    }
    ScriptedHost host(folder);
    Model::Election election(folder);
    election.load(true);
    Windows::Program program(host, election);
    BenchResults window(program);
    window.show();
    window.activated();
    window.repaint();
    QCoreApplication::processEvents();
    std::printf("%.0f\n", peakResident());
    std::fflush(stdout);
    for (int p = 0; p < 2; ++p) {
        QFile file(QDir(folder).filePath(expectedFileName(p)));
        if (!file.open(QIODevice::ReadOnly))
            return 3;
        const QString want = QString::fromUtf8(file.readAll());
        const Model::Process process = p == 0 ? Model::Process::First : Model::Process::Second;
        if (election.tally(process) != want)
            return 3;
        const QListView *list = p == 0 ? Controls::List1(window) : Controls::List2(window);
        const QStringList lines = want.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (Controls::count(list) != lines.size())
            return 3;
        for (int row : {0, int(lines.size()) / 2, int(lines.size()) - 1}) {
            if (list->model()->index(row, 0).data().toString() != lines[row])
                return 3;
        }
    }
    return 0;
}

// The child's peak; -1 when it failed, -2 when it showed the wrong lists.
double peakOfChild(const QString &what, const QString &folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak-memory"), what, folder});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    if (child.exitCode() == 3)
        return -2;
    if (child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toDouble();
}

// Peak resident memory of a process showing the results, against an empty
// program plus the tallies' own text.
struct Memory {
    double shown = 0, text = 0, empty = 0;
    double ratio() const { return shown / (empty + text); }
};

Memory measureMemory(Family family, int lines)
{
    Memory m;
    QTemporaryDir dir;
    for (int p = 0; p < 2; ++p) {
        const QString text = makeTally(family, lines, p == 1);
        m.text += double(text.size()) * sizeof(QChar);
        QFile file(dir.filePath(p == 0 ? Model::Election::Tally1FileName
                                       : Model::Election::Tally2FileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return {};
        QFile expected(dir.filePath(expectedFileName(p)));
        if (!expected.open(QIODevice::WriteOnly) ||
            expected.write(Vote::sortTally(text).toUtf8()) < 0)
            return {};
    }
    m.empty = peakOfChild(QStringLiteral("empty"), dir.path());
    m.shown = peakOfChild(QStringLiteral("shown"), dir.path());
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool measuring = argc == 4 && QByteArrayView(argv[1]) == "--peak-memory";
    QApplication app(argc, argv);
    if (measuring)
        return measureInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    std::map<std::string, double> secondsOf;
    TimeCollector collector([&](const benchmark::BenchmarkReporter::Run &run, double seconds) {
        secondsOf[run.benchmark_name()] = seconds;
    });
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    theFixture.reset();

    bool failed = false;
    std::printf("\n%-24s | %-36s | %7s | %8s | %6s | %s\n", "goal", "family", "lines", "ratio",
                "limit", "result");
    auto row = [&](const char *goal, Family family, int lines, double ratio, double limit,
                   const std::string &problem) {
        const bool ok = ratio >= 0 && ratio <= limit && problem.empty();
        failed = failed || !ok;
        const char *result = ok ? "pass" : !problem.empty() ? problem.c_str() : "FAIL";
        std::printf("%-24s | %-36s | %7d | %8.3f | %6.2f | %s\n", goal, familyName(family), lines,
                    ratio, limit, result);
    };
    auto seconds = [&](const std::string &name) {
        const auto it = secondsOf.find(name);
        return it == secondsOf.end() ? -1.0 : it->second;
    };
    auto problemOf = [&](const std::string &name) {
        const auto it = failures.find(name);
        return it == failures.end() ? std::string() : it->second;
    };
    double worstFirst = 0, worstUnchanged = 0;
    for (Family family : families) {
        for (int lines : sizes) {
            const std::string suffix =
                "/" + std::string(familyName(family)) + "/" + std::to_string(lines);
            const double unchanged = seconds("ActivationUnchanged" + suffix);
            const double first = seconds("FirstShowing" + suffix);
            const double rank = seconds("RankBothAlone" + suffix);
            if (unchanged < 0 || first < 0 || rank < 0)
                continue; // filtered out
            // Against 2 ms, so that 1.0 is the limit.
            row("unchanged activation", family, lines, unchanged / 0.002, 1.0,
                problemOf("ActivationUnchanged" + suffix));
            const auto paired = firstShowingRatio.find("FirstShowingAgainstRanking" + suffix);
            const double ratio = paired == firstShowingRatio.end() ? first / rank : paired->second;
            row("first showing / rank", family, lines, ratio, 2.0,
                problemOf("FirstShowing" + suffix) +
                    problemOf("FirstShowingAgainstRanking" + suffix));
            worstUnchanged = std::max(worstUnchanged, unchanged / 0.002);
            worstFirst = std::max(worstFirst, ratio);
        }
    }
    double worstMemory = 0;
    for (Family family : {Family::Noisy, Family::Falling, Family::Rising, Family::AllTies,
                          Family::LongNames, Family::Scripts}) {
        for (int lines : {32767}) {
            const Memory m = measureMemory(family, lines);
            std::printf("  peak memory %s, %d lines: shown %.1f MB, empty program %.1f MB, text "
                        "%.1f MB\n",
                        familyName(family), lines, m.shown / 1e6, m.empty / 1e6, m.text / 1e6);
            const bool measured = m.shown > 0 && m.empty > 0;
            row("peak memory shown", family, lines, measured ? m.ratio() : -1, 1.5,
                measured        ? std::string()
                : m.shown == -2 ? std::string("FAIL (the lists do not show the ranked tallies)")
                                : std::string("FAIL (a measuring process failed)"));
            worstMemory = std::max(worstMemory, m.ratio());
        }
    }
    std::printf("\nworst unchanged activation: %.3f of 2 ms; worst first showing: %.2fx ranking "
                "and showing a page; worst peak memory %.2fx\n",
                worstUnchanged, worstFirst, worstMemory);
    return failed ? 1 : 0;
}
