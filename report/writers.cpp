#include "report/writers.h"

#include "report/report_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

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

// Bytes written through a pointer into room reserved ahead: a report of
// 32,767 lines a process is one pass over the lines and no allocation or
// size check per character.
class Bytes {
public:
    explicit Bytes(qsizetype expected) : bytes(expected, Qt::Uninitialized) { out = bytes.data(); }
    // Room for n more bytes.
    void ensure(qsizetype n)
    {
        const qsizetype used = out - bytes.constData();
        if (used + n <= bytes.size())
            return;
        bytes.resize(std::max(bytes.size() * 2, used + n));
        out = bytes.data() + used;
    }
    Bytes &operator<<(const char *text)
    {
        const qsizetype n = qsizetype(std::strlen(text));
        ensure(n);
        out = std::copy(text, text + n, out);
        return *this;
    }
    Bytes &operator<<(char c)
    {
        ensure(1);
        *out++ = c;
        return *this;
    }
    Bytes &operator<<(qint64 value)
    {
        ensure(24);
        out = std::to_chars(out, out + 24, value).ptr;
        return *this;
    }
    Bytes &operator<<(const QString &text)
    {
        utf8(text, [](char) -> const char * { return nullptr; });
        return *this;
    }
    void append(const QByteArray &b)
    {
        ensure(b.size());
        out = std::copy(b.begin(), b.end(), out);
    }
    // UTF-8 of the text, each ASCII unit passed through `escape` first (which
    // answers the bytes to write instead, at most 6, or nullptr).
    template <typename Escape> void utf8(QStringView text, Escape escape)
    {
        ensure(text.size() * 6);
        const char16_t *p = text.utf16();
        const char16_t *const end = p + text.size();
        char *o = out;
        while (p < end) {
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
        out = o;
    }
    QByteArray take()
    {
        bytes.truncate(out - bytes.constData());
        out = nullptr;
        return std::move(bytes);
    }

private:
    QByteArray bytes;
    char *out = nullptr;
};

qsizetype expectedSize(const Results &results, qsizetype perLine)
{
    qsizetype size = 512;
    for (const Side &side : results.sides)
        size += side.ranked.size() * 2 + qsizetype(side.rows.size()) * perLine;
    return size;
}

const char *noEscape(char)
{
    return nullptr;
}

} // namespace

QByteArray csv(const Results &results)
{
    Bytes out(expectedSize(results, 24));
    out << "process,rank,name,for,against,net,abstention\r\n";
    for (int s = 0; s < 2; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        const char *const process = s == 0 ? "1," : "2,";
        qint64 rank = 0;
        for (const Row &row : side.rows) {
            out << process << ++rank << ',';
            const QStringView name = side.name(row);
            bool quoted = false;
            for (const QChar c : name) {
                if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
                    quoted = true;
                    break;
                }
            }
            // A typed name that starts like a formula must not run as one
            // in a spreadsheet.
            const bool formula = !name.isEmpty() && (name.front() == u'=' || name.front() == u'+' ||
                                                     name.front() == u'-' || name.front() == u'@');
            if (quoted)
                out << '"';
            if (formula)
                out << '\'';
            if (quoted)
                out.utf8(name, [](char c) { return c == '"' ? "\"\"" : nullptr; });
            else
                out.utf8(name, noEscape);
            if (quoted)
                out << '"';
            out << ',' << row.forCount << ',' << row.againstVotes() << ',' << row.net()
                << (Side::isAbstention(row) ? ",1\r\n" : ",0\r\n");
        }
    }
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

void jsonString(Bytes &out, QStringView text)
{
    out << '"';
    out.utf8(text, jsonEscape);
    out << '"';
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

QByteArray json(const Results &results)
{
    Bytes out(expectedSize(results, 80));
    out << "{\n\"format\": \"ballotine-report\",\n\"version\": 1,\n\"agreement\": \""
        << agreementName(results.agreement()) << "\",\n\"sentence\": ";
    jsonString(out, agreementSentence(results));
    out << ",\n\"processes\": [";
    for (int s = 0; s < 2; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        out << (s == 0 ? "\n{\"process\": 1, \"leader\": " : ",\n{\"process\": 2, \"leader\": ");
        if (side.hasVotes())
            jsonString(out, side.name(side.rows.front()));
        else
            out << "null";
        out << ", \"topTied\": " << (side.topTied() ? "true" : "false") << ", \"lines\": [";
        qint64 rank = 0;
        for (const Row &row : side.rows) {
            out << (rank == 0 ? "\n{\"rank\": " : ",\n{\"rank\": ");
            out << ++rank << ", \"name\": ";
            jsonString(out, side.name(row));
            out << ", \"abstention\": " << (Side::isAbstention(row) ? "true" : "false")
                << ", \"for\": " << row.forCount << ", \"against\": " << row.againstVotes()
                << ", \"net\": " << row.net() << '}';
        }
        out << "]}";
    }
    out << "\n]\n}\n";
    return out.take();
}

QByteArray plainTextBytes(const Results &results)
{
    Bytes out(expectedSize(results, 24));
    out << Texts::title() << '\n' << agreementSentence(results) << '\n';
    for (int s = 0; s < 2; ++s) {
        const Side &side = results.sides[std::size_t(s)];
        out << '\n'
            << Texts::process(s + 1) << '\n'
            << leaderText(results, s) << '\n'
            << Texts::columns() << '\n';
        const QByteArray abstained = Texts::abstained().toUtf8();
        qint64 rank = 0;
        for (const Row &row : side.rows) {
            out << ++rank << '\t' << row.forCount << '\t' << row.againstVotes() << '\t' << row.net()
                << '\t';
            if (Side::isAbstention(row))
                out.append(abstained);
            else
                // A tab or line break in a typed name would break the table.
                out.utf8(side.name(row), [](char c) {
                    return c == '\t' || c == '\n' || c == '\r' ? " " : nullptr;
                });
            out << '\n';
        }
    }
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
        const int shown = L::rowsShown(qsizetype(side.rows.size()));
        for (int k = 0; k < shown; ++k) {
            const Row &row = side.rows[std::size_t(k)];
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
        if (qsizetype(side.rows.size()) > shown) {
            painter.setFont(line);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left, L::firstRowTop + shown * L::rowHeight, L::columnWidth(),
                                    L::moreHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             Texts::more(qsizetype(side.rows.size()) - shown));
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

bool writePicture(Format format, const Results &results, QFileDevice &file)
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
        return image.save(&file, "PNG");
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
        written = file.write(csv(results)) >= 0;
        break;
    case Format::Json:
        written = file.write(json(results)) >= 0;
        break;
    case Format::Txt:
        written = file.write(plainTextBytes(results)) >= 0;
        break;
    default:
        written = writePicture(*format, results, file);
        break;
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
