// Holds the data directory of argv[1] until killed, like a running copy.
#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Platform::InstanceLock lock(QString::fromLocal8Bit(argv[1]));
    if (lock.tryAcquire() != Platform::InstanceLock::Outcome::Acquired)
        return 1;
    std::puts("locked");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
