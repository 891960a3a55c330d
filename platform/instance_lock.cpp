#include "platform/instance_lock.h"

#include <QDir>
#include <QLockFile>

namespace Platform {

InstanceLock::InstanceLock(const QString &directory)
    : lock(std::make_unique<QLockFile>(QDir(directory).filePath(QStringLiteral(".ballotine.lock"))))
{
    // Held for the whole run, so age says nothing; a dead owner's lock is
    // still recognised by its process id and taken over.
    lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Outcome InstanceLock::tryAcquire()
{
    if (lock->isLocked() || lock->tryLock(100))
        return Outcome::Acquired;
    return lock->error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere
                                                       : Outcome::Unavailable;
}

bool InstanceLock::isHeld() const
{
    return lock->isLocked();
}

QString InstanceLock::fileName() const
{
    return lock->fileName();
}

} // namespace Platform
