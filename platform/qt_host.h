// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/host.h"

namespace Platform {

// The real host: Qt's standard dialogs, the system beep and clock.
class QtHost : public Host {
public:
    QtHost() = default;
    // The guides are the web pages in guideFolder; language is the one the
    // program speaks, empty for English.
    QtHost(QString guideFolder, QString language);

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
    QString guidePath() override;
    bool openUrl(const QUrl &url) override;

private:
    QString guideFolder;
    QString language;
};

// The guide in folder for that language (guide.fr.html for "fr" or
// "fr_CA"), the English guide.html where there is none; empty when neither
// is there.
QString guideIn(const QString &folder, const QString &language);

// Texts carry CR LF line breaks; Qt's labels want plain LF.
QString displayText(const QString &text);

} // namespace Platform
