#include "text_codec.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define BALLOTINE_X86_SIMD 1
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>
#endif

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

// One character, or false when the code page lacks it.
inline bool codePageByte(char16_t c, char *out)
{
    if (c == 0) {
        *out = 0;
        return true;
    }
    if (c >= TableEnd || CodePageBytes[c] == 0)
        return false;
    *out = char(CodePageBytes[c]);
    return true;
}

// `out` has room for n bytes. `high` tells whether any byte is 0x80 or more.
bool encodeCodePage(const char16_t *src, qsizetype n, char *out, bool &high)
{
    qsizetype k = 0;
    uchar any = 0;
#ifdef BALLOTINE_X86_SIMD
    // Sixteen characters at a time: Latin-1 and the code page agree outside
    // the C1 controls, the others are looked up one by one.
    const __m128i upper = _mm_set1_epi16(short(0xff00));
    const __m128i controls = _mm_set1_epi16(short(0xffe0));
    const __m128i c1 = _mm_set1_epi16(0x0080);
    const __m128i zero = _mm_setzero_si128();
    __m128i highBits = zero;
    while (k + 16 <= n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k + 8));
        // Lanes where Latin-1 is not the code page: beyond U+00FF or a C1 control.
        const __m128i otherA =
            _mm_or_si128(_mm_cmpeq_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, upper), zero), zero),
                         _mm_cmpeq_epi16(_mm_and_si128(a, controls), c1));
        const __m128i otherB =
            _mm_or_si128(_mm_cmpeq_epi16(_mm_cmpeq_epi16(_mm_and_si128(b, upper), zero), zero),
                         _mm_cmpeq_epi16(_mm_and_si128(b, controls), c1));
        unsigned others = unsigned(_mm_movemask_epi8(_mm_packs_epi16(otherA, otherB)));
        const __m128i packed = _mm_packus_epi16(a, b);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), packed);
        highBits = _mm_or_si128(highBits, packed);
        // The few others through the table.
        for (; others != 0; others &= others - 1) {
            const qsizetype at = k + __builtin_ctz(others);
            if (!codePageByte(src[at], out + at))
                return false;
            any |= uchar(out[at]);
        }
        k += 16;
    }
    any |= _mm_movemask_epi8(highBits) != 0 ? 0x80 : 0;
#endif
    for (; k < n; ++k) {
        if (!codePageByte(src[k], out + k))
            return false;
        any |= uchar(out[k]);
    }
    high = (any & 0x80) != 0;
    return true;
}

// One code point from src[k], written at out; answers the next k. A lone
// surrogate, which no file can hold, is written as "?", as Qt does.
inline qsizetype utf8Char(const char16_t *src, qsizetype k, qsizetype n, char *&out)
{
    const char32_t c = src[k];
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xc0 | c >> 6);
        *out++ = char(0x80 | (c & 0x3f));
    } else if (c >= 0xd800 && c < 0xe000) {
        if (c < 0xdc00 && k + 1 < n && src[k + 1] >= 0xdc00 && src[k + 1] < 0xe000) {
            const char32_t u = 0x10000 + ((c - 0xd800) << 10) + (src[k + 1] - 0xdc00);
            *out++ = char(0xf0 | u >> 18);
            *out++ = char(0x80 | ((u >> 12) & 0x3f));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
            return k + 2;
        }
        *out++ = '?';
    } else {
        *out++ = char(0xe0 | c >> 12);
        *out++ = char(0x80 | ((c >> 6) & 0x3f));
        *out++ = char(0x80 | (c & 0x3f));
    }
    return k + 1;
}

#ifdef BALLOTINE_X86_SIMD
// For eight characters below U+0800, which of them are ASCII (bit k for
// character k): where in their sixteen candidate bytes the UTF-8 bytes lie.
struct Compress {
    std::array<std::array<char, 16>, 256> shuffle;
    std::array<uchar, 256> length;
};
constexpr Compress Compression = [] {
    Compress c{};
    for (int mask = 0; mask < 256; ++mask) {
        int at = 0;
        for (int k = 0; k < 8; ++k) {
            c.shuffle[mask][at++] = char(2 * k);
            if (!(mask & 1 << k))
                c.shuffle[mask][at++] = char(2 * k + 1);
        }
        c.length[mask] = uchar(at);
        for (; at < 16; ++at)
            c.shuffle[mask][at] = char(0x80);
    }
    return c;
}();

// For four characters of the Basic Multilingual Plane, each of one, two or
// three UTF-8 bytes (two bits each, the byte count less one): where in their
// four candidate bytes each the UTF-8 bytes lie.
constexpr Compress Compression3 = [] {
    Compress c{};
    for (int index = 0; index < 256; ++index) {
        int at = 0;
        for (int k = 0; k < 4; ++k) {
            const int length = std::min(3, (index >> 2 * k & 3) + 1);
            for (int b = 0; b < length; ++b)
                c.shuffle[index][at++] = char(4 * k + b);
        }
        c.length[index] = uchar(at);
        for (; at < 16; ++at)
            c.shuffle[index][at] = char(0x80);
    }
    return c;
}();

// Bit k of a four-bit mask moved to bit 2 k.
constexpr std::array<uchar, 16> Spread = [] {
    std::array<uchar, 16> s{};
    for (int m = 0; m < 16; ++m) {
        for (int k = 0; k < 4; ++k)
            s[m] |= uchar((m >> k & 1) << 2 * k);
    }
    return s;
}();

__attribute__((target("ssse3"))) inline __m128i select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Four characters below U+10000, none a surrogate, in 32-bit lanes.
__attribute__((target("ssse3"))) inline char *utf8Four(__m128i c, char *out)
{
    const __m128i low6 = _mm_set1_epi32(0x3f);
    const __m128i continuation = _mm_set1_epi32(0x80);
    const __m128i one = _mm_cmplt_epi32(c, _mm_set1_epi32(0x80));
    const __m128i three = _mm_cmpgt_epi32(c, _mm_set1_epi32(0x7ff));
    const __m128i lead2 = _mm_or_si128(_mm_srli_epi32(c, 6), _mm_set1_epi32(0xc0));
    const __m128i lead3 = _mm_or_si128(_mm_srli_epi32(c, 12), _mm_set1_epi32(0xe0));
    const __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, 6), low6), continuation);
    const __m128i last = _mm_or_si128(_mm_and_si128(c, low6), continuation);
    const __m128i first = select(one, c, select(three, lead3, lead2));
    const __m128i second = select(three, middle, last);
    const __m128i lanes =
        _mm_or_si128(_mm_or_si128(first, _mm_slli_epi32(second, 8)), _mm_slli_epi32(last, 16));
    const int index = Spread[~_mm_movemask_ps(_mm_castsi128_ps(one)) & 0xf] +
                      Spread[_mm_movemask_ps(_mm_castsi128_ps(three))];
    const __m128i shuffle =
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(Compression3.shuffle[index].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_shuffle_epi8(lanes, shuffle));
    return out + Compression3.length[index];
}

// `out` has room for 3 n + 16 bytes; answers the bytes written.
__attribute__((target("ssse3"))) qsizetype encodeUtf8Ssse3(const char16_t *src, qsizetype n,
                                                           char *out);

// Eight characters from src[k] (k + 8 <= n), or one more when a pair of
// surrogates straddles the end; answers the next k.
__attribute__((target("ssse3"))) inline qsizetype utf8Eight(const char16_t *src, qsizetype k,
                                                            qsizetype n, char *&out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i beyondTwoBytes = _mm_set1_epi16(short(0xf800));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k));
    const __m128i small = _mm_cmpeq_epi16(_mm_and_si128(v, beyondTwoBytes), zero);
    if (_mm_movemask_epi8(small) != 0xffff) {
        const __m128i surrogate =
            _mm_cmpeq_epi16(_mm_and_si128(v, beyondTwoBytes), _mm_set1_epi16(short(0xd800)));
        if (_mm_movemask_epi8(surrogate) == 0) {
            out = utf8Four(_mm_unpacklo_epi16(v, zero), out);
            out = utf8Four(_mm_unpackhi_epi16(v, zero), out);
            return k + 8;
        }
        // One by one (a pair may take one more).
        for (const qsizetype end = k + 8; k < end;)
            k = utf8Char(src, k, n, out);
        return k;
    }
    const __m128i ascii = _mm_cmplt_epi16(v, _mm_set1_epi16(0x80));
    const int mask = _mm_movemask_epi8(_mm_packs_epi16(ascii, zero)) & 0xff;
    const __m128i lead = _mm_or_si128(
        _mm_and_si128(ascii, v),
        _mm_andnot_si128(ascii, _mm_or_si128(_mm_srli_epi16(v, 6), _mm_set1_epi16(0xc0))));
    const __m128i trail =
        _mm_or_si128(_mm_and_si128(v, _mm_set1_epi16(0x3f)), _mm_set1_epi16(0x80));
    const __m128i pairs = _mm_or_si128(lead, _mm_slli_epi16(trail, 8));
    const __m128i shuffle =
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(Compression.shuffle[mask].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_shuffle_epi8(pairs, shuffle));
    out += Compression.length[mask];
    return k + 8;
}

qsizetype encodeUtf8Ssse3(const char16_t *src, qsizetype n, char *out)
{
    char *const begin = out;
    const __m128i zero = _mm_setzero_si128();
    const __m128i beyondAscii = _mm_set1_epi16(short(0xff80));
    qsizetype k = 0;
    while (k + 8 <= n) {
        // Sixteen ASCII characters, the most common case, take one store.
        if (k + 16 <= n) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k + 8));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), beyondAscii),
                                                  zero)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(a, b));
                out += 16;
                k += 16;
                continue;
            }
        }
        k = utf8Eight(src, k, n, out);
    }
    while (k < n)
        k = utf8Char(src, k, n, out);
    return out - begin;
}

// utf8Four for eight characters, in the two halves of `c`.
__attribute__((target("avx2"))) inline char *utf8Eight32(__m256i c, char *out)
{
    const __m256i low6 = _mm256_set1_epi32(0x3f);
    const __m256i continuation = _mm256_set1_epi32(0x80);
    const __m256i one = _mm256_cmpgt_epi32(_mm256_set1_epi32(0x80), c);
    const __m256i three = _mm256_cmpgt_epi32(c, _mm256_set1_epi32(0x7ff));
    const __m256i lead2 = _mm256_or_si256(_mm256_srli_epi32(c, 6), _mm256_set1_epi32(0xc0));
    const __m256i lead3 = _mm256_or_si256(_mm256_srli_epi32(c, 12), _mm256_set1_epi32(0xe0));
    const __m256i middle =
        _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(c, 6), low6), continuation);
    const __m256i last = _mm256_or_si256(_mm256_and_si256(c, low6), continuation);
    const __m256i first = _mm256_blendv_epi8(_mm256_blendv_epi8(lead2, lead3, three), c, one);
    const __m256i second = _mm256_blendv_epi8(last, middle, three);
    const __m256i lanes = _mm256_or_si256(_mm256_or_si256(first, _mm256_slli_epi32(second, 8)),
                                          _mm256_slli_epi32(last, 16));
    const unsigned several = ~unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(one)));
    const unsigned threes = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(three)));
    const int low = Spread[several & 0xf] + Spread[threes & 0xf];
    const int high = Spread[several >> 4 & 0xf] + Spread[threes >> 4 & 0xf];
    const __m256i shuffle = _mm256_inserti128_si256(
        _mm256_castsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(Compression3.shuffle[low].data()))),
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(Compression3.shuffle[high].data())), 1);
    const __m256i bytes = _mm256_shuffle_epi8(lanes, shuffle);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(bytes));
    out += Compression3.length[low];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_extracti128_si256(bytes, 1));
    return out + Compression3.length[high];
}

// Sixteen characters at a time when they are all below U+0800 or none is a
// surrogate; the others eight at a time as above.
__attribute__((target("avx2"))) qsizetype encodeUtf8Avx2(const char16_t *src, qsizetype n,
                                                         char *out)
{
    char *const begin = out;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i beyondAscii = _mm256_set1_epi16(short(0xff80));
    const __m256i beyondTwoBytes = _mm256_set1_epi16(short(0xf800));
    qsizetype k = 0;
    while (k + 16 <= n) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + k));
        if (_mm256_testz_si256(v, beyondAscii)) {
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(v, zero), 0x08);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(packed));
            out += 16;
            k += 16;
            continue;
        }
        if (!_mm256_testz_si256(v, beyondTwoBytes)) {
            const __m256i surrogate = _mm256_cmpeq_epi16(_mm256_and_si256(v, beyondTwoBytes),
                                                         _mm256_set1_epi16(short(0xd800)));
            if (!_mm256_testz_si256(surrogate, surrogate)) {
                k = utf8Eight(src, k, n, out);
                continue;
            }
            out = utf8Eight32(_mm256_cvtepu16_epi32(_mm256_castsi256_si128(v)), out);
            out = utf8Eight32(_mm256_cvtepu16_epi32(_mm256_extracti128_si256(v, 1)), out);
            k += 16;
            continue;
        }
        const __m256i ascii = _mm256_cmpgt_epi16(_mm256_set1_epi16(0x80), v);
        const unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_packs_epi16(ascii, zero)));
        const __m256i lead =
            _mm256_or_si256(_mm256_and_si256(ascii, v),
                            _mm256_andnot_si256(ascii, _mm256_or_si256(_mm256_srli_epi16(v, 6),
                                                                       _mm256_set1_epi16(0xc0))));
        const __m256i trail =
            _mm256_or_si256(_mm256_and_si256(v, _mm256_set1_epi16(0x3f)), _mm256_set1_epi16(0x80));
        const __m256i pairs = _mm256_or_si256(lead, _mm256_slli_epi16(trail, 8));
        const unsigned low = mask & 0xff, high = (mask >> 16) & 0xff;
        const __m256i shuffle = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(
                reinterpret_cast<const __m128i *>(Compression.shuffle[low].data()))),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(Compression.shuffle[high].data())),
            1);
        const __m256i bytes = _mm256_shuffle_epi8(pairs, shuffle);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_castsi256_si128(bytes));
        out += Compression.length[low];
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm256_extracti128_si256(bytes, 1));
        out += Compression.length[high];
        k += 16;
    }
    while (k + 8 <= n)
        k = utf8Eight(src, k, n, out);
    while (k < n)
        k = utf8Char(src, k, n, out);
    return out - begin;
}

int widestSimd = 2;
#endif

qsizetype encodeUtf8(const char16_t *src, qsizetype n, char *out)
{
#ifdef BALLOTINE_X86_SIMD
    static const bool avx2 = __builtin_cpu_supports("avx2");
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (avx2 && widestSimd >= 2)
        return encodeUtf8Avx2(src, n, out);
    if (ssse3 && widestSimd >= 1)
        return encodeUtf8Ssse3(src, n, out);
#endif
    char *const begin = out;
    for (qsizetype k = 0; k < n;)
        k = utf8Char(src, k, n, out);
    return out - begin;
}

bool startsWithUtf16Mark(QByteArrayView bytes)
{
    return bytes.size() % 2 == 0 &&
           (bytes.startsWith(Utf16LEMark) || bytes.startsWith(Utf16BEMark));
}

// UTF-16 after its mark, when the byte count is even and every surrogate is
// in a pair. A lone surrogate is no text: such a file is taken byte by byte,
// so that every text held can be written in any encoding.
bool decodeUtf16(QByteArrayView bytes, QString &text)
{
    if (!startsWithUtf16Mark(bytes))
        return false;
    const QByteArrayView units = bytes.sliced(2);
    text = QString(units.size() / 2, Qt::Uninitialized);
    if (bytes.startsWith(Utf16BEMark))
        qFromBigEndian<char16_t>(units.data(), text.size(), text.data());
    else
        qFromLittleEndian<char16_t>(units.data(), text.size(), text.data());
    return QtPrivate::isValidUtf16(text);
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

// Bytes of the code page, not all ASCII, that decodeText would take for
// another encoding, and so for another text.
bool readsAsAnotherEncoding(QByteArrayView bytes)
{
    QString text;
    return decodeUtf16(bytes, text) || bytes.isValidUtf8();
}

// Room for the longest form first, the length found after: resizing keeps
// the room, so a buffer kept between saves is allocated once.
void writeUtf8(const QString &text, bool mark, QByteArray &bytes)
{
    const qsizetype start = mark ? 3 : 0;
    bytes.resize(start + 3 * text.size() + 16);
    if (mark)
        std::memcpy(bytes.data(), Utf8Mark, 3);
    const qsizetype written = encodeUtf8(reinterpret_cast<const char16_t *>(text.constData()),
                                         text.size(), bytes.data() + start);
    bytes.resize(start + written);
}

void writeUtf16(const QString &text, bool bigEndian, QByteArray &bytes)
{
    // A text never holds a lone surrogate (no decoding makes one), so the
    // code units are the text.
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
    if (view.startsWith(Utf8Mark) && decodeUtf8(view.sliced(3), text))
        return {text, Encoding::Utf8WithBom};
    if (decodeUtf16(view, text))
        return {text, view.startsWith(Utf16BEMark) ? Encoding::Utf16BE : Encoding::Utf16LE};
    if (QtPrivate::isAscii(QLatin1StringView(view)))
        return {QString::fromLatin1(view), Encoding::Windows1252};
    if (decodeUtf8(view, text))
        return {text, Encoding::Utf8};
    return {decodeCodePage(view), Encoding::Windows1252};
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
        // A character the code page lacks, or bytes that would read back as
        // another encoding: either way the code page would lose the text.
        if (encodeCodePage(reinterpret_cast<const char16_t *>(text.constData()), text.size(),
                           bytes.data(), high) &&
            (!high || !readsAsAnotherEncoding(bytes)))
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

void limitSimd(int widest)
{
#ifdef BALLOTINE_X86_SIMD
    widestSimd = widest;
#else
    Q_UNUSED(widest);
#endif
}

} // namespace File
