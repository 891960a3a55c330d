// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_host.h"

using Platform::Answer;
using Platform::Buttons;

ScriptedHost::ScriptedHost(QString dataDirectory) : directory(std::move(dataDirectory)) {}

ScriptedHost &ScriptedHost::answer(Answer answer)
{
    // Both flags false mark the reply as one for a message box; the text stays empty.
    replies.enqueue({false, false, answer, {}});
    return *this;
}

ScriptedHost &ScriptedHost::type(const QString &text)
{
    replies.enqueue({true, false, Answer::Ok, text});
    return *this;
}

ScriptedHost &ScriptedHost::cancelInput()
{
    // A cancelled input is a reply with a null text. It is taken from the queue like other
    // replies, so allAnswered() can still hold afterwards.
    return type(QString());
}

ScriptedHost &ScriptedHost::saveAs(const QString &path)
{
    replies.enqueue({false, true, Answer::Ok, path});
    return *this;
}

ScriptedHost &ScriptedHost::cancelSave()
{
    return saveAs(QString());
}

QStringList ScriptedHost::texts() const
{
    QStringList all;
    for (const Dialog &d : dialogs)
        all << d.text;
    return all;
}

// Tells whether a box with these buttons could give this answer: Cancel fits YesNoCancel but not
// YesNo.
static bool fits(Answer answer, Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer != Answer::Ok;
    }
    return false;
}

Answer ScriptedHost::messageBox(const QString &text, Buttons buttons, const QString &title)
{
    Dialog d{Dialog::Message, text, title.isEmpty() ? Platform::ApplicationTitle : title,
             buttons,         {},   {}};
    // Recorded before onDialog runs, so the callback finds this dialog in last(). The queue is
    // read after it, so the callback may still script the reply.
    dialogs << d;
    if (onDialog)
        onDialog(d);
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    // The empty check comes first because head() needs an element. A reply that does not fit stays
    // at the head, so the dialogs after this one meet it too.
    if (replies.isEmpty() || replies.head().isText || replies.head().isSave ||
        !fits(replies.head().answer, buttons)) {
        unexpected << text;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    return replies.dequeue().answer;
}

QString ScriptedHost::inputBox(const QString &prompt, const QString &title,
                               const QString &defaultText)
{
    Dialog d{Dialog::Input, prompt,      title.isEmpty() ? Platform::ApplicationTitle : title,
             Buttons::Ok,   defaultText, {}};
    dialogs << d;
    if (onDialog)
        onDialog(d);
    if (replies.isEmpty() || !replies.head().isText) {
        unexpected << prompt;
        return QString();
    }
    return replies.dequeue().text;
}

void ScriptedHost::beep()
{
    beepTimes << clock;
}

float ScriptedHost::secondsSinceMidnight()
{
    ++clockReads;
    return clock;
}

void ScriptedHost::nap(int milliseconds)
{
    // The sum is rounded to the clock's steps: at 36000 a nap of 10 ms is 2.56 steps of 1/256 s
    // and moves the clock by 3, about 11.7 ms.
    clock += float(milliseconds) / 1000.0f;
}

QString ScriptedHost::saveFileName(const QString &title, const QString &suggestedPath,
                                   const QString &filters)
{
    Dialog d{Dialog::Save, title,         title.isEmpty() ? Platform::ApplicationTitle : title,
             Buttons::Ok,  suggestedPath, filters};
    dialogs << d;
    if (onDialog)
        onDialog(d);
    if (replies.isEmpty() || !replies.head().isSave) {
        unexpected << title;
        return QString();
    }
    return replies.dequeue().text;
}
