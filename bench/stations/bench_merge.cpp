// SPDX-License-Identifier: GPL-3.0-or-later
// Merging station folders against reading and ranking the same files: a
// merge of 10 stations of 100,000 lines a process at most 3x reading every
// station's two tally files and ranking each, the two measured in turn in
// the same run on families nobody tuned the merge for. Each merged tally is checked against
// a reference sum; the run ends with a table and fails (exit status 1) when
// a goal is missed or a merge is wrong.

#include "bench/more_pairs.h"
#include "ledger/vote.h"
#include "stations/stations.h"
#include "storage/text_codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The report's heading spells out 10 stations and 100,000 lines as text, so a change to either
// constant needs the same change there.
constexpr int StationCount = 10;
constexpr int Lines = 100000;
// A median of exactly 3.0 still passes, since the report compares with <=.
constexpr double Limit = 3.0;

// The enumerator's number goes into both the random seed and the station folders' names.
// Reordering therefore changes the data, and two families sharing one enumerator would write into
// the same folders.
enum class Names { Shared, SharedScripts, EachItsOwn, Spellings };

struct Family {
    std::string name;
    Names names;
};

// The name is the key in prepared, pairRatios and problemOf, so no two families may share one. It
// is also part of the benchmark's name, which a filter on the command line matches.
const std::vector<Family> families = {
    {"the same names at every station", Names::Shared},
    {"the same names in several scripts, other letter case", Names::SharedScripts},
    {"names of each station's own", Names::EachItsOwn},
    {"composed and decomposed spellings", Names::Spellings}};

// Within a station, different k give different names because k is part of the text. Across
// stations, k = 7 at stations 0 and 1 is one name to be joined in three of the families, and two
// separate names in EachItsOwn.
QString nameOf(Names names, int station, int k)
{
    static const QString scripts[] = {
        QString::fromUtf16(u"Кандидат "), QString::fromUtf16(u"Υποψήφιος "),
        QString::fromUtf16(u"സ്ഥാനാർത്ഥി "), QString::fromUtf16(u"候选人 "),
        QString::fromUtf16(u"Čeněk ")};
    switch (names) {
    case Names::Shared:
        return QStringLiteral("Write-in Choice %1").arg(k, 6, 10, QChar(u'0'));
    case Names::SharedScripts: {
        // k = 7 picks scripts[2] and appends 7. Odd stations write the result in upper case, so
        // names have to be matched regardless of letter case.
        const QString name = scripts[k % 5] + QString::number(k);
        return station % 2 ? name.toUpper() : name;
    }
    case Names::EachItsOwn:
        return QStringLiteral("Station %1 Choice %2").arg(station).arg(k);
    case Names::Spellings: {
        // Even stations hold ë, Å and ö as single characters, odd ones as a letter and a combining
        // mark: unequal strings for the same name. Station 0 comes first, so the composed spelling
        // is the one the reference keeps.
        const QString name = QString::fromUtf16(u"Zoë Ångström ") + QString::number(k);
        return name.normalized(station % 2 ? QString::NormalizationForm_D
                                           : QString::NormalizationForm_C);
    }
    }
    return {};
}

QString tallyOf(Names names, int station, int process)
{
    // A fixed seed gives the same text on every run, so ratios from different runs compare.
    // Station 2, process 1, Spellings seeds with 62 + 7 + 3 = 72; no two tallies here share a
    // seed.
    std::mt19937 rng(unsigned(station * 31 + process * 7 + int(names)));
    QString text;
    for (int k = 0; k < Lines; ++k) {
        // The line break goes before each line but the first, so the text ends without one, as
        // referenceMerge's join does.
        if (k)
            text += QStringLiteral("\r\n");
        const int f = int(rng() % 50);
        // Process 0 has no votes against and draws one random number a line; process 1 draws two.
        const int a = process == 1 ? int(rng() % 20) : 0;
        // 7 shares no factor with 100,000, so the index visits each k once, in an order shifted by
        // station: station 3 starts 3, 10, 17. A count of zero is left out: 12 for and 3 against
        // give [12-3], none for gives [-3], neither gives [].
        text += u'"' + nameOf(names, station, (k * 7 + station) % Lines) + QStringLiteral("\" [");
        if (f)
            text += QString::number(f);
        if (a)
            text += QString::number(-a);
        text += u']';
    }
    return text;
}

// The merged tally as it must be: names in order of first appearance, the
// first spelling kept, counts summed.
QString referenceMerge(const std::vector<QString> &tallies)
{
    // a is a sum of negative numbers, zero or below, so it brings its own minus sign when written
    // out.
    struct Entry {
        QString name;
        qint64 f = 0, a = 0;
    };
    std::vector<Entry> entries;
    // Holds positions in entries, not pointers, because entries moves its elements as it grows.
    QHash<QString, std::size_t> at;
    for (const QString &tally : tallies) {
        for (const QString &line : tally.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // The lines as this benchmark writes them: "name" [for-against].
            static const QRegularExpression form(QStringLiteral("^(.*) \\[(\\d*)(-\\d+)?\\]$"));
            // For a line ending in [12-3] the captures are the name with its quotes, 12 and -3. A
            // missing count is captured as an empty string, which toLongLong turns into 0.
            const QRegularExpressionMatch m = form.match(line);
            const QString name = m.captured(1);
            // Normalizing joins the composed and decomposed spellings, folding joins the letter
            // cases. Folding also covers the Greek word, whose final ς and the Σ of its upper case
            // both become σ.
            const QString key = name.normalized(QString::NormalizationForm_C).toCaseFolded();
            auto it = at.find(key);
            if (it == at.end()) {
                // The size is taken before push_back, so it is the position the new entry is about
                // to get.
                it = at.insert(key, entries.size());
                entries.push_back({name});
            }
            entries[*it].f += m.captured(2).toLongLong();
            entries[*it].a += m.captured(3).toLongLong();
        }
    }
    QStringList lines;
    for (const Entry &e : entries) {
        // Zero counts are left out just as tallyOf leaves them out: 12 and 5 for with 3 against
        // become [17-3].
        lines << e.name + QStringLiteral(" [") + (e.f ? QString::number(e.f) : QString()) +
                     (e.a ? QString::number(e.a) : QString()) + u']';
    }
    return lines.join(QStringLiteral("\r\n"));
}

// A file that cannot be opened reads as empty, which differs from the expected text and so counts
// as a wrong merge.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? File::decodeText(file.readAll()).text : QString();
}

std::map<std::string, std::vector<double>> pairRatios; // merge / yardstick, a pair each
std::map<std::string, QString> problemOf;

// The benchmarks keep pointers to these. std::map does not move its elements when later families
// are added, and the map lives until main returns.
struct Prepared {
    QStringList folders;
    QString expected[2];
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir root;
    std::map<std::string, Prepared> prepared;
    for (const Family &f : families) {
        Prepared &p = prepared[f.name];
        std::vector<QString> all[2];
        for (int s = 0; s < StationCount; ++s) {
            const QString folder = root.filePath(QStringLiteral("%1-%2").arg(int(f.names)).arg(s));
            QDir().mkpath(folder);
            p.folders << folder;
            for (int process = 0; process < 2; ++process) {
                const QString text = tallyOf(f.names, s, process);
                all[process].push_back(text);
                QFile file(folder + (process == 0 ? "/tally1.vote.txt" : "/tally2.vote.txt"));
                // encodeText turns the text into the bytes on disk; readText reverses it with
                // decodeText, both in the check and in the yardstick.
                if (!file.open(QIODevice::WriteOnly) || file.write(File::encodeText(text)) < 0)
                    return 1;
            }
        }
        p.expected[0] = referenceMerge(all[0]);
        p.expected[1] = referenceMerge(all[1]);
        const Prepared *in = &p;
        const std::string family = f.name;
        // The merge and its yardstick run in turn, which goes first
        // alternating, so that the machine's slower and quicker moments fall
        // on both; the ratio is the median of the pairs' own ratios.
        benchmark::RegisterBenchmark(
            ("merge vs read and rank/" + family).c_str(),
            [in, family, &root](benchmark::State &state) {
                // Numbers the output folder and decides who goes first: the merge in runs 0, 2 and
                // 4, the yardstick in runs 1 and 3.
                int run = 0;
                // One pair; the merge's nanoseconds, or a negative number
                // when it was refused.
                const auto measurePair = [&]() -> double {
                    double merge = 0;
                    double yardstick = 0;
                    for (int turn = 0; turn < 2; ++turn) {
                        if ((turn == 0) == (run % 2 == 0)) {
                            const QString into =
                                root.filePath(QStringLiteral("merged-%1").arg(run));
                            QElapsedTimer clock;
                            clock.start();
                            const File::Result<Stations::Summary> merged =
                                Stations::mergeFolders(in->folders, into);
                            // The clock is read before the check and the clean-up, so neither
                            // counts as merging time.
                            merge = double(clock.nsecsElapsed());
                            if (merged.failed()) {
                                problemOf[family] = QString(merged.failure.reason).replace(u'\n', u' ');
                                return -1;
                            }
                            // A wrong tally does not stop the measuring; the pair is still
                            // recorded and the family's row shows the problem.
                            if (readText(into + "/tally1.vote.txt") != in->expected[0] ||
                                readText(into + "/tally2.vote.txt") != in->expected[1])
                                problemOf[family] = QStringLiteral("merged tallies differ");
                            QDir(into).removeRecursively();
                        } else {
                            QElapsedTimer clock;
                            clock.start();
                            for (const QString &folder : in->folders) {
                                for (const char *name : {"/tally1.vote.txt", "/tally2.vote.txt"}) {
                                    const QString ranked = Vote::sortTally(readText(folder + name));
                                    benchmark::DoNotOptimize(ranked.constData());
                                }
                            }
                            yardstick = double(clock.nsecsElapsed());
                        }
                    }
                    ++run;
                    // Both times are set by now, as the two turns take one branch each. A merge of
                    // 600 ms against 240 ms records 2.5.
                    pairRatios[family].push_back(merge / yardstick);
                    return merge;
                };
                for (auto _ : state) {
                    const double merge = measurePair();
                    if (merge < 0) {
                        state.SkipWithError("merge refused");
                        // Returning here also skips the median below, which needs at least one
                        // recorded ratio.
                        return;
                    }
                    state.SetIterationTime(merge / 1e9);
                }
                // A copy is sorted. Further pairs reach pairRatios through measurePair itself, so
                // the report takes the median anew.
                std::vector<double> ratios = pairRatios[family];
                std::sort(ratios.begin(), ratios.end());
                MorePairs::measureMoreWhenClose(ratios[ratios.size() / 2], Limit, ratios.size(),
                                                measurePair);
            })
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool failed = false;
    double worst = 0;
    std::string worstName;
    std::printf("\n%-56s | %5s | %8s | %6s | %s\n", "family (10 stations x 100,000 lines)", "pairs",
                "ratio", "limit", "result");
    for (const Family &f : families) {
        auto pairs = pairRatios.find(f.name);
        if (pairs == pairRatios.end() || pairs->second.empty())
            continue; // filtered out
        std::vector<double> &ratios = pairs->second;
        std::sort(ratios.begin(), ratios.end());
        // With 5 pairs this is the third smallest; with an even number, the upper of the middle
        // two.
        const double ratio = ratios[ratios.size() / 2];
        const QString &problem = problemOf[f.name];
        // Compared before rounding: 3.0004 prints as 3.000x and still fails.
        const bool met = ratio <= Limit;
        failed = failed || !met || !problem.isEmpty();
        if (ratio > worst) {
            worst = ratio;
            worstName = f.name;
        }
        std::printf("%-56s | %5zu | %7.3fx | %5.1fx | %s\n", f.name.c_str(), ratios.size(), ratio,
                    Limit,
                    !problem.isEmpty() ? qPrintable(QStringLiteral("FAIL (%1)").arg(problem))
                    : met              ? "pass"
                                       : "FAIL");
    }
    std::printf("worst: merging %s at %.3fx (limit %.1fx)\n", worstName.c_str(), worst, Limit);
    return failed ? 1 : 0;
}
