// A whole file read, or replaced, at once through a data file of its own
// folder, as the tests of the file layer use it.
#pragma once

#include "platform/host.h"
#include "storage/file.h"

inline QString loadFile(const QString &path, Platform::Host &host)
{
    return File::DataFile(path).load(host);
}

// Written in the encoding the file on disk is in.
inline bool saveTextFile(const QString &text, const QString &path, Platform::Host &host)
{
    File::DataFile file(path);
    file.startEmpty();
    return file.save(text, host);
}
