// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace RealInput {

// Sends mouse and key input through xdotool and works out where on the screen a widget lies. Under
// weston a position comes from the text of its scene graph, read anew for each question, plus the
// offset of the content in its view; elsewhere Qt's geometry serves. Environment variables choose
// between the two and name the display for the input. Script polls its conditions from a timer and
// runs its steps in order, and Releases counts what reached the program's windows.
bool onWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

bool compositorPlacesWindows()
{
    // Read from the environment and not from Qt's platform name, as that is "xcb" for a program
    // under Xwayland.
    return qEnvironmentVariable("WAYLAND_COMPOSITOR") == QLatin1String("weston");
}

QString unavailable()
{
    if (onWayland()) {
        // xdotool speaks to X displays, so under Wayland the display that weston itself runs on
        // must be named.
        if (!compositorPlacesWindows() || qEnvironmentVariableIsEmpty("REAL_INPUT_DISPLAY"))
            return QStringLiteral("real input under Wayland needs weston on Xvfb "
                                  "(TEST_DESKTOP=weston tests/with-x-server.sh)");
    } else if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return QStringLiteral("real input needs the X server or weston");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is not installed");
    // Positions are read from weston's scene graph under Xwayland too, so its dump tool is asked
    // for in both cases.
    if (compositorPlacesWindows() &&
        QStandardPaths::findExecutable(QStringLiteral("weston-debug")).isEmpty())
        return QStringLiteral("weston-debug is not installed");
    return QString();
}

namespace {
// Sets xdotool up on the display where input goes: weston's own under
// weston, whose seat passes it on as a voter's. Sent to the program's own
// display instead, it would reach no window under Wayland, and under
// Xwayland only the X server, past the compositor's seat and focus.
void toInputDisplay(QProcess &process, const QStringList &arguments)
{
    process.setProgram(QStringLiteral("xdotool"));
    process.setArguments(arguments);
    const QString display = qEnvironmentVariable("REAL_INPUT_DISPLAY");
    // Without the variable, xdotool inherits this process's environment and with it the program's
    // own DISPLAY.
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(environment);
    }
}

QProcess *inputTool(const QStringList &arguments)
{
    auto *process = new QProcess;
    toInputDisplay(*process, arguments);
    return process;
}

// Depth counts from 1 for the first view listed, so a smaller number is nearer the top; 0 stays
// with a view that was not found.
struct View {
    QRect frame;
    // The views above it, the pointer's and the panel's among them.
    int depth = 0;
    bool found = false;
};

// When the tool does not start, the result is one empty line, in which the callers' loops find
// nothing.
QStringList sceneGraph()
{
    QProcess dump;
    dump.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    dump.waitForFinished(10000);
    return QString::fromUtf8(dump.readAllStandardOutput()).split('\n');
}

QRect viewFrame(const QString &positionLine)
{
    static const QRegularExpression position(
        QStringLiteral("position: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)"));
    const QRegularExpressionMatch at = position.match(positionLine);
    if (!at.hasMatch())
        return QRect();
    // The second corner is taken as just past the view, while QRect wants the last pixel inside:
    // (10, 20) -> (110, 70) becomes 100 wide and 50 high.
    return QRect(QPoint(at.captured(1).toInt(), at.captured(2).toInt()),
                 QPoint(at.captured(3).toInt() - 1, at.captured(4).toInt() - 1));
}

// The window's place in weston's scene graph, found by its title; a
// Wayland window also by the program's process.
View compositorView(const QWidget *window)
{
    const QStringList lines = sceneGraph();
    const QString title = QLatin1Char('\'') + window->windowTitle() + QLatin1Char('\'');
    // The comma ends the number, so process 12 does not match a line of process 123. The quotes
    // round the title do the same for longer titles.
    const QString process = QStringLiteral("PID %1,").arg(QCoreApplication::applicationPid());
    int depth = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString &line = lines[i];
        if (!line.contains(QLatin1String("View ")))
            continue;
        // Counted before the filters below, so views of other programs count too and the depths of
        // two windows can be compared.
        ++depth;
        if (!line.contains(title) || (onWayland() && !line.contains(process)))
            continue;
        View view;
        view.frame = viewFrame(lines[i + 1]);
        // A view whose next line gives no position is passed over, and the search goes on to a
        // later view of the same title.
        if (view.frame.isNull())
            continue;
        view.depth = depth;
        view.found = true;
        return view;
    }
    return View();
}
// Where the window's content starts in its view: inside the frame Qt draws
// under Wayland; under Xwayland inside weston's frame, which Qt cannot see,
// as X tells it of the frame window that holds it.
QPoint contentOffset(const QWidget *window)
{
    if (onWayland()) {
        const QMargins margins =
            window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        return QPoint(margins.left(), margins.top());
    }
    QProcess info;
    // Runs on the program's own display, where this window id is known, not on the one that takes
    // the input.
    info.start(QStringLiteral("xwininfo"),
               {QStringLiteral("-id"), QString::number(window->winId())});
    info.waitForFinished(10000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    static const QRegularExpression relative(
        QStringLiteral("Relative upper-left X: +(-?\\d+)\\s+Relative upper-left Y: +(-?\\d+)"));
    const QRegularExpressionMatch at = relative.match(text);
    // Without an answer to read, the content counts as starting at the view's corner.
    return at.hasMatch() ? QPoint(at.captured(1).toInt(), at.captured(2).toInt()) : QPoint();
}

// Counts the processes of xdotoolAlongside; those of xdotool() and Alongside are not in it.
int running = 0;
} // namespace

int inputRunning()
{
    return running;
}

void xdotool(const QStringList &arguments)
{
    std::unique_ptr<QProcess> process(inputTool(arguments));
    process->start();
    // This wait runs no event loop, so the program handles the input after control is back in its
    // loop. A tool still running after 60 seconds is killed as the process object goes.
    process->waitForFinished(60000);
}

void xdotoolAlongside(const QStringList &arguments)
{
    QProcess *process = inputTool(arguments);
    process->setParent(qApp);
    ++running;
    QObject::connect(process, &QProcess::finished, process, [process] {
        --running;
        // Deleted later, as the object is still sending the signal handled here.
        process->deleteLater();
    });
    process->start();
}

void windowCommand(const QStringList &arguments)
{
    // Bypasses toInputDisplay, since a window id belongs to the program's own display and its
    // window manager.
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

QRect titledFrame(const QWidget *window)
{
    if (!compositorPlacesWindows())
        return window->frameGeometry();
    if (onWayland())
        return compositorView(window).frame;
    // weston's frame round an X window is its shadow, its border and its
    // title bar: as deep on every side as on the left, and the title on top.
    const QPoint offset = contentOffset(window);
    const QRect content(onScreen(window, QPoint(0, 0)), window->size());
    // The title's height is what the top offset has beyond the left one: an offset of (32, 59)
    // gives 27, so content at y 200 has its frame start at 173. The other three sides stay those
    // of the content.
    return content.adjusted(0, -(offset.y() - offset.x()), 0, 0);
}

QRect room(const QWidget *window)
{
    const QRect screen = window->screen()->geometry();
    if (!compositorPlacesWindows())
        return window->screen()->availableGeometry();
    const QStringList lines = sceneGraph();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].contains(QLatin1String("panel for output"))) {
            const QRect panel = viewFrame(lines[i + 1]);
            // Takes the panel to lie along the top edge: with its last row at 31 on a screen
            // starting at 0, the room starts at 32.
            return screen.adjusted(0, panel.bottom() + 1 - screen.top(), 0, 0);
        }
    }
    return screen;
}

bool shownAbove(const QWidget *upper, const QWidget *lower)
{
    if (!compositorPlacesWindows())
        return true;
    const View up = compositorView(upper->window());
    const View down = compositorView(lower->window());
    // The earlier view in the dump is the upper one: depths 3 and 5 give true. A window missing
    // from the dump gives false.
    return up.found && down.found && up.depth < down.depth;
}

bool compositorShows(const QWidget *widget)
{
    return compositorView(widget->window()).found;
}

QPoint onScreen(const QWidget *widget, QPoint local)
{
    if (!compositorPlacesWindows())
        return widget->mapToGlobal(local);
    // The view holds the frame the program draws (Wayland) or weston draws
    // round it (Xwayland); the window's frame margins say where its content
    // starts.
    const QWidget *window = widget->window();
    const View view = compositorView(window);
    // For a view at (100, 50), content offset by (10, 40) and a point at (20, 5) in the window,
    // the result is (130, 95).
    return view.frame.topLeft() + contentOffset(window) + widget->mapTo(window, local);
}

void Alongside::start(const QStringList &arguments)
{
    toInputDisplay(process, arguments);
    process.start();
}

bool Alongside::done() const
{
    // Also true before start() has been called.
    return process.state() == QProcess::NotRunning;
}

QPoint onScreen(const QWidget *widget)
{
    return onScreen(widget, widget->rect().center());
}

Releases::Releases()
{
    // On the application object the filter sees the events of all objects in its thread, before
    // they are delivered.
    qApp->installEventFilter(this);
}

bool Releases::eventFilter(QObject *watched, QEvent *event)
{
    // Seen once, at the window the window system gave it to.
    if (watched->isWindowType() && event->spontaneous()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            ++mouse;
        } else if (event->type() == QEvent::KeyRelease &&
                   !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            ++keys;
            ++keysByCode[static_cast<QKeyEvent *>(event)->key()];
        } else if (event->type() == QEvent::Close) {
            ++closeRequests;
        }
    }
    // The base class answers false, so a counted event still goes on to its window.
    return QObject::eventFilter(watched, event);
}

void clickAt(const QWidget *widget, QPoint local, int clicks, int apartMs)
{
    const QPoint at = onScreen(widget, local);
    // One call does both: --sync holds the click back until the pointer has moved, so it does not
    // land at the old place.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
             QString::number(clicks), QStringLiteral("--delay"), QString::number(apartMs),
             QStringLiteral("1")});
}

void click(const QWidget *widget, int clicks, int apartMs)
{
    clickAt(widget, widget->rect().center(), clicks, apartMs);
}

void key(const QString &name)
{
    xdotool({QStringLiteral("key"), name});
}

void keyDown(const QString &name)
{
    // The key stays down after the tool has ended, until keyUp() is called with the same name.
    xdotool({QStringLiteral("keydown"), name});
}

void keyUp(const QString &name)
{
    xdotool({QStringLiteral("keyup"), name});
}

QWidget *activeModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

QWidget *messageBoxButton(const QString &text)
{
    auto *box = qobject_cast<QMessageBox *>(activeModal());
    // The cast gives null both for no modal window and for one that is not a message box, so a
    // script can poll this as its condition.
    if (!box)
        return nullptr;
    for (QAbstractButton *button : box->buttons()) {
        if (button->text().remove(QLatin1Char('&')) == text && button->isVisible())
            return button;
    }
    return nullptr;
}

Script &Script::then(const QString &name, Condition ready, Action act)
{
    steps.append({name, std::move(ready), std::move(act)});
    return *this;
}

void Script::start(std::function<void()> giveUpWith, int stepTimeoutMs)
{
    giveUp = std::move(giveUpWith);
    timeoutMs = stepTimeoutMs;
    sinceLastStep.start();
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
    timer.start();
}

void Script::poll()
{
    // Stops the timer on the tick after the last step. A script without steps ends here as well,
    // without a call to giveUp.
    if (finished() || timedOut) {
        timer.stop();
        return;
    }
    // The reference holds while the list is unchanged, so steps are added before the script starts
    // and not from an action.
    Step &step = steps[next];
    if (step.ready()) {
        // Moved on before acting, so a poll made during the action looks at the following step and
        // cannot run this one twice. The clock restarts here too, so the time the action takes
        // counts towards the next step's wait.
        ++next;
        sinceLastStep.restart();
        // The action may open a modal loop of its own; the timer goes on there.
        step.act();
        // If the last step is done by a poll inside this action, the script is finished for both
        // calls and giveUp runs in each, so it must bear being repeated.
        if (finished() && giveUp)
            giveUp();
    } else if (sinceLastStep.elapsed() > timeoutMs) {
        // Set before giveUp runs, so a poll during it stops at the top. The position stays where
        // it is, which lets waitingFor() name the step that failed.
        timedOut = true;
        timer.stop();
        const QWidget *focus = QApplication::focusWidget();
        const QWidget *active = QApplication::activeWindow();
        qWarning("waiting in vain for %s; active window %s, focus on %s", qPrintable(step.name),
                 active
                     ? qPrintable(active->objectName() + QLatin1Char(' ') + active->windowTitle())
                     : "none",
                 focus ? qPrintable(focus->objectName()) : "nothing");
        if (giveUp)
            giveUp();
    }
}

QString Script::waitingFor() const
{
    // Once finished, the index is one past the last step and must not be used.
    if (finished())
        return QString();
    return steps[next].name;
}

} // namespace RealInput
