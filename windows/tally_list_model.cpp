// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tally_list_model.h"

#include "election/election.h"
#include "windows/texts.h"

#include "ledger/vote.h"
#include "report/report_texts.h"

#include <algorithm>
#include <climits>
#include <queue>

namespace Windows {

// Feeds a list view with one row per line of a tally. setTally() ranks the text once and keeps the
// result in `ranked`, and the other methods read their rows from it on demand, so a row number is
// a place in the ranking. What a row shows or speaks also depends on `process`, which setProcess()
// changes without notifying the view, so it belongs before setTally(). The reset brackets the
// change of ranking and bar scale together, so that a view never pairs old rows with new bars.
void TallyListModel::setTally(const QString &tally, std::optional<Model::TallyLines> known)
{
    beginResetModel();
    ranked = Model::RankedTally::of(tally, std::move(known));
    scale = {ranked.mostFor, ranked.mostAgainst};
    endResetModel();
}

qint64 TallyListModel::net(int row) const
{
    return Vote::readLine(line(row)).net();
}

namespace {
QStringView nameOf(QStringView line)
{
    return Vote::unquoted(Vote::lineName(line));
}
} // namespace

QStringView TallyListModel::leaderStoredName() const
{
    return !ranked.hasVotes() ? QStringView() : nameOf(line(0));
}

QString TallyListModel::leaderName() const
{
    if (!ranked.hasVotes())
        return QString();
    const QStringView name = leaderStoredName();
    // An empty stored name is the abstention, which has a text of its own. Every other name goes
    // through shownName(), so the leader reads as its list entry does.
    return name.isEmpty() ? Report::Texts::abstained() : shownName(0);
}

QString TallyListModel::shownName(int row) const
{
    if (process == Model::Process::Second && Model::Election::noneOfTheAboveLength(line(row)))
        return Texts::Ballot::noneOfTheAbove();
    return nameOf(line(row)).toString();
}

QString TallyListModel::spoken(int row) const
{
    const Vote::TallyLine counts = Vote::readLine(line(row));
    const qint64 entryNet = counts.net();
    const QStringView stored = nameOf(line(row));
    const QString name = stored.isEmpty() ? Texts::Results::spokenAbstained() : shownName(row);
    // The plural lookup behind spokenVotes() takes an int, so a larger count is capped at INT_MAX
    // instead of wrapping to a negative number.
    const QString entry = process == Model::Process::First
                              ? Texts::Results::spokenVotes(
                                    row + 1, name, int(std::min<qint64>(counts.forCount, INT_MAX)))
                              : Texts::Results::spokenEntry(row + 1, name, counts.forCount,
                                                            counts.againstVotes(), entryNet);
    if (ranked.topTied() && ranked.leads(row))
        return Texts::Results::spokenTiedAtTheTop().arg(entry);
    // Only the rows directly above and below are compared, each behind a range check, so the first
    // and last rows read nothing outside the list.
    const bool tied = (row > 0 && net(row - 1) == entryNet) ||
                      (row + 1 < int(ranked.size()) && net(row + 1) == entryNet);
    return tied ? Texts::Results::spokenTied().arg(entry) : entry;
}

std::vector<int> TallyListModel::longestEntries(int count) const
{
    // A small heap of the longest so far: no copy of a long tally's spans.
    using Entry = std::pair<qsizetype, int>;
    // std::greater puts the shortest kept entry on top, the one to give up when a longer line
    // comes. With count 2 and lengths 5, 9, 7, row 2 replaces row 0; popping yields rows 2, 1, and
    // the reversal returns 1, 2, longest first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> longest;
    for (int row = 0; row < int(ranked.size()); ++row) {
        if (int(longest.size()) < count) {
            longest.push({ranked.lines[std::size_t(row)].length, row});
        } else if (ranked.lines[std::size_t(row)].length > longest.top().first) {
            longest.pop();
            longest.push({ranked.lines[std::size_t(row)].length, row});
        }
    }
    std::vector<int> rows;
    while (!longest.empty()) {
        rows.push_back(longest.top().second);
        longest.pop();
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

int TallyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ranked.size());
}

QStringView TallyListModel::line(int row) const
{
    return ranked.line(row);
}

QVariant TallyListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(ranked.size()))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // The one name the program supplies is stored in English and shown
        // in the voter's language, with its counts; every other line as stored.
        const QStringView shown = line(index.row());
        if (process == Model::Process::Second) {
            // A length of 0 means that the line is not this vote. Otherwise it covers the stored
            // name with its quotes, and what follows, the counts, is kept unchanged.
            if (const qsizetype named = Model::Election::noneOfTheAboveLength(shown)) {
                return QLatin1Char('"') + Texts::Ballot::noneOfTheAbove() + QLatin1Char('"') +
                       shown.sliced(named).toString();
            }
        }
        return shown.toString();
    }
    if (role == Qt::AccessibleTextRole)
        return spoken(index.row());
    if (role == ForCountRole || role == AgainstCountRole) {
        const Vote::TallyLine read = Vote::readLine(line(index.row()));
        return role == ForCountRole ? qint64(read.forCount) : qint64(read.againstCount);
    }
    if (role == LeaderRole)
        return ranked.leads(index.row());
    return QVariant();
}

} // namespace Windows
