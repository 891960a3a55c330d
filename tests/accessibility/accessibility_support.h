// SPDX-License-Identifier: GPL-3.0-or-later
// What the accessibility tests share: the windows as an assistive tool sees
// them, and keys pressed on whatever has the focus.
#pragma once

#include "commandline/language.h"
#include "platform/qt_host.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace A11y {

inline QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

inline QString nameOf(QObject *object)
{
    QAccessibleInterface *iface = accessible(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The control of `window` that has the focus, asked of the window's own
// accessible interface. In a list that is the current line: `control`
// climbs from it to the list.
inline QAccessibleInterface *focusedIn(QWidget *window, bool control = true)
{
    QAccessibleInterface *iface = accessible(window);
    QAccessibleInterface *focus = iface ? iface->focusChild() : nullptr;
    while (control && focus && !qobject_cast<QWidget *>(focus->object()))
        focus = focus->parent();
    return focus;
}

inline QString focusedName(QWidget *window)
{
    QAccessibleInterface *focus = focusedIn(window);
    return focus ? focus->text(QAccessible::Name) : QStringLiteral("<no focus>");
}

// A key pressed and released on the widget that has the keyboard focus.
// A compositor may hand the keyboard back a moment after a window goes, as
// it does a voter's.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget(), "nothing has the keyboard focus",
                              10000);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus, key, modifiers);
}

inline void typeText(const QString &text)
{
    QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget(), "nothing has the keyboard focus",
                              10000);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClicks(focus, text);
}

// Plays a script of keys: "Tab", "Shift+Tab", "Up", "Down", "Left", "Right",
// "Space", "Enter", "Escape", or "type:" followed by the text to type.
inline void playKeys(const QStringList &script)
{
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("Tab"), Qt::Key_Tab},      {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},    {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},  {QStringLiteral("Space"), Qt::Key_Space},
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Y"), Qt::Key_Y},          {QStringLiteral("N"), Qt::Key_N},
    };
    for (const QString &step : script) {
        if (step.startsWith(QLatin1String("type:")))
            typeText(step.mid(5));
        else if (step == QLatin1String("Shift+Tab"))
            press(Qt::Key_Tab, Qt::ShiftModifier);
        else if (keys.contains(step))
            press(keys.value(step));
        else
            QFAIL(qPrintable(QStringLiteral("unknown key in script: ") + step));
        if (QTest::currentTestFailed())
            return;
    }
}

// The language of the windows made after it, for one test.
struct Speaking {
    explicit Speaking(const QString &code) { install(code); }
    ~Speaking() { install(QStringLiteral("en")); }
    static void install(const QString &code)
    {
        QString note;
        QTextStream errors(&note);
        CommandLine::installTranslations(code, errors);
    }
};

// The real host, with its data files in a directory of the test's own.
struct RealHost : Platform::QtHost {
    explicit RealHost(QString directory) : directory(std::move(directory)) {}
    QString directory;
};

// Handles the real dialogs that come up one after another, each with the
// next action of the list, from inside the dialog's own event loop.
class DialogScript {
public:
    explicit DialogScript(QList<std::function<void(QWidget *)>> actions)
        : actions(std::move(actions))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }
    // How many of the actions have run.
    qsizetype done() const { return next; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == handled || next >= actions.size())
            return;
        handled = modal;
        // The window system may activate the dialog, and Qt give the focus,
        // a little after showing it.
        if (!QTest::qWaitForWindowActive(modal) || !QTest::qWaitFor([modal] {
                QWidget *focus = QApplication::focusWidget();
                return focus && focus->window() == modal;
            }))
            qWarning("dialog did not take the focus");
        actions[next++](modal);
        // An action that failed half-way must not leave the test hanging.
        QTimer::singleShot(5000, modal, [modal] {
            if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
                dialog->reject();
        });
    }

    QList<std::function<void(QWidget *)>> actions;
    qsizetype next = 0;
    QPointer<QWidget> handled;
    QTimer timer;
};

} // namespace A11y
