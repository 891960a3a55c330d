#include "report/writers.h"

#include "report/report_texts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Report {

std::optional<Format> formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return Format::Pdf;
    if (suffix == u"svg")
        return Format::Svg;
    if (suffix == u"png")
        return Format::Png;
    if (suffix == u"csv")
        return Format::Csv;
    if (suffix == u"json")
        return Format::Json;
    if (suffix == u"txt")
        return Format::Txt;
    return std::nullopt;
}

namespace {

// A short write is tried again for the rest, so that a full disk comes back
// as the device's error and its reason rather than as a count.
bool writeAll(QIODevice &device, const char *data, qsizetype size)
{
    while (size > 0) {
        const qint64 written = device.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Writes the bytes of one line straight into room reserved for them. A
// local of the writer's, so the compiler keeps the pointer in a register
// however many bytes go through it.
struct Cursor {
    char *o;

#ifdef __SSE2__
    // Eight units of ASCII, none a control, quote, backslash or comma: the
    // units any escape acts on.
    static bool plainAscii(__m128i units)
    {
        const __m128i control = _mm_cmpeq_epi16(
            _mm_and_si128(units, _mm_set1_epi16(qint16(0xFFE0))), _mm_setzero_si128());
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('"')),
                                      _mm_cmpeq_epi16(units, _mm_set1_epi16('\\'))),
                         _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(',')), control));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(qint16(0xFF80))),
                                              _mm_setzero_si128());
        return _mm_movemask_epi8(_mm_andnot_si128(special, ascii)) == 0xFFFF;
    }
#endif

    Cursor &operator<<(const char *text)
    {
        while (*text)
            *o++ = *text++;
        return *this;
    }
    Cursor &operator<<(char c)
    {
        *o++ = c;
        return *this;
    }
    Cursor &operator<<(qint64 value)
    {
        // Most counts of a demonstration are a digit or two.
        if (value >= 0 && value < 10) {
            *o++ = char('0' + value);
        } else if (value >= 10 && value < 100) {
            o[0] = char('0' + value / 10);
            o[1] = char('0' + value % 10);
            o += 2;
        } else {
            o = std::to_chars(o, o + 24, value).ptr;
        }
        return *this;
    }
    Cursor &operator<<(QStringView text)
    {
        utf8(text, [](char) -> const char * { return nullptr; });
        return *this;
    }
    // UTF-8 of the text, each ASCII unit passed through `escape` first (which
    // answers the bytes to write instead, at most 6, or nullptr); at most six
    // bytes a unit. Runs of eight units that are plain ASCII, with none that
    // any escape acts on, go through in one step.
    template <typename Escape> void utf8(QStringView text, Escape escape)
    {
        const char16_t *p = text.utf16();
        const char16_t *const end = p + text.size();
#ifdef __SSE2__
        // A name of plain ASCII from its start: its last units go as the
        // eight that end it, overlapping those already written.
        bool plain = end - p >= 8;
#endif
        while (p < end) {
#ifdef __SSE2__
            if (end - p < 8 && plain) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(end - 8));
                if (plainAscii(units)) {
                    o += end - p;
                    _mm_storel_epi64(reinterpret_cast<__m128i *>(o - 8),
                                     _mm_packus_epi16(units, units));
                    return;
                }
                plain = false;
            }
            if (end - p >= 8) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                if (plainAscii(units)) {
                    _mm_storel_epi64(reinterpret_cast<__m128i *>(o),
                                     _mm_packus_epi16(units, units));
                    o += 8;
                    p += 8;
                    continue;
                }
                plain = false;
            }
#endif
            char32_t c = *p++;
            if (c < 0x80) {
                if (const char *instead = escape(char(c))) {
                    while (*instead)
                        *o++ = *instead++;
                } else {
                    *o++ = char(c);
                }
                continue;
            }
            if (c >= 0xD800 && c < 0xDC00 && p < end && *p >= 0xDC00 && *p < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
            else if (c >= 0xD800 && c < 0xE000)
                c = 0xFFFD; // a lone half of a pair
            if (c < 0x800) {
                *o++ = char(0xC0 | (c >> 6));
            } else if (c < 0x10000) {
                *o++ = char(0xE0 | (c >> 12));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
            } else {
                *o++ = char(0xF0 | (c >> 18));
                *o++ = char(0x80 | ((c >> 12) & 0x3F));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
            }
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
};

// The bytes of a report, written a line at a time: into memory, or through
// a small buffer into a file, so that a report of a million lines never
// holds its whole text.
class Bytes {
public:
    explicit Bytes(qsizetype expected) : bytes(expected, Qt::Uninitialized) { out = bytes.data(); }
    explicit Bytes(QIODevice &device) : bytes(BufferSize, Qt::Uninitialized), sink(&device)
    {
        out = bytes.data();
    }
    // Writes at most `most` bytes through a cursor.
    template <typename Write> Q_ALWAYS_INLINE void write(qsizetype most, Write write)
    {
        if (Q_UNLIKELY(most > bytes.size() - (out - bytes.constData())))
            grow(most);
        Cursor cursor{out};
        write(cursor);
        out = cursor.o;
    }
    Bytes &operator<<(const char *text)
    {
        write(qsizetype(std::strlen(text)), [text](Cursor &c) { c << text; });
        return *this;
    }
    Bytes &operator<<(char c)
    {
        write(1, [c](Cursor &cursor) { cursor << c; });
        return *this;
    }
    Bytes &operator<<(const QString &text)
    {
        write(text.size() * 6, [&text](Cursor &c) { c << QStringView(text); });
        return *this;
    }
    // Writes what the buffer holds to the file; false once any write failed.
    bool flush()
    {
        const qsizetype used = out - bytes.constData();
        if (sink && used > 0)
            failed = failed || !writeAll(*sink, bytes.constData(), used);
        out = bytes.data();
        return !failed;
    }
    QByteArray take()
    {
        bytes.truncate(out - bytes.constData());
        out = nullptr;
        return std::move(bytes);
    }

private:
    Q_NEVER_INLINE void grow(qsizetype n)
    {
        if (sink) {
            flush();
            if (n <= bytes.size())
                return;
        }
        const qsizetype used = out - bytes.constData();
        bytes.resize(std::max(bytes.size() * 2, used + n));
        out = bytes.data() + used;
    }

    static constexpr qsizetype BufferSize = 256 * 1024;
    QByteArray bytes;
    char *out = nullptr;
    QIODevice *sink = nullptr;
    bool failed = false;
};

// Room for one line's bytes: its name at six bytes a unit and the rest.
constexpr qsizetype LineRoom = 256;

qsizetype expectedSize(const Results &results, qsizetype perLine)
{
    qsizetype size = 512;
    for (const Side &side : results.sides)
        size += side.ranked.size() * 2 + side.size() * perLine;
    return size;
}

} // namespace

namespace {

void csvTo(Bytes &out, const Results &results)
{
    out << "process,rank,name,for,against,net,abstention\r\n";
    for (int s = 0; s < 2; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        const char *const process = s == 0 ? "1," : "2,";
        qint64 rank = 0;
        for (const Row &row : side.rows()) {
            const QStringView name = side.name(row);
            out.write(name.size() * 6 + LineRoom, [&](Cursor &c) {
                c << process << ++rank << ',';
                // A typed name that starts like a formula must not run as
                // one in a spreadsheet.
                const bool formula =
                    !name.isEmpty() && (name.front() == u'=' || name.front() == u'+' ||
                                        name.front() == u'-' || name.front() == u'@' ||
                                        name.front() == u'\t' || name.front() == u'\r');
                // Written as it stands, doubling any quote; a name that turns
                // out to hold a separator, a quote or a line break is then
                // enclosed.
                char *const start = c.o;
                if (formula)
                    c << '\'';
                bool quoted = false;
                c.utf8(name, [&quoted](char x) -> const char * {
                    quoted = quoted || x == ',' || x == '"' || x == '\r' || x == '\n';
                    return x == '"' ? "\"\"" : nullptr;
                });
                if (quoted) {
                    std::memmove(start + 1, start, std::size_t(c.o - start));
                    *start = '"';
                    ++c.o;
                    c << '"';
                }
                c << ',' << row.forCount << ',' << row.againstVotes() << ',' << row.net()
                  << (Side::isAbstention(row) ? ",1\r\n" : ",0\r\n");
            });
        }
    }
}

} // namespace

QByteArray csv(const Results &results)
{
    Bytes out(expectedSize(results, 24));
    csvTo(out, results);
    return out.take();
}

namespace {

const char *jsonEscape(char c)
{
    static const char *const control[32] = {
        "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
        "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
        "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
        "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
    if (c == '"')
        return "\\\"";
    if (c == '\\')
        return "\\\\";
    if (c >= 0 && c < 32)
        return control[int(c)];
    return nullptr;
}

void jsonString(Cursor &c, QStringView text)
{
    c << '"';
    c.utf8(text, jsonEscape);
    c << '"';
}

void jsonString(Bytes &out, QStringView text)
{
    out.write(text.size() * 6 + 2, [text](Cursor &c) { jsonString(c, text); });
}

const char *agreementName(Agreement agreement)
{
    switch (agreement) {
    case Agreement::NoVotes:
        return "no-votes";
    case Agreement::OnlyFirst:
        return "only-process-1";
    case Agreement::OnlySecond:
        return "only-process-2";
    case Agreement::Agree:
        return "agree";
    case Agreement::Differ:
        return "differ";
    }
    return "";
}

} // namespace

namespace {

void jsonTo(Bytes &out, const Results &results)
{
    out << "{\n\"format\": \"ballotine-report\",\n\"version\": 1,\n\"agreement\": \""
        << agreementName(results.agreement()) << "\",\n\"sentence\": ";
    jsonString(out, agreementSentence(results));
    out << ",\n\"processes\": [";
    for (int s = 0; s < 2; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        out << (s == 0 ? "\n{\"process\": 1, \"leader\": " : ",\n{\"process\": 2, \"leader\": ");
        if (side.hasVotes())
            jsonString(out, side.name(side.top()));
        else
            out << "null";
        out << ", \"topTied\": " << (side.topTied() ? "true" : "false") << ", \"lines\": [";
        qint64 rank = 0;
        for (const Row &row : side.rows()) {
            const QStringView name = side.name(row);
            out.write(name.size() * 6 + LineRoom, [&](Cursor &c) {
                c << (rank == 0 ? "\n{\"rank\": " : ",\n{\"rank\": ");
                c << ++rank << ", \"name\": ";
                jsonString(c, name);
                c << ", \"abstention\": " << (Side::isAbstention(row) ? "true" : "false")
                  << ", \"for\": " << row.forCount << ", \"against\": " << row.againstVotes()
                  << ", \"net\": " << row.net() << '}';
            });
        }
        out << "]}";
    }
    out << "\n]\n}\n";
}

} // namespace

QByteArray json(const Results &results)
{
    Bytes out(expectedSize(results, 80));
    jsonTo(out, results);
    return out.take();
}

namespace {

void plainTextTo(Bytes &out, const Results &results)
{
    out << Texts::title() << '\n' << agreementSentence(results) << '\n';
    for (int s = 0; s < 2; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        out << '\n'
            << Texts::process(s + 1) << '\n'
            << leaderText(results, s) << '\n'
            << Texts::columns() << '\n';
        const QByteArray abstained = Texts::abstained().toUtf8();
        qint64 rank = 0;
        for (const Row &row : side.rows()) {
            const QStringView name = side.name(row);
            out.write(name.size() * 6 + abstained.size() + LineRoom, [&](Cursor &c) {
                c << ++rank << '\t' << row.forCount << '\t' << row.againstVotes() << '\t'
                  << row.net() << '\t';
                if (Side::isAbstention(row))
                    c << abstained.constData();
                else
                    // A tab or line break in a typed name would break the table.
                    c.utf8(name, [](char x) {
                        return x == '\t' || x == '\n' || x == '\r' ? " " : nullptr;
                    });
                c << '\n';
            });
        }
    }
}

} // namespace

QByteArray plainTextBytes(const Results &results)
{
    Bytes out(expectedSize(results, 24));
    plainTextTo(out, results);
    return out.take();
}

QString plainText(const Results &results)
{
    return QString::fromUtf8(plainTextBytes(results));
}

int PageLayout::rowsShown(qsizetype lines)
{
    const int room = int((page.height() - margin - moreHeight - firstRowTop) / rowHeight);
    return int(std::min<qsizetype>(lines, room));
}

QRectF PageLayout::textArea(int side, int row)
{
    return QRectF(columnLeft(side), firstRowTop + row * rowHeight, columnWidth(), textHeight);
}

QRectF PageLayout::barArea(int side, int row)
{
    return QRectF(columnLeft(side), firstRowTop + row * rowHeight + textHeight + 1, columnWidth(),
                  barHeight);
}

namespace {

QFont pixelFont(qreal pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(pixels));
    font.setBold(bold);
    return font;
}

} // namespace

void paintPage(QPainter &painter, const Results &results)
{
    using L = PageLayout;
    const BarColours colours = BarColours::forPrint();
    const qreal width = L::page.width() - 2 * L::margin;
    painter.fillRect(QRectF(QPointF(0, 0), L::page), Qt::white);
    painter.setPen(Qt::black);

    painter.setFont(pixelFont(26, true));
    painter.drawText(QRectF(L::margin, L::margin, width, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     Texts::title());
    painter.setFont(pixelFont(19, true));
    painter.drawText(QRectF(L::margin, 84, width, 52), Qt::AlignLeft | Qt::TextWordWrap,
                     agreementSentence(results));

    const QFont heading = pixelFont(18, true);
    const QFont leader = pixelFont(14);
    const QFont line = pixelFont(14);
    const QFont leaderLine = pixelFont(14, true);
    for (int s = 0; s < 2; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        const qreal left = L::columnLeft(s);
        painter.setFont(heading);
        painter.drawText(QRectF(left, 140, L::columnWidth(), 26), Qt::AlignLeft | Qt::AlignVCenter,
                         Texts::process(s + 1));
        painter.setFont(leader);
        painter.drawText(QRectF(left, 166, L::columnWidth(), 22),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(leader).elidedText(leaderText(results, s), Qt::ElideRight,
                                                          L::columnWidth()));
        const int shown = L::rowsShown(side.size());
        for (int k = 0; k < shown; ++k) {
            const Row row = side.row(k);
            const QFont &font = k == 0 ? leaderLine : line;
            painter.setFont(font);
            const QFontMetricsF metrics(font);
            const QRectF text = L::textArea(s, k);
            const QString figures = Texts::figures(row.forCount, row.againstVotes(), row.net());
            const qreal figuresWidth = metrics.horizontalAdvance(figures);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, figures);
            const QString name =
                QString::number(k + 1) + QStringLiteral(". ") + shownName(side, row);
            painter.drawText(
                QRectF(text.left(), text.top(), text.width() - figuresWidth - 12, text.height()),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                metrics.elidedText(name, Qt::ElideRight, text.width() - figuresWidth - 12));
            paintBar(painter, L::barArea(s, k), results.scale, row.forCount, row.againstCount,
                     colours, k == 0);
        }
        if (side.size() > shown) {
            painter.setFont(line);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left, L::firstRowTop + shown * L::rowHeight, L::columnWidth(),
                                    L::moreHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, Texts::more(side.size() - shown));
        }
    }
}

namespace {

bool paintTo(QPaintDevice &device, const Results &results, const QSizeF &deviceSize)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.scale(deviceSize.width() / PageLayout::page.width(),
                  deviceSize.height() / PageLayout::page.height());
    paintPage(painter, results);
    return painter.end();
}

bool writePicture(Format format, const Results &results, QIODevice &file)
{
    switch (format) {
    case Format::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("Ballotine"));
        pdf.setTitle(Texts::title());
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return paintTo(pdf, results, QSizeF(pdf.width(), pdf.height()));
    }
    case Format::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setTitle(Texts::title());
        svg.setResolution(96);
        svg.setSize(PageLayout::page.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), PageLayout::page));
        return paintTo(svg, results, PageLayout::page);
    }
    case Format::Png: {
        QImage image(PageLayout::page.toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 per inch
        image.setDotsPerMeterY(3780);
        if (!paintTo(image, results, PageLayout::page))
            return false;
        // zlib's fastest levels: the page is mostly white, and they give a
        // smaller file than the default in half the time.
        QImageWriter writer(&file, "png");
        writer.setQuality(80);
        return writer.write(image);
    }
    default:
        return false;
    }
}

} // namespace

namespace {

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(a);
    const QFileInfo y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

} // namespace

bool write(const Results &results, const QString &path, QString *error, const QString &dataFolder)
{
    const std::optional<Format> format = formatOf(path);
    if (!format) {
        *error = Texts::unknownFormat(path);
        return false;
    }
    if (!dataFolder.isEmpty()) {
        for (const QString &name : DataFileNames) {
            if (sameFile(path, QDir(dataFolder).filePath(name))) {
                *error = Texts::isDataFile(path);
                return false;
            }
        }
    }
    // Written beside the target under a name of its own, then renamed over
    // it: a reader never sees half a report, and a failure leaves the old
    // one. Not synced to disk: a report can be written again, and syncing
    // megabytes would cost more than the whole report.
    const QFileInfo target(path);
    QTemporaryFile file(target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() +
                                                      QStringLiteral(".XXXXXX")));
    if (target.isDir()) {
        *error = Texts::cannotWrite(path, Texts::isFolder());
        return false;
    }
    if (!file.open()) {
        *error = Texts::cannotWrite(path, file.errorString());
        return false;
    }
    bool written = false;
    switch (*format) {
    case Format::Csv:
    case Format::Json:
    case Format::Txt: {
        Bytes out(file);
        if (*format == Format::Csv)
            csvTo(out, results);
        else if (*format == Format::Json)
            jsonTo(out, results);
        else
            plainTextTo(out, results);
        written = out.flush();
        break;
    }
    default: {
        // A page is drawn in memory and written with one checked write: the
        // SVG generator, for one, carries on past a failed write and would
        // leave a cut-off picture to be taken for the report.
        QByteArray page;
        QBuffer buffer(&page);
        buffer.open(QIODevice::WriteOnly);
        written =
            writePicture(*format, results, buffer) && writeAll(file, page.constData(), page.size());
        break;
    }
    }
    written = written && file.flush();
    const QString staged = file.fileName();
    if (written) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
        file.close();
        written = std::rename(QFile::encodeName(staged).constData(),
                              QFile::encodeName(target.absoluteFilePath()).constData()) == 0;
        if (written) {
            file.setAutoRemove(false); // it is the report now
            return true;
        }
        *error = Texts::cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    *error = Texts::cannotWrite(path, file.errorString());
    return false;
}

} // namespace Report
