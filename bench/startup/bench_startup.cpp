// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up against a bare Qt window: the time from starting a process to its
// first window being exposed, and the process's peak memory by then. Each is
// a median over alternating runs of child processes: the program's own
// executable, started through its command line as a user starts it (with a
// data folder of its own); the yardstick, this binary showing a bare QWidget
// holding the setup window's controls, made and laid out by Qt alone, so
// that the ratio is what the program adds to the window it has to show. The
// same small library, preloaded into each, tells when the window is exposed
// and ends the process there. For information, a bare window with one label
// (the font system's start-up, which any window showing a letter pays) and an
// empty one. Each round starts one child of every kind, one after the
// other, the kind going first changing from round to round; the time ratio
// is the median of the rounds' own ratios, so that a busy moment of the
// machine falls on the program and its yardstick alike. Fails (exit status
// 1) above 1.1x on either goal.

#include "bench/more_pairs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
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

constexpr double Limit = 1.1;

// In a child: show the first window; the preloaded probe tells the parent.
enum class Kind { Bare, BareWithText, BareSameControls, Program };
const Kind kinds[] = {Kind::Bare, Kind::BareWithText, Kind::BareSameControls, Kind::Program};
const char *const kindArgument[] = {"--child=bare", "--child=text", "--child=controls",
                                    "--child=program"};
const char *const kindName[] = {"empty bare window", "bare window with a label",
                                "bare window with the same controls", "program"};

int child(int argc, char **argv, Kind kind)
{
    QApplication app(argc, argv);
    QWidget bare;
    bare.resize(269, 318); // the setup window's design size
    if (kind == Kind::BareWithText)
        new QLabel(QStringLiteral("Primaries"), &bare);
    if (kind == Kind::BareSameControls) {
        auto *layout = new QVBoxLayout(&bare);
        auto *note = new QLabel(QStringLiteral("Note: The defaults used here are just "
                                               "place-holders intended to help demonstrate "
                                               "difference between voting against a candidate "
                                               "and voting for \"the other\" candidate."));
        note->setWordWrap(true);
        layout->addWidget(note);
        layout->addWidget(new QLabel(QStringLiteral("Select which parties to display:")));
        auto *rows = new QGridLayout;
        for (int k = 0; k < 5; ++k) {
            rows->addWidget(new QCheckBox, k, 0);
            rows->addWidget(new QLineEdit(QStringLiteral("Orwin Baskel")), k, 1);
            rows->addWidget(new QLineEdit(QStringLiteral("Workers")), k, 2);
        }
        layout->addLayout(rows);
        layout->addWidget(new QPushButton(QStringLiteral("Done")));
        layout->addWidget(new QCheckBox(QStringLiteral("Retain votes from previous runs")));
    }
    bare.show();
    app.exec();
    return 2; // the probe ends the process once the window is exposed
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
    QTemporaryDir data; // a data folder of the program's own each run
    const QByteArray folder = data.path().toLocal8Bit();
    const std::string fd = std::to_string(pipeFds[1]);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    // A child's messages (the offscreen platform's, on every window) are
    // shown only when it fails.
    const QByteArray messages = folder + "/messages.log";
    if (pid == 0) {
        ::close(pipeFds[0]);
        const int log =
            ::open(messages.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (log >= 0)
            ::dup2(log, STDERR_FILENO);
        ::setenv("BALLOTINE_READY_FD", fd.c_str(), 1);
        ::setenv("LD_PRELOAD", FIRST_WINDOW_PROBE, 1);
        if (kind == Kind::Program)
            ::execl(BALLOTINE_EXE, BALLOTINE_EXE, "--data-dir", folder.constData(), nullptr);
        else
            ::execl(self, self, kindArgument[int(kind)], nullptr);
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
    const bool ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        QFile log(QString::fromLocal8Bit(messages));
        if (log.open(QIODevice::ReadOnly))
            std::fputs(log.readAll().constData(), stderr);
    }
    return ok;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char *self = nullptr;
std::vector<double> times[4];
std::vector<long> memories[4];
bool childFailed = false;

// The median of the rounds' ratios of `k` to `to`.
double medianRatio(Kind k, Kind to)
{
    std::vector<double> ratios;
    for (std::size_t r = 0; r < times[int(k)].size(); ++r)
        ratios.push_back(times[int(k)][r] / times[int(to)][r]);
    return median(ratios);
}

const Kind yardstick = Kind::BareSameControls;

// Each iteration is a round: one child of every kind, in turn.
void BM_StartUpRound(benchmark::State &state)
{
    int round = 0;
    // One round; its seconds, or a negative number when a child failed.
    const auto measureRound = [&]() -> double {
        double seconds = 0;
        for (int turn = 0; turn < 4; ++turn) {
            const Kind kind = kinds[(round + turn) % 4];
            Sample sample;
            if (!runChild(self, kind, sample)) {
                childFailed = true;
                return -1;
            }
            times[int(kind)].push_back(sample.seconds);
            memories[int(kind)].push_back(sample.maxRssKb);
            seconds += sample.seconds;
        }
        ++round;
        return seconds;
    };
    for (auto _ : state) {
        const double seconds = measureRound();
        if (seconds < 0) {
            state.SkipWithError("the child did not show its window");
            return;
        }
        state.SetIterationTime(seconds);
    }
    const double memoryRatio =
        double(median(memories[int(Kind::Program)])) / double(median(memories[int(yardstick)]));
    MorePairs::measureMoreWhenClose(std::max(medianRatio(Kind::Program, yardstick), memoryRatio),
                                    Limit, times[int(Kind::Program)].size(), [&] {
                                        if (!childFailed)
                                            measureRound();
                                    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int k = 0; argc == 2 && k < 4; ++k) {
        if (std::strcmp(argv[1], kindArgument[k]) == 0)
            return child(1, argv, Kind(k));
    }
    self = argv[0];
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A first pair to warm the file cache, not counted.
    Sample warm;
    for (Kind kind : kinds)
        runChild(self, kind, warm);
    benchmark::RegisterBenchmark("StartUp/rounds of every kind", BM_StartUpRound)
        ->UseManualTime()
        ->Iterations(41)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (childFailed)
        return 1;

    auto ms = [](Kind k) { return median(times[int(k)]) * 1e3; };
    auto kb = [](Kind k) { return median(memories[int(k)]); };
    const double timeRatio = medianRatio(Kind::Program, yardstick);
    const double memoryRatio = double(kb(Kind::Program)) / double(kb(yardstick));
    std::printf("\n%zu rounds\n%-26s | %12s | %14s | %7s | %5s | %s\n",
                times[int(Kind::Program)].size(), "goal", "program", "bare window", "ratio",
                "limit", "result");
    std::printf("%-26s | %9.1f ms | %11.1f ms | %7.3f | %5.2f | %s\n", "time to the setup window",
                ms(Kind::Program), ms(yardstick), timeRatio, Limit,
                timeRatio <= Limit ? "pass" : "FAIL");
    std::printf("%-26s | %9ld kB | %11ld kB | %7.3f | %5.2f | %s\n", "peak memory",
                kb(Kind::Program), kb(yardstick), memoryRatio, Limit,
                memoryRatio <= Limit ? "pass" : "FAIL");
    for (Kind other : {Kind::BareWithText, Kind::Bare}) {
        std::printf("for information, %s: %.1f ms (program %.2fx), %ld kB (program %.2fx)\n",
                    kindName[int(other)], ms(other), medianRatio(Kind::Program, other), kb(other),
                    double(kb(Kind::Program)) / double(kb(other)));
    }
    return timeRatio <= Limit && memoryRatio <= Limit ? 0 : 1;
}
