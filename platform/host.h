// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace Platform {

// The title of every message box that brings none of its own.
inline const QString ApplicationTitle = QStringLiteral("Ballotine");

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Everything modal or host-bound that the program needs. Windows and file
// procedures receive it, so tests can script the dialogue and the clock.
class Host {
public:
    virtual ~Host() = default;

    // No icon; an empty title means ApplicationTitle. Answers the button pressed.
    virtual Answer messageBox(const QString &text, Buttons buttons = Buttons::Ok,
                              const QString &title = QString()) = 0;
    // Answers the text typed, or an empty text on Cancel.
    virtual QString inputBox(const QString &prompt, const QString &title = QString(),
                             const QString &defaultText = QString()) = 0;
    virtual void beep() = 0;
    // Seconds since midnight, single precision.
    virtual float secondsSinceMidnight() = 0;
    // Gives up the processor for a short while between clock readings.
    virtual void nap(int milliseconds) = 0;
    // How long a window that appears ignores clicks and keys, so that input
    // meant for the window before it never acts there; 0 for none.
    virtual int inputGuardMilliseconds() { return 0; }
    // Asks where to save a file, starting at suggestedPath; filters as Qt's
    // file dialogs take them ("PDF document (*.pdf);;..."). Answers the path
    // chosen, or an empty text on Cancel. A host without file dialogs
    // answers as if cancelled.
    virtual QString saveFileName(const QString &title, const QString &suggestedPath,
                                 const QString &filters)
    {
        Q_UNUSED(title);
        Q_UNUSED(suggestedPath);
        Q_UNUSED(filters);
        return QString();
    }
    // The operator's guide, in the language the program speaks where it is
    // translated; empty where this copy has none.
    virtual QString guidePath() { return QString(); }
    // Opens the page in the desktop's browser; false when nothing could.
    virtual bool openUrl(const QUrl &url)
    {
        Q_UNUSED(url);
        return false;
    }
};

} // namespace Platform
