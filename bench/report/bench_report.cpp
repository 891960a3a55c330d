// SPDX-License-Identifier: GPL-3.0-or-later
// A whole report (both tallies ranked, read and written to a file in each
// format) at most 3x what any report must do, measured in turn with it at
// 32,767 lines a process on families nobody tuned the report for: for the
// text formats, ranking both tallies then writing the report's own bytes to
// a file; for one-page pictures (SVG, PNG), ranking both tallies then the
// same format's report of an election without votes; for the PDF, which
// gives every line page after page, ranking both tallies then a PDF of as
// many pages holding each line's words as the report gives them (its rank,
// name and figures) as plain text, one call a line, without bars, headings,
// measuring or cutting. An empty election's single page would leave out the
// thousands of pages any PDF of every line must lay out and write; and the
// tally's own lines would leave out most of the words: a line of short names
// such as "AB" [12] is a third of "12. AB 12 for, 0 against, net 12", and
// drawing the report's words alone would already exceed the limit against
// a PDF of the tally's lines. Every report is checked against the ledger's ranking; the run ends
// with a table and fails (exit status 1) when a goal is missed or a report
// is wrong.

#include "bench/more_pairs.h"
#include "ledger/vote.h"
#include "report/report.h"
#include "report/report_texts.h"
#include "report/writers.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Lines = 32767;
constexpr double Limit = 3.0;

enum class Counts { Rising, Falling, Noisy, Staircase, AllTies, SingleVotes };
enum class Names { Plain, Long, Short, Scripts, Decomposed };

struct Family {
    std::string name;
    Counts counts;
    Names names;
};

QString nameOf(Names names, int k, std::mt19937 &rng)
{
    static const QString scripts[] = {
        QString::fromUtf16(u"സ്ഥാനാർത്ഥി "),    QString::fromUtf16(u"අපේක්ෂක "),
        QString::fromUtf16(u"Čeněk Vačkář "), QString::fromUtf16(u"Кандидат "),
        QString::fromUtf16(u"Υποψήφιος "),    QString::fromUtf16(u"候选人 "),
        QString::fromUtf16(u"مرشح "),         QString::fromUtf16(u"🗳 Write-in ")};
    switch (names) {
    case Names::Plain:
        return QStringLiteral("Write-in Choice %1").arg(k, 5, 10, QChar(u'0'));
    case Names::Long:
        return QStringLiteral("Write-in Choice of the Western Marches and Outer Isles, ")
                   .repeated(4) +
               QString::number(k);
    case Names::Short: {
        QString out;
        for (int v = k + 1; v > 0; v = (v - 1) / 26)
            out.prepend(QChar(u'A' + (v - 1) % 26));
        return out;
    }
    case Names::Scripts:
        return scripts[rng() % 8] + QString::number(k);
    case Names::Decomposed:
        return QString::fromUtf16(u"Zoë Márquez Čapek ").normalized(QString::NormalizationForm_D) +
               QString::number(k);
    }
    return QString();
}

// A tally of the family, its lines in the order votes would leave them.
QString tallyOf(const Family &f, unsigned startValue)
{
    std::mt19937 rng(startValue);
    QString text;
    text.reserve(Lines * 40);
    for (int k = 0; k < Lines; ++k) {
        qint64 forCount = 0, against = 0;
        switch (f.counts) {
        case Counts::Rising:
            forCount = k + 1;
            break;
        case Counts::Falling:
            forCount = Lines - k;
            break;
        case Counts::Noisy:
            forCount = rng() % 1000;
            against = rng() % 1000;
            break;
        case Counts::Staircase:
            forCount = k / 64 + 1;
            against = (k % 3);
            break;
        case Counts::AllTies:
            forCount = 5;
            against = 2;
            break;
        case Counts::SingleVotes:
            (rng() % 2 ? forCount : against) = 1;
            break;
        }
        if (k)
            text += QLatin1String("\r\n");
        text += QLatin1Char('"') + nameOf(f.names, k, rng) + QLatin1String("\" [");
        if (forCount)
            text += QString::number(forCount);
        if (against)
            text += QLatin1Char('-') + QString::number(against);
        text += QLatin1Char(']');
    }
    return text;
}

std::map<std::string, QString> problemOf;
std::map<std::string, double> pairedRatio; // by report name
std::map<std::string, std::size_t> pairCount;

struct Input {
    QString tally[2];
    QString ranked[2];             // the reference: the ledger's ranking alone
    std::vector<QString> words[2]; // each line's words as the report gives them
};

const char *const FormatNames[] = {"pdf", "svg", "png", "csv", "json", "txt"};

// Checks a report file against the ledger's ranking of the input.
QString check(const Input &in, const QString &path, const Report::Results &results)
{
    for (int s = 0; s < 2; ++s) {
        const Report::Side &side = results.sides[std::size_t(s)];
        if (side.ranked != in.ranked[s])
            return QStringLiteral("ranking differs from the ledger's");
        const QStringList lines = in.ranked[s].split(QStringLiteral("\r\n"));
        if (side.size() != lines.size())
            return QStringLiteral("line count");
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const Vote::TallyLine c = Vote::readLine(lines[k]);
            const Report::Row row = side.row(k);
            if (row.forCount != c.forCount || row.againstCount != c.againstCount ||
                u'"' + side.name(row).toString() + u'"' != Vote::lineName(lines[k]))
                return QStringLiteral("figures of line %1").arg(k + 1);
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    const QByteArray bytes = file.readAll();
    const QString suffix = path.section(u'.', -1);
    if (suffix == u"csv") {
        const QList<QByteArray> rows = bytes.split('\n');
        if (rows.size() != 2 + 2 * Lines) // header, rows, and the empty rest after the last
            return QStringLiteral("CSV rows");
        if (bytes != Report::csv(results))
            return QStringLiteral("CSV bytes");
        // Spot checks against the ledger, figure by figure.
        for (int s = 0; s < 2; ++s) {
            for (int k : {0, 1, Lines / 2, Lines - 1}) {
                const QString expected = QStringLiteral("%1,%2,").arg(s + 1).arg(k + 1);
                const QString row = QString::fromUtf8(rows[1 + s * Lines + k]);
                const Vote::TallyLine c =
                    Vote::readLine(in.ranked[s].split(QStringLiteral("\r\n"))[k]);
                if (!row.startsWith(expected) ||
                    !row.endsWith(QStringLiteral(",%1,%2,%3,0\r")
                                      .arg(c.forCount)
                                      .arg(-c.againstCount)
                                      .arg(c.forCount + c.againstCount)))
                    return QStringLiteral("CSV row %1 of process %2").arg(k + 1).arg(s + 1);
            }
        }
    } else if (suffix == u"json") {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        for (int s = 0; s < 2; ++s) {
            const QJsonArray lines = doc["processes"][s]["lines"].toArray();
            if (lines.size() != Lines)
                return QStringLiteral("JSON lines");
            const QStringList ranked = in.ranked[s].split(QStringLiteral("\r\n"));
            for (int k = 0; k < Lines; ++k) {
                const QJsonObject o = lines[k].toObject();
                const Vote::TallyLine c = Vote::readLine(ranked[k]);
                if (o["for"].toInteger() != c.forCount ||
                    o["against"].toInteger() != -c.againstCount ||
                    u'"' + o["name"].toString() + u'"' != Vote::lineName(ranked[k]))
                    return QStringLiteral("JSON line %1").arg(k + 1);
            }
        }
    } else if (suffix == u"txt") {
        if (bytes != Report::plainTextBytes(results) || bytes.count('\n') < 2 * Lines)
            return QStringLiteral("text");
    } else if (suffix == u"png") {
        if (QImage::fromData(bytes).size() != Report::PageLayout::page.toSize())
            return QStringLiteral("PNG");
    } else if (bytes.size() < 1000) {
        return QStringLiteral("picture too small");
    }
    return QString();
}

// The PDF yardstick's file: the report's pages, each with the words of its
// lines of both processes drawn as plain text where the report puts the
// lines, one call a line.
bool plainLinesPdf(const std::vector<QString> (&lines)[2], const QString &path)
{
    using L = Report::PageLayout;
    const qsizetype most = qsizetype(std::max(lines[0].size(), lines[1].size()));
    int pages = 1;
    while (L::firstRowOf(pages) < most)
        ++pages;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    painter.scale(pdf.width() / L::page.width(), pdf.height() / L::page.height());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !pdf.newPage())
            return false;
        const qsizetype first = L::firstRowOf(page);
        for (int s = 0; s < 2; ++s) {
            const qsizetype last =
                std::min<qsizetype>(qsizetype(lines[s].size()), first + L::rowsOnPage(page));
            for (qsizetype k = first; k < last; ++k)
                painter.drawText(L::textArea(s, int(k - first), page).bottomLeft(),
                                 lines[s][std::size_t(k)]);
        }
    }
    return painter.end();
}

// A line's words as the report gives them, made before the clock starts.
std::vector<QString> wordsOf(const Report::Side &side)
{
    std::vector<QString> words;
    for (qsizetype k = 0; k < side.size(); ++k) {
        const Report::Row row = side.row(k);
        words.push_back(QString::number(k + 1) + QStringLiteral(". ") +
                        Report::shownName(side, row) + u' ' +
                        Report::Texts::figures(row.forCount, row.againstVotes(), row.net()));
    }
    return words;
}

std::vector<Family> families()
{
    return {{"rising", Counts::Rising, Names::Plain},
            {"falling", Counts::Falling, Names::Plain},
            {"noisy", Counts::Noisy, Names::Plain},
            {"staircase", Counts::Staircase, Names::Plain},
            {"all ties", Counts::AllTies, Names::Plain},
            {"single votes", Counts::SingleVotes, Names::Plain},
            {"long names, noisy", Counts::Noisy, Names::Long},
            {"short names, rising", Counts::Rising, Names::Short},
            {"several scripts, noisy", Counts::Noisy, Names::Scripts},
            {"decomposed accents, staircase", Counts::Staircase, Names::Decomposed}};
}

QTemporaryDir *outFolder = nullptr;

void registerAll(const std::vector<Family> &all, std::map<std::string, Input> &inputs)
{
    for (const Family &f : all) {
        Input &in = inputs[f.name];
        in.tally[0] = tallyOf(f, 1);
        in.tally[1] = tallyOf(f, 2);
        in.ranked[0] = Vote::sortTally(in.tally[0]);
        in.ranked[1] = Vote::sortTally(in.tally[1]);
        const Report::Results results = Report::fromTallies(in.tally[0], in.tally[1]);
        for (int s = 0; s < 2; ++s)
            in.words[s] = wordsOf(results.sides[std::size_t(s)]);
        const Input *input = &in;
        for (const char *format : FormatNames) {
            const std::string name = std::string("report ") + format + "/" + f.name;
            const QString path =
                outFolder->filePath(QStringLiteral("report.") + QString::fromLatin1(format));
            auto *b = benchmark::RegisterBenchmark(name.c_str(), [input, path, name,
                                                                  format](benchmark::State &state) {
                using Clock = std::chrono::steady_clock;
                const std::string_view kind(format);
                QString error;
                bool ok = true;
                // The yardstick of the format, its input made beforehand.
                const bool text = kind == "csv" || kind == "json" || kind == "txt";
                const bool pdf = kind == "pdf";
                const Report::Results made = Report::fromTallies(input->tally[0], input->tally[1]);
                const QByteArray bytes = kind == "csv"    ? Report::csv(made)
                                         : kind == "json" ? Report::json(made)
                                         : kind == "txt"  ? Report::plainTextBytes(made)
                                                          : QByteArray();
                const QString yardstickPath =
                    outFolder->filePath(QStringLiteral("yardstick.") + QString::fromLatin1(format));
                const auto yardstick = [&] {
                    // Ranking, then what the format must write at least.
                    const QString ranked[2] = {Vote::sortTally(input->tally[0]),
                                               Vote::sortTally(input->tally[1])};
                    benchmark::DoNotOptimize(ranked[0].constData());
                    benchmark::DoNotOptimize(ranked[1].constData());
                    if (pdf)
                        return plainLinesPdf(input->words, yardstickPath);
                    if (text) {
                        QFile file(yardstickPath);
                        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                               file.write(bytes) == bytes.size();
                    }
                    return !Report::write(Report::fromTallies(QString(), QString()), yardstickPath);
                };
                // The yardstick runs next to each report, first and second
                // in turn, so that the machine's slower and quicker moments
                // fall on both; the ratio is the median of the pairs'.
                std::vector<double> ratios;
                bool yardstickFirst = false;
                // One pair; the report's seconds.
                const auto measurePair = [&] {
                    double plain = 0, report = 0;
                    yardstickFirst = !yardstickFirst;
                    for (int turn = 0; turn < 2; ++turn) {
                        const auto start = Clock::now();
                        if ((turn == 0) == yardstickFirst) {
                            ok = yardstick() && ok;
                            plain = std::chrono::duration<double>(Clock::now() - start).count();
                        } else {
                            const Report::Results results =
                                Report::fromTallies(input->tally[0], input->tally[1]);
                            if (const File::Failure failed = Report::write(results, path)) {
                                ok = false;
                                error = failed.reason;
                            }
                            report = std::chrono::duration<double>(Clock::now() - start).count();
                        }
                    }
                    ratios.push_back(report / plain);
                    return report;
                };
                for (auto _ : state)
                    state.SetIterationTime(measurePair());
                const auto median = [&ratios] {
                    std::sort(ratios.begin(), ratios.end());
                    return ratios[ratios.size() / 2];
                };
                MorePairs::measureMoreWhenClose(median(), Limit, ratios.size(), measurePair);
                pairedRatio[name] = median();
                pairCount[name] = ratios.size();
                problemOf[name] = ok ? check(*input, path, made) : error;
            });
            // A PDF of every line takes seconds, the others milliseconds.
            b->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(std::string_view(format) == "pdf" ? 5 : 21);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir out;
    outFolder = &out;
    const std::vector<Family> all = families();
    std::map<std::string, Input> inputs;
    registerAll(all, inputs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool failed = false;
    double worst = 0;
    std::string worstName;
    std::printf("\n%-8s | %-24s | %6s | %5s | %8s | %6s | %s\n", "format", "family", "lines",
                "pairs", "ratio", "limit", "result");
    for (const Family &f : all) {
        for (const char *format : FormatNames) {
            const std::string name = std::string("report ") + format + "/" + f.name;
            const auto p = pairedRatio.find(name);
            if (p == pairedRatio.end())
                continue; // filtered out
            const double ratio = p->second;
            const QString &problem = problemOf[name];
            const bool met = ratio <= Limit;
            failed = failed || !met || !problem.isEmpty();
            if (ratio > worst) {
                worst = ratio;
                worstName = name;
            }
            std::printf("%-8s | %-24s | %6d | %5zu | %7.3fx | %5.1fx | %s\n", format,
                        f.name.c_str(), Lines, pairCount[name], ratio, Limit,
                        !problem.isEmpty() ? qPrintable(QStringLiteral("FAIL (%1)").arg(problem))
                        : met              ? "pass"
                                           : "FAIL");
        }
    }
    std::printf("worst: %s at %.3fx (limit %.1fx)\n", worstName.c_str(), worst, Limit);
    return failed ? 1 : 0;
}
