// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <optional>

class QAbstractButton;
class QKeyEvent;
class QWidget;
class QWindow;

namespace Windows {

// Keeps one voter's clicks and keys from choosing or confirming anything in
// a window they may not have seen yet. For a while after a window appears,
// or after a window over it goes away, it holds back what would press a
// button, select an option or close the window; whatever it holds back
// starts that while again, so only hands that have been still act. A key
// held down since before the window appeared never acts in it. Clicks into
// a text box and typing into it always go through, as do the actions of
// assistive technologies, which reach the controls directly. While a window
// holds input back its buttons are drawn as not yet available.
class InputGuard : public QObject {
    Q_OBJECT
public:
    // No guard at all for a time of 0 or less.
    explicit InputGuard(int milliseconds, QObject *parent = nullptr);
    ~InputGuard() override;

    int milliseconds() const { return guardMilliseconds; }
    // Whether the window still holds back clicks and keys.
    bool guarding(const QWidget *window) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool isGuardedWindow(const QWidget *widget);
    static bool isTopWindow(const QWidget *widget);
    static bool isTextBox(const QWidget *widget);
    // The window appeared, or came back from under another one.
    void appeared(QWidget *window);
    // From now the window waits for still hands again.
    void arm(QWidget *window);
    bool withinGuard(const QWidget *window) const;
    // Whether the key went down before the window appeared.
    bool heldSinceBefore(const QKeyEvent &key, const QWidget *window) const;
    // Whether the key press is a key held down repeating.
    bool isRepeat(const QKeyEvent &key) const;
    // Whether the key only edits the text box that has the focus.
    static bool typesIntoBox(const QKeyEvent &key, const QWidget *window);
    static QWidget *widgetOf(const QWindow *window);
    // After a click or key reached the window, or was held back there.
    void settle(QWidget *window, bool heldBack);
    bool blocksKey(QWidget *widget, QKeyEvent &key);
    bool blocksMouse(QWidget *widget, QEvent &event);

    // Buttons drawn as not yet available, and their own palettes to restore.
    void drawHeld(QWidget *window);
    void drawAvailable(QWidget *window);
    // Draws available every window whose guard time is over, and waits for
    // the next one.
    void releaseDue();
    struct HeldButton {
        QPointer<QAbstractButton> button;
        std::optional<QPalette> ownPalette;
    };

    const int guardMilliseconds;
    QElapsedTimer clock;
    // When each window last appeared, on the clock.
    QHash<const QWidget *, qint64> appearedAt;
    // When each window last began to wait for still hands.
    QHash<const QWidget *, qint64> armedAt;
    // The windows drawn as holding input back.
    QHash<const QWidget *, QList<HeldButton>> drawnHeld;
    QTimer releaseTimer;
    // When each key last went down.
    QHash<int, qint64> keyDownAt;
    // The window system's time of each key's last release.
    QHash<int, quint64> releasedAt;
    // Presses ignored, whose releases are ignored too.
    QSet<int> ignoredKeys;
    Qt::MouseButtons ignoredButtons;
};

} // namespace Windows
