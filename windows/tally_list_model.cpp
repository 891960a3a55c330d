#include "windows/tally_list_model.h"

#include "election/election.h"
#include "report/report.h"
#include "windows/texts.h"

#include "ledger/vote.h"
#include "report/report_texts.h"

#include <algorithm>
#include <queue>

namespace Windows {

void TallyListModel::setTally(const QString &tally, const Model::TallyLines *known)
{
    beginResetModel();
    text = tally;
    lines.clear();
    if (known) {
        lines.reserve(known->spans.size());
        for (const auto &[start, length] : known->spans)
            lines.push_back({quint32(start), quint32(length)});
        scale = {known->mostFor, known->mostAgainst};
        findTopTie();
        endResetModel();
        return;
    }
    // Room for lines of some thirty characters, so that growing seldom copies.
    lines.reserve(std::size_t(tally.size() / 32 + 1));
    // Line feeds are found with Qt's vectorised search; a lone CR or LF
    // stays inside its line.
    const QStringView all(text);
    const qsizetype size = all.size();
    // The bars' scale comes in the same pass: each line's counts read back
    // from its end while the line is at hand.
    qint64 mostFor = 0;
    qint64 mostAgainst = 0;
    const auto add = [&](qsizetype begin, qsizetype length) {
        lines.push_back({quint32(begin), quint32(length)});
        const Report::LineCounts counts = Report::readCounts(all.sliced(begin, length));
        mostFor = std::max(mostFor, counts.forCount);
        mostAgainst = std::max(mostAgainst, -counts.againstCount);
    };
    qsizetype start = 0;
    for (qsizetype from = 1; from < size;) {
        const qsizetype lf = all.indexOf(u'\n', from);
        if (lf < 0)
            break;
        if (all[lf - 1] == u'\r') {
            if (lf - 1 > start)
                add(start, lf - 1 - start);
            start = lf + 1;
        }
        from = lf + 1;
    }
    if (size > start)
        add(start, size - start);
    scale = {mostFor, mostAgainst};
    findTopTie();
    endResetModel();
}

qint64 TallyListModel::net(int row) const
{
    const Report::LineCounts counts = Report::readCounts(line(row));
    return counts.forCount + counts.againstCount;
}

// The ranking puts the largest net support first, in falling order: the
// lines tied at the top are the first ones with the first line's net, found
// by halving, so a tally tied all through is not read whole.
void TallyListModel::findTopTie()
{
    topTied = 0;
    top = 0;
    if (lines.empty())
        return;
    top = net(0);
    int below = 1; // every line before it shares the top
    int end = int(lines.size());
    while (below < end) {
        const int middle = below + (end - below) / 2;
        if (net(middle) == top)
            below = middle + 1;
        else
            end = middle;
    }
    topTied = below;
}

namespace {
QStringView nameOf(QStringView line)
{
    QStringView name = Vote::LineName(line);
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        name = name.sliced(1, name.size() - 2);
    return name;
}
} // namespace

QStringView TallyListModel::leaderStoredName() const
{
    return lines.empty() ? QStringView() : nameOf(line(0));
}

QString TallyListModel::leaderName() const
{
    if (lines.empty())
        return QString();
    const QStringView name = leaderStoredName();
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
    const Report::LineCounts counts = Report::readCounts(line(row));
    const qint64 entryNet = counts.forCount + counts.againstCount;
    const QStringView stored = nameOf(line(row));
    const QString name = stored.isEmpty() ? Texts::Results::spokenAbstained() : shownName(row);
    const QString entry =
        Texts::Results::spokenEntry(row + 1, name, counts.forCount, -counts.againstCount, entryNet);
    if (topTied > 1 && row < topTied)
        return Texts::Results::spokenTiedAtTheTop().arg(entry);
    const bool tied = (row > 0 && net(row - 1) == entryNet) ||
                      (row + 1 < int(lines.size()) && net(row + 1) == entryNet);
    return tied ? Texts::Results::spokenTied().arg(entry) : entry;
}

std::vector<int> TallyListModel::longestEntries(int count) const
{
    // A small heap of the longest so far: no copy of a long tally's spans.
    using Entry = std::pair<quint32, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> longest;
    for (int row = 0; row < int(lines.size()); ++row) {
        if (int(longest.size()) < count) {
            longest.push({lines[std::size_t(row)].length, row});
        } else if (lines[std::size_t(row)].length > longest.top().first) {
            longest.pop();
            longest.push({lines[std::size_t(row)].length, row});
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
    return parent.isValid() ? 0 : int(lines.size());
}

QStringView TallyListModel::line(int row) const
{
    const Span &span = lines[std::size_t(row)];
    return QStringView(text).sliced(span.start, span.length);
}

QVariant TallyListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(lines.size()))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // The one name the program supplies is stored in English and shown
        // in the voter's language, with its counts; every other line as stored.
        const QStringView shown = line(index.row());
        if (process == Model::Process::Second) {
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
        const Report::LineCounts counts = Report::readCounts(line(index.row()));
        return role == ForCountRole ? counts.forCount : counts.againstCount;
    }
    if (role == LeaderRole)
        return index.row() < topTied;
    return QVariant();
}

} // namespace Windows
