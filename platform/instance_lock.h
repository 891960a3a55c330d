#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace Platform {

// Keeps a second copy of the program off a data directory that one copy is
// already using: both would overwrite each other's votes. A lock left by a
// copy that crashed is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString &directory);
    ~InstanceLock();

    enum class Outcome {
        Acquired,
        HeldElsewhere, // another live copy uses the directory
        Unavailable,   // no lock can be made there (e.g. not writable): nothing to guard
    };
    Outcome tryAcquire();
    bool isHeld() const;
    QString fileName() const;

private:
    std::unique_ptr<QLockFile> lock;
};

} // namespace Platform
