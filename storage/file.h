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

// Replaces the file's content with the text, atomically; shows the failure
// through the host and answers false when that fails. The encoding is the
// one the file on disk is in (read again for that).
bool SaveTextFile(const QString &text, const QString &path, Platform::Host &host);

// How a data file's bytes stand for its text.
enum class Encoding { Windows1252, Utf8, Utf8WithBom, Utf16LE, Utf16BE };

struct DecodedText {
    QString text;
    Encoding encoding = Encoding::Windows1252;
};

// In this order:
// - EF BB BF and valid UTF-8 after it: UTF-8 with a byte order mark;
// - FF FE or FE FF, an even number of bytes and no lone surrogate: UTF-16
//   of that byte order;
// - valid UTF-8 holding non-ASCII bytes: UTF-8;
// - anything else: Windows-1252, one character per byte.
// A byte order mark is read as the encoding, never as part of the text.
// Never fails, never replaces a byte.
DecodedText decodeText(const QByteArray &bytes);

// The bytes of the text in `preferred`, when those bytes read back as the
// very same text; otherwise in UTF-8 (with a byte order mark only when the
// text itself starts with U+FEFF). UTF-8 with a byte order mark and UTF-16
// always keep their own encoding. `used`, if given, receives the encoding
// written. encodeText(d.text, d.encoding) gives back the bytes d was decoded
// from.
QByteArray encodeText(const QString &text, Encoding preferred = Encoding::Windows1252,
                      Encoding *used = nullptr);

// A save is written under a name of its own beside the file, "." + the
// file's name + this, then renamed over the file. No other file has such a
// name, so what a save cut short leaves is known for certain.
inline const QString SavingSuffix = QStringLiteral(".ballotine-saving");

// The name a save of `path` is written under before it replaces the file.
QString StagingPath(const QString &path);

// One data file of the data folder. Remembers the encoding the file was read
// in, so a save writes it back the same way without reading the file again,
// and never replaces a file that existed but could not be read.
class DataFile {
public:
    explicit DataFile(QString path = QString());

    const QString &path() const { return filePath; }

    // Reads the whole file. No file: empty text, no message. Unreadable: the
    // load message, empty text, and the file is guarded for the rest of this
    // object's life.
    QString load(Platform::Host &host);

    // The run starts empty without keeping the file's content; the file is
    // overwritten by the first save and never guarded. Its encoding is read
    // once here, silently, so that overwrite keeps it.
    void startEmpty();

    // Replaces the file's content atomically (a crash leaves the old or the
    // new content, whole). A guarded file is not touched: the save message
    // says so and the answer is false.
    bool save(const QString &text, Platform::Host &host);

    Encoding encoding() const { return fileEncoding; }
    bool isGuarded() const { return guarded; }

private:
    QString filePath;
    Encoding fileEncoding = Encoding::Windows1252;
    bool guarded = false;
    QByteArray buffer; // the bytes of the last save, its room kept for the next
};

// Removes what interrupted saves of this program left in the folder, and only
// that: plain files named as StagingPath names them. Silent.
void RemoveSaveLeftovers(const QString &directory);

} // namespace File
