#pragma once

#include <QByteArray>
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

// How a data file's bytes stand for its text.
enum class Encoding { Windows1252, Utf8 };

struct DecodedText {
    QString text;
    Encoding encoding = Encoding::Windows1252;
};

// Valid UTF-8 holding non-ASCII bytes reads as UTF-8, anything else as
// Windows-1252, one character per byte. Never fails, never replaces a byte.
DecodedText decodeText(const QByteArray &bytes);

// Windows-1252 when those bytes decode back to the very same text, UTF-8
// otherwise, or UTF-8 whenever `preferred` says so.
// encodeText(d.text, d.encoding) gives back the bytes d was decoded from.
QByteArray encodeText(const QString &text, Encoding preferred = Encoding::Windows1252);

} // namespace File
