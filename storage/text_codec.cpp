#include "file.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace File {

namespace {

const char *const CodePage = "Windows-1252";

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

// A byte order mark is kept as a character, so the bytes come back on saving.
bool decodeUtf8(const QByteArray &bytes, QString &text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}

QString decodeCodePage(const QByteArray &bytes)
{
    // Every byte maps to one character; the five bytes the code page leaves
    // unassigned come through as the C1 controls of the same number.
    QStringDecoder decoder(CodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    if (isAscii(bytes))
        return {QString::fromLatin1(bytes), Encoding::Windows1252};
    QString text;
    if (decodeUtf8(bytes, text))
        return {text, Encoding::Utf8};
    return {decodeCodePage(bytes), Encoding::Windows1252};
}

QByteArray encodeText(const QString &text, Encoding preferred)
{
    if (preferred == Encoding::Windows1252) {
        QStringEncoder encoder(CodePage, QStringConverter::Flag::Stateless);
        QByteArray bytes = encoder.encode(text);
        // A character the code page lacks, or bytes that would read back as
        // UTF-8 and so as another text: either way the code page would lose it.
        if (!encoder.hasError() && decodeText(bytes).text == text)
            return bytes;
    }
    return text.toUtf8();
}

} // namespace File
