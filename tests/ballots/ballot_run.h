// What the ballot tests share: a run on its own data directory, and ways to
// reach and drive either ballot.
#pragma once

#include "ledger/vote.h"
#include "tests/support/scripted_host.h"
#include "windows/ballot.h"
#include "windows/form_process1.h"
#include "windows/form_process2.h"
#include "windows/program.h"

#include <QAbstractButton>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace BallotTests {

// A run with a scripted host on its own data directory.
template <class Host = ScriptedHost> struct Run {
    QTemporaryDir dir;
    Host host{dir.path()};
    Vote::DataTexts texts;
    std::unique_ptr<Windows::Program> program = std::make_unique<Windows::Program>(host, texts);

    QString path(const QString &name) const { return dir.filePath(name); }
    // The file's bytes as text, or a null text when it does not exist.
    QString file(const QString &name) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll());
    }
    // The ballot of process 1 or 2.
    Windows::Ballot &ballot(int process)
    {
        if (process == 1)
            return program->process1();
        return program->process2();
    }
    QString &tally(int process) { return process == 1 ? texts.Tally1 : texts.Tally2; }
    static QString tallyFile(int process)
    {
        return process == 1 ? QStringLiteral("tally1.vote.txt") : QStringLiteral("tally2.vote.txt");
    }
};

inline Windows::FormProcess2 &asProcess2(Windows::Ballot &ballot)
{
    return static_cast<Windows::FormProcess2 &>(ballot);
}

// Clicks an option on its indicator, which takes the click also when the
// option has no caption.
inline void clickOption(QAbstractButton *option)
{
    const int indicator =
        option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(indicator / 2 + 1, option->height() / 2));
}

inline QString acceptVoteFor(const QString &quotedName)
{
    return QStringLiteral("You have placed your vote for ") + quotedName +
           QStringLiteral("\r\nAccept this vote and continue?.");
}

inline QString acceptVoteAgainst(const QString &quotedName)
{
    return QStringLiteral("You have placed your vote for against ") + quotedName +
           QStringLiteral("\r\nAccept this vote and continue?.");
}

inline const QString acceptAbstention =
    QStringLiteral("You have chosen not to vote for any candidate.\r\n"
                   "Accept this decision and continue?");

inline QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace BallotTests
