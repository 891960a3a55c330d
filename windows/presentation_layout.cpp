#include "windows/presentation_layout.h"

#include "election/election.h"
#include "report/report_texts.h"
#include "windows/texts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace Windows::Presentation {

namespace {

const QString LeaderMark = QStringLiteral("\u2605");

QString forCell(qint64 count)
{
    return QLatin1Char('+') + QString::number(count);
}
QString againstCell(qint64 votes)
{
    return QChar(0x2212) + QString::number(votes);
}
QString netCell(qint64 net)
{
    return QStringLiteral("=\u2009") +
           (net < 0 ? QChar(0x2212) + QString::number(-net) : QString::number(net));
}

// Where things go: the margins from the screen's size, the rest from the
// type's.
struct Measures {
    qreal type;      // names and counts
    qreal margin;    // round the screen
    qreal columnGap; // between the processes
    qreal gap;       // between the cells of a line
    qreal barGap;    // from a line's text to its bar
    qreal bar;       // the bar's height
    qreal rowGap;    // from a bar to the next line
    Measures(const QSizeF &size, qreal typeSize)
        : type(typeSize), margin(std::round(size.height() / 60)),
          columnGap(std::round(size.width() / 48)), gap(std::round(typeSize * 0.22)),
          barGap(std::round(typeSize * 0.06)), bar(std::round(typeSize * 0.22)),
          rowGap(std::round(typeSize * 0.1))
    {
    }
};

} // namespace

QFont screenFont(qreal pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(std::ceil(pixels)));
    font.setBold(bold);
    return font;
}

Show::Show(Report::Results results) : all(std::move(results)) {}

bool Show::next()
{
    if (parts < AllParts) {
        ++parts;
        return true;
    }
    // The next page is known once this one is laid out.
    if (pageIndex + 1 == int(pageStarts.size()) && !laidOutFor.isEmpty())
        frame(laidOutFor);
    if (pageIndex + 1 < int(pageStarts.size())) {
        ++pageIndex;
        return true;
    }
    return false;
}

bool Show::previous()
{
    if (pageIndex > 0) {
        --pageIndex;
        return true;
    }
    if (parts > 0) {
        --parts;
        return true;
    }
    return false;
}

void Show::showAll()
{
    parts = AllParts;
    pageIndex = 0;
}

QString Show::name(int side, qsizetype line) const
{
    const Report::Side &s = all.sides[std::size_t(side)];
    const Report::Row row = s.row(line);
    const auto [at, length] = s.lines[std::size_t(line)];
    // The one name the program supplies is shown in the room's language.
    if (Model::Election::noneOfTheAboveLength(QStringView(s.ranked).sliced(at, length)))
        return Texts::Ballot::noneOfTheAbove();
    return Report::shownName(s, row);
}

QString Show::sentence() const
{
    const auto top = [&](int side) { return name(side, 0); };
    switch (all.agreement()) {
    case Report::Agreement::NoVotes:
        return Report::Texts::noVotes();
    case Report::Agreement::OnlyFirst:
        return Report::Texts::onlyOne(1);
    case Report::Agreement::OnlySecond:
        return Report::Texts::onlyOne(2);
    case Report::Agreement::Agree:
        return Report::Texts::agree(top(0));
    case Report::Agreement::Differ:
        return Report::Texts::differ(top(0), top(1));
    }
    return QString();
}

QString Show::leaderText(int side) const
{
    const Report::Side &s = all.sides[std::size_t(side)];
    if (!s.hasVotes())
        return Report::Texts::noLeader();
    const qint64 net = s.top().net();
    return s.topTied() ? Report::Texts::tiedLeader(name(side, 0), net)
                       : Report::Texts::leader(name(side, 0), net);
}

bool Show::leads(int side, qsizetype line) const
{
    return all.sides[std::size_t(side)].leads(line);
}

Frame Show::layOut(const QSizeF &size, qreal type, qsizetype first, bool estimate) const
{
    const Measures m(size, type);
    Frame frame;
    frame.size = size;
    frame.typeSize = type;
    frame.first = first;

    const QFont plain = screenFont(type);
    const QFont bold = screenFont(type, true);
    const QFont heading = screenFont(type * 1.05, true);
    const QFontMetricsF plainMetrics(plain), boldMetrics(bold), headingMetrics(heading);
    const qreal lineHeight = std::ceil(boldMetrics.height());
    const qreal contentWidth = size.width() - 2 * m.margin;
    const qreal columnWidth = (contentWidth - m.columnGap) / 2;
    const auto columnLeft = [&](int side) { return m.margin + side * (columnWidth + m.columnGap); };

    qreal y = m.margin;
    // The sentence's room is kept from the start, so nothing moves when it
    // comes.
    const QString sentence = this->sentence();
    const QRectF sentenceBox = boldMetrics.boundingRect(QRectF(0, 0, contentWidth, size.height()),
                                                        Qt::AlignLeft | Qt::TextWordWrap, sentence);
    frame.texts.push_back({Text::Sentence, -1, -1,
                           QRectF(m.margin, y, contentWidth, std::ceil(sentenceBox.height())), bold,
                           sentence, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap});
    y += std::ceil(sentenceBox.height()) + m.rowGap;
    const qreal headingHeight = std::ceil(headingMetrics.height());
    for (int side = 0; side < 2; ++side) {
        frame.texts.push_back({Text::Heading, side, -1,
                               QRectF(columnLeft(side), y, columnWidth, headingHeight), heading,
                               Report::Texts::process(side + 1)});
    }
    y += headingHeight + m.rowGap;
    // The keys or the legend at the foot, wrapped where a language needs
    // it; the two take the same room.
    const QString footer = parts == 0 ? Texts::Presentation::hint() : Texts::Presentation::legend();
    qreal footerHeight = 0;
    for (const QString &text : {Texts::Presentation::hint(), Texts::Presentation::legend()}) {
        footerHeight = std::max(
            footerHeight, std::ceil(plainMetrics
                                        .boundingRect(QRectF(0, 0, contentWidth, size.height()),
                                                      Qt::TextWordWrap, text)
                                        .height()));
    }
    const qreal footerTop = size.height() - m.margin - footerHeight;
    frame.texts.push_back({Text::Footer, -1, -1,
                           QRectF(m.margin, footerTop, contentWidth, footerHeight), plain, footer,
                           Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap});
    const qreal rowsBottom = footerTop - m.rowGap;

    // The cells take the width of the widest figure among the lines that
    // could come on this page, in both processes alike. Each line is read
    // and measured once; figures by their digits, which all have one width.
    const qsizetype longest = std::max(all.sides[0].size(), all.sides[1].size());
    const qsizetype most =
        std::min<qsizetype>(longest - first, qsizetype(size.height() / lineHeight) + 1);
    const qreal starWidth = boldMetrics.horizontalAdvance(LeaderMark);
    qreal markWidth = starWidth;
    const qreal digit = boldMetrics.horizontalAdvance(u'0');
    // Places are numbered where the lines go on over pages; a dozen or so
    // need only their leaders marked.
    const bool numbered = longest > 12;
    if (numbered)
        markWidth = std::max(markWidth, digit * QString::number(first + most).size());
    const qreal plus = boldMetrics.horizontalAdvance(u'+');
    const qreal minus = boldMetrics.horizontalAdvance(QChar(0x2212));
    const qreal equals = boldMetrics.horizontalAdvance(QStringLiteral("=\u2009"));
    const auto digits = [](qint64 value) {
        return qreal(QString::number(value < 0 ? -value : value).size());
    };
    struct Line {
        Report::Row row;
        QString name;
        bool leader;
        qreal nameWidth;
    };
    std::vector<Line> shownLines[2];
    qreal cellWidth[3] = {0, 0, 0};
    for (int side = 0; side < 2; ++side) {
        const Report::Side &s = all.sides[std::size_t(side)];
        for (qsizetype k = first; k < std::min(s.size(), first + most); ++k) {
            Line line{s.row(k), name(side, k), leads(side, k), 0};
            line.nameWidth =
                estimate ? estimatedWidth(side, k, line.leader, type)
                         : (line.leader ? boldMetrics : plainMetrics).horizontalAdvance(line.name);
            const Report::Row &row = line.row;
            cellWidth[0] = std::max(cellWidth[0], plus + digit * digits(row.forCount) + 1);
            cellWidth[1] = std::max(cellWidth[1], minus + digit * digits(row.againstVotes()) + 1);
            cellWidth[2] = std::max(cellWidth[2], equals + (row.net() < 0 ? minus : 0) +
                                                      digit * digits(row.net()) + 1);
            shownLines[side].push_back(std::move(line));
        }
    }
    const qreal figuresWidth = cellWidth[0] + cellWidth[1] + cellWidth[2] + 2 * m.gap;
    const qreal moreHeight = lineHeight + m.rowGap;

    // Lays out one column's lines from `first` down to `bottom`; answers how
    // many fit.
    const auto column = [&](int side, qreal bottom, Frame *into) {
        const qreal left = columnLeft(side);
        const qreal right = left + columnWidth;
        // Numbered places stand in a column of their own; otherwise only a
        // leader's mark goes before its name.
        const qreal linesLeft = numbered ? left + markWidth + m.gap : left;
        const qreal leaderIndent = numbered ? 0 : starWidth + m.gap;
        qreal top = y;
        qsizetype fitted = 0;
        for (qsizetype k = first; k < first + qsizetype(shownLines[side].size()); ++k) {
            const Line &line = shownLines[side][std::size_t(k - first)];
            const bool leader = line.leader;
            const QFont &font = leader ? bold : plain;
            const QFontMetricsF &metrics = leader ? boldMetrics : plainMetrics;
            const QString &shown = line.name;
            const qreal nameLeft = linesLeft + (leader ? leaderIndent : 0);
            const qreal besideFigures = right - figuresWidth - m.gap - nameLeft;
            // A name too long for the line gets a line of its own, the
            // figures go under it.
            const bool inline_ = line.nameWidth <= besideFigures;
            const qreal textLines = inline_ ? 1 : 2;
            const qreal height = textLines * lineHeight + m.barGap + m.bar;
            if (top + height > bottom)
                break;
            ++fitted;
            if (into) {
                into->brokenLines += inline_ ? 0 : 1;
                const Report::Row &row = line.row;
                if (leader || numbered) {
                    const QRectF markBox = numbered ? QRectF(left, top, markWidth, lineHeight)
                                                    : QRectF(left, top, starWidth, lineHeight);
                    into->texts.push_back({Text::Mark, side, k, markBox, font,
                                           leader ? LeaderMark : QString::number(k + 1),
                                           Qt::AlignRight | Qt::AlignVCenter});
                }
                const qreal nameWidth = inline_ ? besideFigures : right - nameLeft;
                into->texts.push_back({Text::Name, side, k,
                                       QRectF(nameLeft, top, nameWidth, lineHeight), font,
                                       line.nameWidth <= nameWidth
                                           ? shown
                                           : metrics.elidedText(shown, Qt::ElideRight, nameWidth)});
                const qreal figuresTop = inline_ ? top : top + lineHeight;
                qreal x = right - figuresWidth;
                const QString cells[3] = {forCell(row.forCount), againstCell(row.againstVotes()),
                                          netCell(row.net())};
                for (int c = 0; c < 3; ++c) {
                    into->texts.push_back({Text::Figure, side, k,
                                           QRectF(x, figuresTop, cellWidth[c], lineHeight), font,
                                           cells[c], Qt::AlignRight | Qt::AlignVCenter});
                    x += cellWidth[c] + m.gap;
                }
                into->bars.push_back({side, k,
                                      QRectF(linesLeft, top + textLines * lineHeight + m.barGap,
                                             right - linesLeft, m.bar),
                                      row.forCount, row.againstCount, leader});
            }
            top += height + m.rowGap;
        }
        return fitted;
    };

    // Both processes hold as many lines as the fuller column takes; a
    // column that goes on below the page says how many more it has.
    qsizetype count = longest - first;
    for (int side = 0; side < 2; ++side) {
        const qsizetype remaining = all.sides[std::size_t(side)].size() - first;
        if (remaining <= 0)
            continue;
        if (column(side, rowsBottom, nullptr) >= remaining)
            continue;
        count =
            std::min(count, std::max<qsizetype>(column(side, rowsBottom - moreHeight, nullptr), 1));
    }
    frame.count = std::max<qsizetype>(count, 0);
    for (int side = 0; side < 2; ++side) {
        const Report::Side &s = all.sides[std::size_t(side)];
        const qsizetype remaining = s.size() - first;
        if (remaining <= 0)
            continue;
        Frame lines;
        column(side, rowsBottom, &lines);
        frame.brokenLines += lines.brokenLines;
        // Only the page's lines: the fuller column may have fitted more.
        for (Text &text : lines.texts) {
            if (text.line < first + frame.count)
                frame.texts.push_back(std::move(text));
        }
        for (const Bar &bar : lines.bars) {
            if (bar.line < first + frame.count)
                frame.bars.push_back(bar);
        }
        if (remaining > frame.count) {
            frame.texts.push_back(
                {Text::More, side, -1,
                 QRectF(columnLeft(side), rowsBottom - lineHeight, columnWidth, lineHeight), plain,
                 Texts::Presentation::more(remaining - frame.count)});
        }
    }
    return frame;
}

void Show::adopt(const QSizeF &size)
{
    if (size == laidOutFor)
        return;
    laidOutFor = size;
    pageStarts = {0};
    pageIndex = 0;
    // The largest type, down to a thirtieth of the screen's height, in which
    // the first dozen lines of each process fit on the first page.
    const qreal least = std::ceil(size.height() / 30);
    const qreal largest = std::max(least, std::floor(size.height() / 18));
    const qsizetype wanted =
        std::min<qsizetype>(12, std::max(all.sides[0].size(), all.sides[1].size()));
    // Type in which every name has room beside its figures comes first;
    // smaller type fits more, so the largest of either kind is looked for
    // by halving.
    const auto largestWhere = [&](auto fits) {
        int low = int(least), high = int(largest);
        if (!fits(layOut(size, low, 0, true)))
            return 0;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(layOut(size, middle, 0, true)))
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    };
    typeSize = largestWhere(
        [&](const Frame &tried) { return tried.count >= wanted && tried.brokenLines == 0; });
    if (typeSize == 0)
        typeSize = largestWhere([&](const Frame &tried) { return tried.count >= wanted; });
    if (typeSize == 0)
        typeSize = least;
}

qreal Show::estimatedWidth(int side, qsizetype line, bool bold, qreal type) const
{
    // Measured once in large type; widths grow with the type, near enough
    // to choose a size by, and the chosen one is measured exactly.
    constexpr qreal Reference = 100;
    std::vector<std::array<qreal, 2>> &widths = referenceWidths[side];
    if (line >= qsizetype(widths.size()))
        widths.resize(std::size_t(line + 1), {-1, -1});
    qreal &width = widths[std::size_t(line)][bold ? 1 : 0];
    if (width < 0)
        width = QFontMetricsF(screenFont(Reference, bold)).horizontalAdvance(name(side, line));
    return width * type / Reference * 1.02;
}

Frame Show::frame(const QSizeF &size)
{
    adopt(size);
    const int shownParts = parts;
    // The pages are found as they are reached: a long tally is never laid
    // out whole.
    Frame frame = layOut(size, typeSize, pageStarts[std::size_t(pageIndex)]);
    const qsizetype next = frame.first + frame.count;
    const qsizetype longest = std::max(all.sides[0].size(), all.sides[1].size());
    if (int(pageStarts.size()) == pageIndex + 1 && next < longest && frame.count > 0)
        pageStarts.push_back(next);
    // Only what is revealed so far.
    std::erase_if(frame.texts, [&](const Text &text) {
        if (text.kind == Text::Sentence)
            return shownParts < 3;
        // The headings say from the start what is to come.
        return text.kind != Text::Heading && text.side >= 0 && shownParts <= text.side;
    });
    std::erase_if(frame.bars, [&](const Bar &bar) { return shownParts <= bar.side; });
    return frame;
}

Colours Colours::from(const QPalette &palette)
{
    return {palette.color(QPalette::Base), palette.color(QPalette::Text),
            Report::BarColours::standingAlone(palette)};
}

void paintFrame(QPainter &painter, const Frame &frame, const Report::BarScale &scale,
                const Colours &colours)
{
    painter.fillRect(QRectF(QPointF(0, 0), frame.size), colours.background);
    for (const Bar &bar : frame.bars)
        Report::paintBar(painter, bar.area, scale, bar.forCount, bar.againstCount, colours.bars,
                         bar.leader);
    painter.setPen(colours.text);
    for (const Text &text : frame.texts) {
        painter.setFont(text.font);
        painter.drawText(text.rect, text.flags, text.text);
    }
}

} // namespace Windows::Presentation
