// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two processes of every voter and one process's tally in ranked order,
// as every view of the results reads it: the results lists, the
// presentation and the reports.

#include "ledger/vote.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace Model {

// The two voting processes of every voter.
enum class Process { First, Second };
inline constexpr int ProcessCount = 2;
inline constexpr std::array<Process, ProcessCount> Processes{Process::First, Process::Second};
// 0 for process 1, 1 for process 2: where a process stands in an array of them.
constexpr std::size_t indexOf(Process process)
{
    return process == Process::First ? 0 : 1;
}

// One ranked line of a tally, its name without its double quotes, within the
// ranked text.
using RankedRow = Vote::TallyLine;

// One process's tally, ranked. Its rows are read from their lines when
// asked for: a view reads the rows it shows, a data format each once as it
// writes it, so no copy of a long tally's figures is ever held.
struct RankedTally {
    QString ranked;                // the ranked tally text, as the results list it
    std::vector<Vote::Span> lines; // where each line lies in `ranked`
    qint64 mostFor = 0;            // the largest for count of its lines
    qint64 mostAgainst = 0;        // the most votes against one line, as 0 or more

    // Ranks a tally with the ledger's own ranking.
    static RankedTally rank(const QString &tally);
    // A text in ranked order, with where its lines stand when known.
    static RankedTally of(const QString &ranked,
                          std::optional<Vote::RankedLines> known = std::nullopt);

    qsizetype size() const { return qsizetype(lines.size()); }
    bool hasVotes() const { return !lines.empty(); }
    // The line as stored, without making a QString of it.
    QStringView line(qsizetype k) const;
    RankedRow row(qsizetype k) const;
    RankedRow top() const { return row(0); }
    QStringView name(const RankedRow &row) const
    {
        return QStringView(ranked).sliced(row.name.begin, row.name.length);
    }
    // The quoted abstention line of process 1, "" [n], has no name.
    static bool isAbstention(const RankedRow &row) { return row.name.length == 0; }

    // The one tie rule: the lines that share the first line's net support
    // lead alike, and the top is tied when there are two or more of them.
    qsizetype topTiedCount() const;
    bool topTied() const { return topTiedCount() > 1; }
    bool leads(qsizetype k) const { return k < topTiedCount(); }
    // The ballots cast: every vote for or against.
    qint64 ballots() const;

    class Rows {
    public:
        struct Iterator {
            const RankedTally *tally;
            qsizetype k;
            RankedRow operator*() const { return tally->row(k); }
            Iterator &operator++()
            {
                ++k;
                return *this;
            }
            bool operator!=(const Iterator &other) const { return k != other.k; }
        };
        explicit Rows(const RankedTally &tally) : tally(&tally) {}
        Iterator begin() const { return {tally, 0}; }
        Iterator end() const { return {tally, tally->size()}; }

    private:
        const RankedTally *tally;
    };
    Rows rows() const { return Rows(*this); }

private:
    // Read once when first asked for.
    mutable std::optional<qsizetype> tiedCount;
    mutable std::optional<qint64> ballotCount;
};

} // namespace Model
