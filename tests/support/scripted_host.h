// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/host.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QUrl>
#include <functional>

// A host for tests: records every dialog shown, answers questions from a
// queue, and keeps a clock that only moves when the program naps.
class ScriptedHost : public Platform::Host {
public:
    struct Dialog {
        enum Kind { Message, Input, Save } kind = Message;
        QString text;  // message text, input prompt or save dialog's title
        QString title; // as shown, the application title filled in
        Platform::Buttons buttons = Platform::Buttons::Ok;
        QString defaultText; // an input box's text, a save dialog's suggested path
        QString filters;     // a save dialog's
    };

    explicit ScriptedHost(QString dataDirectory = QString());

    // Script the next answers, in the order the dialogs will come. Message
    // boxes with only OK need no answer and take none from the queue.
    ScriptedHost &answer(Platform::Answer answer);
    ScriptedHost &type(const QString &text);   // an input box answered with text
    ScriptedHost &cancelInput();               // an input box cancelled
    ScriptedHost &saveAs(const QString &path); // a save dialog answered with a path
    ScriptedHost &cancelSave();                // a save dialog cancelled

    QList<Dialog> dialogs;  // every dialog shown, in order
    QStringList unexpected; // dialogs that found no fitting answer queued
    QList<float> beepTimes; // clock reading at each beep
    // Seconds since midnight. At 36000 a float moves in steps of 1/256 s, so
    // naps shorter than about 2 ms do not move it.
    float clock = 36000.0f;
    int clockReads = 0;
    QString directory;
    std::function<void(const Dialog &)> onDialog; // called while a dialog "is open"

    bool allAnswered() const { return replies.isEmpty() && unexpected.isEmpty(); }
    QStringList texts() const; // the texts of all dialogs shown
    const Dialog &last() const { return dialogs.constLast(); }

    Platform::Answer messageBox(const QString &text, Platform::Buttons buttons,
                                const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    void beep() override;
    float secondsSinceMidnight() override;
    void nap(int milliseconds) override;
    // No guard unless a test asks for one; read when the program starts.
    int inputGuard = 0;
    int inputGuardMilliseconds() override { return inputGuard; }
    QString saveFileName(const QString &title, const QString &suggestedPath,
                         const QString &filters) override;
    // The guide's path as the host answers it, the pages opened in the
    // browser in order, and whether a browser opens them.
    QString guide;
    QList<QUrl> opened;
    bool browserOpens = true;
    QString guidePath() override { return guide; }
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return browserOpens;
    }

private:
    struct Reply {
        bool isText = false;
        bool isSave = false;
        Platform::Answer answer = Platform::Answer::Ok;
        QString text;
    };
    QQueue<Reply> replies;
};
