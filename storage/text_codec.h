// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace File {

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

// encodeText into `bytes`, whose room is kept from one save to the next: a
// save then writes no page of memory it has not written before.
void encodeTextInto(const QString &text, Encoding preferred, QByteArray &bytes, Encoding *used);

} // namespace File
