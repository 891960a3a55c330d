// SPDX-License-Identifier: GPL-3.0-or-later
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
    // and whether it leads the list (every entry tied at the top does).
    // Its accessible text says the same in words.
    enum Role {
        ForCountRole = Qt::UserRole + 1, // qint64, 0 or more
        AgainstCountRole,                // qint64, 0 or less
        LeaderRole                       // bool
    };

    // Process 2's own vote for nobody is shown in the voter's language;
    // every other line, and every line of process 1, as stored.
    void setProcess(Model::Process shown) { process = shown; }

    // `known`, when given, says where the lines of `tally` stand, as its
    // ranking found them, so the text need not be read again.
    void setTally(const QString &tally, std::optional<Model::TallyLines> known = std::nullopt);
    const QString &tally() const { return ranked.ranked; }
    // The tally as every view of the results reads it.
    const Model::RankedTally &rankedTally() const { return ranked; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The entry's text without making a QString of it.
    QStringView line(int row) const;
    // The scale that holds the bars of every entry.
    const Report::BarScale &barScale() const { return scale; }
    // How many entries share the first entry's net support (0 without any).
    int tiedAtTheTop() const { return int(ranked.topTiedCount()); }
    qint64 topNet() const { return ranked.hasVotes() ? ranked.top().net() : 0; }
    // The first entry's name as a report shows it ("(abstained)" for the
    // abstention), or nothing without entries.
    QString leaderName() const;
    // The name of the first entry as stored, for comparing leaders.
    QStringView leaderStoredName() const;
    // Up to `count` entries with the most units, widest first as far as
    // units tell: what the view measures to find its widest text.
    std::vector<int> longestEntries(int count) const;

private:
    qint64 net(int row) const;
    QString shownName(int row) const;
    QString spoken(int row) const;

    Model::RankedTally ranked;
    Report::BarScale scale;
    Model::Process process = Model::Process::First;
};

} // namespace Windows
