// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/writers.h"

#include "report/report_texts.h"
#include "storage/data_folder.h"
#include "storage/output_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QStringEncoder>
#include <QSvgGenerator>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace Report {

std::optional<Format> formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatEntry &entry : formats())
        if (suffix == QLatin1String(entry.extension))
            return entry.format;
    return std::nullopt;
}

QString extensionList()
{
    QStringList all;
    for (const FormatEntry &entry : formats())
        all << QLatin1Char('.') + QLatin1String(entry.extension);
    const QString last = all.takeLast();
    return Texts::orList(all.join(QStringLiteral(", ")), last);
}

namespace Texts {
QString extensionListText()
{
    return extensionList();
}
} // namespace Texts

QString dialogFilters()
{
    QStringList filters;
    for (const FormatEntry &entry : formats())
        filters << Texts::dialogFilter(QLatin1StringView(entry.extension));
    return filters.join(QStringLiteral(";;"));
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

// What an ASCII unit is written as instead of itself, or nullptr.
using Escapes = std::array<const char *, 0x80>;

// Writes the bytes of one line straight into room reserved for them. A
// local of the writer's, so the compiler keeps the pointer in a register
// however many bytes go through it.
struct Cursor {
    char *o;
    QStringEncoder &encoder; // UTF-8, the report's one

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
        o = encoder.appendToBuffer(o, text);
        return *this;
    }
    // UTF-8 of the text, each ASCII unit that `escapes` holds bytes for
    // (at most 6) written as those instead; at most six bytes a unit. True
    // when one was. ASCII goes straight through, each run of other units
    // through the encoder, which makes U+FFFD of a lone half of a pair.
    bool utf8(QStringView text, const Escapes &escapes)
    {
        bool escaped = false;
        char *out = o; // a local: writes through it cannot change it
        const char16_t *p = text.utf16();
        const char16_t *const end = p + text.size();
        while (p != end) {
            if (*p < 0x80) {
                if (const char *instead = escapes[*p]) {
                    escaped = true;
                    while (*instead)
                        *out++ = *instead++;
                } else {
                    *out++ = char(*p);
                }
                ++p;
                continue;
            }
            const char16_t *run = p + 1;
            while (run != end && *run >= 0x80)
                ++run;
            out = encoder.appendToBuffer(out, QStringView(p, run));
            p = run;
        }
        o = out;
        return escaped;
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
        Cursor cursor{out, encoder};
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
    QStringEncoder encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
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

// A quote doubled; a separator or a line break as it is, but it has the
// name enclosed.
constexpr Escapes CsvEscapes = [] {
    Escapes escapes{};
    escapes['"'] = "\"\"";
    escapes[','] = ",";
    escapes['\r'] = "\r";
    escapes['\n'] = "\n";
    return escapes;
}();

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
                    !name.isEmpty() &&
                    (name.front() == u'=' || name.front() == u'+' || name.front() == u'-' ||
                     name.front() == u'@' || name.front() == u'\t' || name.front() == u'\r');
                // Written as it stands, doubling any quote; a name that turns
                // out to hold a separator, a quote or a line break is then
                // enclosed.
                char *const start = c.o;
                if (formula)
                    c << '\'';
                if (c.utf8(name, CsvEscapes)) {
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

constexpr Escapes JsonEscapes = [] {
    constexpr const char *control[32] = {
        "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
        "\\b",     "\\t",     "\\n",     "\\u000b", "\\f",     "\\r",     "\\u000e", "\\u000f",
        "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
        "\\u0018", "\\u0019", "\\u001a", "\\u001b", "\\u001c", "\\u001d", "\\u001e", "\\u001f"};
    Escapes escapes{};
    for (int k = 0; k < 32; ++k)
        escapes[k] = control[k];
    escapes['"'] = "\\\"";
    escapes['\\'] = "\\\\";
    return escapes;
}();

void jsonString(Cursor &c, QStringView text)
{
    c << '"';
    c.utf8(text, JsonEscapes);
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
    out << ",\n\"explanation\": ";
    jsonString(out, explanation(results));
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

// A tab or line break in a typed name would break the table.
constexpr Escapes TextEscapes = [] {
    Escapes escapes{};
    escapes['\t'] = escapes['\n'] = escapes['\r'] = " ";
    return escapes;
}();

void plainTextTo(Bytes &out, const Results &results)
{
    out << Texts::title() << '\n' << agreementSentence(results) << '\n';
    // What the votes against did, as the presentation's last step says it.
    if (const QString explained = explanation(results); !explained.isEmpty())
        out << explained << '\n';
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
            const bool quoted = !Side::isAbstention(row) && shownInQuotes(name);
            out.write(name.size() * 6 + abstained.size() + 2 + LineRoom, [&](Cursor &c) {
                c << ++rank << '\t' << row.forCount << '\t' << row.againstVotes() << '\t'
                  << row.net() << '\t';
                if (Side::isAbstention(row)) {
                    c << abstained.constData();
                } else {
                    if (quoted)
                        c << '"';
                    c.utf8(name, TextEscapes);
                    if (quoted)
                        c << '"';
                }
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

int PageLayout::rowsOnPage(int page)
{
    const qreal top = page == 0 ? firstRowTop : laterRowTop;
    return int((PageLayout::page.height() - margin - moreHeight - top) / rowHeight);
}

int PageLayout::rowsShown(qsizetype lines)
{
    return int(std::min<qsizetype>(lines, rowsOnPage(0)));
}

qsizetype PageLayout::firstRowOf(int page)
{
    return page == 0 ? 0 : rowsOnPage(0) + qsizetype(page - 1) * rowsOnPage(1);
}

int PageLayout::pagesFor(const Results &results)
{
    const qsizetype lines = std::max(results.sides[0].size(), results.sides[1].size());
    if (lines <= rowsOnPage(0))
        return 1;
    return int(1 + (lines - rowsOnPage(0) + rowsOnPage(1) - 1) / rowsOnPage(1));
}

QRectF PageLayout::textArea(int side, int row, int page)
{
    const qreal top = page == 0 ? firstRowTop : laterRowTop;
    return QRectF(columnLeft(side), top + row * rowHeight, columnWidth(), textHeight);
}

QRectF PageLayout::barArea(int side, int row, int page)
{
    const qreal top = page == 0 ? firstRowTop : laterRowTop;
    return QRectF(columnLeft(side), top + row * rowHeight + textHeight + 1, columnWidth(),
                  barHeight);
}

QString drawable(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        const char16_t next = k + 1 < text.size() ? text[k + 1].unicode() : u'\0';
        if (QChar::isHighSurrogate(c) && QChar::isLowSurrogate(next)) {
            const char32_t code = QChar::surrogateToUcs4(c, next);
            if ((code & 0xFFFE) == 0xFFFE) {
                shown += QChar(QChar::ReplacementCharacter);
            } else {
                shown += QChar(c);
                shown += QChar(next);
            }
            ++k;
            continue;
        }
        const bool control = (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0);
        if (control || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF ||
            (c >= 0xFDD0 && c <= 0xFDEF))
            shown += QChar(QChar::ReplacementCharacter);
        else
            shown += QChar(c == u'\t' ? u' ' : c);
    }
    return shown;
}

namespace {

// DejaVu Sans first; names in scripts it lacks (CJK, Korean, Thai,
// Devanagari, Hebrew...) fall back to the Noto fonts the package depends on.
QFont pixelFont(qreal pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(pixels));
    font.setBold(bold);
    return font;
}

// Text wrapped into `area`; when it cannot fit, the one part that may give
// way (a typed name) is shortened until it does, so the words around it are
// never cut.
void drawWrapped(QPainter &painter, const QRectF &area,
                 const std::function<QString(const QString &)> &make, const QString &name)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QFontMetricsF metrics(painter.font());
    QString shown = make(name);
    for (qreal width = metrics.horizontalAdvance(name);
         metrics.boundingRect(area, flags, shown).height() > area.height() + 0.5 && width > 20;
         width *= 0.8)
        shown = make(metrics.elidedText(name, Qt::ElideRight, width));
    painter.drawText(area, flags, shown);
}

// A text shaped once, then measured and drawn from that one shaping, placed
// in `area` as QPainter::drawText places it; measuring a text and drawing
// it apart shape it twice, and a PDF of every line has tens of thousands.
class PlacedText {
public:
    PlacedText(const QString &text, const QFont &font, qreal leading, const QTextOption &option,
               const QRectF &area, const QPaintDevice *device)
        : layout(text, font, device), area(area),
          alignment(visualAlignment(option.textDirection(), option.alignment()))
    {
        QTextOption laid = option;
        laid.setAlignment(Qt::AlignLeft); // placed here, not by the layout
        layout.setTextOption(laid);
        layout.setCacheEnabled(true); // drawn from the shaping made here
        const qreal lineWidth = option.wrapMode() != QTextOption::NoWrap
                                    ? std::max<qreal>(0, area.width())
                                    : 0x01000000;
        layout.beginLayout();
        height = -leading;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            height = std::ceil(height + leading); // lines on whole pixels
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
            if (height >= area.height())
                break;
        }
        layout.endLayout();
    }

    qreal naturalWidth() const { return width; }

    void draw(QPainter &painter) const
    {
        qreal top = 0;
        if (alignment & Qt::AlignBottom)
            top = area.height() - height;
        else if (alignment & Qt::AlignVCenter)
            top = (area.height() - height) / 2;
        qreal left = 0;
        if (alignment & Qt::AlignRight)
            left = area.width() - width;
        else if (alignment & Qt::AlignHCenter)
            left = (area.width() - width) / 2;
        // What overflows the area is cut at its edge.
        const bool clip = !area.contains(QRectF(area.x() + left, area.y() + top, width, height));
        if (clip) {
            painter.save();
            painter.setClipRect(area, Qt::IntersectClip);
        }
        for (int k = 0; k < layout.lineCount(); ++k) {
            const QTextLine line = layout.lineAt(k);
            const qreal advance = line.horizontalAdvance();
            qreal x = 0;
            if (alignment & Qt::AlignRight)
                x = area.width() - advance;
            else if (alignment & Qt::AlignHCenter)
                x = (area.width() - advance) / 2;
            line.draw(&painter, QPointF(area.x() + x, area.y() + top));
        }
        if (clip)
            painter.restore();
    }

private:
    static Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
    {
        if (!(alignment & Qt::AlignHorizontal_Mask))
            alignment |= Qt::AlignLeft;
        if (!(alignment & Qt::AlignAbsolute) && direction == Qt::RightToLeft &&
            (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
            alignment ^= Qt::AlignLeft | Qt::AlignRight;
        }
        return alignment;
    }

    QTextLayout layout;
    QRectF area;
    Qt::Alignment alignment;
    qreal width = 0;
    qreal height = 0;
};

// The fonts of a page's rows, with their leading.
struct RowFont {
    QFont font;
    qreal leading;
};

// A line's rank, name and figures: the rank left of the name, each name in
// its own direction, the figures on the right. Its bars come after all the
// page's texts, so that a PDF sets the text's state once for them all.
void paintRowTexts(QPainter &painter, const Results &results, int s, qsizetype k, int rowOnPage,
                   int page, const RowFont &font)
{
    using L = PageLayout;
    const Side &side = results.sides[std::size_t(s)];
    const Row row = side.row(k);
    const QPaintDevice *device = painter.device();
    const QRectF text = L::textArea(s, rowOnPage, page);
    QTextOption right(Qt::AlignRight | Qt::AlignVCenter);
    right.setTextDirection(Qt::LeftToRight);
    // Process 1 counts votes for only, as the presentation says it.
    const QString counts = s == Model::indexOf(Model::Process::First)
                               ? Texts::votes(row.forCount)
                               : Texts::figures(row.forCount, row.againstVotes(), row.net());
    const PlacedText figures(counts, font.font, font.leading, right, text, device);
    figures.draw(painter);
    QTextOption left(Qt::AlignLeft | Qt::AlignVCenter);
    left.setTextDirection(Qt::LeftToRight);
    left.setWrapMode(QTextOption::NoWrap);
    PlacedText(QString::number(k + 1) + QLatin1Char('.'), font.font, font.leading, left,
               QRectF(text.left(), text.top(), L::rankWidth, text.height()), device)
        .draw(painter);
    const qreal nameWidth = text.width() - L::rankWidth - figures.naturalWidth() - 12;
    const QString name = drawable(shownName(side, row));
    if (name.isEmpty())
        return;
    // The name's own direction, set against the rank whatever it is.
    QTextOption own(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    own.setTextDirection(name.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    own.setWrapMode(QTextOption::NoWrap);
    const QRectF nameArea(text.left() + L::rankWidth, text.top(), nameWidth, text.height());
    // A name that fits is drawn from its one shaping; one too long, or whose
    // trailing space or line break its width leaves out, is cut to fit.
    const QChar last = name.back();
    if (!last.isSpace() && !name.contains(QChar::LineSeparator) &&
        !name.contains(QChar::ParagraphSeparator)) {
        const PlacedText whole(name, font.font, font.leading, own, nameArea, device);
        if (whole.naturalWidth() <= nameWidth) {
            whole.draw(painter);
            return;
        }
    }
    painter.setFont(font.font);
    painter.drawText(nameArea, QFontMetricsF(font.font).elidedText(name, Qt::ElideRight, nameWidth),
                     own);
}

} // namespace

void paintPage(QPainter &painter, const Results &results, int page, Overflow overflow)
{
    using L = PageLayout;
    const BarColours colours = BarColours::forPrint();
    const qreal width = L::page.width() - 2 * L::margin;
    painter.fillRect(QRectF(QPointF(0, 0), L::page), Qt::white);
    painter.setPen(Qt::black);

    // The legend, top right on every page: what each kind of bar counts.
    const QFont small = pixelFont(13);
    painter.setFont(small);
    const QFontMetricsF smallMetrics(small);
    qreal right = L::page.width() - L::margin;
    const QString kinds[2] = {Texts::legendAgainst(), Texts::legendFor()};
    for (int kind = 0; kind < 2; ++kind) {
        const qreal textWidth = smallMetrics.horizontalAdvance(kinds[kind]);
        right -= textWidth;
        painter.drawText(QRectF(right, L::margin, textWidth + 1, 20),
                         Qt::AlignLeft | Qt::AlignVCenter, kinds[kind]);
        right -= 6 + 28;
        paintSwatch(painter, QRectF(right, L::margin + 4, 28, 12), colours, kind == 0);
        right -= 18;
    }

    const qreal titleWidth = right - L::margin;
    painter.setFont(pixelFont(26, true));
    painter.drawText(QRectF(L::margin, L::margin, titleWidth, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     page == 0 ? Texts::title() : Texts::continued(page + 1));
    qreal headingTop = 96;
    if (page == 0) {
        const QString when = results.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        painter.setFont(pixelFont(14));
        painter.drawText(QRectF(L::margin, 78, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         drawable(results.source.isEmpty()
                                      ? Texts::made(when)
                                      : Texts::madeFrom(when, results.source)));
        painter.setFont(pixelFont(19, true));
        const QString sentence = drawable(agreementSentence(results));
        const QRectF sentenceArea(L::margin, 102, width, 50);
        painter.drawText(sentenceArea, Qt::AlignLeft | Qt::TextWordWrap, sentence);
        // What the votes against did, as the presentation's last step says it.
        const qreal below =
            std::ceil(QFontMetricsF(painter.font())
                          .boundingRect(sentenceArea, Qt::AlignLeft | Qt::TextWordWrap, sentence)
                          .height());
        painter.setFont(pixelFont(15));
        painter.drawText(QRectF(L::margin, 102 + std::min<qreal>(below, 50) + 6, width, 56),
                         Qt::AlignLeft | Qt::TextWordWrap, drawable(explanation(results)));
        headingTop = 216;
    }

    const QFont heading = pixelFont(18, true);
    const QFont leader = pixelFont(14);
    const QFont line = pixelFont(14);
    const auto rowFont = [&painter](const QFont &font) {
        const QFont onDevice(font, painter.device());
        return RowFont{onDevice, QFontMetricsF(onDevice).leading()};
    };
    const RowFont rowFonts[2] = {rowFont(line), rowFont(pixelFont(14, true))};
    for (int s = 0; s < Model::ProcessCount; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        const qreal left = L::columnLeft(s);
        painter.setFont(heading);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, headingTop, L::columnWidth(), 26),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         Texts::processBallots(s + 1, side.ballots()));
        if (page == 0) {
            painter.setFont(leader);
            const qsizetype top = side.hasVotes() ? 0 : -1;
            const QString name = top < 0 ? QString() : drawable(shownName(side, side.top()));
            drawWrapped(
                painter, QRectF(left, headingTop + 28, L::columnWidth(), 44),
                [&](const QString &shown) {
                    if (top < 0)
                        return Texts::noLeader();
                    const qint64 net = side.top().net();
                    return side.topTied() ? Texts::tiedLeader(shown, net)
                                          : Texts::leader(shown, net);
                },
                name);
        }
        const qsizetype first = L::firstRowOf(page);
        const int room = L::rowsOnPage(page);
        const qsizetype last = std::min<qsizetype>(side.size(), first + room);
        painter.setPen(Qt::black);
        for (qsizetype k = first; k < last; ++k)
            paintRowTexts(painter, results, s, k, int(k - first), page,
                          rowFonts[k < side.topTiedCount() ? 1 : 0]);
        std::vector<LineBars> bars;
        for (qsizetype k = first; k < last; ++k) {
            const Row row = side.row(k);
            bars.push_back({L::barArea(s, int(k - first), page), row.forCount, row.againstCount,
                            side.leads(k), s == 1});
        }
        paintBars(painter, bars.data(), bars.size(), results.scale, colours);
        if (overflow == Overflow::SayHowMany && side.size() > last) {
            painter.setFont(line);
            painter.setPen(Qt::black);
            painter.drawText(
                QRectF(left, L::textArea(s, room, page).top(), L::columnWidth(), L::moreHeight),
                Qt::AlignLeft | Qt::AlignVCenter, Texts::more(side.size() - last));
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

bool writePdf(const Results &results, QIODevice &file)
{
    QPdfWriter pdf(&file);
    pdf.setCreator(QStringLiteral("Ballotine"));
    pdf.setTitle(Texts::title());
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const qreal scale = pdf.width() / PageLayout::page.width();
    painter.scale(scale, pdf.height() / PageLayout::page.height());
    // Every line, the headings again on each page.
    const int pages = PageLayout::pagesFor(results);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !pdf.newPage())
            return false;
        paintPage(painter, results, page, Overflow::NextPage);
    }
    return painter.end();
}

bool writeSvg(const Results &results, QIODevice &file)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setTitle(Texts::title());
    svg.setResolution(96);
    svg.setSize(PageLayout::page.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), PageLayout::page));
    return paintTo(svg, results, PageLayout::page);
}

bool writePng(const Results &results, QIODevice &file)
{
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

// Passes a picture's bytes on to the file in large writes, remembering any
// that failed: the SVG generator, for one, carries on past one and would
// leave a cut-off picture to be taken for the report. A PDF of every line
// is tens of megabytes, too many to gather in memory first.
class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QIODevice &file) : file(file) { open(QIODevice::WriteOnly); }
    // Writes what is held back; false once any write failed.
    bool finish()
    {
        pass();
        return !broken;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (broken)
            return -1;
        held.append(data, size);
        if (held.size() >= BufferSize)
            pass();
        return broken ? -1 : size;
    }

private:
    void pass()
    {
        broken = broken || !writeAll(file, held.constData(), held.size());
        held.resize(0); // its room kept for the next
    }

    static constexpr qsizetype BufferSize = 256 * 1024;
    QIODevice &file;
    QByteArray held;
    bool broken = false;
};

template <bool (*draw)(const Results &, QIODevice &)>
bool picture(const Results &results, QIODevice &file)
{
    CheckedOutput out(file);
    return draw(results, out) && out.finish();
}

template <void (*to)(Bytes &, const Results &)> bool text(const Results &results, QIODevice &file)
{
    Bytes out(file);
    to(out, results);
    return out.flush();
}

} // namespace

const std::vector<FormatEntry> &formats()
{
    static const std::vector<FormatEntry> table = {
        {Format::Pdf, "pdf", picture<writePdf>}, {Format::Svg, "svg", picture<writeSvg>},
        {Format::Png, "png", picture<writePng>}, {Format::Csv, "csv", text<csvTo>},
        {Format::Json, "json", text<jsonTo>},    {Format::Txt, "txt", text<plainTextTo>},
    };
    return table;
}

namespace {

File::Failure refused(const QString &shown, const QString &reason)
{
    return {shown, File::Failure::Operation::Save, reason};
}

} // namespace

File::Failure write(const Results &results, const QString &path, const QString &dataFolder)
{
    if (!formatOf(path))
        return refused(path, Texts::unknownFormat(path));
    if (!dataFolder.isEmpty()) {
        File::DataFolder folder;
        folder.open(dataFolder, File::DataFolder::Lock::None);
        if (File::isDataFileOf(folder, QFile::encodeName(path)))
            return refused(path, Texts::isDataFile(path));
    }
    return write(results, QFile::encodeName(path));
}

File::Failure write(const Results &results, const QByteArray &path)
{
    const QString shown = QFile::decodeName(path);
    const std::optional<Format> format = formatOf(shown);
    if (!format)
        return refused(shown, Texts::unknownFormat(shown));
    if (File::kindOf(path) == File::PathKind::Folder)
        return refused(shown, Texts::cannotWrite(shown, Texts::isFolder()));
    // Written beside the target under a name of its own, then renamed over
    // it: a reader never sees half a report, and a failure leaves the old
    // one. The name is the system's bytes, which need not be valid text.
    File::OutputFile output(path);
    if (const File::Failure opened = output.open())
        return refused(shown, Texts::cannotWrite(shown, opened.reason));
    bool written = false;
    for (const FormatEntry &entry : formats())
        if (entry.format == *format)
            written = entry.write(results, output.device());
    const QString reason = written ? output.commit().reason : output.device().errorString();
    if (!written || !reason.isEmpty())
        return refused(shown, Texts::cannotWrite(shown, reason));
    return {};
}

} // namespace Report
