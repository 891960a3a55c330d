// Start-up against a bare Qt window: the time from starting a process to its
// first window being on the screen, and the process's peak memory. Each is a
// median over alternating runs of child processes of this same binary: one
// starts the program's run as the program does, one shows a bare window of
// the same size with one line of text, since the font system's start-up is
// paid by any window that shows a letter, and one a bare empty window, for
// information. Fails (exit status 1) above 1.15x on either goal.

#include "election/election.h"
#include "platform/qt_host.h"
#include "windows/form_setup.h"
#include "windows/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// In a child: show the first window, tell the parent through `fd` and end.
enum class Kind { Bare, BareWithText, Program };
const char *const kindArgument[] = {"--child=bare", "--child=text", "--child=program"};
const char *const kindName[] = {"empty bare window", "bare window with text", "program"};

int child(int argc, char **argv, Kind kind, int fd)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto ready = [fd] {
        const char byte = 1;
        return ::write(fd, &byte, 1) == 1 ? 0 : 3;
    };
    if (kind == Kind::Program) {
        Platform::QtHost host;
        Model::Election election(host, dir.path());
        Windows::Program run(host, election);
        if (!run.start())
            return 2;
        if (!QTest::qWaitForWindowExposed(&run.setup()))
            return 2;
        return ready();
    }
    QWidget bare;
    bare.resize(269, 318); // the setup window's design size
    if (kind == Kind::BareWithText)
        new QLabel(QStringLiteral("Primaries"), &bare);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 2;
    return ready();
}

struct Sample {
    double seconds = 0;
    long maxRssKb = 0;
};

bool runChild(const char *self, Kind kind, Sample &sample)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        ::execl(self, self, kindArgument[int(kind)], fd.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char byte = 0;
    const bool shown = ::read(pipeFds[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    sample.seconds = std::chrono::duration<double>(end - start).count();
    sample.maxRssKb = usage.ru_maxrss;
    return shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char *self = nullptr;
std::vector<double> times[3];
std::vector<long> memories[3];
bool childFailed = false;

// Each iteration starts one child; its time is the child's, its peak memory
// goes into a counter.
void BM_StartUp(benchmark::State &state, Kind kind)
{
    const int k = int(kind);
    for (auto _ : state) {
        Sample sample;
        if (!runChild(self, kind, sample)) {
            childFailed = true;
            state.SkipWithError("the child did not show its window");
            return;
        }
        state.SetIterationTime(sample.seconds);
        times[k].push_back(sample.seconds);
        memories[k].push_back(sample.maxRssKb);
    }
    state.counters["peak_kB"] = double(median(memories[k]));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int k = 0; argc == 3 && k < 3; ++k) {
        if (std::strcmp(argv[1], kindArgument[k]) == 0)
            return child(1, argv, Kind(k), std::atoi(argv[2]));
    }
    self = argv[0];
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A first pair to warm the file cache, not counted.
    Sample warm;
    for (Kind kind : {Kind::Bare, Kind::BareWithText, Kind::Program})
        runChild(self, kind, warm);
    // Alternating rounds, so that a slower moment of the machine hits both.
    for (int round = 0; round < 3; ++round) {
        for (Kind kind : {Kind::Bare, Kind::BareWithText, Kind::Program}) {
            benchmark::RegisterBenchmark((std::string("StartUp/") + kindName[int(kind)]).c_str(),
                                         BM_StartUp, kind)
                ->UseManualTime()
                ->Iterations(7)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (childFailed)
        return 1;

    auto ms = [](Kind k) { return median(times[int(k)]) * 1e3; };
    auto kb = [](Kind k) { return median(memories[int(k)]); };
    const double timeRatio = ms(Kind::Program) / ms(Kind::BareWithText);
    const double memoryRatio = double(kb(Kind::Program)) / double(kb(Kind::BareWithText));
    std::printf("\n%-26s | %12s | %16s | %7s | %5s | %s\n", "goal", "program", "bare with text",
                "ratio", "limit", "result");
    std::printf("%-26s | %9.1f ms | %13.1f ms | %7.3f | %5.2f | %s\n", "time to the setup window",
                ms(Kind::Program), ms(Kind::BareWithText), timeRatio, 1.15,
                timeRatio <= 1.15 ? "pass" : "FAIL");
    std::printf("%-26s | %9ld kB | %13ld kB | %7.3f | %5.2f | %s\n", "peak memory",
                kb(Kind::Program), kb(Kind::BareWithText), memoryRatio, 1.15,
                memoryRatio <= 1.15 ? "pass" : "FAIL");
    std::printf("for information, an empty bare window: %.1f ms (program %.2fx), %ld kB "
                "(program %.2fx)\n",
                ms(Kind::Bare), ms(Kind::Program) / ms(Kind::Bare), kb(Kind::Bare),
                double(kb(Kind::Program)) / double(kb(Kind::Bare)));
    return timeRatio <= 1.15 && memoryRatio <= 1.15 ? 0 : 1;
}
