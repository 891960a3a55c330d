#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;
class QWindow;

namespace Windows {

// Keeps one voter's clicks and keys from acting in the window that comes
// next. A window of the program ignores mouse clicks and key presses for a
// while after it appears, or after a window over it goes away; a key held
// down since before it appeared never acts in it. Actions of assistive
// technologies reach the controls directly and pass.
class InputGuard : public QObject {
    Q_OBJECT
public:
    // No guard at all for a time of 0 or less.
    explicit InputGuard(int milliseconds, QObject *parent = nullptr);
    ~InputGuard() override;

    int milliseconds() const { return guardMilliseconds; }
    // Whether the window still ignores clicks and keys.
    bool guarding(const QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isGuardedWindow(const QWidget *widget);
    void appeared(QWidget *window);
    bool withinGuard(const QWidget *window) const;
    // Whether the key went down before the window appeared.
    bool heldSinceBefore(const QKeyEvent &key, const QWidget *window) const;
    // Whether the key press is a key held down repeating.
    bool isRepeat(const QKeyEvent &key) const;
    static QWidget *widgetOf(const QWindow *window);
    bool blocksKey(QWidget *widget, QKeyEvent &key);
    bool blocksMouse(QWidget *widget, QEvent &event);

    const int guardMilliseconds;
    QElapsedTimer clock;
    // When each window last appeared, on the clock.
    QHash<const QWidget *, qint64> appearedAt;
    // When each key last went down.
    QHash<int, qint64> keyDownAt;
    // The window system's time of each key's last release.
    QHash<int, quint64> releasedAt;
    // Presses ignored, whose releases are ignored too.
    QSet<int> ignoredKeys;
    Qt::MouseButtons ignoredButtons;
};

} // namespace Windows
