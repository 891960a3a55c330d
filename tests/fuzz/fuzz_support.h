// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turning fuzz bytes into texts, and reporting a broken invariant so that
// libFuzzer keeps the input that broke it.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz {

// A text as a C-style literal, every code unit visible.
inline std::string shown(QStringView text, qsizetype limit = 2000)
{
    std::string out = "\"";
    qsizetype k = 0;
    for (; k < text.size() && k < limit; ++k) {
        const char16_t c = text[k].unicode();
        char buffer[16];
        if (c == u'\r')
            out += "\\r";
        else if (c == u'\n')
            out += "\\n";
        else if (c == u'\t')
            out += "\\t";
        else if (c == u'"')
            out += "\\\"";
        else if (c == u'\\')
            out += "\\\\";
        else if (c >= 0x20 && c < 0x7f)
            out += char(c);
        else {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(c));
            out += buffer;
        }
    }
    out += "\"";
    if (k < text.size())
        out += " ... (" + std::to_string(text.size()) + " code units)";
    return out;
}

inline std::string shown(const QByteArray &bytes, qsizetype limit = 2000)
{
    std::string out = "\"";
    qsizetype k = 0;
    for (; k < bytes.size() && k < limit; ++k) {
        const unsigned char c = bytes[k];
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += char(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(c));
            out += buffer;
        }
    }
    out += "\"";
    if (k < bytes.size())
        out += " ... (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

[[noreturn]] inline void fail(const std::string &what)
{
    std::fprintf(stderr, "\n==== INVARIANT FAILED ====\n%s\n==========================\n",
                 what.c_str());
    std::fflush(stderr);
    std::abort();
}

// Reads the fuzz bytes front to back. Text bytes below 0xF0 are Latin-1
// characters, so "[", "-", quotes and CR LF stay single bytes the mutator
// can move; 0xF0 to 0xFE stand for characters whose letter case or shape is
// tricky; 0xFF and two more bytes give any UTF-16 code unit.
class Reader {
public:
    Reader(const uint8_t *data, size_t size) : p(data), end(data + size) {}

    bool atEnd() const { return p == end; }

    uint8_t byte() { return p == end ? 0 : *p++; }

    qint16 int16()
    {
        const uint16_t low = byte();
        const uint16_t high = byte();
        return qint16(uint16_t(low | high << 8));
    }

    // The text up to an unescaped 0x00 byte (consumed) or the end.
    QString textUntilNul() { return text(true); }
    QString rest() { return text(false); }

private:
    QString text(bool stopAtNul)
    {
        static constexpr char16_t tricky[15] = {
            0x0130, // I with dot above, folds to itself
            0x0131, // dotless i
            0x212A, // Kelvin sign, folds to k
            0x017F, // long s, folds to s
            0x1E9E, // capital sharp s
            0x03A3, // capital sigma
            0x03C2, // final sigma
            0x2212, // minus sign, not "-"
            0xFF3B, // fullwidth "["
            0x0660, // Arabic-Indic zero, not an ASCII digit
            0xFB00, // ligature ff
            0xD801, // high surrogate (with 0xFC: Deseret capital)
            0xDC00, // low surrogate
            0xDC28, // low surrogate (with 0xFB: Deseret small)
            0x00A0, // no-break space, not a blank
        };
        QString out;
        while (p != end) {
            const uint8_t b = *p++;
            if (b == 0 && stopAtNul)
                break;
            if (b < 0xF0)
                out += QChar(char16_t(b));
            else if (b < 0xFF)
                out += QChar(tricky[b - 0xF0]);
            else {
                const uint16_t low = byte();
                const uint16_t high = byte();
                out += QChar(char16_t(low | high << 8));
            }
        }
        return out;
    }

    const uint8_t *p;
    const uint8_t *const end;
};

} // namespace Fuzz
