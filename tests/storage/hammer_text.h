// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The content the save hammer writes to a data file at its n-th round. The
// first line names the round, so a reader can tell which content a file
// should hold and compare it whole.
namespace Hammer {

inline const QStringList FileNames = {QStringLiteral("tally1.vote.txt"),
                                      QStringLiteral("tally2.vote.txt"),
                                      QStringLiteral("signers.vote.txt")};

inline QString text(int file, qint64 round)
{
    // One name in the code page, one beyond it, one plain: all three encodings.
    static const QString names[] = {QString::fromUtf8("\"José %1\" %2 %3\r\n"),
                                    QString::fromUtf8("\"Жанна %1\" %2 %3\r\n"),
                                    QStringLiteral("Signer %1, %2%3\r\n")};
    QString result = QStringLiteral("\"Round\" %1\r\n").arg(round);
    for (qint64 line = 0; line <= round / 4; ++line)
        result += names[file].arg(line).arg(round).arg(round - line);
    return result;
}

// The round a content claims to be from, or -1.
inline qint64 round(const QString &content)
{
    static const QString head = QStringLiteral("\"Round\" ");
    const qsizetype end = content.indexOf(QStringLiteral("\r\n"));
    if (!content.startsWith(head) || end < 0)
        return -1;
    bool ok = false;
    const qint64 n = content.mid(head.size(), end - head.size()).toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace Hammer
