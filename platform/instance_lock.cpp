/*
 * Turns the results of opening a data folder into the three answers a start-up check acts on.
 * tryAcquire() keeps the opened folder as a member, since that object carries the lock, while
 * probe() uses a local one that is gone on return. Both pass through the same mapping.
 */
#include "platform/instance_lock.h"

#include "storage/file.h"

namespace Platform {

namespace {

InstanceLock::Outcome outcomeOf(File::DataFolder::Outcome outcome)
{
    switch (outcome) {
    case File::DataFolder::Outcome::Opened:
        return InstanceLock::Outcome::Acquired;
    case File::DataFolder::Outcome::InUse:
        return InstanceLock::Outcome::HeldElsewhere;
    case File::DataFolder::Outcome::Unavailable:
        break;
    }
    return InstanceLock::Outcome::Unavailable;
}

} // namespace

InstanceLock::InstanceLock(const QString &directory) : directory(directory) {}

// Defined here, where DataFolder is a complete type, because unique_ptr needs that to delete it.
InstanceLock::~InstanceLock() = default;

InstanceLock::Outcome InstanceLock::tryAcquire()
{
    if (folder && folder->isLocked())
        return Outcome::Acquired;
    folder = std::make_unique<File::DataFolder>();
    const Outcome outcome = outcomeOf(folder->open(directory, File::DataFolder::Lock::Exclusive));
    // Copied before the reset below, which destroys the folder object.
    reason = folder->errorString();
    if (outcome != Outcome::Acquired)
        folder.reset();
    return outcome;
}

bool InstanceLock::isHeld() const
{
    return folder && folder->isLocked();
}

QString InstanceLock::errorString() const
{
    return reason;
}

InstanceLock::Outcome InstanceLock::probe(const QString &directory, QString *reason)
{
    File::DataFolder folder;
    const Outcome outcome = outcomeOf(folder.open(directory, File::DataFolder::Lock::Probe));
    if (reason)
        *reason = folder.errorString();
    return outcome;
}

} // namespace Platform
