#pragma once

#include <QString>

namespace Platform {
class Host;
}

namespace File {

QString JoinPath(const QString &directory, const QString &fileName);

// The whole content of the file, or an empty text when there is none or it
// cannot be read (the failure is shown through the host first).
QString LoadFile(const QString &path, Platform::Host &host);

// Replaces the file's content with the text; shows the failure through the
// host and answers false when that fails.
bool SaveTextFile(const QString &text, const QString &path, Platform::Host &host);

} // namespace File
