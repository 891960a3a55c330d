#include "windows/tally_list_model.h"

#include "election/election.h"
#include "report/report.h"
#include "windows/texts.h"

#include <algorithm>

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
        if (const qsizetype named = Model::Election::noneOfTheAboveLength(shown)) {
            return QLatin1Char('"') + Texts::Ballot::noneOfTheAbove() + QLatin1Char('"') +
                   shown.sliced(named).toString();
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
