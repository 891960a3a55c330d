// SPDX-License-Identifier: GPL-3.0-or-later
// Data file bytes and texts: decoding a file and encoding its text the same
// way gives back the very bytes, but for a broken UTF-16 unit and a file read
// line by line; a byte order mark is read as the encoding (UTF-8 when valid
// UTF-8 or editor text follows it, UTF-16 of its byte order, a broken unit
// U+FFFD) and never as text; otherwise valid UTF-8 with non-ASCII bytes reads
// as UTF-8, editor text with some line of UTF-8 line by line as UTF-8,
// anything else one character per byte; a text saved and read back is the
// same text, and saving it again writes the same bytes.
//
// Input: the file's bytes; read as a text (see Fuzz::Reader) it also stands
// for a typed text to be saved.

#include "fuzz_support.h"

#include <QByteArrayList>

#include "storage/text_codec.h"

#include <cstddef>
#include <cstdint>

namespace {

const char *nameOf(File::Encoding e)
{
    switch (e) {
    case File::Encoding::Windows1252:
        return "Windows-1252";
    case File::Encoding::Utf8:
        return "UTF-8";
    case File::Encoding::Utf8WithBom:
        return "UTF-8 with a byte order mark";
    case File::Encoding::Utf16LE:
        return "UTF-16LE";
    case File::Encoding::Utf16BE:
        return "UTF-16BE";
    }
    return "?";
}

constexpr File::Encoding AllEncodings[] = {File::Encoding::Windows1252, File::Encoding::Utf8,
                                           File::Encoding::Utf8WithBom, File::Encoding::Utf16LE,
                                           File::Encoding::Utf16BE};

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

// UTF-16 after a mark of either byte order, every surrogate in a pair.
bool pairedSurrogates(const QByteArray &bytes)
{
    const bool big = bytes.startsWith("\xFE");
    const auto unit = [&](qsizetype k) {
        const unsigned a = static_cast<unsigned char>(bytes[k]);
        const unsigned b = static_cast<unsigned char>(bytes[k + 1]);
        return big ? a << 8 | b : b << 8 | a;
    };
    for (qsizetype k = 2; k < bytes.size(); k += 2) {
        const unsigned u = unit(k);
        if (u >= 0xDC00 && u <= 0xDFFF)
            return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 2 >= bytes.size())
                return false;
            const unsigned next = unit(k + 2);
            if (next < 0xDC00 || next > 0xDFFF)
                return false;
            k += 2;
        }
    }
    return true;
}

// No control characters but tabs and line ends.
bool editorText(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

bool someUtf8Line(const QByteArray &bytes)
{
    for (const QByteArray &line : bytes.split('\n')) {
        if (hasHighByte(line) && validUtf8(line))
            return true;
    }
    return false;
}

// The encoding the bytes must read as, and the number of characters then,
// worked out here without the decoder: -1 when only decoding can tell (UTF-8).
// `lossless` tells whether the text gives back the very bytes.
File::Encoding expectedEncoding(const QByteArray &bytes, qsizetype &characters, bool &lossless)
{
    characters = -1;
    lossless = true;
    if (bytes.startsWith("\xEF\xBB\xBF") && validUtf8(bytes.sliced(3)))
        return File::Encoding::Utf8WithBom;
    if (bytes.startsWith("\xEF\xBB\xBF") && editorText(bytes.sliced(3))) {
        lossless = false;
        return File::Encoding::Utf8WithBom;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        characters = (bytes.size() - 1) / 2;
        lossless = bytes.size() % 2 == 0 && pairedSurrogates(bytes);
        return bytes.startsWith("\xFF") ? File::Encoding::Utf16LE : File::Encoding::Utf16BE;
    }
    if (hasHighByte(bytes) && validUtf8(bytes))
        return File::Encoding::Utf8;
    if (hasHighByte(bytes) && editorText(bytes) && someUtf8Line(bytes)) {
        lossless = false;
        return File::Encoding::Utf8;
    }
    characters = bytes.size();
    return File::Encoding::Windows1252;
}

void checkBytes(const QByteArray &bytes)
{
    const File::DecodedText d = File::decodeText(bytes);
    const auto about = [&] {
        return "\n  bytes " + Fuzz::shown(bytes) + "\n  read as " + nameOf(d.encoding) + ": " +
               Fuzz::shown(d.text);
    };
    qsizetype characters = -1;
    bool lossless = true;
    const File::Encoding expected = expectedEncoding(bytes, characters, lossless);
    if (d.encoding != expected)
        Fuzz::fail(std::string("decodeText: read as ") + nameOf(d.encoding) +
                   " but the bytes are " + nameOf(expected) + about());
    if (characters >= 0 && d.text.size() != characters)
        Fuzz::fail("decodeText: " + std::to_string(d.text.size()) + " characters from " +
                   std::to_string(bytes.size()) + " bytes of " + nameOf(expected) + about());
    // The mark is the encoding: the text starts after it.
    if (expected == File::Encoding::Utf8WithBom && lossless &&
        d.text.startsWith(QChar(0xFEFF)) != bytes.sliced(3).startsWith("\xEF\xBB\xBF"))
        Fuzz::fail("decodeText: the byte order mark was read as part of the text" + about());

    const QByteArray again = File::encodeText(d.text, d.encoding);
    if (lossless && again != bytes)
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
    for (const File::Encoding onDisk : AllEncodings) {
        File::Encoding used = onDisk;
        const QByteArray bytes = File::encodeText(text, onDisk, &used);
        // UTF-16 and a marked UTF-8 keep their own; the code page gives way
        // to UTF-8 only.
        const bool keeps = onDisk != File::Encoding::Windows1252 && onDisk != File::Encoding::Utf8;
        if ((keeps && used != onDisk) ||
            (!keeps && used != File::Encoding::Windows1252 && used != File::Encoding::Utf8 &&
             !(used == File::Encoding::Utf8WithBom && text.startsWith(QChar(0xFEFF)))))
            Fuzz::fail(std::string("a typed text saved over a ") + nameOf(onDisk) +
                       " file was written as " + nameOf(used) + "\n  text    " + Fuzz::shown(text));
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
