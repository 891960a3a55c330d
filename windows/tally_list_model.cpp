#include "windows/tally_list_model.h"

#include "election/election.h"
#include "windows/texts.h"

namespace Windows {

void TallyListModel::setTally(const QString &tally, std::optional<Model::TallyLines> known)
{
    beginResetModel();
    text = tally;
    lines = known ? std::move(*known) : Vote::ListLines(text);
    scale = {lines.mostFor, lines.mostAgainst};
    endResetModel();
}

int TallyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lines.spans.size());
}

QStringView TallyListModel::line(int row) const
{
    const Vote::Span &span = lines.spans[std::size_t(row)];
    return QStringView(text).sliced(span.begin, span.length);
}

QVariant TallyListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(lines.spans.size()))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // The one name the program supplies is stored in English and shown
        // in the voter's language, with its counts; every other line as stored.
        const QStringView shown = line(index.row());
        if (const qsizetype named = Model::Election::noneOfTheAboveLength(shown)) {
            return QLatin1Char('"') + Texts::Ballot::noneOfTheAbove() + QLatin1Char('"') +
                   shown.sliced(named).toString();
        }
        return shown.toString();
    }
    if (role == ForCountRole || role == AgainstCountRole) {
        const Vote::TallyLine read = Vote::ReadLine(line(index.row()));
        return role == ForCountRole ? qint64(read.forCount) : qint64(read.againstCount);
    }
    if (role == LeaderRole)
        return index.row() == 0;
    return QVariant();
}

} // namespace Windows
