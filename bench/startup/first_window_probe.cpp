// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a process under measurement (LD_PRELOAD), the program's own
// executable or a yardstick alike: when its first window is exposed, writes
// one byte to the descriptor named by BALLOTINE_READY_FD and ends the
// process, so that the parent reads the time and the peak memory so far.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <unistd.h>

namespace {

class Probe : public QObject {
public:
    explicit Probe(int fd) : fd(fd) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            const char byte = 1;
            ::_exit(::write(fd, &byte, 1) == 1 ? 0 : 3);
        }
        return false;
    }

private:
    int fd;
};

void install()
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("BALLOTINE_READY_FD", &ok);
    if (ok)
        QCoreApplication::instance()->installEventFilter(new Probe(fd));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
