// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A report of an election: both tallies ranked as the results window ranks
// them, with each line's figures, the leaders and whether they agree.

#include "election/ranked_tally.h"
#include "ledger/vote.h"
#include "report/results_chart.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Report {

// One process's tally, ranked, and one of its lines: the one type every view
// of the results reads.
using Side = Model::RankedTally;
using Row = Model::RankedRow;

enum class Agreement { NoVotes, OnlyFirst, OnlySecond, Agree, Differ };

struct Results {
    std::array<Side, Model::ProcessCount> sides; // process 1, process 2
    BarScale scale;                              // shared by both processes' bars
    QString source;                              // the data folder's name
    QDateTime made;                              // when the tallies were read
    Agreement agreement() const;
};

// Ranks both tallies with the ledger's own ranking and reads their lines.
Results fromTallies(const QString &tally1, const QString &tally2);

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

// How a line's name is shown: side 0 or 1, its place in the ranked tally.
using ShownName = std::function<QString(int side, qsizetype line)>;
// What the votes against did, from both tallies, in a sentence or two a
// class follows: who had the most votes in process 1, what process 2's
// voters did with that name, and whether it still leads. Empty until both
// processes have votes.
QString explanation(const Results &results, const ShownName &shown);
// The same with the names as the report shows them.
QString explanation(const Results &results);

} // namespace Report
