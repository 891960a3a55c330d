#pragma once

// A report of an election: both tallies ranked as the results window ranks
// them, with each line's figures, the leaders and whether they agree.

#include "ledger/vote.h"
#include "report/results_chart.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Report {

// One ranked line of a tally, as the ledger reads it; its name is without
// its double quotes, within the ranked text.
using Row = Vote::TallyLine;

// One process's tally, ranked. Its rows are read from their lines when
// asked for: a picture reads a page of them, and a data format reads each
// once as it writes it, so no copy of a long tally's figures is ever held.
struct Side {
    QString ranked;                // the ranked tally text, as the window lists it
    std::vector<Vote::Span> lines; // where each line lies in `ranked`

    qsizetype size() const { return qsizetype(lines.size()); }
    Row row(qsizetype k) const;
    Row top() const { return row(0); }

    class Rows {
    public:
        struct Iterator {
            const Side *side;
            qsizetype k;
            Row operator*() const { return side->row(k); }
            Iterator &operator++()
            {
                ++k;
                return *this;
            }
            bool operator!=(const Iterator &other) const { return k != other.k; }
        };
        explicit Rows(const Side &side) : side(&side) {}
        Iterator begin() const { return {side, 0}; }
        Iterator end() const { return {side, side->size()}; }

    private:
        const Side *side;
    };
    Rows rows() const { return Rows(*this); }

    QStringView name(const Row &row) const
    {
        return QStringView(ranked).sliced(row.name.begin, row.name.length);
    }
    // The quoted abstention line of process 1, "" [n], has no name.
    static bool isAbstention(const Row &row) { return row.name.length == 0; }
    bool hasVotes() const { return !lines.empty(); }
    // The leader is the first line; the top is tied when the second line has
    // the same net support.
    bool topTied() const { return size() >= 2 && row(0).net() == row(1).net(); }
    // How many lines share the first line's net support, all marked alike.
    qsizetype topTiedCount() const;
    // The ballots cast: every vote for or against.
    qint64 ballots() const;

private:
    // Read once when first asked for: only pictures ask.
    mutable std::optional<qsizetype> tiedCount;
    mutable std::optional<qint64> ballotCount;
};

enum class Agreement { NoVotes, OnlyFirst, OnlySecond, Agree, Differ };

struct Results {
    std::array<Side, 2> sides; // process 1, process 2
    BarScale scale;            // shared by both processes' bars
    QString source;            // the data folder's name
    QDateTime made;            // when the tallies were read
    Agreement agreement() const;
};

// Ranks both tallies with the ledger's own ranking and reads their lines.
Results fromTallies(const QString &tally1, const QString &tally2);

// Reads the two tally files of a data folder without the folder's lock and
// without writing anything. nullopt, with the reason in *error, when the
// folder or one of the files cannot be read.
std::optional<Results> fromDataFolder(const QString &folder, QString *error);

// A data folder's name as a report gives it: its last part.
QString folderName(const QString &folder);

// A name as a report shows it: the abstention gets its label, and a name
// that could pass for such a label (one in brackets, as "(abstained)" is in
// every language) is shown between double quotes, so no name looks like it.
QString shownName(const Side &side, const Row &row);
// Whether a name is shown between double quotes for that reason.
bool shownInQuotes(QStringView name);

// Whether two leaders, each a name as stored or nullopt without votes, are
// the same candidate.
Agreement agreementOf(std::optional<QStringView> first, std::optional<QStringView> second);

// The one plain sentence on whether the two processes agree on the leader,
// and what each side says of its own top.
QString agreementSentence(const Results &results);
// The same from the leaders' names as shown.
QString agreementSentence(Agreement agreement, const QString &first, const QString &second);
QString leaderText(const Results &results, int side);

} // namespace Report
