/*
 * Filters the whole application's events so that input meant for an earlier window does not act on
 * one that has just appeared. Show and Hide events stamp windows with the time they came into
 * reach; key and mouse events are then judged against those stamps, and swallowed ones go no
 * further. Key presses are timed on the same clock, so a key already down when a window appeared
 * can be told from a fresh press. The release of a swallowed press is swallowed too, so no widget
 * sees half a keystroke or click.
 */
#include "windows/input_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace Windows {

InputGuard::InputGuard(int milliseconds, QObject *parent)
    : QObject(parent), guardMilliseconds(milliseconds)
{
    clock.start();
    // With zero or less no filter is installed, so this filter stamps no window and blocks
    // nothing.
    if (guardMilliseconds > 0)
        qApp->installEventFilter(this);
}

InputGuard::~InputGuard()
{
    // The application object may already be gone when the guard is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool InputGuard::isGuardedWindow(const QWidget *widget)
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

void InputGuard::appeared(QWidget *window)
{
    // Replaces any earlier stamp, so a window shown again starts a full new guard period.
    appearedAt.insert(window, clock.elapsed());
}

bool InputGuard::withinGuard(const QWidget *window) const
{
    const auto at = appearedAt.constFind(window);
    // The end is exclusive: with 500 ms and a window stamped at 1000, input at 1499 is held back
    // and at 1500 passes. A window without a stamp is not guarded.
    return at != appearedAt.constEnd() && clock.elapsed() - *at < guardMilliseconds;
}

bool InputGuard::guarding(const QWidget *window) const
{
    return guardMilliseconds > 0 && window && withinGuard(window->window());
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

bool InputGuard::blocksKey(QWidget *widget, QKeyEvent &key)
{
    QWidget *window = widget ? widget->window() : nullptr;
    const bool guarded = isGuardedWindow(window);
    const int code = key.key();
    switch (key.type()) {
    // Comes before the KeyPress that updates keyDownAt, so a fresh press still finds the time of
    // the last one here. Hence the held test counts only for a repeat.
    case QEvent::ShortcutOverride:
        // Taken here, a key the window ignores triggers no shortcut either.
        return guarded && (withinGuard(window) || (isRepeat(key) && heldSinceBefore(key, window)));
    case QEvent::KeyPress:
        // A repeat keeps the first press's time, so a held key stays older than the new window.
        if (!isRepeat(key))
            keyDownAt.insert(code, clock.elapsed());
        // Dropped only after isRepeat has compared against it.
        releasedAt.remove(code);
        if (guarded && (withinGuard(window) || heldSinceBefore(key, window))) {
            // Remembered so that the release is swallowed even if the guard period has run out by
            // then.
            ignoredKeys.insert(code);
            return true;
        }
        return false;
    case QEvent::KeyRelease: {
        const bool ignore = ignoredKeys.contains(code) ||
                            (guarded && (withinGuard(window) || heldSinceBefore(key, window)));
        // A release marked as auto-repeat leaves the key down, so its record stays until the real
        // one.
        if (!key.isAutoRepeat()) {
            releasedAt.insert(code, key.timestamp());
            ignoredKeys.remove(code);
        }
        return ignore;
    }
    default:
        return false;
    }
}

bool InputGuard::blocksMouse(QWidget *widget, QEvent &event)
{
    if (!widget)
        return false;
    QWidget *window = widget->window();
    const auto &mouse = static_cast<QMouseEvent &>(event);
    if (event.type() == QEvent::MouseButtonRelease) {
        // Cleared button by button, so a left release does not use up the record of a right press.
        if (ignoredButtons & mouse.button()) {
            ignoredButtons &= ~mouse.button();
            return true;
        }
        // The press may have gone to another window; its release is held back while this one is
        // new.
        return isGuardedWindow(window) && withinGuard(window);
    }
    // Double clicks come this way too and count as presses.
    if (isGuardedWindow(window) && withinGuard(window)) {
        ignoredButtons |= mouse.button();
        return true;
    }
    return false;
}

bool InputGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto *widget = qobject_cast<QWidget *>(watched); isGuardedWindow(widget))
            appeared(widget);
        break;
    case QEvent::Hide:
        // What lay under a window that goes is what the next click reaches.
        if (auto *widget = qobject_cast<QWidget *>(watched); isGuardedWindow(widget)) {
            // Closing a message box, for instance, restarts the guard of the other visible
            // windows.
            for (QWidget *other : QApplication::topLevelWidgets()) {
                if (other != widget && other->isVisible() && isGuardedWindow(other))
                    appeared(other);
            }
        }
        break;
    case QEvent::ShortcutOverride:
        // Sent to the focus widget before the key reaches the window.
        if (blocksKey(qobject_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    // A key let through here meets this filter again on its way to the widgets; the window test
    // keeps it from being judged twice.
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
        // These reach a widget inside the window, so guarding looks up the window it belongs to.
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && guarding(widget)) {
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
