#include "real_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace RealInput {

QString unavailable()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("real input needs the X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is not installed");
    return QString();
}

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

void xdotoolAlongside(const QStringList &arguments)
{
    QProcess::startDetached(QStringLiteral("xdotool"), arguments);
}

void Alongside::start(const QStringList &arguments)
{
    process.start(QStringLiteral("xdotool"), arguments);
}

bool Alongside::done() const
{
    return process.state() == QProcess::NotRunning;
}

QPoint onScreen(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

Releases::Releases()
{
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
    return QObject::eventFilter(watched, event);
}

void clickAt(const QWidget *widget, QPoint local, int clicks, int apartMs)
{
    const QPoint at = widget->mapToGlobal(local);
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
    if (finished() || timedOut) {
        timer.stop();
        return;
    }
    Step &step = steps[next];
    if (step.ready()) {
        ++next;
        sinceLastStep.restart();
        // The action may open a modal loop of its own; the timer goes on there.
        step.act();
        if (finished() && giveUp)
            giveUp();
    } else if (sinceLastStep.elapsed() > timeoutMs) {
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
    if (finished())
        return QString();
    return steps[next].name;
}

} // namespace RealInput
