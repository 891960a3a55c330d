// SPDX-License-Identifier: GPL-3.0-or-later
// The presentation's goal against its yardstick in the same run, on families
// of tallies nobody tuned it for. The run ends with a table and fails (exit
// status 1) when the goal is missed or a frame shows the wrong lines.
//
// Goal: the first full-screen frame (1920 x 1080) from the results window, at
// 32,767 lines a process, within 1.5x the results window's own first showing
// (rank, list, lay out and paint); the frame with everything revealed
// (Home) and the slowest of the steps a clicker takes from the start within
// the same.
//
// Each iteration shows the results window anew and then opens the
// presentation from it, one right after the other, so that the machine's
// slower and quicker moments fall on both; the ratio is that of the medians.

#include "bench/more_pairs.h"
#include "bench/quiet_offscreen.h"
#include "bench/time_collector.h"
#include "election/election.h"
#include "ledger/vote.h"
#include "tests/support/controls.h"
#include "tests/support/scripted_host.h"
#include "windows/form_results.h"
#include "windows/presentation_view.h"
#include "windows/program.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Brings activated into public access, so that the benchmark can call it directly and time it
// without waiting for the window system to activate the window. The constructors are inherited as
// they are.
class BenchResults : public Windows::FormResults {
public:
    using FormResults::activated;
    using FormResults::FormResults;
};

// The enumerator's number goes into the seed in makeTally, so reordering the families changes the
// random tallies.
enum class Family { Noisy, AllTies, SingleVotes, LongNames, Scripts, Rising };
// Both the registering loop and the table in main walk this array; a family left out of it is
// neither run nor reported.
const Family families[] = {Family::Noisy,     Family::AllTies, Family::SingleVotes,
                           Family::LongNames, Family::Scripts, Family::Rising};

// The name is half of the key under which results are stored, so no two families may share one.
const char *familyName(Family family)
{
    switch (family) {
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
    case Family::Rising:
        return "net support rising down the file";
    }
    return "";
}

// Builds a tally that depends on the arguments alone, so runs can be compared. The seed differs by
// size, family and process: 1000 lines of AllTies for the second process give 7000 + 13 + 1 =
// 7014.
QString makeTally(Family family, int lines, bool process2)
{
    static const QString scripts[] = {QStringLiteral("Ана"), QStringLiteral("Ελένη"),
                                      QStringLiteral("മലയാളം"), QStringLiteral("李"),
                                      QStringLiteral("Čeněk")};
    std::mt19937 random(lines * 7 + int(family) * 13 + (process2 ? 1 : 0));
    QStringList all;
    for (int i = 0; i < lines; ++i) {
        // For lies in 1 to 500 and against in 0 to 299, the latter for the second process only.
        // Families that change just the name keep these counts, and Rising replaces only the for
        // count.
        qint64 f = 1 + random() % 500, a = process2 ? random() % 300 : 0;
        QString name = QStringLiteral("Candidate %1").arg(i);
        switch (family) {
        case Family::AllTies:
            f = 3;
            a = process2 ? 1 : 0;
            break;
        case Family::SingleVotes:
            // In the second process even lines get one vote for and odd lines one against; in the
            // first each line has one vote for.
            f = process2 && i % 2 ? 0 : 1;
            a = process2 && i % 2 ? 1 : 0;
            break;
        case Family::LongNames:
            name = QStringLiteral("Candidate with a rather long name from a faraway place "
                                  "number %1")
                       .arg(i);
            break;
        case Family::Scripts:
            name = scripts[i % 5] + QStringLiteral(" %1").arg(i);
            break;
        case Family::Rising:
            f = i + 1;
            break;
        case Family::Noisy:
            break;
        }
        // A zero count is left out: 3 for and 1 against give [3-1], 3 and 0 give [3], 0 and 1 give
        // [-1]. No family sets both to zero, so the brackets are never empty.
        const QString counts =
            (f ? QString::number(f) : QString()) + (a ? QStringLiteral("-%1").arg(a) : QString());
        all << QLatin1Char('"') + name + QStringLiteral("\" [") + counts + QLatin1Char(']');
    }
    return all.join(QStringLiteral("\r\n"));
}

// Members are built from the ones declared above them and destroyed in reverse, so their order
// must stay: the folder comes first and goes last, the window the other way round.
struct Fixture {
    QTemporaryDir dir;
    ScriptedHost host{dir.path()};
    Model::Election election{dir.path()};
    Windows::Program program{host, election};
    BenchResults window{program};
    Fixture()
    {
        // The window is already up before any clock starts, so the iterations time a new showing
        // and not the window's creation.
        window.show();
        QCoreApplication::processEvents();
    }
};

std::unique_ptr<Fixture> theFixture;
std::map<std::string, double> ratios, revealRatios, stepRatios;
std::map<std::string, std::string> failures;

// The frame shows the first lines of both ranked tallies, each with its
// counts, and says how many more there are.
std::string check(Windows::PresentationView &view, const QString ranked[2])
{
    const Windows::Presentation::Frame &frame = view.frame();
    // Without this an empty page could get through, since zero names would equal a count of zero
    // below.
    if (frame.count < 1)
        return "no lines on the page";
    // The texts of both sides come in one list, so each side is picked out and counted by itself.
    // Each must also announce further lines, so the check suits only tallies too long for one
    // page.
    for (int side = 0; side < 2; ++side) {
        const QStringList want = ranked[side].split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        qsizetype names = 0;
        bool more = false;
        for (const auto &text : frame.texts) {
            if (text.side != side)
                continue;
            if (text.kind == Windows::Presentation::Text::More)
                more = true;
            if (text.kind != Windows::Presentation::Text::Name)
                continue;
            // The name of the ranked line, whole or cut short with an ellipsis.
            const QString name = view.show().name(side, text.line);
            // The closing quote keeps "Candidate 1" from matching the line of "Candidate 10". For
            // a line number past the end, value gives an empty string, which fails the comparison
            // instead of reading out of bounds.
            if (!want.value(int(text.line)).startsWith(QLatin1Char('"') + name + QLatin1Char('"')))
                return "a name is not its ranked line's";
            if (text.text != name &&
                !(text.text.endsWith(QChar(0x2026)) && name.startsWith(text.text.chopped(1))))
                return "a name is not drawn as it is";
            ++names;
        }
        if (names != frame.count || !more)
            return "a page shows the wrong lines";
    }
    return {};
}

void BM_FirstFrameAgainstFirstShowing(benchmark::State &state, Family family,
                                      const std::string &key)
{
    using Clock = std::chrono::steady_clock;
    if (!theFixture)
        theFixture = std::make_unique<Fixture>();
    Fixture &f = *theFixture;
    const int lines = int(state.range(0));
    const QString tallies[2] = {makeTally(family, lines, false), makeTally(family, lines, true)};
    const QString ranked[2] = {Vote::sortTally(tallies[0]), Vote::sortTally(tallies[1])};
    std::vector<double> showing, presenting, revealing, stepping;
    std::string problem;
    const auto measurePair = [&] {
        const auto start = Clock::now();
        f.election.setTally(Model::Process::First, tallies[0]);
        f.election.setTally(Model::Process::Second, tallies[1]);
        f.window.activated();
        Controls::List1(f.window)->doItemsLayout();
        Controls::List2(f.window)->doItemsLayout();
        f.window.repaint();
        const auto shown = Clock::now();
        // Present, as F5 does, full screen, to its first frame.
        f.window.togglePresentation();
        Windows::PresentationView &view = *f.window.presentation();
        view.repaint();
        const auto presented = Clock::now();
        // For information: everything revealed at once.
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &home);
        view.repaint();
        const auto revealed = Clock::now();
        revealing.push_back(std::chrono::duration<double>(revealed - presented).count());
        // Back to the start, then each step as a clicker takes it: the slowest.
        for (int k = 0; k < Windows::Presentation::Show::AllParts; ++k) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &back);
        }
        double slowest = 0;
        for (int k = 0; k < Windows::Presentation::Show::AllParts; ++k) {
            const auto before = Clock::now();
            QKeyEvent next(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &next);
            view.repaint();
            slowest =
                std::max(slowest, std::chrono::duration<double>(Clock::now() - before).count());
        }
        stepping.push_back(slowest);
        showing.push_back(std::chrono::duration<double>(shown - start).count());
        presenting.push_back(std::chrono::duration<double>(presented - shown).count());
        if (problem.empty())
            problem = check(view, ranked);
        if (problem.empty() && view.screen()->size() != QSize(1920, 1080))
            problem = "the screen is not 1920 x 1080";
        if (problem.empty() && view.size() != QSize(1920, 1080))
            problem = "the presentation is not full screen";
        f.window.togglePresentation();
    };
    for (auto _ : state) {
        measurePair();
        state.SetIterationTime(presenting.back());
    }
    // The larger of the two goals' ratios, both held to 1.5.
    const auto ratio = [&] {
        std::vector<double> s = showing, p = presenting, r = revealing;
        std::sort(s.begin(), s.end());
        std::sort(p.begin(), p.end());
        std::sort(r.begin(), r.end());
        const double shown = std::max(s[s.size() / 2], 1e-9);
        return std::max(p[p.size() / 2], p[p.size() / 2] + r[r.size() / 2]) / shown;
    };
    MorePairs::measureMoreWhenClose(ratio(), 1.5, showing.size(), measurePair);
    std::sort(revealing.begin(), revealing.end());
    revealRatios[key] = (presenting[presenting.size() / 2] + revealing[revealing.size() / 2]) /
                        std::max(showing[showing.size() / 2], 1e-9);
    std::sort(stepping.begin(), stepping.end());
    std::sort(showing.begin(), showing.end());
    stepRatios[key] = stepping[stepping.size() / 2] / std::max(showing[showing.size() / 2], 1e-9);
    std::sort(presenting.begin(), presenting.end());
    ratios[key] = presenting[presenting.size() / 2] / showing[showing.size() / 2];
    state.counters["ratio"] = ratios[key];
    if (!problem.empty())
        failures[key] = problem;
}

const int sizes[] = {1000, 32767};

} // namespace

int main(int argc, char **argv)
{
    // A 1920 x 1080 screen without a window system, also when asked for
    // the offscreen platform by name, as make bench does.
    QTemporaryDir config;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile file(config.filePath(QStringLiteral("screens.json")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(R"({"screens": [{"name": "projector", "x": 0, "y": 0, "width": 1920,)"
                   R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
    }
    quietOffscreenMessages();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (Family family : families) {
        for (int lines : sizes) {
            const std::string key = std::string(familyName(family)) + "/" + std::to_string(lines);
            benchmark::RegisterBenchmark(("FirstFrameAgainstFirstShowing/" + key).c_str(),
                                         BM_FirstFrameAgainstFirstShowing, family, key)
                ->Arg(lines)
                ->UseManualTime()
                ->Iterations(lines >= 32767 ? 41 : 201)
                ->Unit(benchmark::kMillisecond);
        }
    }
    TimeCollector collector([](const benchmark::BenchmarkReporter::Run &, double) {});
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    theFixture.reset();

    bool failed = false;
    double worst = 0, worstAll = 0, worstStep = 0;
    std::string worstFamily;
    std::printf("\n%-28s | %-36s | %7s | %8s | %6s | %s\n", "goal", "family", "lines", "ratio",
                "limit", "result");
    for (Family family : families) {
        for (int lines : sizes) {
            const std::string key = std::string(familyName(family)) + "/" + std::to_string(lines);
            const auto it = ratios.find(key);
            if (it == ratios.end())
                continue; // filtered out
            const auto problem = failures.find(key);
            // The goal is for a long tally; a short one is shown for
            // information.
            const bool counted = lines >= 32767;
            const bool ok = it->second <= 1.5 && problem == failures.end();
            failed = failed || problem != failures.end() || (counted && !ok);
            std::printf("%-28s | %-36s | %7d | %8.3f | %6.2f | %s\n", "first frame / first showing",
                        familyName(family), lines, it->second, 1.5,
                        ok                          ? "pass"
                        : problem != failures.end() ? problem->second.c_str()
                        : counted                   ? "FAIL"
                                                    : "over (information)");
            // The same frame with everything revealed, held to the same limit.
            const double all = revealRatios[key];
            const bool allOk = all <= 1.5;
            failed = failed || (counted && !allOk);
            std::printf("%-28s | %-36s | %7d | %8.3f | %6.2f | %s\n", "  everything revealed",
                        familyName(family), lines, all, 1.5,
                        allOk     ? "pass"
                        : counted ? "FAIL"
                                  : "over (information)");
            // Each step, held to the same limit.
            const double step = stepRatios[key];
            const bool stepOk = step <= 1.5;
            failed = failed || (counted && !stepOk);
            std::printf("%-28s | %-36s | %7d | %8.3f | %6.2f | %s\n", "  slowest step",
                        familyName(family), lines, step, 1.5,
                        stepOk    ? "pass"
                        : counted ? "FAIL"
                                  : "over (information)");
            worstAll = counted ? std::max(worstAll, all) : worstAll;
            worstStep = counted ? std::max(worstStep, step) : worstStep;
            if (counted && it->second > worst) {
                worst = it->second;
                worstFamily = familyName(family);
            }
        }
    }
    std::printf("\nworst first frame at 32767 lines: %.2fx the results window's first showing "
                "(%s); with everything revealed %.2fx; the slowest step %.2fx\n",
                worst, worstFamily.c_str(), worstAll, worstStep);
    return failed ? 1 : 0;
}
