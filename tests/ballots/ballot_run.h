// SPDX-License-Identifier: GPL-3.0-or-later
// What the ballot tests share: a run on its own data directory, and ways to
// reach and drive either ballot.
#pragma once

#include "tests/support/controls.h"
#include "tests/support/expected_texts.h"
#include "tests/support/run.h"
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

namespace BallotTests {

template <class Host = ScriptedHost> using Run = TestSupport::Run<Host>;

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

using Expected::acceptAbstention;
using Expected::acceptVoteAgainst;
using Expected::acceptVoteFor;

inline QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace BallotTests
