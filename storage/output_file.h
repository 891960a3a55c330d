// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/failure.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class QIODevice;

namespace File {

// Whether `path` names a data file of whatever folder it is in: one of the
// three names, or one of them in another letter case where that folder
// ignores case. No output is written under such a name, in any folder.
bool namesDataFile(const QByteArray &path);

class DataFolder;

// Whether `path` is, or would become once written, a data file of `folder`
// under any spelling of its path, or names a data file of whatever folder
// it is in. No output is written there.
bool isDataFileOf(const DataFolder &folder, const QByteArray &path);

// A report or other output about to be written to `path`: refused, with the
// reason, when it is not a regular file its user may write or a new name in
// an existing folder.
Failure checkOutputTarget(const QByteArray &path);

// An output such as a report, written whole under a hidden name beside its
// path and then renamed over it: a reader never sees half of it, and a
// failure leaves what was there. A file replaced keeps its mode, and its
// group where the user may; a new one is made under the umask, as any
// program makes a file. Not synced: an output can be written again.
class OutputFile {
public:
    explicit OutputFile(const QByteArray &path);
    ~OutputFile(); // takes back what was written unless committed
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    Failure open();
    QIODevice &device();
    Failure commit();

private:
    // The work of open() and commit(); empty or the reason.
    QString stage();
    QString rename();

    QByteArray target;
    QByteArray base;
    QByteArray staged;
    int dir = -1;
    std::unique_ptr<QFile> file;
    bool committed = false;
};

} // namespace File
