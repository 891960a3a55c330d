// SPDX-License-Identifier: GPL-3.0-or-later
// Real mouse clicks and keys on the X server, through xdotool, and a script
// of steps that each wait for their window before acting. The steps run from
// a timer, so they go on inside the modal loops the program opens.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace RealInput {

// Why real input cannot be sent here, or an empty text when it can.
QString unavailable();
// Whether the compositor places the windows where the program cannot move
// them nor learn where they are (Wayland, Xwayland under weston).
bool compositorPlacesWindows();
// Whether the program's windows are Wayland windows, which no outside tool
// can activate, minimise or move.
bool onWayland();

// Moves the pointer to the widget's point (its centre by default) and
// clicks the left button; `clicks` 2 makes a double-click, `apartMs` between.
void click(const QWidget *widget, int clicks = 1, int apartMs = 250);
void clickAt(const QWidget *widget, QPoint local, int clicks = 1, int apartMs = 250);
// Key names as xdotool takes them: "space", "Return", "Tab".
void key(const QString &name);
void keyDown(const QString &name);
void keyUp(const QString &name);
// Runs xdotool with these arguments, waiting for it to finish. Its input
// goes where a voter's would: under weston, to the display weston reads.
void xdotool(const QStringList &arguments);
// Asks the X window manager of the program's own display, as a taskbar
// does: "windowactivate", "windowminimize" with a window id.
void windowCommand(const QStringList &arguments);
// Runs it without waiting: the program takes the input as it comes, at the
// pace the arguments set ("sleep 0.3" between keys).
void xdotoolAlongside(const QStringList &arguments);
// How many of those are still sending their input.
int inputRunning();
// The point of the screen at the widget's point, its centre by default.
// Where the compositor places the windows, its scene graph says where.
QPoint onScreen(const QWidget *widget);
QPoint onScreen(const QWidget *widget, QPoint local);
// The window's frame with its title bar on the screen.
QRect titledFrame(const QWidget *window);
// The part of the screen a window may take: all but the desktop's panel.
QRect room(const QWidget *window);
// Whether the compositor shows the one window above the other; true where
// only the window manager knows.
bool shownAbove(const QWidget *upper, const QWidget *lower);
// Whether the compositor shows the widget's window; false where it keeps no
// record of the window, minimised or hidden.
bool compositorShows(const QWidget *widget);

// Runs xdotool alongside, as xdotoolAlongside does, and says when it is done.
class Alongside {
public:
    void start(const QStringList &arguments);
    bool done() const;

private:
    QProcess process;
};

// Counts the mouse buttons and keys the program has had released since it
// was made, and the window system's requests to close a window, whether a
// window took them or not.
class Releases : public QObject {
public:
    Releases();
    int mouse = 0;
    int keys = 0;
    QHash<int, int> keysByCode;
    int closeRequests = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The modal window on top: a message box, an input box or a ballot.
QWidget *activeModal();
// The button of the active message box with this text, mnemonics ignored.
QWidget *messageBoxButton(const QString &text);

class Script {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    // A step acts once its condition holds.
    Script &then(const QString &name, Condition ready, Action act);
    // Starts the steps; each waits at most `stepTimeoutMs` for its condition.
    // A step that waits in vain, or the last step once it has acted, runs
    // `giveUp`, which should close the program's windows so that their modal
    // loops end: what a test checks of the windows, a step notes.
    void start(std::function<void()> giveUp, int stepTimeoutMs = 30000);
    bool finished() const { return next == steps.size(); }
    bool failed() const { return timedOut; }
    // The step waited for when the script stopped, for the failure message.
    QString waitingFor() const;

private:
    struct Step {
        QString name;
        Condition ready;
        Action act;
    };
    void poll();

    QList<Step> steps;
    qsizetype next = 0;
    bool timedOut = false;
    int timeoutMs = 30000;
    std::function<void()> giveUp;
    QTimer timer;
    QElapsedTimer sinceLastStep;
};

} // namespace RealInput
