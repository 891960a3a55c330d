#pragma once

#include "election/election.h"
#include "report/results_chart.h"

#include <QAbstractListModel>
#include <QString>

#include <optional>

namespace Windows {

// The lines of one tally as list entries, straight from the tally's text:
// no copy of the text and no item per line, only where each line starts.
// Empty lines are no entries.
class TallyListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Beside the entry's text: its counts, read as the ledger reads them,
    // and whether it is the list's first entry, its leader.
    enum Role {
        ForCountRole = Qt::UserRole + 1, // qint64, 0 or more
        AgainstCountRole,                // qint64, 0 or less
        LeaderRole                       // bool
    };

    // `known`, when given, says where the lines of `tally` stand, as its
    // ranking found them, so the text need not be read again.
    void setTally(const QString &tally, std::optional<Model::TallyLines> known = std::nullopt);
    const QString &tally() const { return text; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The entry's text without making a QString of it.
    QStringView line(int row) const;
    // The scale that holds the bars of every entry.
    const Report::BarScale &barScale() const { return scale; }

private:
    QString text;
    Model::TallyLines lines;
    Report::BarScale scale;
};

} // namespace Windows
