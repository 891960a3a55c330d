// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdio>

// The offscreen platform has no window stacking and the benchmarks' fonts
// need not shape every script; Qt says so once a window or a name, which
// buries the goal tables. Everything else is printed as it comes.
inline void quietOffscreenMessages()
{
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            const QString said = message.trimmed();
            if (said.startsWith(QLatin1String("This plugin does not support")) ||
                said.startsWith(QLatin1String("OpenType support missing for")))
                return;
            if (previous)
                previous(type, context, message);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        });
}
