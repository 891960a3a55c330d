// Data file bytes and texts: decoding a file and encoding its text the same
// way gives back the very bytes; valid UTF-8 with non-ASCII bytes reads as
// UTF-8, anything else one character per byte; a text saved and read back is
// the same text, and saving it again writes the same bytes.
//
// Input: the file's bytes; read as a text (see Fuzz::Reader) it also stands
// for a typed text to be saved.

#include "fuzz_support.h"

#include "storage/file.h"

#include <cstddef>
#include <cstdint>

namespace {

const char *nameOf(File::Encoding e)
{
    return e == File::Encoding::Utf8 ? "UTF-8" : "Windows-1252";
}

// RFC 3629: shortest forms only, no surrogates, nothing above U+10FFFF.
bool validUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *const end = p + bytes.size();
    while (p < end) {
        const unsigned c = *p++;
        int more = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80)
            continue;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1, min = 0x80, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, min = 0x800, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int k = 0; k < more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (p[k] & 0x3F);
        }
        p += more;
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
    }
    return true;
}

bool hasHighByte(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// Lone surrogates cannot be stored in any file; a typed text never has them.
QString withoutLoneSurrogates(const QString &text)
{
    QString out;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c.isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
            out += c;
            out += text[++k];
        } else if (!c.isSurrogate()) {
            out += c;
        }
    }
    return out;
}

void checkBytes(const QByteArray &bytes)
{
    const File::DecodedText d = File::decodeText(bytes);
    const auto about = [&] {
        return "\n  bytes " + Fuzz::shown(bytes) + "\n  read as " + nameOf(d.encoding) + ": " +
               Fuzz::shown(d.text);
    };
    const bool utf8 = hasHighByte(bytes) && validUtf8(bytes);
    if ((d.encoding == File::Encoding::Utf8) != utf8)
        Fuzz::fail(std::string("decodeText: read as ") + nameOf(d.encoding) + " but the bytes " +
                   (utf8 ? "are" : "are not") + " valid UTF-8 with non-ASCII bytes" + about());
    if (!utf8 && d.text.size() != bytes.size())
        Fuzz::fail("decodeText: " + std::to_string(d.text.size()) + " characters from " +
                   std::to_string(bytes.size()) + " bytes of Windows-1252" + about());

    const QByteArray again = File::encodeText(d.text, d.encoding);
    if (again != bytes)
        Fuzz::fail("encodeText(decodeText(bytes)) differs from the bytes" + about() +
                   "\n  written " + Fuzz::shown(again));

    // The text written into a new file, then that file read and saved again.
    const QByteArray fresh = File::encodeText(d.text);
    const File::DecodedText back = File::decodeText(fresh);
    if (back.text != d.text)
        Fuzz::fail("the text written to a new file reads back as another text" + about() +
                   "\n  written " + Fuzz::shown(fresh) + "\n  read back as " +
                   nameOf(back.encoding) + ": " + Fuzz::shown(back.text));
    if (File::encodeText(back.text, back.encoding) != fresh)
        Fuzz::fail("a new file read and saved again changes its bytes" + about() + "\n  written " +
                   Fuzz::shown(fresh));
}

void checkText(const QString &text)
{
    for (const File::Encoding onDisk : {File::Encoding::Windows1252, File::Encoding::Utf8}) {
        const QByteArray bytes = File::encodeText(text, onDisk);
        const File::DecodedText back = File::decodeText(bytes);
        if (back.text != text)
            Fuzz::fail(std::string("a typed text saved over a ") + nameOf(onDisk) +
                       " file reads back as another text\n  text    " + Fuzz::shown(text) +
                       "\n  written " + Fuzz::shown(bytes) + "\n  read as " +
                       nameOf(back.encoding) + ": " + Fuzz::shown(back.text));
        if (File::encodeText(back.text, back.encoding) != bytes)
            Fuzz::fail("a saved text read and saved again changes its bytes\n  text    " +
                       Fuzz::shown(text) + "\n  written " + Fuzz::shown(bytes));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    Fuzz::Reader in(data, size);
    checkText(withoutLoneSurrogates(in.rest()));
    return 0;
}
