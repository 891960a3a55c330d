// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a data file (DataFile::write: encoding, staging, one data sync,
// rename) against a plain encoding of the same text (Qt's own encoder, or
// a table for the code page) and a QSaveFile write and commit of the same
// bytes in the same folder, alternated within each iteration so that both
// meet the same disk. Goal: at most 1.5 times
// the plain write at 32,767 lines.
//
// The folder is a temporary one under $TMPDIR (else /tmp); the table says
// which file system it is on, since fsync costs next to nothing on tmpfs.
#include "bench/more_pairs.h"
#include "storage/data_file.h"
#include "tests/storage/whole_file.h"
#include "tests/support/scripted_host.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <sys/vfs.h>
#include <utility>
#include <vector>

namespace {

using File::Encoding;

// The table's limit column writes 1.5 as text, so the two must change together.
constexpr double Limit = 1.5;
// The one size held to the limit. Counts::Falling also counts down from it, so no entry in Sizes
// may be larger, or counts would reach zero and below.
constexpr int GoalLines = 32767;
const int Sizes[] = {1, 100, 1000, GoalLines};

// How the counts run down the tally.
enum class Counts { Noisy, Rising, Falling, Staircase, AllTies, SingleVotes };

// onDisk and written differ in one family: a Windows-1252 file given Cyrillic names, which that
// code page cannot hold, so the save has to move to UTF-8.
struct Family {
    const char *name;
    Encoding onDisk;            // the encoding the file was in at start
    Encoding written;           // the encoding the save must keep or choose
    std::vector<QString> names; // cycled through, numbered
    Counts counts = Counts::Noisy;
};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// The list is built once and stays in place until the program ends, which lets the registered
// benchmarks hold pointers to its elements.
const std::vector<Family> &families()
{
    static const std::vector<Family> all = [] {
        const std::vector<QString> ascii = {u("Orwin Baskel"), u("Tamsin Quell"), u("Write-in")};
        const std::vector<QString> latin = {u("José Núñez"), u("Anaïs Grünwald"), u("Søren Æbelø")};
        // Each character here must be in Latin-1 or in CodePageSigns. Another one would come out
        // of the plain table as '?' and fail the comparison with the expected bytes.
        const std::vector<QString> specials = {u("Œuvre “Žižek” Šimon"), u("Fran€ois – Ÿves"),
                                               u("Mañana ‰ ƒolk")};
        const std::vector<QString> cyrillic = {u("Жанна Орлова"), u("Пётр Ильич"),
                                               u("Ольга Бойко")};
        // The smiley lies beyond the 16-bit range and takes two UTF-16 units, so surrogate pairs
        // are covered too.
        const std::vector<QString> scripts = {u("Ἀλέξανδρος"), u("王小明"), u("محمد علي"),
                                              u("Жанна"),      u("José"),   u("😀 Smile"),
                                              u("עדה לבנון")};
        // The repeats make names of 19 x 16 = 304 and 24 x 12 = 288 characters.
        const std::vector<QString> longNames = {
            QString(u("Orwin Baskel-Quell ")).repeated(16),
            QString(u("Tamsin of the Long Name ")).repeated(12)};
        const std::vector<QString> shortNames = {u("A"), u("B"), u("C")};
        return std::vector<Family>{
            {"ASCII, noisy counts", Encoding::Windows1252, Encoding::Windows1252, ascii},
            {"ASCII, rising counts", Encoding::Windows1252, Encoding::Windows1252, ascii,
             Counts::Rising},
            {"ASCII, falling counts", Encoding::Windows1252, Encoding::Windows1252, ascii,
             Counts::Falling},
            {"ASCII, staircase", Encoding::Windows1252, Encoding::Windows1252, ascii,
             Counts::Staircase},
            {"ASCII, all ties", Encoding::Windows1252, Encoding::Windows1252, ascii,
             Counts::AllTies},
            {"ASCII, single votes", Encoding::Windows1252, Encoding::Windows1252, ascii,
             Counts::SingleVotes},
            {"ASCII, long names", Encoding::Windows1252, Encoding::Windows1252, longNames},
            {"ASCII, short names", Encoding::Windows1252, Encoding::Windows1252, shortNames},
            {"Windows-1252, Latin-1 letters", Encoding::Windows1252, Encoding::Windows1252, latin},
            {"Windows-1252, its own signs", Encoding::Windows1252, Encoding::Windows1252, specials},
            {"Windows-1252 file, name beyond it", Encoding::Windows1252, Encoding::Utf8, cyrillic},
            {"UTF-8, Cyrillic", Encoding::Utf8, Encoding::Utf8, cyrillic},
            {"UTF-8, several scripts", Encoding::Utf8, Encoding::Utf8, scripts},
            {"UTF-8, Latin-1 letters", Encoding::Utf8, Encoding::Utf8, latin},
            {"UTF-8 with a mark, ASCII", Encoding::Utf8WithBom, Encoding::Utf8WithBom, ascii},
            {"UTF-8 with a mark, several scripts", Encoding::Utf8WithBom, Encoding::Utf8WithBom,
             scripts},
            {"UTF-16LE, several scripts", Encoding::Utf16LE, Encoding::Utf16LE, scripts},
            {"UTF-16BE, ASCII", Encoding::Utf16BE, Encoding::Utf16BE, ascii},
        };
    }();
    return all;
}

// line counts from 0. Noisy alone draws from random, giving 1 to 100,000; the other patterns
// depend at most on the line.
int countAt(Counts counts, int line, std::mt19937 &random)
{
    switch (counts) {
    case Counts::Noisy:
        return 1 + int(random() % 100000);
    case Counts::Rising:
        return line + 1;
    case Counts::Falling:
        // Runs from 32,767 down to 1 at the goal size, but from 32,767 to 32,668 for 100 lines.
        return GoalLines - line;
    case Counts::Staircase:
        return 1 + (line / 100) * 7;
    case Counts::AllTies:
        return 42;
    case Counts::SingleVotes:
        return 1;
    }
    return 1;
}

QString tallyOf(const Family &family, int lines)
{
    // Seeded by the size, so a repeated call for the same case builds the same text.
    std::mt19937 random(lines);
    QString text;
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            text += QStringLiteral("\r\n");
        const QString &name = family.names[std::size_t(line) % family.names.size()];
        text += QStringLiteral("\"%1 %2\" [%3]")
                    .arg(name)
                    .arg(line)
                    .arg(countAt(family.counts, line, random));
    }
    return text;
}

// The bytes the file must hold, made without the code under test.
QByteArray expectedBytes(const QString &text, Encoding encoding)
{
    switch (encoding) {
    // Asked for by name, because Qt's list of built-in encodings has no entry for this code page.
    case Encoding::Windows1252: {
        QStringEncoder encoder("Windows-1252");
        return encoder.encode(text);
    }
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf8WithBom:
        return "\xef\xbb\xbf" + text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool big = encoding == Encoding::Utf16BE;
        QByteArray bytes = big ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
        // Goes unit by unit, so a surrogate pair is simply two units in order. Ж, U+0416, becomes
        // 16 04 in little-endian order and 04 16 in big-endian, after the mark FF FE or FE FF.
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
            bytes += big ? high : low;
            bytes += big ? low : high;
        }
        return bytes;
    }
    }
    return {};
}

// An unreadable file gives no bytes, which cannot equal the expected ones, as even the smallest
// tally has a line.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The cases share one folder, and so one file system. It is made on first use, in main, and
// removed when the program ends.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// An empty failure means the checks passed. save is a median in microseconds, like yardstick.
struct Row {
    std::string family;
    int lines = 0;
    qsizetype bytes = 0;
    double yardstick = 0; // median microseconds
    double save = 0;
    double ratio = 0; // the median of the iterations' own ratios
    std::size_t pairs = 0;
    QString failure;
};
// Google Benchmark runs each case more than once while it settles on a
// number of iterations; the last run is the one reported.
std::map<std::string, Row> rowsByName;
// Keys in the order the cases first ran, for the table; the map alone would list them
// alphabetically.
std::vector<std::string> order;

// The code page's 27 signs beyond Latin-1, with their bytes.
constexpr std::pair<char16_t, char> CodePageSigns[] = {
    {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'},
    {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8a'},
    {0x2039, '\x8b'}, {0x0152, '\x8c'}, {0x017D, '\x8e'}, {0x2018, '\x91'}, {0x2019, '\x92'},
    {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
    {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9a'}, {0x203A, '\x9b'}, {0x0153, '\x9c'},
    {0x017E, '\x9e'}, {0x0178, '\x9f'}};

// What any save of the text must do besides writing: encode it, into a
// buffer kept between saves, as the save keeps its own. UTF-8 and UTF-16
// with Qt's own encoder; the code page, which Qt encodes only through ICU,
// with a plain table: one loop over the units, one look-up for a sign
// beyond Latin-1.
void encodePlainly(const QString &text, Encoding encoding, QByteArray &buffer)
{
    if (encoding == Encoding::Windows1252) {
        static const std::vector<char> signs = [] {
            // 0x2200 entries reach past the highest sign, U+2122. Units without a sign of their
            // own keep '?'.
            std::vector<char> table(0x2200, '?');
            for (const auto &[unit, byte] : CodePageSigns)
                table[unit] = byte;
            return table;
        }();
        // One byte for each unit. The buffer keeps its memory between calls, so later saves of the
        // same text need no new allocation.
        buffer.resize(text.size());
        char *out = buffer.data();
        for (const QChar unit : text) {
            // é, U+00E9, goes out as E9 unchanged; €, U+20AC, is looked up and gives 80; Ж gives
            // '?' from the table, and a unit past the table's end gives '?' without a look-up.
            const char16_t c = unit.unicode();
            *out++ = c < 0x100 ? char(c) : c < signs.size() ? signs[c] : '?';
        }
        benchmark::DoNotOptimize(buffer.constData());
        return;
    }
    // Both UTF-8 variants map to the same encoder; the flag below is what separates them, asking
    // for a mark in each case but plain UTF-8.
    const QStringEncoder::Encoding as = encoding == Encoding::Utf16LE   ? QStringEncoder::Utf16LE
                                        : encoding == Encoding::Utf16BE ? QStringEncoder::Utf16BE
                                                                        : QStringEncoder::Utf8;
    QStringEncoder encoder(as, encoding == Encoding::Utf8 ? QStringConverter::Flag::Stateless
                                                          : QStringConverter::Flag::WriteBom);
    // requiredSpace is an upper bound, so the buffer is cut back to what was written; otherwise it
    // would not equal the expected bytes.
    buffer.resize(encoder.requiredSpace(text.size()));
    const char *end = encoder.appendToBuffer(buffer.data(), text);
    buffer.resize(end - buffer.constData());
    benchmark::DoNotOptimize(buffer.constData());
}

// Takes a copy, so the caller's samples keep their order. Of an even number it returns the upper
// middle one: 1.2, 1.3, 1.4, 1.6 gives 1.4. No samples give 0.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

// Builds the text, the expected bytes and the starting file outside the measured turns, then times
// save and yardstick in pairs with its own clock, and checks the files left on disk before storing
// a row. The time Google Benchmark prints covers both halves of a pair; the ratio counter is the
// figure to read.
void BM_Save(benchmark::State &state, const Family *family, int lines)
{
    const QString text = tallyOf(*family, lines);
    const QByteArray expected = expectedBytes(text, family->written);
    // This file first gets the text in the onDisk encoding, or a single ASCII line where the code
    // page could not hold the text.
    const QString path = folder().filePath(QStringLiteral("tally1.vote.txt"));
    const QString yardstickPath = folder().filePath(QStringLiteral("yardstick.vote.txt"));

    // The file as the run found it: its encoding, read once at start.
    writeFile(path, expectedBytes(family->onDisk == Encoding::Windows1252 &&
                                          family->written != Encoding::Windows1252
                                      ? QStringLiteral("\"Orwin Baskel\" [1]")
                                      : text,
                                  family->onDisk));
    ScriptedHost host(folder().path());
    File::DataFile file(path);
    // Has to come before the first save: the encoding found here is the one a save keeps, or
    // leaves when the text does not fit.
    loadData(file, host);

    using Clock = std::chrono::steady_clock;
    // A pair adds one element to each, so the last elements of yardstick and save belong together.
    std::vector<double> yardstick, save, ratios;
    QByteArray encoded;
    bool saved = true;
    bool yardstickFirst = false;
    const auto measurePair = [&] {
        // Flipped before use, so the first pair starts with the yardstick, the second with the
        // save, and so on.
        yardstickFirst = !yardstickFirst;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if ((turn == 0) == yardstickFirst) {
                // The encoding is done for its cost; what gets written is expected. The check of
                // encoded further down shows that the two are the same bytes.
                encodePlainly(text, family->written, encoded);
                QSaveFile plain(yardstickPath);
                plain.open(QIODevice::WriteOnly);
                plain.write(expected);
                // Part of the timed turn, since this is where QSaveFile puts its temporary file in
                // the target's place.
                plain.commit();
                yardstick.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            } else {
                // &= still calls saveData after an earlier failure and keeps that failure, so one
                // bad save marks the whole case.
                saved &= saveData(file, text, host);
                save.push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        }
        ratios.push_back(save.back() / yardstick.back());
    };
    for (auto _ : state)
        measurePair();
    // The smaller sizes have no limit to be close to, so they keep the pairs they have.
    if (lines == GoalLines)
        MorePairs::measureMoreWhenClose(median(ratios), Limit, ratios.size(), measurePair);
    // The ratio is the median of each iteration's pair, not of the medians:
    // the disk's slower spells, while other programs write, then fall on
    // the two alike.
    Row row{family->name, lines,          expected.size(), median(yardstick),
            median(save), median(ratios), ratios.size(),   {}};
    // The checks go from cause to effect: a failed save or an unexpected dialog would also leave
    // wrong bytes, so it is named first. The files are compared as the last pair left them.
    if (!saved || !host.dialogs.isEmpty())
        row.failure = QStringLiteral("save failed: ") + host.texts().join(QStringLiteral("; "));
    else if (readBytes(path) != expected || readBytes(yardstickPath) != expected)
        row.failure = QStringLiteral("bytes on disk are not the expected encoding");
    else if (file.encoding() != family->written)
        row.failure = QStringLiteral("encoding remembered wrongly");
    else if (encoded != expected)
        row.failure = QStringLiteral("the yardstick's encoding differs from the file's");
    // Marks the case as failed in Google Benchmark's own output too; the row is still stored
    // below, so the table shows the reason.
    if (!row.failure.isEmpty())
        state.SkipWithError(qPrintable(row.failure));
    state.counters["ratio"] = row.ratio;
    state.counters["bytes"] = double(expected.size());
    const std::string key = std::string(family->name) + "/" + std::to_string(lines);
    // Must be asked before the row is stored, or the key would already be there and the case would
    // be missing from the table.
    if (!rowsByName.count(key))
        order.push_back(key);
    rowsByName[key] = row;
}

const char *fileSystem(const QString &path)
{
    struct statfs fs {};
    // For the heading alone: unknown means the call failed, other a type not listed, and neither
    // affects the result.
    if (statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return "unknown";
    switch (fs.f_type) {
    case 0xEF53:
        return "ext2/3/4";
    case 0x01021994:
        return "tmpfs";
    case 0x58465342:
        return "xfs";
    case 0x9123683E:
        return "btrfs";
    case 0x794c7630:
        return "overlayfs";
    default:
        return "other";
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Checked before anything is registered, because each case writes its files there.
    if (!folder().isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // 18 families in 4 sizes make 72 cases. The loop variable is a reference, so &family points
    // into the lasting list, not at a copy gone after the loop.
    for (const Family &family : families()) {
        for (const int lines : Sizes) {
            benchmark::RegisterBenchmark(
                (std::string("BM_Save/") + family.name + "/" + std::to_string(lines)).c_str(),
                BM_Save, &family, lines)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nDataFile::write against a plain encoding and a QSaveFile write+commit of the "
                "same bytes\n"
                "folder %s (%s); goal at %d lines, limit %.1f\n\n",
                qPrintable(folder().path()), fileSystem(folder().path()), GoalLines, Limit);
    std::printf("%-36s %6s %9s %11s %11s %6s %6s %6s  %s\n", "family", "lines", "bytes", "plain us",
                "save us", "pairs", "ratio", "limit", "result");
    bool allPass = true;
    // Goal rows alone compete for the worst ratio; on a few lines, fixed costs weigh more than
    // encoding.
    double worst = 0;
    std::string worstRow;
    for (const std::string &key : order) {
        const Row &row = rowsByName[key];
        const double ratio = row.ratio;
        const bool goal = row.lines == GoalLines;
        // A case of 100 lines at 2.10 passes if its bytes are right. At the goal size the
        // unrounded ratio counts: 1.504 prints as 1.50 and fails.
        const bool pass = row.failure.isEmpty() && (!goal || ratio <= Limit);
        allPass &= pass;
        if (goal && ratio > worst) {
            worst = ratio;
            worstRow = row.family;
        }
        std::printf("%-36s %6d %9lld %11.1f %11.1f %6zu %6.2f %6s  %s\n", row.family.c_str(),
                    row.lines, static_cast<long long>(row.bytes), row.yardstick, row.save,
                    row.pairs, ratio, goal ? "1.5" : "-",
                    !row.failure.isEmpty() ? qPrintable(row.failure)
                    : goal                 ? (pass ? "pass" : "FAIL")
                                           : "(no goal)");
    }
    std::printf("\nworst ratio at %d lines: %.2f (%s)\n", GoalLines, worst, worstRow.c_str());
    // Scripts can rely on the status: one failed check, at whichever size, or one goal missed
    // gives 1.
    return allPass ? 0 : 1;
}
