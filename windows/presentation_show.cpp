// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/presentation_show.h"

#include "election/election.h"
#include "report/report_texts.h"
#include "windows/texts.h"

#include <QFontMetricsF>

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
// Where things go: the title-safe area from the screen's size (a projector
// may crop up to a twentieth at each edge), the rest from the type's.
struct Measures {
    QRectF safe;     // the central 90 % across and down
    qreal columnGap; // between the processes
    qreal gap;       // between a name, its bars and its figures
    qreal rowGap;    // from one line to the next
    Measures(const QSizeF &size, qreal typeSize)
        : safe(std::ceil(size.width() * 0.05), std::ceil(size.height() * 0.05),
               size.width() - 2 * std::ceil(size.width() * 0.05),
               size.height() - 2 * std::ceil(size.height() * 0.05)),
          columnGap(std::round(size.width() / 40)), gap(std::round(typeSize * 0.3)),
          rowGap(std::round(typeSize * 0.12))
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

Show::Show(Report::Results results) : all(std::move(results))
{
    explained =
        Report::explanation(all, [this](int side, qsizetype line) { return name(side, line); });
}

bool Show::next()
{
    if (parts < lastPart()) {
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
    parts = lastPart();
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

// One page laid out, step by step: the sentence and the explanation at the
// top, the headings, the footer, then the lines in the room between. Each
// step leaves what the later ones need.
class Show::PageLayout {
public:
    PageLayout(const Show &show, const QSizeF &size, qreal type, qsizetype first, bool estimate);

    void placeSentenceAndExplanation();
    void placeHeadings();
    void placeFooter();
    void measureLines();
    void divideColumns(bool stacked);
    void countPageLines();
    void placeColumns();

    Frame frame;

private:
    struct Line {
        Report::Row row;
        QString name;
        bool leader;
        qreal nameWidth;
    };

    qreal columnLeft(int side) const { return m.safe.left() + side * (columnWidth + m.columnGap); }
    qreal wrappedHeight(const QFontMetricsF &metrics, const QString &text) const;
    qreal nameLines(const Line &line) const;
    qsizetype layOutColumn(int side, qreal bottom, Frame *into) const;
    void placeLine(int side, qsizetype k, const Line &line, qreal top, qreal lines, bool besideBars,
                   Frame &into) const;
    void placeWrappedName(int side, qsizetype k, const Line &line, qreal top, qreal lines,
                          Frame &into) const;
    void placeBarsAndFigures(int side, qsizetype k, const Line &line, qreal rowTop,
                             Frame &into) const;

    const Show &show;
    const QSizeF size;
    const qreal type;
    const qsizetype first;
    const bool estimate;
    const Measures m;
    const QFont plain;
    const QFont bold;
    const QFont heading;
    const QFontMetricsF plainMetrics;
    const QFontMetricsF boldMetrics;
    const QFontMetricsF headingMetrics;
    const qreal lineHeight;
    // Half a line and more: the bars carry the message.
    const qreal barHeight;
    const qreal contentWidth;
    const qreal columnWidth;

    // Where the lines start, below the headings, and where they end, above
    // the footer.
    qreal y = 0;
    qreal rowsBottom = 0;

    // The lines that could come on this page and the room their figures take.
    qsizetype longest = 0;
    qreal markWidth = 0;
    bool numbered = false;
    std::vector<Line> shownLines[Model::ProcessCount];
    qreal againstRoom = 0;
    qreal forRoom = 0;
    qreal votesRoom = 0;
    qreal widestName = 0;

    // Across a column: the mark, the name, the against figures, the bars and
    // the for figures.
    qreal nameLeft = 0;
    qreal nameRoom = 0;
    qreal barsLeft = 0;
    qreal barsWidth = 0;
    qreal wholeWidth = 0;
};

Show::PageLayout::PageLayout(const Show &show, const QSizeF &size, qreal type, qsizetype first,
                             bool estimate)
    : show(show), size(size), type(type), first(first), estimate(estimate), m(size, type),
      plain(screenFont(type)), bold(screenFont(type, true)), heading(screenFont(type * 1.05, true)),
      plainMetrics(plain), boldMetrics(bold), headingMetrics(heading),
      lineHeight(std::ceil(boldMetrics.height())),
      barHeight(std::ceil(lineHeight * 0.5) + 6), // painted 3 px inside at most
      contentWidth(m.safe.width()), columnWidth((contentWidth - m.columnGap) / 2)
{
    frame.size = size;
    frame.typeSize = type;
    frame.first = first;
    frame.safeArea = m.safe;
    frame.lineHeight = lineHeight;
}

qreal Show::PageLayout::wrappedHeight(const QFontMetricsF &metrics, const QString &text) const
{
    return std::ceil(metrics
                         .boundingRect(QRectF(0, 0, contentWidth, size.height()),
                                       Qt::AlignLeft | Qt::TextWordWrap, text)
                         .height());
}

void Show::PageLayout::placeSentenceAndExplanation()
{
    y = m.safe.top();
    // The sentence, and in its place at the last step what the votes against
    // did (which says again who leads): their room is kept from the start,
    // so nothing moves when they come.
    const QString sentence = show.sentence();
    const qreal sentenceHeight = wrappedHeight(boldMetrics, sentence);
    frame.texts.push_back({Text::Sentence, -1, -1,
                           QRectF(m.safe.left(), y, contentWidth, sentenceHeight), bold, sentence,
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap});
    qreal topHeight = sentenceHeight;
    if (!show.explained.isEmpty()) {
        const qreal height = wrappedHeight(plainMetrics, show.explained);
        frame.texts.push_back({Text::Explanation, -1, -1,
                               QRectF(m.safe.left(), y, contentWidth, height), plain,
                               show.explained, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap});
        topHeight = std::max(topHeight, height);
    }
    y += topHeight + m.rowGap;
}

void Show::PageLayout::placeHeadings()
{
    const qreal headingHeight = std::ceil(headingMetrics.height());
    for (int side = 0; side < Model::ProcessCount; ++side) {
        frame.texts.push_back({Text::Heading, side, -1,
                               QRectF(columnLeft(side), y, columnWidth, headingHeight), heading,
                               Report::Texts::process(side + 1)});
    }
    y += headingHeight + m.rowGap;
}

void Show::PageLayout::placeFooter()
{
    // The keys or the legend at the foot, wrapped where a language needs
    // it; the two take the same room.
    const QString footer =
        show.parts == 0 ? Texts::Presentation::hint() : Texts::Presentation::legend();
    qreal footerHeight = 0;
    for (const QString &text : {Texts::Presentation::hint(), Texts::Presentation::legend()})
        footerHeight = std::max(footerHeight, wrappedHeight(plainMetrics, text));
    const qreal footerTop = m.safe.bottom() - footerHeight;
    frame.texts.push_back({Text::Footer, -1, -1,
                           QRectF(m.safe.left(), footerTop, contentWidth, footerHeight), plain,
                           footer, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap});
    rowsBottom = footerTop - m.rowGap;
}

void Show::PageLayout::measureLines()
{
    // The lines that could come on this page, in both processes, each read
    // and measured once; figures by their digits, which all have one width.
    const Report::Results &all = show.all;
    longest = std::max(all.sides[0].size(), all.sides[1].size());
    const qsizetype most =
        std::min<qsizetype>(longest - first, qsizetype(size.height() / lineHeight) + 1);
    const qreal starWidth = boldMetrics.horizontalAdvance(LeaderMark);
    markWidth = starWidth;
    const qreal digit = boldMetrics.horizontalAdvance(u'0');
    // Places are numbered where the lines go on over pages; a dozen or so
    // need only their leaders marked.
    numbered = longest > 12;
    if (numbered)
        markWidth = std::max(markWidth, digit * QString::number(first + most).size());
    const qreal plus = boldMetrics.horizontalAdvance(u'+');
    const qreal minus = boldMetrics.horizontalAdvance(QChar(0x2212));
    const auto digits = [](qint64 value) {
        return qreal(QString::number(value < 0 ? -value : value).size());
    };
    // Left of the bars the against figures, right of them the for figures.
    // Both processes alike, so that their bars
    // share one zero and one length per vote.
    for (int side = 0; side < Model::ProcessCount; ++side) {
        const Report::Side &s = all.sides[std::size_t(side)];
        for (qsizetype k = first; k < std::min(s.size(), first + most); ++k) {
            Line line{s.row(k), show.name(side, k), show.leads(side, k), 0};
            line.nameWidth =
                estimate ? show.estimatedWidth(side, k, line.leader, type)
                         : (line.leader ? boldMetrics : plainMetrics).horizontalAdvance(line.name);
            widestName = std::max(widestName, line.nameWidth);
            const Report::Row &row = line.row;
            if (side == 0) {
                votesRoom = std::max(
                    votesRoom, boldMetrics.horizontalAdvance(Report::Texts::votes(row.forCount)));
            } else {
                if (row.againstVotes() > 0)
                    againstRoom =
                        std::max(againstRoom, minus + digit * digits(row.againstVotes()) + 1);
                forRoom = std::max(forRoom, plus + digit * digits(row.forCount) + 1);
            }
            shownLines[side].push_back(std::move(line));
        }
    }
}

void Show::PageLayout::divideColumns(bool stacked)
{
    const qreal leftRoom = againstRoom > 0 ? againstRoom + m.gap : 0;
    // Process 2's net is marked on its bars, its figure read out and in
    // the report: beside the bars it would take a name's room.
    const qreal rightRoom = m.gap + std::max(votesRoom, forRoom);
    nameLeft = markWidth + m.gap;
    // Bars of a third of the column at least; the names take what is left up
    // to their widest, and a longer one goes on a line of its own above its
    // bars.
    const qreal leastBars = std::max(3 * type, std::round(columnWidth / 5));
    nameRoom = std::min(widestName, std::max<qreal>(0, columnWidth - nameLeft - m.gap - leftRoom -
                                                           rightRoom - leastBars));
    if (stacked || nameRoom < 2 * type)
        nameRoom = 0;
    barsLeft = nameLeft + (nameRoom > 0 ? nameRoom + m.gap : 0) + leftRoom;
    barsWidth = std::max<qreal>(leastBars, columnWidth - barsLeft - rightRoom);
    wholeWidth = columnWidth - nameLeft;
}

qreal Show::PageLayout::nameLines(const Line &line) const
{
    // How many lines a name takes on a line of its own: a leader's all it
    // needs, any other's two at most, cut at its end beyond them.
    if (estimate)
        return std::max<qreal>(1, std::ceil(line.nameWidth * 1.1 / wholeWidth));
    const QFontMetricsF &metrics = line.leader ? boldMetrics : plainMetrics;
    const QRectF whole =
        metrics.boundingRect(QRectF(0, 0, wholeWidth, size.height()), Qt::TextWordWrap, line.name);
    const int flags = whole.width() > wholeWidth + 0.5 ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    return std::max<qreal>(
        1,
        std::round(metrics.boundingRect(QRectF(0, 0, wholeWidth, size.height()), flags, line.name)
                       .height() /
                   metrics.lineSpacing()));
}

qsizetype Show::PageLayout::layOutColumn(int side, qreal bottom, Frame *into) const
{
    // One column's lines from `first` down to `bottom`, into `into` where
    // given; answers how many fit.
    qreal top = y;
    qsizetype fitted = 0;
    for (qsizetype k = first; k < first + qsizetype(shownLines[side].size()); ++k) {
        const Line &line = shownLines[side][std::size_t(k - first)];
        const bool besideBars = nameRoom > 0 && line.nameWidth <= nameRoom;
        const qreal lines = besideBars ? 0 : std::min<qreal>(nameLines(line), line.leader ? 99 : 2);
        const qreal height = (lines + 1) * lineHeight;
        if (top + height > bottom)
            break;
        ++fitted;
        if (into)
            placeLine(side, k, line, top, lines, besideBars, *into);
        top += height + m.rowGap;
    }
    return fitted;
}

void Show::PageLayout::placeLine(int side, qsizetype k, const Line &line, qreal top, qreal lines,
                                 bool besideBars, Frame &into) const
{
    const qreal left = columnLeft(side);
    const bool leader = line.leader;
    into.brokenLines += besideBars ? 0 : 1;
    const QFont &font = leader ? bold : plain;
    if (leader || numbered) {
        into.texts.push_back({Text::Mark, side, k, QRectF(left, top, markWidth, lineHeight), font,
                              leader ? LeaderMark : QString::number(k + 1),
                              Qt::AlignRight | Qt::AlignVCenter});
    }
    if (besideBars) {
        into.texts.push_back({Text::Name, side, k,
                              QRectF(left + nameLeft, top, nameRoom, lineHeight), font, line.name,
                              Qt::AlignLeft | Qt::AlignVCenter});
    } else {
        placeWrappedName(side, k, line, top, lines, into);
    }
    placeBarsAndFigures(side, k, line, top + lines * lineHeight, into);
}

void Show::PageLayout::placeWrappedName(int side, qsizetype k, const Line &line, qreal top,
                                        qreal lines, Frame &into) const
{
    // Wrapped at its spaces, or anywhere in a name without room for a word;
    // only a line that does not lead is cut.
    const bool leader = line.leader;
    const QFontMetricsF &metrics = leader ? boldMetrics : plainMetrics;
    const QRectF box(columnLeft(side) + nameLeft, top, wholeWidth, lines * lineHeight);
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    if (metrics.boundingRect(box, flags, line.name).width() > box.width() + 0.5)
        flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
    QString shown = line.name;
    for (qreal cut = line.nameWidth;
         !leader && metrics.boundingRect(box, flags, shown).height() > box.height() + 0.5 &&
         cut > type;
         cut *= 0.9)
        shown = metrics.elidedText(line.name, Qt::ElideRight, cut);
    into.texts.push_back({Text::Name, side, k, box, leader ? bold : plain, shown, flags});
}

void Show::PageLayout::placeBarsAndFigures(int side, qsizetype k, const Line &line, qreal rowTop,
                                           Frame &into) const
{
    const Report::Row &row = line.row;
    const QFont &font = line.leader ? bold : plain;
    const QRectF area(columnLeft(side) + barsLeft,
                      rowTop + std::round((lineHeight - barHeight) / 2), barsWidth, barHeight);
    const Report::BarGeometry g =
        Report::paintedGeometry(area, show.all.scale, row.forCount, row.againstCount);
    const qreal forEnd = g.forBar.isEmpty() ? g.zeroX : g.forBar.right();
    const auto figure = [&](const QString &text, qreal x, qreal width, int align) {
        into.texts.push_back({Text::Figure, side, k, QRectF(x, rowTop, width, lineHeight), font,
                              text, align | Qt::AlignVCenter});
    };
    if (side == 0) {
        figure(Report::Texts::votes(row.forCount), forEnd + m.gap, votesRoom, Qt::AlignLeft);
    } else {
        if (row.forCount > 0)
            figure(forCell(row.forCount), forEnd + m.gap, forRoom, Qt::AlignLeft);
        if (row.againstVotes() > 0)
            figure(againstCell(row.againstVotes()), g.againstBar.left() - m.gap - againstRoom,
                   againstRoom, Qt::AlignRight);
    }
    into.bars.push_back({side, k, area, row.forCount, row.againstCount, line.leader, side == 1});
}

void Show::PageLayout::countPageLines()
{
    // Both processes hold as many lines as the fuller column takes; a
    // column that goes on below the page says how many more it has.
    const qreal moreHeight = lineHeight + m.rowGap;
    qsizetype count = longest - first;
    for (int side = 0; side < Model::ProcessCount; ++side) {
        const qsizetype remaining = show.all.sides[std::size_t(side)].size() - first;
        if (remaining <= 0)
            continue;
        if (layOutColumn(side, rowsBottom, nullptr) >= remaining)
            continue;
        count = std::min(
            count, std::max<qsizetype>(layOutColumn(side, rowsBottom - moreHeight, nullptr), 1));
    }
    frame.count = std::max<qsizetype>(count, 0);
}

void Show::PageLayout::placeColumns()
{
    for (int side = 0; side < Model::ProcessCount; ++side) {
        const Report::Side &s = show.all.sides[std::size_t(side)];
        const qsizetype remaining = s.size() - first;
        if (remaining <= 0)
            continue;
        Frame lines;
        layOutColumn(side, rowsBottom, &lines);
        // Only the page's lines: the fuller column may have fitted more.
        for (Text &text : lines.texts) {
            if (text.line < first + frame.count)
                frame.texts.push_back(std::move(text));
        }
        for (const Bar &bar : lines.bars) {
            if (bar.line < first + frame.count) {
                frame.bars.push_back(bar);
            }
        }
        frame.brokenLines += lines.brokenLines;
        if (remaining > frame.count) {
            frame.texts.push_back(
                {Text::More, side, -1,
                 QRectF(columnLeft(side), rowsBottom - lineHeight, columnWidth, lineHeight), plain,
                 Texts::Presentation::more(remaining - frame.count)});
        }
    }
}

Frame Show::layOut(const QSizeF &size, qreal type, qsizetype first, bool stacked,
                   bool estimate) const
{
    PageLayout page(*this, size, type, first, estimate);
    page.placeSentenceAndExplanation();
    page.placeHeadings();
    page.placeFooter();
    page.measureLines();
    page.divideColumns(stacked);
    page.countPageLines();
    page.placeColumns();
    return std::move(page.frame);
}

void Show::adopt(const QSizeF &size)
{
    if (size == laidOutFor)
        return;
    laidOutFor = size;
    pageStarts = {0};
    pageIndex = 0;
    // The largest type, down to a thirtieth of the screen's height, in which
    // the first dozen lines of each process fit on the first page: a class's
    // few lines fill the screen, up to a tenth of its height.
    const qreal least = std::ceil(size.height() / 30);
    const qreal largest = std::max(least, std::floor(size.height() / 10));
    const qsizetype wanted =
        std::min<qsizetype>(12, std::max(all.sides[0].size(), all.sides[1].size()));
    // Type in which every name has room beside its figures comes first;
    // smaller type fits more, so the largest of either kind is looked for
    // by halving.
    const auto largestWhere = [&](bool stack, auto fits) {
        int low = int(least), high = int(largest);
        if (!fits(layOut(size, low, 0, stack, true)))
            return 0;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(layOut(size, middle, 0, stack, true)))
                low = middle;
            else
                high = middle - 1;
        }
        return low;
    };
    // Every name beside its bars, or every name above them where that takes
    // larger type: one rhythm down the screen either way.
    const int besides = largestWhere(
        false, [&](const Frame &tried) { return tried.count >= wanted && tried.brokenLines == 0; });
    const int above = largestWhere(true, [&](const Frame &tried) { return tried.count >= wanted; });
    stacked = above > besides;
    typeSize = std::max(besides, above);
    if (typeSize == 0) {
        stacked = false;
        typeSize = least;
    }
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
    Frame frame = layOut(size, typeSize, pageStarts[std::size_t(pageIndex)], stacked);
    const qsizetype next = frame.first + frame.count;
    const qsizetype longest = std::max(all.sides[0].size(), all.sides[1].size());
    if (int(pageStarts.size()) == pageIndex + 1 && next < longest && frame.count > 0)
        pageStarts.push_back(next);
    // Only what is revealed so far.
    std::erase_if(frame.texts, [&](const Text &text) {
        if (text.kind == Text::Sentence)
            return shownParts < SentencePart || (shownParts >= AllParts && !explained.isEmpty());
        if (text.kind == Text::Explanation)
            return shownParts < AllParts;
        // The headings say from the start what is to come.
        return text.kind != Text::Heading && text.side >= 0 && shownParts <= text.side;
    });
    std::erase_if(frame.bars, [&](const Bar &bar) { return shownParts <= bar.side; });
    return frame;
}

} // namespace Windows::Presentation
