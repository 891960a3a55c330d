#include "file.h"

#include <QStringDecoder>
#include <QtEndian>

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

// The byte for each character from U+0100 on that the code page holds, 0
// for the others: one look-up per character while saving.
constexpr char16_t TableEnd = 0x2200;
constexpr auto HighBytes = [] {
    std::array<uchar, TableEnd - 0x100> table{};
    for (std::size_t k = 0; k < HighControls.size(); ++k) {
        if (HighControls[k] >= 0x100)
            table[HighControls[k] - 0x100] = uchar(0x80 + k);
    }
    return table;
}();

char codePageByte(char16_t c)
{
    return c >= 0x100 && c < TableEnd ? char(HighBytes[c - 0x100]) : 0;
}

bool isUnassigned(uchar b)
{
    return b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d;
}

QString decodeCodePage(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const uchar b = uchar(c);
        *out++ = QChar(b >= 0x80 && b < 0xa0 ? HighControls[b - 0x80] : char16_t(b));
    }
    return text;
}

// Bytes 0x80 to 0x9F that Latin-1 would give to a C1 control the code page
// has not got. Written so that the compiler can do it many bytes at a time.
bool hasForeignControl(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    bool found = false;
    for (qsizetype k = 0; k < bytes.size(); ++k)
        found |= (p[k] & 0xe0) == 0x80;
    if (!found)
        return false;
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        if ((p[k] & 0xe0) == 0x80 && !isUnassigned(p[k]))
            return true;
    }
    return false;
}

// False when the text holds a character the code page lacks.
bool encodeCodePage(QStringView text, QByteArray &bytes)
{
    if (QtPrivate::isLatin1(text)) {
        bytes = text.toLatin1();
        return !hasForeignControl(bytes);
    }
    bytes.resize(text.size());
    char *out = bytes.data();
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) {
            *out++ = char(c);
        } else if (const char b = codePageByte(c); b != 0) {
            *out++ = b;
        } else if (c >= 0x80 && c < 0xa0 && isUnassigned(uchar(c))) {
            *out++ = char(c);
        } else {
            return false;
        }
    }
    return true;
}

bool startsWithUtf16Mark(QByteArrayView bytes)
{
    return bytes.size() % 2 == 0 &&
           (bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark));
}

// Bytes of the code page, not all ASCII, that decodeText would take for
// another encoding.
bool readsAsAnotherEncoding(QByteArrayView bytes)
{
    return startsWithUtf16Mark(bytes) || bytes.isValidUtf8();
}

// Valid UTF-8 only, and only when it comes back to the very same bytes. A
// byte order mark at the start of `bytes` stays a character of the text.
bool decodeUtf8(QByteArrayView bytes, QString &text)
{
    if (!bytes.isValidUtf8())
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}

// Code units as they are, lone surrogates included, so any such file comes
// back byte for byte.
QString decodeUtf16(QByteArrayView units, bool bigEndian)
{
    QString text(units.size() / 2, Qt::Uninitialized);
    if (bigEndian)
        qFromBigEndian<char16_t>(units.data(), text.size(), text.data());
    else
        qFromLittleEndian<char16_t>(units.data(), text.size(), text.data());
    return text;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
    std::memcpy(bytes.data(), bigEndian ? Utf16BEMark : Utf16LEMark, 2);
    if (bigEndian)
        qToBigEndian<char16_t>(text.constData(), text.size(), bytes.data() + 2);
    else
        qToLittleEndian<char16_t>(text.constData(), text.size(), bytes.data() + 2);
    return bytes;
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    QString text;
    if (view.startsWith(Utf8Mark) && decodeUtf8(view.sliced(3), text))
        return {text, Encoding::Utf8WithBom};
    if (startsWithUtf16Mark(view)) {
        const bool bigEndian = view.startsWith(Utf16BEMark);
        return {decodeUtf16(view.sliced(2), bigEndian),
                bigEndian ? Encoding::Utf16BE : Encoding::Utf16LE};
    }
    if (QtPrivate::isAscii(QLatin1StringView(view)))
        return {QString::fromLatin1(view), Encoding::Windows1252};
    if (decodeUtf8(view, text))
        return {text, Encoding::Utf8};
    return {decodeCodePage(view), Encoding::Windows1252};
}

QByteArray encodeText(const QString &text, Encoding preferred, Encoding *used)
{
    Encoding chosen = preferred;
    QByteArray bytes;
    switch (preferred) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        bytes = encodeUtf16(text, preferred == Encoding::Utf16BE);
        break;
    case Encoding::Utf8WithBom:
        bytes = Utf8Mark + text.toUtf8();
        break;
    case Encoding::Windows1252:
        if (QtPrivate::isAscii(text)) {
            bytes = text.toLatin1();
            break;
        }
        // A character the code page lacks, or bytes that would read back as
        // another encoding and so as another text: either way the code page
        // would lose it.
        if (encodeCodePage(text, bytes) && !readsAsAnotherEncoding(bytes))
            break;
        [[fallthrough]];
    case Encoding::Utf8:
        // Plain UTF-8 would lose a mark the text starts with: it would be
        // read as the encoding.
        chosen = text.startsWith(QChar(0xfeff)) ? Encoding::Utf8WithBom : Encoding::Utf8;
        bytes = text.toUtf8();
        if (chosen == Encoding::Utf8WithBom)
            bytes.prepend(Utf8Mark);
        break;
    }
    if (used)
        *used = chosen;
    return bytes;
}

} // namespace File
