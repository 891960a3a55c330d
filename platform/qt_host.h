#pragma once

#include "platform/host.h"

namespace Platform {

// The real host: Qt's standard dialogs, the system beep and clock.
class QtHost : public Host {
public:
    Answer messageBox(const QString &text, Buttons buttons = Buttons::Ok,
                      const QString &title = QString()) override;
    QString inputBox(const QString &prompt, const QString &title = QString(),
                     const QString &defaultText = QString()) override;
    void beep() override;
    float secondsSinceMidnight() override;
    void nap(int milliseconds) override;
    // The longer of the platform's double-click interval and half a second.
    int inputGuardMilliseconds() override;
    QString saveFileName(const QString &title, const QString &suggestedPath,
                         const QString &filters) override;
};

// Texts carry CR LF line breaks; Qt's labels want plain LF.
QString displayText(const QString &text);

} // namespace Platform
