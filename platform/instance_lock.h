#pragma once

#include <QString>

#include <memory>

namespace File {
class DataFolder;
}

namespace Platform {

// Keeps a second copy of the program off a data directory that one copy is
// already using: both would overwrite each other's votes.
//
// The lock is an flock on the directory itself, held by the kernel for as
// long as the process lives, however it ends, and taken on the folder as
// its path leads to it on disk: any spelling of the path meets the same lock. No lock file is made
// or read, so nothing left on disk (a half-written file, a FIFO, a folder copied from another
// machine) can turn a start away, and a full disk or a folder that cannot be written does not stop
// the lock from being taken.
class InstanceLock {
public:
    explicit InstanceLock(const QString &directory);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    enum class Outcome {
        Acquired,
        HeldElsewhere, // another live copy uses the directory
        Unavailable,   // the directory cannot be locked: see errorString()
    };
    // Returns within a fraction of a second whatever is on disk.
    Outcome tryAcquire();
    bool isHeld() const;
    // Why the last tryAcquire() gave Unavailable, in the system's words.
    QString errorString() const;

    // Whether a live copy holds the directory right now, without keeping any
    // lock, for tools that only read or copy a folder. Never blocks.
    static Outcome probe(const QString &directory, QString *reason = nullptr);

private:
    QString directory;
    QString reason;
    std::unique_ptr<File::DataFolder> folder;
};

} // namespace Platform
