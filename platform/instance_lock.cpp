#include "platform/instance_lock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

namespace {

QString describe(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// O_DIRECTORY refuses a FIFO or a device before it is opened, so this never
// waits for a writer; O_NONBLOCK is there in case a file system thinks
// otherwise.
int openDirectory(const QString &directory)
{
    const QByteArray path = QFile::encodeName(directory);
    int fd;
    do
        fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int lockOnce(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation | LOCK_NB);
    while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

} // namespace

InstanceLock::InstanceLock(const QString &directory) : directory(directory) {}

InstanceLock::~InstanceLock()
{
    if (fd >= 0)
        ::close(fd);
}

InstanceLock::Outcome InstanceLock::tryAcquire()
{
    if (fd >= 0)
        return Outcome::Acquired;
    reason.clear();
    const int candidate = openDirectory(directory);
    if (candidate < 0) {
        reason = describe(errno);
        return Outcome::Unavailable;
    }
    // A probe holds the lock for an instant; only a lock that stays held
    // means a live copy. A few short tries tell the two apart.
    constexpr int attempts = 5;
    for (int attempt = 1;; ++attempt) {
        const int error = lockOnce(candidate, LOCK_EX);
        if (error == 0) {
            fd = candidate;
            return Outcome::Acquired;
        }
        if (error != EWOULDBLOCK || attempt == attempts) {
            ::close(candidate);
            if (error == EWOULDBLOCK)
                return Outcome::HeldElsewhere;
            reason = describe(error);
            return Outcome::Unavailable;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool InstanceLock::isHeld() const
{
    return fd >= 0;
}

QString InstanceLock::errorString() const
{
    return reason;
}

InstanceLock::Outcome InstanceLock::probe(const QString &directory, QString *reason)
{
    if (reason)
        reason->clear();
    const int fd = openDirectory(directory);
    if (fd < 0) {
        if (reason)
            *reason = describe(errno);
        return Outcome::Unavailable;
    }
    // Shared, so that two tools probing at once do not see each other as a
    // running copy.
    const int error = lockOnce(fd, LOCK_SH);
    ::close(fd);
    if (error == 0)
        return Outcome::Acquired;
    if (error == EWOULDBLOCK)
        return Outcome::HeldElsewhere;
    if (reason)
        *reason = describe(error);
    return Outcome::Unavailable;
}

} // namespace Platform
