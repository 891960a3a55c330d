// SPDX-License-Identifier: GPL-3.0-or-later
#include "vote.h"

#include "exchange_rank.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace Vote {

namespace {

constexpr QStringView LineBreak = u"\r\n";
constexpr qint32 MaxCount = std::numeric_limits<qint32>::max();
constexpr qint32 MinCount = std::numeric_limits<qint32>::min();

// Calls visit(line) for each line between CR LF pairs, empty ones included,
// until it returns false. A lone CR or LF stays inside its line.
//
// The CRs of 32 UTF-16 units found at once: with QStringView::indexOf a line
// addVote misses its goal in bench_ledger (3x its yardstick).
template <typename Visit> void forEachLine(QStringView text, Visit visit)
{
    const char16_t *const end = text.utf16() + text.size();
    const char16_t *start = text.utf16();
    const auto atCR = [&](const char16_t *cr) {
        if (cr + 1 == end || cr[1] != u'\n')
            return true;
        if (!visit(QStringView(start, cr)))
            return false;
        start = cr + 2;
        return true;
    };
    const char16_t *p = start;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(13);
    for (; end - p >= 32; p += 32) {
        const auto crs = [&](int at) {
            const auto *units = reinterpret_cast<const __m128i *>(p + at);
            return unsigned(_mm_movemask_epi8(
                _mm_packs_epi16(_mm_cmpeq_epi16(_mm_loadu_si128(units), cr),
                                _mm_cmpeq_epi16(_mm_loadu_si128(units + 1), cr))));
        };
        for (std::uint32_t hits = crs(0) | crs(16) << 16; hits != 0; hits &= hits - 1) {
            if (!atCR(p + std::countr_zero(hits)))
                return;
        }
    }
#endif
    for (; p != end; ++p) {
        if (*p == u'\r' && !atCR(p))
            return;
    }
    visit(QStringView(start, end));
}

// Whether rest, the text after a line (empty, or starting with CR LF), holds
// an empty line: two CR LF pairs in a row, or one at its very end.
bool holdsEmptyLine(QStringView rest)
{
    bool empty = false;
    if (rest.size() >= LineBreak.size()) {
        forEachLine(rest.sliced(LineBreak.size()), [&empty](QStringView line) {
            empty = line.isEmpty();
            return !empty;
        });
    }
    return empty;
}

// Tails are short and sit at the end of the line: a plain backward loop.
qsizetype lastIndexOf(QStringView text, char16_t c)
{
    for (qsizetype k = text.size(); k-- > 0;) {
        if (text[k] == c)
            return k;
    }
    return -1;
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? c + 32 : c;
}

// An ASCII unit as names are matched: letters in lower case, a tab, a
// vertical tab or a form feed as the space it stands for.
char16_t asciiFold(char16_t c)
{
    return c == u'\t' || c == u'\v' || c == u'\f' ? u' ' : asciiLower(c);
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Independent of the floating-point rounding mode.
double roundHalfEven(double x)
{
    const double down = std::floor(x);
    const double diff = x - down;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0))
        return down + 1.0;
    return down;
}

template <typename Number> qint32 clampCount(Number value, bool &inRange)
{
    if (value >= MinCount && value <= MaxCount)
        return static_cast<qint32>(value);
    inRange = false;
    return value < 0 ? MinCount : MaxCount;
}

// The general reading, for fractions, exponents and long digit runs; text
// starts after the sign.
double valueWithFraction(QStringView text, bool negative)
{
    qsizetype i = 0;
    auto peek = [&]() -> char16_t {
        while (i < text.size() && isBlank(text[i].unicode()))
            ++i;
        return i < text.size() ? text[i].unicode() : u'\0';
    };
    std::string number = "0"; // the plain form for from_chars
    qint64 significant = 0;   // digits before the point, leading zeros left out
    qint64 leadingZeros = 0;  // zeros after the point before its first other digit
    bool digits = false;
    bool nonZero = false;
    char16_t c = peek();
    for (; isDigit(c); ++i, c = peek()) {
        digits = true;
        nonZero = nonZero || c != u'0';
        significant += nonZero;
        number += char(c);
    }
    if (c == u'.') {
        ++i;
        c = peek();
        if (isDigit(c))
            number += '.';
        for (; isDigit(c); ++i, c = peek()) {
            digits = true;
            nonZero = nonZero || c != u'0';
            leadingZeros += !nonZero;
            number += char(c);
        }
    }
    qint64 exponent = 0;
    if (c == u'e' || c == u'E') {
        ++i;
        c = peek();
        bool negativeExponent = false;
        if (c == u'+' || c == u'-') {
            negativeExponent = c == u'-';
            ++i;
            c = peek();
        }
        for (; isDigit(c); ++i, c = peek())
            exponent = std::min<qint64>(exponent * 10 + (c - u'0'), 1'000'000'000);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (!digits || !nonZero)
        return 0.0;
    // The value lies below 10^order; far from the 32-bit range it need not be exact.
    const qint64 order = (significant > 0 ? significant : -leadingZeros) + exponent;
    if (order < 0)
        return 0.0;
    if (order > 20)
        return negative ? -HUGE_VAL : HUGE_VAL;
    number += 'e';
    number += std::to_string(exponent);
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    value = roundHalfEven(value);
    return negative ? -value : value;
}

} // namespace

// A number here is ASCII digits with an optional fraction (".5") and an
// optional exponent ("e3", taken only when digits follow it), as in "1.5"
// or "2e3". Radix prefixes such as "&H10" are not numbers: no digits, so 0.
// The program itself writes plain digits only, read here without detours.
double numericValue(QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    // Blanks, tabs and line feeds are skipped wherever they stand.
    const auto skip = [&] {
        while (p != end && isBlank(*p))
            ++p;
    };
    skip();
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
        skip();
    }
    const char16_t *const start = p;
    quint64 whole = 0;
    int significant = 0;
    for (; p != end && isDigit(*p) && significant <= 18; ++p, skip()) {
        whole = whole * 10 + (*p - u'0');
        significant += whole != 0;
    }
    if (p == end || (!isDigit(*p) && *p != u'.' && *p != u'e' && *p != u'E'))
        return negative ? -double(whole) : double(whole);
    return valueWithFraction(QStringView(start, end), negative);
}

namespace {

// The form the program writes, "[3-2]", "[3]", "[-2]" or "[]" closing the
// line, at most nine digits a count, read backwards in one go; false for
// anything else, which the general rule then reads. `open` receives where
// the "[" stands.
Q_ALWAYS_INLINE bool readWrittenForm(QStringView line, qint64 &forCount, qint64 &againstCount,
                                     qsizetype &open)
{
    const char16_t *const begin = line.utf16();
    const char16_t *p = begin + line.size();
    const auto digitsBefore = [&](qint64 &value) {
        int count = 0;
        qint64 scale = 1;
        for (value = 0; p != begin && count < 9 && isDigit(p[-1]); --p, ++count, scale *= 10)
            value += qint64(p[-1] - u'0') * scale;
        return count;
    };
    if (p == begin || *--p != u']')
        return false;
    qint64 last = 0;
    const int lastDigits = digitsBefore(last);
    if (p == begin)
        return false;
    if (p[-1] == u'[') {
        forCount = last;
        againstCount = 0;
    } else {
        if (p[-1] != u'-' || lastDigits == 0)
            return false;
        --p;
        digitsBefore(forCount);
        if (p == begin || p[-1] != u'[')
            return false;
        againstCount = -last;
    }
    open = p - 1 - begin;
    return true;
}

QStringView nameBefore(QStringView line, qsizetype open)
{
    QStringView name = open < 0 ? line : line.first(open);
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

double scoreOf(qint64 f, qint64 a)
{
    // The steps in this order, so that lines with the same counts score the
    // same; adding or taking away 0.0 changes nothing, so no branches.
    double score = double(f + a);
    score += f > 0 ? 0.2 : 0.0;
    score -= a > 0 ? 0.2 : 0.0;
    score += std::abs(f) > std::abs(a) ? 0.1 : 0.0;
    score -= std::abs(a) > std::abs(f) ? 0.1 : 0.0;
    return score;
}

// The general rule, for anything but the written form.
Q_NEVER_INLINE void readAnyForm(QStringView line, TallyLine &read, qsizetype &open)
{
    double forValue = 0.0; // a line without "[" has no votes
    double againstValue = 0.0;
    open = lastIndexOf(line, u'[');
    if (open >= 0) {
        const QStringView tail = line.sliced(open + 1);
        const qsizetype minus = lastIndexOf(tail, u'-');
        forValue = numericValue(minus < 0 ? tail : tail.first(minus));
        if (minus >= 0)
            againstValue = numericValue(tail.sliced(minus));
    }
    read.forCount = clampCount(forValue, read.inRange);
    read.againstCount = clampCount(againstValue, read.inRange);
}

Q_ALWAYS_INLINE TallyLine readLineAt(QStringView line, qsizetype at)
{
    TallyLine read;
    qsizetype open = -1;
    if (!readWrittenForm(line, read.forCount, read.againstCount, open))
        readAnyForm(line, read, open);
    read.name = {at, nameBefore(line, open).size()};
    return read;
}

} // namespace

TallyLine readLine(QStringView line, qsizetype at)
{
    return readLineAt(line, at);
}

QStringView lineName(QStringView line)
{
    return nameBefore(line, lastIndexOf(line, u'['));
}

QStringView unquoted(QStringView name)
{
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        return name.sliced(1, name.size() - 2);
    return name;
}

double rankScore(QStringView line)
{
    const TallyLine read = readLine(line);
    return scoreOf(read.forCount, read.againstCount);
}

namespace {

enum class Spacing { Keep, Space, Drop, Joiner };

Spacing spacingOf(char16_t c)
{
    if (!isSpacingUnit(c))
        return Spacing::Keep;
    if (c == 0x200c || c == 0x200d)
        return Spacing::Joiner;
    if (c < 0x80 || c == 0x0085 || c == 0x00a0 || c == 0x1680 || c == 0x202f || c == 0x205f ||
        c == 0x3000 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029)
        return Spacing::Space;
    return Spacing::Drop;
}

// Whether a joiner beside this character may change how its script shows
// (Arabic, Indic scripts, emoji sequences); in Latin, Greek and Cyrillic
// text and beside spaces it shows nothing.
bool joinsHere(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return false;
    char32_t c = text[at].unicode();
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        c = QChar::surrogateToUcs4(text[at].unicode(), text[at + 1].unicode());
    else if (QChar::isLowSurrogate(c) && at > 0 && text[at - 1].isHighSurrogate())
        c = QChar::surrogateToUcs4(text[at - 1].unicode(), text[at].unicode());
    if (c < 0x80 || (c <= 0xffff && spacingOf(char16_t(c)) != Spacing::Keep) || QChar::isSpace(c))
        return false;
    const QChar::Script script = QChar::script(c);
    return script != QChar::Script_Latin && script != QChar::Script_Greek &&
           script != QChar::Script_Cyrillic;
}

} // namespace

QString cleanName(const QString &name)
{
    qsizetype first = 0;
    while (first < name.size() && !isSpacingUnit(name[first].unicode()))
        ++first;
    if (first == name.size())
        return name;
    QString clean = name.first(first);
    for (qsizetype k = first; k < name.size(); ++k) {
        const char16_t c = name[k].unicode();
        switch (spacingOf(c)) {
        case Spacing::Keep:
            clean += QChar(c);
            break;
        case Spacing::Space:
            clean += u' ';
            break;
        case Spacing::Drop:
            break;
        case Spacing::Joiner:
            if (joinsHere(name, k - 1) && joinsHere(name, k + 1))
                clean += QChar(c);
            break;
        }
    }
    return clean;
}

QString normaliseName(const QString &given)
{
    // Most names, and every name the program wrote, are keys already.
    const QString name = cleanName(given);
    bool plain = true;
    for (qsizetype k = 1; k < name.size() && plain; ++k) {
        const QChar a = name[k - 1];
        const QChar b = name[k];
        plain =
            !((a == u' ' && b == u' ') || (a == u'\r' && b == u'\n') || (a == u'"' && b == u'"'));
    }
    if (plain)
        return name;
    QString key = name;
    for (int pass = 0; pass < 4; ++pass)
        key.replace(QStringLiteral("  "), QStringLiteral(" "));
    key.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (key != AbstentionMarker)
        key.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return key;
}

namespace {
// Whether the composed text holds a unit whose full case folding is more
// than its simple one (ß, ligatures, Greek with iota subscript, the capital
// dotted I), or a dot above that an i already has.
bool needsFullFolding(QStringView text)
{
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        if (c < 0xdf)
            continue;
        if (c == 0xdf || c == 0x130 || c == 0x149 || c == 0x1f0 || c == 0x307 || c == 0x390 ||
            c == 0x3b0 || c == 0x587 || (c >= 0x1e96 && c <= 0x1e9e) ||
            (c >= 0x1f50 && c <= 0x1fff) || (c >= 0xfb00 && c <= 0xfb17))
            return true;
    }
    return false;
}
} // namespace

QString nameKey(QStringView name)
{
    // Composed first, so that a decomposed capital I with its dot is the
    // one letter U+0130 below.
    QString composed = cleanName(name.toString());
    // Half a surrogate pair is U+FFFD, as a file read shows it: Qt's case
    // conversion makes it so only when something else in the text changes.
    for (qsizetype k = 0; k < composed.size(); ++k) {
        const QChar c = composed[k];
        if (c.isHighSurrogate() && k + 1 < composed.size() && composed[k + 1].isLowSurrogate())
            ++k;
        else if (c.isSurrogate())
            composed[k] = QChar(QChar::ReplacementCharacter);
    }
    composed = composed.normalized(QString::NormalizationForm_C);
    // Elsewhere full folding is simple folding, which Qt does at once.
    if (!needsFullFolding(composed))
        return composed.toCaseFolded().normalized(QString::NormalizationForm_C);
    // The Turkish capital I with a dot is a dotted i in every language;
    // the dotless letters stay letters of their own.
    composed.replace(QChar(0x0130), u'i');
    // Full case folding, the same in every locale: "ß" and "SS" are one.
    QString folded(composed.size() * 3 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strFoldCase(reinterpret_cast<UChar *>(folded.data()), int32_t(folded.size()),
                      reinterpret_cast<const UChar *>(composed.constData()),
                      int32_t(composed.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return composed.toCaseFolded();
    folded.resize(length);
    // A dot above on an i, which has one already, shows nothing more.
    folded.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    return folded.normalized(QString::NormalizationForm_C);
}

namespace {

// Unicode case folding rather than the user's collation: a tally then means
// the same in every locale and every run. Qt compares folded code units
// position by position, so a length mismatch, or two units outside the
// surrogates that fold apart, settles it; the full comparison runs only for
// names that pass, which is about once per vote.
bool sameIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    // Most names differ near their end: from there, only the units that
    // differ are folded.
    for (qsizetype k = b.size(); k-- > 0;) {
        const char16_t x = a.utf16()[k];
        const char16_t y = b.utf16()[k];
        if (x == y)
            continue;
        if ((x | y) < 0x80) {
            if (asciiLower(x) != asciiLower(y))
                return false;
        } else if (!QChar::isSurrogate(x) && !QChar::isSurrogate(y) &&
                   QChar::toCaseFolded(char32_t(x)) != QChar::toCaseFolded(char32_t(y))) {
            return false;
        }
    }
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What name matching needs to know of one UTF-16 unit outside ASCII.
struct Unit {
    char16_t unit = 0;
    char16_t folded = 0; // its case folding, a surrogate left as it is
    char32_t letter = 0; // the letter it decomposes to before its accents, folded
    bool mark = false;   // an accent, which belongs to the letter before it
    bool plain = true;   // decomposes at most into a letter and accents
};

// Whether full case folding makes more of the unit than its simple folding
// (ß is ss) or the Turkish capital dotted I is meant.
bool foldsApart(char16_t c)
{
    if (c == 0x0130)
        return true;
    UChar folded[4];
    UErrorCode status = U_ZERO_ERROR;
    const UChar unit = c;
    const int32_t length = u_strFoldCase(folded, 4, &unit, 1, U_FOLD_CASE_DEFAULT, &status);
    return U_FAILURE(status) || length != 1 || folded[0] != QChar::toCaseFolded(char32_t(c));
}

Unit unitOf(char16_t c)
{
    Unit u;
    u.unit = c;
    if (QChar::isSurrogate(c)) {
        u.folded = c;
        u.plain = false;
        return u;
    }
    switch (spacingOf(c)) {
    case Spacing::Keep:
        break;
    case Spacing::Space: // one space, as a name holds it
        u.folded = u' ';
        u.letter = u' ';
        return u;
    case Spacing::Drop: // nothing, as an accent is nothing beside its letter
        u.folded = c;
        u.mark = true;
        return u;
    case Spacing::Joiner: // dropped or kept by its neighbours
        u.folded = c;
        u.plain = false;
        return u;
    }
    if (foldsApart(c)) {
        u.folded = c;
        u.plain = false;
        return u;
    }
    u.folded = char16_t(QChar::toCaseFolded(char32_t(c)));
    u.mark = c >= 0x300 && QChar::combiningClass(char32_t(c)) != 0;
    const bool decomposes = c >= 0xc0 && QChar::decompositionTag(char32_t(c)) == QChar::Canonical;
    // Below U+0900 every decomposition is a letter and accents; beyond,
    // Hangul and some vowel signs decompose into several letters.
    u.plain = !decomposes || c < 0x900;
    char32_t base = c;
    while (decomposes && QChar::decompositionTag(base) == QChar::Canonical) {
        const QString parts = QChar::decomposition(base);
        if (parts.isEmpty() || parts[0].isSurrogate())
            break;
        base = parts[0].unicode();
    }
    u.letter = QChar::toCaseFolded(base);
    return u;
}

// Which line names are one name with a key: the same letters but for their
// case, or the same once both are composed and folded (a spelling in another
// normal form). Names are compared from the end, as their decomposed forms
// would be: past the part both end with, the letters before the accents
// there must agree, or they are not one name; only those that agree are
// normalised. The few units a tally's names differ in are looked up once,
// in 256 places, so that the letters of five scripts keep out of each
// other's: with fewer a vote misses its goal in bench_ledger (3x the search
// for its key).
class NameMatcher {
public:
    enum Match { None, Letters, Spelling };

    explicit NameMatcher(QStringView key) : key(key) {}

    Match operator()(QStringView name)
    {
        if (!mayBeOneName(name))
            return None;
        if (sameIgnoringCase(name, key))
            return Letters;
        if (keyForm.isNull())
            keyForm = nameKey(key);
        return nameKey(name) == keyForm ? Spelling : None;
    }

private:
    const Unit &unit(char16_t c)
    {
        Unit &known = units[c % units.size()];
        if (known.unit != c || c == 0)
            known = unitOf(c);
        return known;
    }

    bool foldedEqual(char16_t x, char16_t y)
    {
        if (x == y)
            return true;
        if ((x | y) < 0x80)
            return asciiFold(x) == asciiFold(y);
        return !QChar::isSurrogate(x) && !QChar::isSurrogate(y) && unit(x).folded == unit(y).folded;
    }

    static constexpr char32_t NoLetter = 0xffffffff;

    // The letter, folded, that the decomposed form of text[0..end) ends
    // with before its accents, `end` moved onto it; NoLetter when there is
    // none, 0 when that cannot be told cheaply.
    char32_t lastLetter(QStringView text, qsizetype &end)
    {
        while (end > 0) {
            const char16_t c = text.utf16()[--end];
            if (c < 0x80)
                return asciiFold(c);
            const Unit &u = unit(c);
            if (!u.mark)
                return u.plain ? u.letter : 0;
        }
        return NoLetter;
    }

    bool mayBeOneName(QStringView name)
    {
        qsizetype i = name.size();
        qsizetype j = key.size();
        while (i > 0 && j > 0 && foldedEqual(name.utf16()[i - 1], key.utf16()[j - 1])) {
            --i;
            --j;
        }
        if (i == 0 && j == 0)
            return true; // alike unit by unit: Qt's comparison tells
        // Accents at the start of the common end belong to the letters
        // compared below; a letter that decomposes into several might not.
        if (i < name.size()) {
            const char16_t y = name.utf16()[i];
            if (y >= 0x80 && !unit(y).plain)
                return true;
        }
        // Letter by letter from there, accents aside: only names with the
        // same letters can be one name.
        for (;;) {
            const char32_t x = lastLetter(name, i);
            const char32_t y = lastLetter(key, j);
            if (x == 0 || y == 0)
                return true;
            if (x != y)
                return false;
            if (x == NoLetter)
                return true;
        }
    }

    QStringView key;
    QString keyForm;
    std::array<Unit, 256> units{};
};

} // namespace

bool sameName(QStringView a, QStringView b)
{
    return NameMatcher(b)(a) != NameMatcher::None;
}

QString addVote(const QString &tally, const QString &name, Direction direction, bool *recorded)
{
    const auto answer = [recorded](QString text, bool done) {
        if (recorded)
            *recorded = done;
        return text;
    };
    if (name.isEmpty())
        return answer(tally, false);
    const QString key = normaliseName(name);
    // Nothing but invisible characters is no name either.
    if (key.isEmpty())
        return answer(tally, false);
    const bool forVote = direction == Direction::For;

    // The first line from the top whose name is the key's; the search stops there.
    const QStringView all(tally);
    NameMatcher matchesKey(key);
    TallyLine found;
    QStringView foundLine;
    NameMatcher::Match match = NameMatcher::None;
    bool emptyLines = false;
    forEachLine(all, [&](QStringView line) {
        if (line.isEmpty()) {
            emptyLines = true;
            return true;
        }
        match = matchesKey(lineName(line));
        if (match == NameMatcher::None)
            return true;
        found = readLine(line, line.utf16() - all.utf16());
        foundLine = line;
        return false;
    });

    if (match == NameMatcher::None) {
        const QStringView counts = forVote ? QStringView(u" [1]") : QStringView(u" [-1]");
        QString text;
        text.reserve(tally.size() + LineBreak.size() + key.size() + counts.size());
        text += tally;
        if (!tally.isEmpty())
            text += LineBreak;
        text += key;
        text += counts;
        return answer(std::move(text), true);
    }

    if (!found.inRange || (forVote ? found.forCount == MaxCount : found.againstCount == MinCount))
        return answer(tally, false);
    if (forVote)
        ++found.forCount;
    else
        --found.againstCount;
    // The latest vote's letter case; a name spelt in another normal form
    // keeps the spelling it was first recorded in, its spaces and invisible
    // characters made plain.
    QString line = match == NameMatcher::Letters
                       ? key
                       : normaliseName(all.sliced(found.name.begin, found.name.length).toString());
    line += QStringLiteral(" [");
    if (found.forCount != 0)
        line += QString::number(found.forCount);
    if (found.againstCount != 0)
        line += QString::number(found.againstCount);
    line += u']';

    // Rebuilt from the non-empty lines, the found one replaced; without
    // empty lines that is three copies.
    const qsizetype foundAt = foundLine.utf16() - all.utf16();
    const QStringView after = all.sliced(foundAt + foundLine.size());
    QString text;
    text.reserve(tally.size() - foundLine.size() + line.size());
    if (!emptyLines && !holdsEmptyLine(after)) {
        text += all.first(foundAt);
        text += line;
        text += after;
        return answer(std::move(text), true);
    }
    forEachLine(all, [&](QStringView each) {
        if (!each.isEmpty()) {
            if (!text.isEmpty())
                text += LineBreak;
            text += each.utf16() == foundLine.utf16() ? QStringView(line) : each;
        }
        return true;
    });
    return answer(std::move(text), true);
}

RankedLines listLines(QStringView tally)
{
    RankedLines listed;
    listed.spans.reserve(std::size_t(tally.size() / 32 + 1));
    forEachLine(tally, [&](QStringView line) {
        if (line.isEmpty())
            return true;
        const qsizetype at = line.utf16() - tally.utf16();
        const TallyLine read = readLineAt(line, at);
        listed.spans.push_back({at, line.size()});
        listed.mostFor = std::max(listed.mostFor, read.forCount);
        listed.mostAgainst = std::max(listed.mostAgainst, read.againstVotes());
        return true;
    });
    return listed;
}

namespace {

// Puts each line's span where its line lands, in the place of where it
// stood: a long tally's ranking then holds one vector of spans, not two, and
// no order once they are in place.
void rankLines(std::vector<Span> &lines, std::vector<std::uint32_t> &order)
{
    // Cycle by cycle; a place done points at itself.
    const std::size_t n = order.size();
    for (std::size_t first = 0; first < n; ++first) {
        if (order[first] == first)
            continue;
        const Span kept = lines[first];
        for (std::size_t k = first;;) {
            const std::size_t from = order[k];
            order[k] = std::uint32_t(k);
            if (from == first) {
                lines[k] = kept;
                break;
            }
            lines[k] = lines[from];
            k = from;
        }
    }
    order = std::vector<std::uint32_t>(); // {} would keep the room
}

// Where the ranked lines stand in the ranked text, empty ones dropped.
void listSpans(std::vector<Span> &lines, RankedLines &listed, qint64 mostFor, qint64 mostAgainst)
{
    std::size_t kept = 0;
    qsizetype at = 0;
    for (const Span &line : lines) {
        if (line.length == 0)
            continue;
        lines[kept++] = {at, line.length};
        at += line.length + LineBreak.size();
    }
    lines.resize(kept);
    listed.spans = std::move(lines);
    listed.mostFor = mostFor;
    listed.mostAgainst = mostAgainst;
}

// The non-empty lines in ranked order joined by CR LF, handed to `put` in
// pieces: lines that stay neighbours in the same order go together with the
// CR LF between them.
template <typename Put> void joinRanked(QStringView all, const std::vector<Span> &lines, Put put)
{
    const std::size_t n = lines.size();
    bool first = true;
    for (std::size_t k = 0; k < n;) {
        if (lines[k].length == 0) {
            ++k;
            continue;
        }
        std::size_t last = k;
        // The next line of the text follows its CR LF.
        while (last + 1 < n && lines[last + 1].length != 0 &&
               lines[last + 1].begin == lines[last].begin + lines[last].length + LineBreak.size())
            ++last;
        if (!first)
            put(LineBreak);
        first = false;
        put(all.sliced(lines[k].begin, lines[last].begin + lines[last].length - lines[k].begin));
        k = last + 1;
    }
}

QString sortAndList(const QString &tally, RankedLines *listed)
{
    if (tally.isEmpty())
        return tally;
    // Where each line stands and its score, in one pass.
    std::vector<Span> lines;
    std::vector<double> score;
    const std::size_t guess = std::size_t(tally.size() / 24 + 16);
    lines.reserve(guess);
    score.reserve(guess);
    const QStringView all(tally);
    bool emptyLines = false;
    qint64 mostFor = 0;
    qint64 mostAgainst = 0;
    forEachLine(all, [&](QStringView line) {
        const TallyLine read = readLineAt(line, 0);
        lines.push_back({line.utf16() - all.utf16(), line.size()});
        score.push_back(scoreOf(read.forCount, read.againstCount));
        mostFor = std::max(mostFor, read.forCount);
        mostAgainst = std::max(mostAgainst, read.againstVotes());
        emptyLines = emptyLines || line.isEmpty();
        return true;
    });
    const std::size_t n = score.size();
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    exchangeRank(score, order);
    score = std::vector<double>(); // {} would keep the room

    bool unmoved = true;
    for (std::size_t k = 0; k < n && unmoved; ++k)
        unmoved = order[k] == k;
    if (unmoved && !emptyLines) {
        if (listed)
            listSpans(lines, *listed, mostFor, mostAgainst);
        return tally; // the very text: nothing moved and nothing to drop
    }
    rankLines(lines, order);

    qsizetype size = -LineBreak.size();
    for (const Span &line : lines)
        size += line.length == 0 ? 0 : line.length + LineBreak.size();
    size = std::max<qsizetype>(size, 0);
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    joinRanked(all, lines,
               [&](QStringView piece) { out = std::copy(piece.begin(), piece.end(), out); });
    if (listed)
        listSpans(lines, *listed, mostFor, mostAgainst);
    return text;
}

} // namespace

QString sortTally(const QString &tally)
{
    return sortAndList(tally, nullptr);
}

QString sortTally(const QString &tally, RankedLines &lines)
{
    lines = RankedLines();
    return sortAndList(tally, &lines);
}

} // namespace Vote
