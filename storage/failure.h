// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace File {

// What failed, as a value: the file or folder, what was being done, and why
// (the system's reason, or a layer's refusal in its own sentence). Empty
// when nothing failed. The one way every layer below the windows fails.
struct Failure {
    enum class Operation { Load, Save };
    QString file;
    Operation operation = Operation::Load;
    QString reason;
    bool failed() const { return !reason.isEmpty(); }
    explicit operator bool() const { return failed(); }
    // "Error opening <file>, error: <reason>" and the title for a message box.
    QString message() const;
    QString title() const;
};

// How opening a folder went.
enum class FolderOutcome {
    Opened,
    InUse,       // another live copy holds its lock
    Unavailable, // the failure says why
};

// A result together with what failed, if anything: `value` counts only
// when nothing failed.
template <typename T> struct Result {
    T value{};
    Failure failure;
    bool failed() const { return failure.failed(); }
};

} // namespace File
