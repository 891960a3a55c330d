// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A second, deliberately plain reading of tally lines, written apart from
// the ledger so that the fuzz targets check it instead of repeating it:
// strings are taken apart with Qt's own searches and numbers are converted
// by strtod, with no fast paths.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace Model {

constexpr qint64 MaxCount = std::numeric_limits<qint32>::max();
constexpr qint64 MinCount = std::numeric_limits<qint32>::min();

inline QStringList lines(const QString &tally)
{
    return tally.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
}

inline QString joinNonEmpty(const QStringList &all)
{
    QString text;
    for (const QString &line : all) {
        if (line.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += line;
    }
    return text;
}

// One left-to-right pass replacing each pair of `pair` by `one`.
inline QString replacePairs(const QString &text, QStringView pair, QStringView one)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (QStringView(text).sliced(i).startsWith(pair)) {
            out += one;
            i += pair.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

// Every space but CR and LF a plain space; the invisible format
// characters dropped, a zero-width joiner or non-joiner kept only between
// two characters of a script that uses them.
inline bool invisible(char16_t c)
{
    return c == 0x00ad || c == 0x061c || c == 0x180e || c == 0xfeff ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x206f);
}
inline bool joins(const QString &text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return false;
    char32_t c = text[at].unicode();
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        c = QChar::surrogateToUcs4(text[at], text[at + 1]);
    else if (QChar::isLowSurrogate(c) && at > 0 && text[at - 1].isHighSurrogate())
        c = QChar::surrogateToUcs4(text[at - 1], text[at]);
    if (c < 0x80 || QChar::isSpace(c) || (c <= 0xffff && invisible(char16_t(c))))
        return false;
    const QChar::Script script = QChar::script(c);
    return script != QChar::Script_Latin && script != QChar::Script_Greek &&
           script != QChar::Script_Cyrillic;
}
inline QString cleanName(const QString &name)
{
    QString out;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char16_t c = name[k].unicode();
        if (c != u'\r' && c != u'\n' && QChar::isSpace(c))
            out += u' ';
        else if (c == 0x200c || c == 0x200d)
            out += joins(name, k - 1) && joins(name, k + 1) ? QString(QChar(c)) : QString();
        else if (!invisible(c))
            out += QChar(c);
    }
    return out;
}

inline QString key(const QString &name)
{
    QString k = cleanName(name);
    for (int pass = 0; pass < 4; ++pass)
        k = replacePairs(k, u"  ", u" ");
    k = replacePairs(k, u"\r\n", u" ");
    if (k != QStringLiteral("\"\""))
        k = replacePairs(k, u"\"\"", u"\"");
    return k;
}

inline QString lineName(const QString &line)
{
    const qsizetype open = line.lastIndexOf(u'[');
    QString name = open < 0 ? line : line.left(open);
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

// The same letters but for their case, or the same name once both are
// composed and folded (a spelling in another normal form).
inline bool sameLetters(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}
// Full Unicode case folding by ICU, the capital dotted I taken as i and a
// dot above an i dropped, composed before and after.
inline QString fullyFolded(const QString &name)
{
    QString text = cleanName(name);
    // Half a surrogate pair stands for U+FFFD.
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate())
            ++k;
        else if (text[k].isSurrogate())
            text[k] = QChar(0xfffd);
    }
    text = text.normalized(QString::NormalizationForm_C);
    text.replace(QChar(0x0130), u'i');
    QString folded(text.size() * 3 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strFoldCase(reinterpret_cast<UChar *>(folded.data()), int32_t(folded.size()),
                      reinterpret_cast<const UChar *>(text.constData()), int32_t(text.size()),
                      U_FOLD_CASE_DEFAULT, &status);
    folded.resize(U_FAILURE(status) ? 0 : length);
    folded.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    return folded.normalized(QString::NormalizationForm_C);
}
inline bool sameName(const QString &a, const QString &b)
{
    return sameLetters(a, b) || fullyFolded(a) == fullyFolded(b);
}

// Blanks, tabs and line feeds dropped wherever they stand; then a sign,
// digits, an optional fraction and an exponent that counts only with digits.
inline double numericValue(const QString &text)
{
    std::string s;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n')
            continue;
        s += u < 0x80 ? char(u) : '\x7f'; // nothing past ASCII is part of a number
    }
    size_t i = 0;
    const auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::string number;
    bool anyDigit = false;
    while (digit(i)) {
        number += s[i++];
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::string fraction;
        while (digit(i)) {
            fraction += s[i++];
            anyDigit = true;
        }
        if (!fraction.empty())
            number += "." + fraction;
    }
    if (!anyDigit)
        return 0.0;
    if (number[0] == '.')
        number.insert(0, "0");
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        std::string exponent;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            exponent += s[k++];
        if (digit(k)) {
            while (digit(k))
                exponent += s[k++];
            number += "e" + exponent;
        }
    }
    double value = std::strtod(number.c_str(), nullptr);
    std::fesetround(FE_TONEAREST);
    value = std::nearbyint(value); // halves to even
    return negative ? -value : value;
}

struct Counts {
    qint64 forCount = 0;
    qint64 againstCount = 0;
    bool inRange = true;
};

inline qint64 clamp(double value, bool &inRange)
{
    if (value < double(MinCount)) {
        inRange = false;
        return MinCount;
    }
    if (value > double(MaxCount)) {
        inRange = false;
        return MaxCount;
    }
    return qint64(value);
}

inline Counts counts(const QString &line)
{
    const qsizetype open = line.lastIndexOf(u'[');
    if (open < 0)
        return {};
    const QString tail = line.mid(open + 1);
    const qsizetype minus = tail.lastIndexOf(u'-');
    const double f = numericValue(minus < 0 ? tail : tail.left(minus));
    const double a = minus < 0 ? 0.0 : numericValue(tail.mid(minus));
    Counts c;
    c.forCount = clamp(f, c.inRange);
    c.againstCount = clamp(a, c.inRange);
    return c;
}

inline double score(const QString &line)
{
    const Counts c = counts(line);
    double s = double(c.forCount + c.againstCount);
    if (c.forCount > 0)
        s += 0.2;
    if (c.againstCount > 0)
        s -= 0.2;
    if (std::llabs(c.forCount) > std::llabs(c.againstCount))
        s += 0.1;
    if (std::llabs(c.againstCount) > std::llabs(c.forCount))
        s -= 0.1;
    return s;
}

} // namespace Model
