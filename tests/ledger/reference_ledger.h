// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ledger's procedures as first written, step by step: the reference the
// tests compare against and the baselines the benchmarks measure.

#include "ledger/vote.h"

#include <QString>
#include <QStringList>

#include <climits>
#include <utility>
#include <vector>

namespace Reference {

inline QString joinNonEmpty(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            kept.append(line);
    }
    return kept.join(QStringLiteral("\r\n"));
}

// The exchange procedure, reading both scores from the text at every comparison.
inline QString sortTally(const QString &tally)
{
    if (tally.isEmpty())
        return tally;
    QStringList lines = tally.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double s = Vote::rankScore(lines[i]);
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            const double t = Vote::rankScore(lines[j]);
            if (t > s) {
                lines.swapItemsAt(i, j);
                s = t;
            }
        }
    }
    return joinNonEmpty(lines);
}

// The same procedure with each score computed once and exchanged with its
// line's position, the lines copied out at the end.
inline QString SortTallyCachingScores(const QString &tally)
{
    if (tally.isEmpty())
        return tally;
    const QStringList lines = tally.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
    const qsizetype n = lines.size();
    std::vector<double> score(n);
    std::vector<qsizetype> order(n);
    for (qsizetype k = 0; k < n; ++k) {
        score[k] = Vote::rankScore(lines[k]);
        order[k] = k;
    }
    for (qsizetype i = 0; i < n; ++i) {
        double s = score[i];
        for (qsizetype j = i + 1; j < n; ++j) {
            if (score[j] > s) {
                std::swap(score[i], score[j]);
                std::swap(order[i], order[j]);
                s = score[i];
            }
        }
    }
    QStringList ranked;
    for (const qsizetype k : order)
        ranked.append(lines[k]);
    return joinNonEmpty(ranked);
}

// Recording a vote with the presence test on the whole text, the first line
// containing the key anywhere taking the vote (no 32-bit checks).
inline QString AddVoteByPresence(const QString &tally, const QString &name,
                                 Vote::Direction direction)
{
    if (name.isEmpty())
        return tally;
    const QString key = Vote::normaliseName(name);
    if (!tally.contains(key, Qt::CaseInsensitive)) {
        QString text = tally;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        return text + key + QStringLiteral(" [") +
               (direction == Vote::Direction::For ? QStringLiteral("1") : QStringLiteral("-1")) +
               u']';
    }
    QStringList lines = tally.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
    for (QString &line : lines) {
        if (!line.contains(key, Qt::CaseInsensitive))
            continue;
        Vote::TallyLine counts = Vote::readLine(line);
        if (direction == Vote::Direction::For)
            ++counts.forCount;
        else
            --counts.againstCount;
        line = key + QStringLiteral(" [");
        if (counts.forCount != 0)
            line += QString::number(counts.forCount);
        if (counts.againstCount != 0)
            line += QString::number(counts.againstCount);
        line += u']';
        break;
    }
    return joinNonEmpty(lines);
}

// Recording a vote on the first line whose name (the text before its last
// "[", trailing spaces dropped) is the key in any letter case and either
// normal form, with Qt's own
// splitting and comparison; refuses, as addVote does, a count at its limit.
inline QString AddVoteByName(const QString &tally, const QString &name, Vote::Direction direction)
{
    if (name.isEmpty())
        return tally;
    const QString key = Vote::normaliseName(name);
    const bool forVote = direction == Vote::Direction::For;
    QStringList lines = tally.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
    for (QString &line : lines) {
        const qsizetype open = line.lastIndexOf(u'[');
        QString lineName = open < 0 ? line : line.left(open);
        while (lineName.endsWith(u' '))
            lineName.chop(1);
        const bool sameLetters = QString::compare(lineName, key, Qt::CaseInsensitive) == 0;
        if (line.isEmpty() ||
            (!sameLetters && lineName.normalized(QString::NormalizationForm_C).toCaseFolded() !=
                                 key.normalized(QString::NormalizationForm_C).toCaseFolded()))
            continue;
        Vote::TallyLine counts = Vote::readLine(line);
        if (!counts.inRange ||
            (forVote ? counts.forCount == INT_MAX : counts.againstCount == INT_MIN))
            return tally;
        if (forVote)
            ++counts.forCount;
        else
            --counts.againstCount;
        // Another spelling of the name keeps the one it was recorded in.
        line = (sameLetters ? key : lineName) + QStringLiteral(" [");
        if (counts.forCount != 0)
            line += QString::number(counts.forCount);
        if (counts.againstCount != 0)
            line += QString::number(counts.againstCount);
        line += u']';
        return joinNonEmpty(lines);
    }
    QString text = tally;
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    return text + key + (forVote ? QStringLiteral(" [1]") : QStringLiteral(" [-1]"));
}

} // namespace Reference
