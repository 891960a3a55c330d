// SPDX-License-Identifier: GPL-3.0-or-later
// A whole file read, or replaced, at once through a data file, a failure
// shown through the host as the windows show it, as the tests of the file
// layer use it.
#pragma once

#include "platform/host.h"
#include "storage/data_file.h"

// As DataFile::read, showing a failure through the host.
inline QString loadData(File::DataFile &file, Platform::Host &host)
{
    File::Result<QString> read = file.read();
    if (read.failure)
        host.messageBox(read.failure.message(), Platform::Buttons::Ok, read.failure.title());
    return read.value;
}
inline QString loadData(File::DataFile &&file, Platform::Host &host)
{
    return loadData(file, host);
}

// As DataFile::write, showing a failure through the host; false when it
// failed.
inline bool saveData(File::DataFile &file, const QString &text, Platform::Host &host)
{
    const File::Failure failure = file.write(text);
    if (failure)
        host.messageBox(failure.message(), Platform::Buttons::Ok, failure.title());
    return !failure;
}

inline QString loadFile(const QString &path, Platform::Host &host)
{
    return loadData(File::DataFile(path), host);
}

// Written in the encoding the file on disk is in.
inline bool saveTextFile(const QString &text, const QString &path, Platform::Host &host)
{
    File::DataFile file(path);
    file.startEmpty();
    return saveData(file, text, host);
}
