// SPDX-License-Identifier: GPL-3.0-or-later
// What a report must say of a tally, worked out from the ledger alone.
#pragma once

#include "ledger/vote.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Reference {

struct Line {
    QString name; // without its quotes; empty for the abstention
    qint64 forVotes = 0;
    qint64 againstVotes = 0; // 0 or more
    qint64 net() const { return forVotes - againstVotes; }
    friend bool operator==(const Line &, const Line &) = default;
};

inline std::vector<Line> ranked(const QString &tally)
{
    std::vector<Line> lines;
    for (const QString &text : Vote::sortTally(tally).split(QStringLiteral("\r\n"))) {
        if (text.isEmpty())
            continue;
        QString name = Vote::lineName(text).toString();
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        const Vote::TallyLine counts = Vote::readLine(text);
        lines.push_back({name, counts.forCount, -qint64(counts.againstCount)});
    }
    return lines;
}

inline const char *describe(const Line &l)
{
    static QByteArray text;
    text = QStringLiteral("%1 %2-%3").arg(l.name).arg(l.forVotes).arg(l.againstVotes).toUtf8();
    return text.constData();
}

} // namespace Reference
