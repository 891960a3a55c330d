// SPDX-License-Identifier: GPL-3.0-or-later
// sortTally on any tally: the result holds the non-empty lines of the input,
// each exactly once and unchanged, joined by CR LF, by non-increasing score,
// and in the very order the plain exchange procedure gives ties.
//
// Input: the tally as text, or, when the first byte is 0x01, one line with
// small counts per further byte (up to 256), so that long tallies full of
// ties, where the ranking hands over from following passes to its classes, are
// as easy to reach as short ones.

#include "fuzz_support.h"
#include "tally_model.h"

#include "ledger/exchange_rank.h"
#include "ledger/vote.h"

#include <QHash>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The procedure as written down: for each position, every later score
// strictly above the running score is exchanged into it. Returns where each
// line ends up.
std::vector<qsizetype> literalOrder(std::vector<double> score)
{
    std::vector<qsizetype> order(score.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = qsizetype(k);
    for (size_t i = 0; i < score.size(); ++i) {
        double s = score[i];
        for (size_t j = i + 1; j < score.size(); ++j) {
            if (score[j] > s) {
                std::swap(score[i], score[j]);
                std::swap(order[i], order[j]);
                s = score[i];
            }
        }
    }
    return order;
}

// Past a few hundred lines the quadratic checks only slow the search down.
constexpr size_t CompactLines = 256;

QString compactTally(const uint8_t *data, size_t size)
{
    QString tally;
    for (size_t k = 0; k < std::min(size, CompactLines); ++k) {
        const unsigned b = data[k];
        if (k > 0)
            tally += QStringLiteral("\r\n");
        if (b >= 0xF8) {
            switch (b) {
            case 0xF8:
                break; // an empty line
            case 0xF9:
                tally += QStringLiteral("\"no counts\"");
                break;
            case 0xFA:
                tally += QStringLiteral("\"L%1\" [99999999999-1]").arg(k);
                break;
            case 0xFB:
                tally += QStringLiteral("\"L%1\" [-99999999999]").arg(k);
                break;
            case 0xFC:
                tally += QStringLiteral("\"L%1\" [2147483647]").arg(k);
                break;
            case 0xFD:
                tally += QStringLiteral("\"L%1\" [0-2147483648]").arg(k);
                break;
            case 0xFE:
                tally += QStringLiteral("\"L%1\" [1.5-0.5]").arg(k);
                break;
            default:
                tally += QStringLiteral("\"L%1\" []").arg(k);
                break;
            }
            continue;
        }
        const unsigned f = b & 7;
        const unsigned a = (b >> 3) & 7;
        tally += QStringLiteral("\"L%1\" [").arg(k);
        if (f)
            tally += QString::number(f);
        if (a)
            tally += QStringLiteral("-%1").arg(a);
        tally += u']';
    }
    return tally;
}

std::string context(const QString &tally, const QString &result)
{
    return "\n  tally  " + Fuzz::shown(tally) + "\n  result " + Fuzz::shown(result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString tally;
    if (size > 0 && data[0] == 0x01) {
        tally = compactTally(data + 1, size - 1);
    } else {
        Fuzz::Reader in(data, size);
        tally = in.rest();
    }
    const QString result = Vote::sortTally(tally);

    // The same lines, as a multiset.
    QHash<QString, qsizetype> pending;
    qsizetype inputLines = 0;
    for (const QString &line : Model::lines(tally)) {
        if (!line.isEmpty()) {
            ++pending[line];
            ++inputLines;
        }
    }
    const QStringList out = result.isEmpty() ? QStringList() : Model::lines(result);
    if (out.size() != inputLines)
        Fuzz::fail("sortTally: " + std::to_string(out.size()) + " lines out of " +
                   std::to_string(inputLines) + " non-empty lines in" + context(tally, result));
    for (qsizetype k = 0; k < out.size(); ++k) {
        const auto it = pending.find(out[k]);
        if (out[k].isEmpty() || it == pending.end() || it.value() == 0)
            Fuzz::fail("sortTally: line " + std::to_string(k) + " " + Fuzz::shown(out[k]) +
                       " is not one of the input's non-empty lines" + context(tally, result));
        --it.value();
    }

    // Ranked.
    for (qsizetype k = 1; k < out.size(); ++k) {
        const double before = Model::score(out[k - 1]);
        const double here = Model::score(out[k]);
        if (here > before)
            Fuzz::fail("sortTally: line " + std::to_string(k) + " " + Fuzz::shown(out[k]) +
                       " scores " + std::to_string(here) + ", above the line before it " +
                       Fuzz::shown(out[k - 1]) + " at " + std::to_string(before) +
                       context(tally, result));
    }

    // Ties in the exchange procedure's order.
    const QStringList all = tally.isEmpty() ? QStringList() : Model::lines(tally);
    std::vector<double> score;
    score.reserve(all.size());
    for (const QString &line : all) {
        score.push_back(Model::score(line));
        if (Vote::rankScore(line) != score.back())
            Fuzz::fail("rankScore of " + Fuzz::shown(line) + " is " +
                       std::to_string(Vote::rankScore(line)) + ", expected " +
                       std::to_string(score.back()));
    }
    const std::vector<qsizetype> literal = literalOrder(score);
    QStringList ranked;
    for (const qsizetype k : literal)
        ranked += all[k];
    if (result != Model::joinNonEmpty(ranked))
        Fuzz::fail("sortTally: the order differs from the exchange procedure's" +
                   context(tally, result) + "\n  wanted " +
                   Fuzz::shown(Model::joinNonEmpty(ranked)));

    // Short tallies take the plain loop; the same scores repeated past its
    // reach take the followed passes and the classes of equal scores.
    if (!score.empty()) {
        std::vector<double> wide;
        while (wide.size() < 64)
            wide.insert(wide.end(), score.begin(), score.end());
        const std::vector<qsizetype> want = literalOrder(wide);
        std::vector<std::uint32_t> order(wide.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = std::uint32_t(k);
        Vote::exchangeRank(wide, order);
        if (!std::equal(order.begin(), order.end(), want.begin(), want.end()))
            Fuzz::fail("exchangeRank of the scores repeated to " + std::to_string(order.size()) +
                       " lines leaves another order than the exchange procedure's" +
                       context(tally, result));
    }

    // Ranking a ranked tally changes nothing.
    if (Vote::sortTally(result) != result)
        Fuzz::fail("sortTally: ranking the result again changes it" + context(tally, result));
    return 0;
}
