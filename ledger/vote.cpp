#include "vote.h"

#include "exchange_rank.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace Vote {

namespace {

constexpr QStringView kLineBreak = u"\r\n";
constexpr qint32 kMaxCount = std::numeric_limits<qint32>::max();
constexpr qint32 kMinCount = std::numeric_limits<qint32>::min();

#if defined(__SSE2__)
// Whether the 32 units at p hold a CR.
inline bool crIn32(const char16_t *p)
{
    const __m128i cr = _mm_set1_epi16(13);
    const __m128i *const v = reinterpret_cast<const __m128i *>(p);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(_mm_loadu_si128(v), cr),
                                                  _mm_cmpeq_epi16(_mm_loadu_si128(v + 1), cr)),
                                     _mm_or_si128(_mm_cmpeq_epi16(_mm_loadu_si128(v + 2), cr),
                                                  _mm_cmpeq_epi16(_mm_loadu_si128(v + 3), cr)));
    return _mm_movemask_epi8(any) != 0;
}

// Past the units before the next CR, 64 at a time, for the rest of a long
// line; stops at the 64 that hold it, or where fewer are left.
__attribute__((target("avx2"))) const char16_t *skipToCRAvx2(const char16_t *p,
                                                             const char16_t *const end)
{
    const __m256i cr = _mm256_set1_epi16(13);
    for (; end - p >= 64; p += 64) {
        const __m256i *const v = reinterpret_cast<const __m256i *>(p);
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(_mm256_loadu_si256(v), cr),
                                            _mm256_cmpeq_epi16(_mm256_loadu_si256(v + 1), cr)),
                            _mm256_or_si256(_mm256_cmpeq_epi16(_mm256_loadu_si256(v + 2), cr),
                                            _mm256_cmpeq_epi16(_mm256_loadu_si256(v + 3), cr)));
        if (!_mm256_testz_si256(any, any))
            break;
    }
    return p;
}

bool cpuHasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

// The first CR at or after p, or end. UTF-16 units are compared eight at a
// time or more; searching for the byte 13 instead would stop at every
// character with a 0x0D byte (all of Malayalam and Sinhala, U+010D).
inline const char16_t *nextCR(const char16_t *p, const char16_t *const end)
{
#if defined(__SSE2__)
    // Lines of a few dozen units end within the first 32; longer ones take
    // the widest steps the processor has.
    if (end - p >= 32 && !crIn32(p)) {
        p += 32;
        if (end - p >= 64 && cpuHasAvx2())
            p = skipToCRAvx2(p, end);
        while (end - p >= 32 && !crIn32(p))
            p += 32;
    }
    const __m128i cr = _mm_set1_epi16(13);
    for (; end - p >= 8; p += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(units, cr)));
        if (hits != 0)
            return p + std::countr_zero(hits) / 2;
    }
#endif
    while (p != end && *p != u'\r')
        ++p;
    return p;
}

// Calls visit(line) for each line between CR LF pairs, empty ones included,
// until it returns false. A lone CR or LF stays inside its line.
template <typename Visit> void forEachLine(QStringView text, Visit visit)
{
    const char16_t *const end = text.utf16() + text.size();
    const char16_t *start = text.utf16();
    for (const char16_t *cr = nextCR(start, end); cr != end; cr = nextCR(cr + 1, end)) {
        if (cr + 1 == end || cr[1] != u'\n')
            continue;
        if (!visit(QStringView(start, cr)))
            return;
        start = ++cr + 1;
    }
    visit(QStringView(start, end));
}

// Whether rest, the text after a line (empty, or starting with CR LF), holds
// an empty line: two CR LF pairs in a row, or one at its very end.
bool holdsEmptyLine(QStringView rest)
{
    const char16_t *const end = rest.utf16() + rest.size();
    for (const char16_t *cr = nextCR(rest.utf16(), end); cr != end; cr = nextCR(cr + 1, end)) {
        if (cr + 1 == end || cr[1] != u'\n')
            continue;
        if (cr + 2 == end || (end - cr >= 4 && cr[2] == u'\r' && cr[3] == u'\n'))
            return true;
        ++cr;
    }
    return false;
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
    if (value >= kMinCount && value <= kMaxCount)
        return static_cast<qint32>(value);
    inRange = false;
    return value < 0 ? kMinCount : kMaxCount;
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
double NumericValue(QStringView text)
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

// The form the program writes, "[3-2]" closing the line, read backwards in
// one go; false for anything else, which the general rule then reads.
bool readWrittenForm(QStringView line, qint64 &forValue, qint64 &againstValue)
{
    const char16_t *const begin = line.utf16();
    const char16_t *p = begin + line.size();
    const auto digitsBefore = [&](qint64 &value) {
        qint64 scale = 1;
        int count = 0;
        for (value = 0; p != begin && isDigit(p[-1]) && count < 10; --p, ++count, scale *= 10)
            value += (p[-1] - u'0') * scale;
        return count;
    };
    if (p == begin || *--p != u']')
        return false;
    qint64 last = 0;
    const int lastDigits = digitsBefore(last);
    if (p != begin && p[-1] == u'[') {
        forValue = last;
        againstValue = 0;
        return true;
    }
    if (p == begin || p[-1] != u'-' || lastDigits == 0)
        return false;
    --p;
    digitsBefore(forValue);
    againstValue = -last;
    return p != begin && p[-1] == u'[';
}

// ReadCounts without a struct to return, for the ranking's inner loop.
Q_ALWAYS_INLINE bool readCounts(QStringView line, qint32 &forCount, qint32 &againstCount)
{
    bool inRange = true;
    qint64 forDigits = 0;
    qint64 againstDigits = 0;
    if (readWrittenForm(line, forDigits, againstDigits)) {
        forCount = clampCount(forDigits, inRange);
        againstCount = clampCount(againstDigits, inRange);
        return inRange;
    }
    double forValue = 0.0; // a line without "[" has no votes
    double againstValue = 0.0;
    const qsizetype open = lastIndexOf(line, u'[');
    if (open >= 0) {
        const QStringView tail = line.sliced(open + 1);
        const qsizetype minus = lastIndexOf(tail, u'-');
        forValue = NumericValue(minus < 0 ? tail : tail.first(minus));
        if (minus >= 0)
            againstValue = NumericValue(tail.sliced(minus));
    }
    forCount = clampCount(forValue, inRange);
    againstCount = clampCount(againstValue, inRange);
    return inRange;
}

} // namespace

Counts ReadCounts(QStringView line)
{
    Counts counts;
    counts.inRange = readCounts(line, counts.forCount, counts.againstCount);
    return counts;
}

QString NormaliseName(const QString &name)
{
    QString key = name;
    for (int pass = 0; pass < 4; ++pass)
        key.replace(QStringLiteral("  "), QStringLiteral(" "));
    key.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (key != QStringLiteral("\"\"")) // the abstention marker
        key.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return key;
}

QStringView LineName(QStringView line)
{
    const qsizetype open = lastIndexOf(line, u'[');
    QStringView name = open < 0 ? line : line.first(open);
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

// Unicode case folding rather than the user's collation: a tally then means
// the same in every locale and every run, and one name never matches two
// spellings that differ in more than letter case. Qt compares folded code
// units position by position, so a length mismatch, or two units outside
// the surrogates that fold apart, settles it; the full comparison runs only
// for names that pass, which is about once per vote.
bool SameName(QStringView lineName, QStringView key)
{
    if (lineName.size() != key.size())
        return false;
    // Most names differ near their end: from there, only the units that
    // differ are folded.
    const char16_t *const a = lineName.utf16();
    const char16_t *const b = key.utf16();
    for (qsizetype k = key.size(); k-- > 0;) {
        const char16_t x = a[k];
        const char16_t y = b[k];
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
    return lineName.compare(key, Qt::CaseInsensitive) == 0;
}

namespace {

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

// The score of a line ending in the form the program writes ("[3-2]",
// "[3]", "[-2]", "[]", at most nine digits a count), read backwards in one
// go; false for anything else, which the general rule then reads.
Q_ALWAYS_INLINE bool writtenCounts(const char16_t *const begin, const char16_t *p, qint64 &forCount,
                                   qint64 &againstCount)
{
    if (p == begin || *--p != u']')
        return false;
    const auto digitsBefore = [&](qint32 &value) {
        int count = 0;
        qint32 scale = 1;
        for (value = 0; p != begin && count < 9 && unsigned(p[-1] - u'0') < 10;
             --p, ++count, scale *= 10)
            value += qint32(p[-1] - u'0') * scale;
        return count;
    };
    qint32 last = 0;
    const int lastDigits = digitsBefore(last);
    if (p == begin)
        return false;
    if (p[-1] == u'[') {
        forCount = last;
        againstCount = 0;
        return true;
    }
    if (p[-1] != u'-' || lastDigits == 0)
        return false;
    --p;
    qint32 first = 0;
    digitsBefore(first);
    if (p == begin || p[-1] != u'[')
        return false;
    forCount = first;
    againstCount = -qint64(last);
    return true;
}

Q_ALWAYS_INLINE bool writtenScore(const char16_t *const begin, const char16_t *p, double &score)
{
    qint64 forCount = 0;
    qint64 againstCount = 0;
    if (!writtenCounts(begin, p, forCount, againstCount))
        return false;
    score = scoreOf(forCount, againstCount);
    return true;
}

} // namespace

double RankScore(QStringView line)
{
    double score = 0;
    if (writtenScore(line.utf16(), line.utf16() + line.size(), score))
        return score;
    qint32 forCount = 0;
    qint32 againstCount = 0;
    readCounts(line, forCount, againstCount);
    return scoreOf(forCount, againstCount);
}

QString AddVote(const QString &tally, const QString &name, Direction direction, bool *recorded)
{
    const auto answer = [recorded](QString text, bool done) {
        if (recorded)
            *recorded = done;
        return text;
    };
    if (name.isEmpty())
        return answer(tally, false);
    const QString key = NormaliseName(name);
    const bool forVote = direction == Direction::For;

    // The first line from the top whose name is the key; the search stops there.
    const QStringView all(tally);
    qsizetype foundAt = -1;
    qsizetype foundSize = 0;
    bool emptyLines = false;
    forEachLine(all, [&](QStringView line) {
        if (line.isEmpty()) {
            emptyLines = true;
            return true;
        }
        if (line.size() < key.size() || !SameName(LineName(line), key))
            return true;
        foundAt = line.data() - all.data();
        foundSize = line.size();
        return false;
    });

    if (foundAt < 0) {
        const QStringView counts = forVote ? QStringView(u" [1]") : QStringView(u" [-1]");
        QString text;
        text.reserve(tally.size() + kLineBreak.size() + key.size() + counts.size());
        text += tally;
        if (!tally.isEmpty())
            text += kLineBreak;
        text += key;
        text += counts;
        return answer(std::move(text), true);
    }

    const QStringView found = all.sliced(foundAt, foundSize);
    Counts counts = ReadCounts(found);
    if (!counts.inRange ||
        (forVote ? counts.forCount == kMaxCount : counts.againstCount == kMinCount))
        return answer(tally, false);
    if (forVote)
        ++counts.forCount;
    else
        --counts.againstCount;
    QString line = key + QStringLiteral(" [");
    if (counts.forCount != 0)
        line += QString::number(counts.forCount);
    if (counts.againstCount != 0)
        line += QString::number(counts.againstCount);
    line += u']';

    // Rebuilt from the non-empty lines, the found one replaced; without
    // empty lines that is three copies.
    const QStringView after = all.sliced(foundAt + foundSize);
    QString text;
    text.reserve(tally.size() - foundSize + line.size());
    if (!emptyLines && !holdsEmptyLine(after)) {
        text += all.first(foundAt);
        text += line;
        text += after;
        return answer(std::move(text), true);
    }
    forEachLine(all, [&](QStringView each) {
        if (!each.isEmpty()) {
            if (!text.isEmpty())
                text += kLineBreak;
            text += each.data() == found.data() ? QStringView(line) : each;
        }
        return true;
    });
    return answer(std::move(text), true);
}

namespace {

template <bool Listed> QString sortTally(const QString &tally, RankedLines *listed)
{
    if (tally.isEmpty())
        return tally;
    // Where each line starts and ends, and its score, in one pass.
    std::vector<qsizetype> begin;
    std::vector<qsizetype> end;
    std::vector<double> score;
    const std::size_t guess = std::size_t(tally.size() / 24 + 16);
    begin.reserve(guess);
    end.reserve(guess);
    score.reserve(guess);
    const char16_t *const all = QStringView(tally).utf16();
    bool emptyLines = false;
    forEachLine(tally, [&](QStringView line) {
        const char16_t *const first = line.utf16();
        const char16_t *const last = first + line.size();
        begin.push_back(first - all);
        end.push_back(last - all);
        if constexpr (Listed) {
            qint64 f = 0;
            qint64 a = 0;
            if (!writtenCounts(first, last, f, a)) {
                const Counts counts = ReadCounts(line);
                f = counts.forCount;
                a = counts.againstCount;
                score.push_back(RankScore(line));
            } else {
                score.push_back(scoreOf(f, a));
            }
            listed->mostFor = std::max(listed->mostFor, f);
            listed->mostAgainst = std::max(listed->mostAgainst, -a);
        } else {
            double s = 0;
            score.push_back(writtenScore(first, last, s) ? s : RankScore(line));
        }
        emptyLines = emptyLines || first == last;
        return true;
    });
    const std::size_t n = score.size();
    std::vector<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    ExchangeRank(score, order);

    if constexpr (Listed) {
        // Where each line lands in the ranked text.
        listed->spans.reserve(n);
        qsizetype at = 0;
        for (const qsizetype k : order) {
            const qsizetype length = end[k] - begin[k];
            if (length == 0)
                continue;
            listed->spans.emplace_back(at, length);
            at += length + kLineBreak.size();
        }
    }

    bool unmoved = true;
    for (std::size_t k = 0; k < n && unmoved; ++k)
        unmoved = order[k] == qsizetype(k);
    if (unmoved && !emptyLines)
        return tally; // the very text: nothing moved and nothing to drop

    // Non-empty lines joined by CR LF. Lines that stay neighbours in the
    // same order are copied together with the CR LF between them.
    qsizetype size = -kLineBreak.size();
    for (std::size_t k = 0; k < n; ++k)
        size += begin[k] == end[k] ? 0 : end[k] - begin[k] + kLineBreak.size();
    QString text(std::max<qsizetype>(size, 0), Qt::Uninitialized);
    const QChar *const source = tally.constData();
    QChar *out = text.data();
    for (std::size_t k = 0; k < n;) {
        const qsizetype first = order[k];
        if (begin[first] == end[first]) {
            ++k;
            continue;
        }
        std::size_t last = k;
        while (last + 1 < n && order[last + 1] == order[last] + 1 &&
               begin[order[last + 1]] != end[order[last + 1]])
            ++last;
        if (out != text.constData())
            out = std::copy(kLineBreak.begin(), kLineBreak.end(), out);
        out = std::copy(source + begin[first], source + end[order[last]], out);
        k = last + 1;
    }
    return text;
}

} // namespace

QString SortTally(const QString &tally)
{
    return sortTally<false>(tally, nullptr);
}

QString SortTally(const QString &tally, RankedLines &lines)
{
    lines = RankedLines();
    return sortTally<true>(tally, &lines);
}

} // namespace Vote
