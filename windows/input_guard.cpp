// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/input_guard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace Windows {

InputGuard::InputGuard(int milliseconds, QObject *parent)
    : QObject(parent), guardMilliseconds(milliseconds)
{
    clock.start();
    releaseTimer.setSingleShot(true);
    connect(&releaseTimer, &QTimer::timeout, this, &InputGuard::releaseDue);
    if (guardMilliseconds > 0)
        qApp->installEventFilter(this);
}

InputGuard::~InputGuard()
{
    // The application object may already be gone when the guard is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool InputGuard::isTopWindow(const QWidget *widget)
{
    if (!widget || !widget->isWindow())
        return false;
    // Menus and tips come and go under the voter's own hand.
    switch (widget->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

bool InputGuard::isGuardedWindow(const QWidget *widget)
{
    // An input box asks for nothing but typing: what is typed there goes in
    // at once, the first key as well.
    return isTopWindow(widget) && !qobject_cast<const QInputDialog *>(widget);
}

bool InputGuard::isTextBox(const QWidget *widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
            qobject_cast<const QPlainTextEdit *>(widget) ||
            qobject_cast<const QAbstractSpinBox *>(widget))
            return true;
    }
    return false;
}

void InputGuard::appeared(QWidget *window)
{
    appearedAt.insert(window, clock.elapsed());
    arm(window);
}

void InputGuard::arm(QWidget *window)
{
    if (!armedAt.contains(window)) {
        // Windows come and go for good too (message boxes, closed windows).
        connect(window, &QObject::destroyed, this, [this, window] {
            appearedAt.remove(window);
            armedAt.remove(window);
            drawnHeld.remove(window);
        });
    }
    armedAt.insert(window, clock.elapsed());
    drawHeld(window);
    if (!releaseTimer.isActive())
        releaseTimer.start(guardMilliseconds);
}

bool InputGuard::withinGuard(const QWidget *window) const
{
    const auto at = armedAt.constFind(window);
    return at != armedAt.constEnd() && clock.elapsed() - *at < guardMilliseconds;
}

bool InputGuard::guarding(const QWidget *window) const
{
    return guardMilliseconds > 0 && window && withinGuard(window->window());
}

void InputGuard::drawHeld(QWidget *window)
{
    if (drawnHeld.contains(window))
        return;
    QList<HeldButton> &held = drawnHeld[window];
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        held.append({button, button->testAttribute(Qt::WA_SetPalette)
                                 ? std::optional<QPalette>(button->palette())
                                 : std::nullopt});
        // Drawn as a button that is not available, yet still one that takes
        // the focus and an assistive technology's press.
        QPalette palette = button->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole role :
                 {QPalette::ButtonText, QPalette::WindowText, QPalette::Text, QPalette::Button,
                  QPalette::Light, QPalette::Midlight, QPalette::Shadow})
                palette.setColor(group, role, palette.color(QPalette::Disabled, role));
        }
        button->setPalette(palette);
    }
}

void InputGuard::drawAvailable(QWidget *window)
{
    const auto held = drawnHeld.find(window);
    if (held == drawnHeld.end())
        return;
    const QList<HeldButton> buttons = std::move(*held);
    drawnHeld.erase(held);
    for (const HeldButton &one : buttons) {
        if (one.button)
            one.button->setPalette(one.ownPalette.value_or(QPalette()));
    }
}

void InputGuard::releaseDue()
{
    qint64 next = std::numeric_limits<qint64>::max();
    const QList<const QWidget *> drawn = drawnHeld.keys();
    for (const QWidget *window : drawn) {
        const qint64 left = armedAt.value(window) + guardMilliseconds - clock.elapsed();
        if (left <= 0)
            drawAvailable(const_cast<QWidget *>(window));
        else
            next = std::min(next, left);
    }
    if (next != std::numeric_limits<qint64>::max())
        releaseTimer.start(int(next));
}

bool InputGuard::heldSinceBefore(const QKeyEvent &key, const QWidget *window) const
{
    const auto down = keyDownAt.constFind(key.key());
    const auto at = appearedAt.constFind(window);
    // Has no time limit: a key down at 900 stays older than a window stamped at 1000 until a fresh
    // press replaces its time.
    return down != keyDownAt.constEnd() && at != appearedAt.constEnd() && *down < *at;
}

QWidget *InputGuard::widgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    // A QWindow that belongs to no widget gives null, which blocksKey and blocksMouse let through.
    return nullptr;
}

bool InputGuard::isRepeat(const QKeyEvent &key) const
{
    const int code = key.key();
    if (key.isAutoRepeat())
        return true;
    // A key held down repeats as a release and a press at one moment; on a
    // busy machine Qt may not see the press in time to mark either.
    const auto released = releasedAt.constFind(code);
    // A release and a press both stamped 5000 are one held key; a press at 5030 is a new one. A
    // zero timestamp carries no time and proves nothing.
    return released != releasedAt.constEnd() && key.timestamp() != 0 &&
           *released == key.timestamp();
}

bool InputGuard::typesIntoBox(const QKeyEvent &key, const QWidget *window)
{
    if (!window || !isTextBox(window->focusWidget()))
        return false;
    // Tab leaves the box for the next control, which may be an option that
    // the focus selects.
    return key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab;
}

void InputGuard::settle(QWidget *window, bool heldBack)
{
    if (!window)
        return;
    // Hands that are not still start the wait again.
    if (heldBack)
        arm(window);
    // What acts finds the window drawn as it is, however late the timer.
    else if (drawnHeld.contains(window) && !withinGuard(window))
        drawAvailable(window);
}

bool InputGuard::blocksKey(QWidget *widget, QKeyEvent &key)
{
    QWidget *window = widget ? widget->window() : nullptr;
    const bool guarded = isGuardedWindow(window);
    const bool typing = guarded && typesIntoBox(key, window);
    const int code = key.key();
    bool block = false;
    switch (key.type()) {
    case QEvent::ShortcutOverride:
        // Taken here, a key the window ignores triggers no shortcut either.
        block = guarded && !typing &&
                (withinGuard(window) || (isRepeat(key) && heldSinceBefore(key, window)));
        break;
    case QEvent::KeyPress:
        if (!isRepeat(key))
            keyDownAt.insert(code, clock.elapsed());
        releasedAt.remove(code);
        if (guarded && ((!typing && withinGuard(window)) || heldSinceBefore(key, window))) {
            ignoredKeys.insert(code);
            block = true;
        }
        break;
    case QEvent::KeyRelease:
        block = ignoredKeys.contains(code) ||
                (guarded && ((!typing && withinGuard(window)) || heldSinceBefore(key, window)));
        if (!key.isAutoRepeat()) {
            releasedAt.insert(code, key.timestamp());
            ignoredKeys.remove(code);
        }
        break;
    default:
        break;
    }
    settle(guarded ? window : nullptr, block);
    return block;
}

bool InputGuard::blocksMouse(QWidget *widget, QEvent &event)
{
    if (!widget)
        return false;
    QWidget *window = widget->window();
    const auto &mouse = static_cast<QMouseEvent &>(event);
    const bool guarded = isGuardedWindow(window);
    bool block = false;
    if (event.type() == QEvent::MouseButtonRelease) {
        if (ignoredButtons & mouse.button()) {
            ignoredButtons &= ~mouse.button();
            block = true;
        }
    } else if (guarded && withinGuard(window) &&
               !isTextBox(window->childAt(mouse.position().toPoint()))) {
        // A click into a text box only places the cursor there: it goes
        // through, and so does its release.
        ignoredButtons |= mouse.button();
        block = true;
    }
    settle(guarded ? window : nullptr, block);
    return block;
}

bool InputGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto *widget = qobject_cast<QWidget *>(watched); isGuardedWindow(widget))
            appeared(widget);
        break;
    case QEvent::Hide:
        if (auto *widget = qobject_cast<QWidget *>(watched); isTopWindow(widget)) {
            drawAvailable(widget);
            // What lay under a window that goes is what the next click reaches.
            for (QWidget *other : QApplication::topLevelWidgets()) {
                if (other != widget && other->isVisible() && isGuardedWindow(other))
                    appeared(other);
            }
        }
        break;
    case QEvent::Close:
        // A close request of the window system, such as a window manager's
        // key, waits for still hands as a click does.
        if (auto *widget = qobject_cast<QWidget *>(watched);
            event->spontaneous() && isGuardedWindow(widget) && withinGuard(widget)) {
            arm(widget);
            event->ignore();
            return true;
        }
        break;
    case QEvent::ShortcutOverride:
        // Sent to the focus widget before the key reaches the window.
        if (blocksKey(qobject_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Taken where the window system hands them over, before any widget.
        if (watched->isWindowType() && event->spontaneous() &&
            blocksKey(widgetOf(static_cast<QWindow *>(watched)),
                      *static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (watched->isWindowType() && event->spontaneous() &&
            blocksMouse(widgetOf(static_cast<QWindow *>(watched)), *event)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && guarding(widget)) {
            arm(widget->window());
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Windows
