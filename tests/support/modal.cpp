// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace TestSupport {

// Polls every 10 ms for a modal widget or a window to show, then acts on it once. The timers go on
// inside the modal loop that a caller opens, so a watch is set up before the call that blocks. It
// ends with its action or when its time is up.
struct ModalWatcher::State {
    QTimer timer;
    QElapsedTimer clock;
    bool ran = false;
};

ModalWatcher::ModalWatcher(std::function<void(QWidget *)> act, int timeoutMs) : state(new State)
{
    State *s = state;
    s->clock.start();
    s->timer.setInterval(10);
    QObject::connect(&s->timer, &QTimer::timeout, [s, act, timeoutMs] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before acting, so act is called at most once, whatever event loop it runs
            // itself.
            s->timer.stop();
            s->ran = true;
            act(modal);
        } else if (s->clock.elapsed() > timeoutMs) {
            s->timer.stop();
        }
    });
    s->timer.start();
}

ModalWatcher::~ModalWatcher()
{
    // The timer goes with the state and takes its connection along, so no callback is left holding
    // the freed pointer.
    delete state;
}

bool ModalWatcher::ran() const
{
    return state->ran;
}

bool pressButton(QWidget *dialog, const QString &text)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == text && button->isVisible()) {
            button->click();
            return true;
        }
    }
    return false;
}

void whenShown(QWidget *window, std::function<void()> act, int timeoutMs)
{
    QPointer<QWidget> target(window);
    // Owned by the window, so a watch for a window that never shows ends
    // with it.
    auto *timer = new QTimer(window);
    // Shared because the callback keeps a copy of its captures and runs after this function has
    // returned.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        // Shown and exposed: input sent before the window system has the
        // window may land elsewhere.
        if (target && target->isVisible() && target->windowHandle() &&
            target->windowHandle()->isExposed()) {
            timer->stop();
            timer->deleteLater();
            act();
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace TestSupport
