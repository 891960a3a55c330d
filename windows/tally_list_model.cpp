#include "windows/tally_list_model.h"

#include "ledger/vote.h"
#include "report/report.h"

#include "windows/texts.h"
#include <algorithm>

namespace Windows {

void TallyListModel::setTally(const QString &tally)
{
    beginResetModel();
    text = tally;
    lines.clear();
    // Line feeds are found with Qt's vectorised search; a lone CR or LF
    // stays inside its line.
    const QStringView all(text);
    const qsizetype size = all.size();
    qsizetype start = 0;
    for (qsizetype from = 1; from < size;) {
        const qsizetype lf = all.indexOf(u'\n', from);
        if (lf < 0)
            break;
        if (all[lf - 1] == u'\r') {
            if (lf - 1 > start)
                lines.push_back({quint32(start), quint32(lf - 1 - start)});
            start = lf + 1;
        }
        from = lf + 1;
    }
    if (size > start)
        lines.push_back({quint32(start), quint32(size - start)});
    // The bars' scale: each line's counts read back from its end, inline.
    qint64 mostFor = 0;
    qint64 mostAgainst = 0;
    for (const Span &span : lines) {
        const Report::LineCounts counts = Report::readCounts(all.sliced(span.start, span.length));
        mostFor = std::max(mostFor, counts.forCount);
        mostAgainst = std::max(mostAgainst, -counts.againstCount);
    }
    scale = {mostFor, mostAgainst};
    lines.shrink_to_fit();
    endResetModel();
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
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // The one name the program supplies is stored in English and shown
        // in the voter's language, with its counts; every other line as stored.
        const QStringView shown = line(index.row());
        static const QString none = Vote::QuotedName(Model::Election::NoneOfTheAbove);
        const QStringView name = Vote::LineName(shown);
        if (name.size() == none.size() && Vote::SameName(name, none)) {
            return QLatin1Char('"') + Texts::Ballot::noneOfTheAbove() + QLatin1Char('"') +
                   shown.sliced(name.size()).toString();
        }
        return shown.toString();
    }
    if (role == ForCountRole || role == AgainstCountRole) {
        const Report::LineCounts counts = Report::readCounts(line(index.row()));
        return role == ForCountRole ? counts.forCount : counts.againstCount;
    }
    if (role == LeaderRole)
        return index.row() == 0;
    return QVariant();
}

} // namespace Windows
