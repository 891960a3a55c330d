// SPDX-License-Identifier: GPL-3.0-or-later
#include "election/ranked_tally.h"

#include <algorithm>

namespace Model {

// Turns a tally text into ranked text plus the position of each line, and reads rows from that
// text on demand. Both builders end in `of`, and the readers slice the text by its spans, so
// neither may change without the other. The tie count and ballot sum are kept once worked out and
// not refreshed here.
RankedTally RankedTally::rank(const QString &tally)
{
    Vote::RankedLines lines;
    const QString ranked = Vote::sortTally(tally, lines);
    return of(ranked, std::move(lines));
}

RankedTally RankedTally::of(const QString &ranked, std::optional<Vote::RankedLines> known)
{
    RankedTally tally;
    tally.ranked = ranked;
    // Known spans are taken unchecked, so they must come from ranking this very text.
    Vote::RankedLines lines = known ? std::move(*known) : Vote::listLines(tally.ranked);
    tally.lines = std::move(lines.spans);
    tally.mostFor = lines.mostFor;
    tally.mostAgainst = lines.mostAgainst;
    return tally;
}

QStringView RankedTally::line(qsizetype k) const
{
    const Vote::Span &span = lines[std::size_t(k)];
    return QStringView(ranked).sliced(span.begin, span.length);
}

RankedRow RankedTally::row(qsizetype k) const
{
    const Vote::Span line = lines[std::size_t(k)];
    const QStringView all(ranked);
    // Passing the line's start makes the row's positions count from the start of `ranked`, not of
    // the line.
    RankedRow row = Vote::readLine(all.sliced(line.begin, line.length), line.begin);
    const QStringView name = Vote::unquoted(all.sliced(row.name.begin, row.name.length));
    row.name = {name.utf16() - all.utf16(), name.size()};
    return row;
}

qsizetype RankedTally::topTiedCount() const
{
    if (!tiedCount) {
        // Ranked in falling order: the end of the top's run found by halving,
        // so a tally tied all through is not read whole.
        qsizetype count = 0;
        // An empty tally has no row 0 to read; its count stays 0.
        if (hasVotes()) {
            const qint64 top = row(0).net();
            qsizetype end = size();
            // Rows before `count` tie with the top, rows from `end` on do not. Nets 5, 5, 3, 1:
            // row 2 differs, `end` is 2; row 1 ties, `count` is 2.
            for (count = 1; count < end;) {
                const qsizetype middle = count + (end - count) / 2;
                if (row(middle).net() == top)
                    count = middle + 1;
                else
                    end = middle;
            }
        }
        tiedCount = count;
    }
    return *tiedCount;
}

qint64 RankedTally::ballots() const
{
    if (!ballotCount) {
        qint64 sum = 0;
        // A figure below zero adds nothing instead of lowering the sum: 5 and -2 add 5.
        for (const RankedRow &r : rows())
            sum += std::max<qint64>(r.forCount, 0) + std::max<qint64>(r.againstVotes(), 0);
        ballotCount = sum;
    }
    return *ballotCount;
}

} // namespace Model
