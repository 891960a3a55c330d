// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace File {

namespace {

constexpr char Utf8Mark[] = "\xef\xbb\xbf";
constexpr char Utf16LEMark[] = "\xff\xfe";
constexpr char Utf16BEMark[] = "\xfe\xff";

// The code page's bytes 0x80 to 0x9F. The five it leaves unassigned stand for
// the C1 controls of the same number, so every byte reads as one character.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for each character below U+2200 that the code page holds, 0 for
// the others (NUL itself is handled before): one look-up per character.
constexpr char16_t TableEnd = 0x2200;
constexpr auto CodePageBytes = [] {
    std::array<uchar, TableEnd> table{};
    for (char16_t c = 1; c < 0x100; ++c)
        table[c] = c < 0x80 || c >= 0xa0 ? uchar(c) : 0;
    for (std::size_t k = 0; k < HighControls.size(); ++k)
        table[HighControls[k]] = uchar(0x80 + k);
    return table;
}();

void appendCodePage(QByteArrayView bytes, QString &text)
{
    const qsizetype at = text.size();
    text.resize(at + bytes.size());
    QChar *out = text.data() + at;
    for (const char c : bytes) {
        const uchar b = uchar(c);
        *out++ = QChar(b >= 0x80 && b < 0xa0 ? HighControls[b - 0x80] : char16_t(b));
    }
}

// `out` has room for the text's length in bytes. `high` tells whether any
// byte is 0x80 or more, `pair` whether a byte that may lead a UTF-8 sequence
// is followed by one that may continue it. False when the code page lacks a
// character.
bool encodeCodePage(QStringView text, char *out, bool &high, bool &pair)
{
    pair = false;
    high = !QtPrivate::isAscii(text);
    if (!high) {
        // ASCII, the common case: the same bytes as UTF-8, whose encoder
        // is Qt's fastest (its Latin-1 one goes a character at a time).
        QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        utf8.appendToBuffer(out, text);
        return true;
    }
    // One plain loop; only the units beyond ASCII are looked up and checked.
    bool lacking = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        if (c < 0x80) {
            out[k] = char(c);
            continue;
        }
        const uchar b = c < TableEnd ? CodePageBytes[c] : 0;
        lacking |= b == 0;
        out[k] = char(b);
        // A byte that may continue a UTF-8 sequence after one that may lead it.
        if (b < 0xc0 && k > 0) {
            const uchar lead = uchar(out[k - 1]);
            pair |= lead >= 0xc2 && lead <= 0xf4;
        }
    }
    return !lacking;
}

// The UTF-16 after its mark. A unit that cannot be read (a lone surrogate,
// an odd byte at the end) reads as U+FFFD; the other names keep theirs.
QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                           QStringConverter::Flag::Stateless |
                               QStringConverter::Flag::ConvertInitialBom);
    const QByteArrayView units = bytes.sliced(2, (bytes.size() - 2) / 2 * 2);
    QString text = decoder.decode(units);
    if (bytes.size() % 2 != 0) // an odd byte at the end
        text += QChar::ReplacementCharacter;
    // Qt passes lone surrogates through; no file could hold them again.
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (!text[k].isSurrogate())
            continue;
        if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate())
            ++k;
        else
            text[k] = QChar::ReplacementCharacter;
    }
    return text;
}

bool startsWithUtf16Mark(QByteArrayView bytes)
{
    return bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark);
}

// Valid UTF-8 only. A byte order mark at the start of `bytes` stays a
// character of the text.
bool decodeUtf8(QByteArrayView bytes, QString &text)
{
    if (!bytes.isValidUtf8())
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// Calls visit(line) for each line up to and with its LF.
template <typename Visit> void forEachLine(QByteArrayView bytes, Visit visit)
{
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        if (!visit(bytes.sliced(start, end - start)))
            return;
        start = end;
    }
}

bool beyondAscii(QByteArrayView line)
{
    return !QtPrivate::isAscii(QLatin1StringView(line));
}

// Text as an editor saves it, in whatever encoding: no control characters
// but tabs and line ends. Anything else (binary data) is never read line by
// line, so that it comes back byte for byte.
bool editorText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Whether some line beyond ASCII is UTF-8, in editor text that is not
// UTF-8 as a whole: what an editor that saved one line in the code page
// among lines in UTF-8 leaves.
bool mixedLines(QByteArrayView bytes)
{
    if (!editorText(bytes))
        return false;
    bool someUtf8 = false;
    forEachLine(bytes, [&](QByteArrayView line) {
        someUtf8 = beyondAscii(line) && line.isValidUtf8();
        return !someUtf8;
    });
    return someUtf8;
}

// Line by line: each line that is valid UTF-8 in UTF-8, the others in the
// code page.
void decodeLineByLine(QByteArrayView bytes, QString &text)
{
    text.clear();
    text.reserve(bytes.size());
    forEachLine(bytes, [&](QByteArrayView line) {
        QString decoded;
        if (beyondAscii(line) && decodeUtf8(line, decoded))
            text += decoded;
        else
            appendCodePage(line, text);
        return true;
    });
}

// Code page bytes, not all ASCII, that decodeText would take for another
// encoding, and so for another text. UTF-8 as a whole is UTF-8 line by line.
// `pair`: whether a byte that may lead a UTF-8 sequence is followed by one
// that may continue it; without one, no line is UTF-8 beyond ASCII.
bool readsAsAnotherEncoding(QByteArrayView bytes, bool pair)
{
    if (startsWithUtf16Mark(bytes))
        return true;
    if (bytes.startsWith(Utf8Mark))
        return bytes.sliced(3).isValidUtf8() || editorText(bytes.sliced(3));
    if (!pair)
        return false;
    bool allUtf8 = true;
    bool someUtf8 = false;
    forEachLine(bytes, [&](QByteArrayView line) {
        if (beyondAscii(line)) {
            const bool utf8 = line.isValidUtf8();
            allUtf8 = allUtf8 && utf8;
            someUtf8 = someUtf8 || utf8;
        }
        return true;
    });
    return allUtf8 || (someUtf8 && editorText(bytes));
}

// Room for the longest form first, the length found after: resizing keeps
// the room, so a buffer kept between saves is allocated once.
void writeUtf8(const QString &text, bool mark, QByteArray &bytes)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    const qsizetype start = mark ? 3 : 0;
    bytes.resize(start + encoder.requiredSpace(text.size()));
    if (mark)
        std::memcpy(bytes.data(), Utf8Mark, 3);
    char *const end = encoder.appendToBuffer(bytes.data() + start, text);
    bytes.resize(end - bytes.constData());
}

void writeUtf16(const QString &text, bool bigEndian, QByteArray &bytes)
{
    // A text never holds a lone surrogate (decoding makes U+FFFD of one), so
    // the code units are the text.
    bytes.resize(2 + 2 * text.size());
    std::memcpy(bytes.data(), bigEndian ? Utf16BEMark : Utf16LEMark, 2);
    if (bigEndian)
        qToBigEndian<char16_t>(text.constData(), text.size(), bytes.data() + 2);
    else
        qToLittleEndian<char16_t>(text.constData(), text.size(), bytes.data() + 2);
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    QString text;
    if (view.startsWith(Utf8Mark)) {
        if (decodeUtf8(view.sliced(3), text))
            return {text, Encoding::Utf8WithBom};
        // The mark says UTF-8: a line that is not was added in the code page.
        if (editorText(view.sliced(3))) {
            decodeLineByLine(view.sliced(3), text);
            return {text, Encoding::Utf8WithBom};
        }
    }
    if (startsWithUtf16Mark(view)) {
        const bool bigEndian = view.startsWith(Utf16BEMark);
        return {decodeUtf16(view, bigEndian), bigEndian ? Encoding::Utf16BE : Encoding::Utf16LE};
    }
    if (QtPrivate::isAscii(QLatin1StringView(view)))
        return {QString::fromLatin1(view), Encoding::Windows1252};
    if (decodeUtf8(view, text))
        return {text, Encoding::Utf8};
    if (mixedLines(view)) {
        decodeLineByLine(view, text);
        return {text, Encoding::Utf8};
    }
    text.clear();
    appendCodePage(view, text);
    return {text, Encoding::Windows1252};
}

void encodeTextInto(const QString &text, Encoding preferred, QByteArray &bytes, Encoding *used)
{
    Encoding chosen = preferred;
    switch (preferred) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        writeUtf16(text, preferred == Encoding::Utf16BE, bytes);
        break;
    case Encoding::Utf8WithBom:
        writeUtf8(text, true, bytes);
        break;
    case Encoding::Windows1252: {
        bytes.resize(text.size());
        bool high = false;
        bool pair = false;
        // A character the code page lacks, or bytes that would read back as
        // another encoding: either way the code page would lose the text.
        if (encodeCodePage(text, bytes.data(), high, pair) &&
            (!high || !readsAsAnotherEncoding(bytes, pair)))
            break;
        [[fallthrough]];
    }
    case Encoding::Utf8:
        // Plain UTF-8 would lose a mark the text starts with: it would be
        // read as the encoding.
        chosen = text.startsWith(QChar(0xfeff)) ? Encoding::Utf8WithBom : Encoding::Utf8;
        writeUtf8(text, chosen == Encoding::Utf8WithBom, bytes);
        break;
    }
    if (used)
        *used = chosen;
}

QByteArray encodeText(const QString &text, Encoding preferred, Encoding *used)
{
    QByteArray bytes;
    encodeTextInto(text, preferred, bytes, used);
    if (bytes.capacity() > bytes.size() + bytes.size() / 2 + 64)
        bytes.squeeze();
    return bytes;
}

} // namespace File
