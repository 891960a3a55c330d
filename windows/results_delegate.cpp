// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/results_delegate.h"

#include "windows/tally_list_model.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace Windows {

// Both arguments are kept as references, so they must outlive the delegate. Changes the window
// makes to them take effect at the next paint, without telling the delegate.
ResultsDelegate::ResultsDelegate(const Report::BarScale &scale, const ResultsColumns &columns,
                                 QObject *parent)
    : QStyledItemDelegate(parent), sharedScale(scale), columns(columns)
{
}

QRect ResultsDelegate::textArea(const QRect &itemRect) const
{
    QRect text = itemRect;
    // The column never exceeds the entry: a text width of 300 in an entry 200 wide gives 200.
    text.setWidth(std::min(columns.textWidth, itemRect.width()));
    return text;
}

QRectF ResultsDelegate::barArea(const QRect &itemRect) const
{
    const Report::RowAreas areas =
        Report::rowAreas(QRectF(itemRect), columns.textWidth, ResultsColumns::gap);
    QRectF bars = areas.bars;
    // Cut to the room beside the text: a bar width of 500 with 320 free gives 320. The free width
    // must not be negative, or std::clamp has no valid range.
    bars.setWidth(std::clamp<qreal>(columns.barWidth, 0, bars.width()));
    // A pixel clear of the entry's edges, so neighbouring bars stay apart.
    return bars.adjusted(0, 1, 0, -1);
}

Report::BarGeometry ResultsDelegate::geometry(const QRect &itemRect, const QModelIndex &index) const
{
    // Uses the same area, scale and counts as paint(), so the result matches the bars on the
    // screen. A count the model does not supply reads as 0.
    return Report::barGeometry(barArea(itemRect), sharedScale,
                               index.data(TallyListModel::ForCountRole).toLongLong(),
                               index.data(TallyListModel::AgainstCountRole).toLongLong());
}

void ResultsDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills in font and text first, and bold is added on top. Its sizeHint() comes
    // through here too, so a leader's entry is measured in bold.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(TallyListModel::LeaderRole).toBool())
        option->font.setBold(true);
}

QStyleOptionViewItem ResultsDelegate::entryOption(const QStyleOptionViewItem &base,
                                                  const QModelIndex &index) const
{
    QStyleOptionViewItem option = base;
    initStyleOption(&option, index);
    return option;
}

QString ResultsDelegate::fitted(const QString &line, const QFontMetrics &metrics, int width)
{
    // A line that fits is returned untouched; the splitting below is only for one that is too
    // wide.
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    // The counts are the bracket at the end; the name is what stands before
    // it, in its double quotes.
    const qsizetype bracket = line.lastIndexOf(u'[');
    // With no bracket (-1), or nothing before it (0), there is no name to shorten, so the line is
    // cut as a whole.
    if (bracket <= 0)
        return metrics.elidedText(line, Qt::ElideMiddle, width);
    // Steps back over the spaces so they stay with the counts. In "Anna" [12], quotes included,
    // the bracket is at 7 and end stops at 6: the tail is the space and [12], the name is Anna
    // with its quotes.
    qsizetype end = bracket;
    while (end > 0 && line.at(end - 1) == u' ')
        --end;
    const QString tail = line.mid(end);
    QStringView name = QStringView(line).left(end);
    // The length check keeps a single quote mark from counting as both the opening and the closing
    // one.
    const bool quoted = name.size() >= 2 && name.front() == u'"' && name.back() == u'"';
    if (quoted)
        name = name.sliced(1, name.size() - 2);
    const QString quote = quoted ? QStringLiteral("\"") : QString();
    // The quotes and the tail are paid for first: of a width of 200, with 60 for them, the name
    // gets 140. In a column narrower than the counts this goes negative and is raised to 0; the
    // counts still stay whole, so the result can be wider than asked.
    const int room = width - metrics.horizontalAdvance(quote + quote + tail);
    return quote + metrics.elidedText(name.toString(), Qt::ElideMiddle, std::max(room, 0)) + quote +
           tail;
}

QString ResultsDelegate::shownText(const QStyleOptionViewItem &option, const QRect &itemRect) const
{
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The style's own margins round an entry's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // The margin comes off both sides: a column of 120 with a margin of 3 leaves 114. The option
    // must come from entryOption(), so that a leader is measured in its bold font.
    return fitted(option.text, QFontMetrics(option.font), textArea(itemRect).width() - 2 * margin);
}

ResultsDelegate::Colours ResultsDelegate::coloursOf(const QStyleOptionViewItem &option)
{
    const bool selected = option.state & QStyle::State_Selected;
    // Disabled is tested first and wins over active.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    QPalette palette = option.palette;
    // Done on a copy of the palette, so that every colour read from it below, the bars' included,
    // comes from the same group.
    palette.setCurrentColorGroup(group);
    return {palette.color(selected ? QPalette::Highlight : QPalette::Base),
            palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
            Report::BarColours::from(palette, selected)};
}

void ResultsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem opt = entryOption(option, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // The entry's own background and selection across the whole row, the
    // text in its column, the bars beside it.
    QStyleOptionViewItem panel = opt;
    // The focus frame is left out of the panel and drawn last, over the text and bars.
    panel.state &= ~QStyle::State_HasFocus;
    // Drawn first because it fills the whole row and would cover the bars.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
    const Colours colours = coloursOf(opt);
    Report::paintBar(*painter, barArea(opt.rect), sharedScale,
                     index.data(TallyListModel::ForCountRole).toLongLong(),
                     index.data(TallyListModel::AgainstCountRole).toLongLong(), colours.bars,
                     index.data(TallyListModel::LeaderRole).toBool());

    // The panel is drawn: the text goes on without it, in the colours the
    // selection would give it, cut at its column.
    QStyleOptionViewItem text = opt;
    if (opt.state & QStyle::State_Selected) {
        // Once the selected flag is gone the style draws with the plain text colour, so that role
        // is given the selection's text colour beforehand.
        text.palette.setColor(QPalette::Text, colours.text);
        text.state &= ~QStyle::State_Selected;
    }
    // Without the hover flag the style does not paint a second highlight over the text column
    // alone.
    text.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    text.backgroundBrush = Qt::NoBrush;
    // Worked out from opt, which still has the full text and rectangle; text is narrowed to its
    // column only afterwards.
    text.text = shownText(opt, opt.rect);
    text.rect = textArea(opt.rect);
    style->drawControl(QStyle::CE_ItemViewItem, &text, painter, widget);

    // The focus frame round the whole entry.
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the common part of the option, such as state, palette and rectangle, so the
        // frame spans the whole entry and the option keeps its own type.
        focus.QStyleOption::operator=(opt);
        focus.backgroundColor = colours.background;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

} // namespace Windows
