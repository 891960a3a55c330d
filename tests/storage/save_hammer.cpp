// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a growing tally into the data files of a directory, round after
// round, until it is killed. It carries on from the round the files hold.
// Prints "begin N" before and "end N" after the saves of round N.

#include "hammer_text.h"
#include "platform/host.h"
#include "storage/data_file.h"
#include "tests/storage/whole_file.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <vector>

namespace {

// Any dialog is a failure worth seeing in the test's output.
class PrintingHost : public Platform::Host {
public:
    explicit PrintingHost(QString directory) : directory(std::move(directory)) {}
    Platform::Answer messageBox(const QString &text, Platform::Buttons, const QString &) override
    {
        std::printf("message %s\n", qPrintable(text));
        std::fflush(stdout);
        shown = true;
        return Platform::Answer::Ok;
    }
    QString inputBox(const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void beep() override {}
    float secondsSinceMidnight() override { return 0.0f; }
    void nap(int) override {}

    QString directory;
    bool shown = false;
};

} // namespace

int main(int argc, char **argv)
{
    // Never outlive the test that drives it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_hammer DIRECTORY\n");
        return 2;
    }
    PrintingHost host(QString::fromLocal8Bit(argv[1]));

    // As a run does it: one data file each, read once, then saved again and again.
    std::vector<File::DataFile> files;
    qint64 round = 0;
    for (const QString &name : Hammer::FileNames) {
        files.emplace_back(File::joinPath(host.directory, name));
        round = std::max(round, Hammer::round(loadData(files.back(), host)));
    }
    // A bound in case the kill never comes.
    for (const qint64 last = round + 100000; ++round < last;) {
        std::printf("begin %lld\n", static_cast<long long>(round));
        std::fflush(stdout);
        for (int file = 0; file < Hammer::FileNames.size(); ++file) {
            if (!saveData(files[file], Hammer::text(file, round), host))
                return 1;
        }
        std::printf("end %lld\n", static_cast<long long>(round));
        std::fflush(stdout);
        if (host.shown)
            return 1;
    }
    return 0;
}
