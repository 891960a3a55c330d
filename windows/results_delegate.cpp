#include "windows/results_delegate.h"

#include "windows/tally_list_model.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace Windows {

ResultsDelegate::ResultsDelegate(const Report::BarScale &scale, QObject *parent)
    : QStyledItemDelegate(parent), sharedScale(scale)
{
}

QRectF ResultsDelegate::barArea(const QRect &itemRect)
{
    // A pixel clear of the entry's edges, so neighbouring bars stay apart.
    return QRectF(itemRect).adjusted(2, 1, -2, -1);
}

Report::BarGeometry ResultsDelegate::geometry(const QRect &itemRect, const QModelIndex &index) const
{
    return Report::barGeometry(barArea(itemRect), sharedScale,
                               index.data(TallyListModel::ForCountRole).toLongLong(),
                               index.data(TallyListModel::AgainstCountRole).toLongLong());
}

void ResultsDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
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

void ResultsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem opt = entryOption(option, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // The entry's own background and selection first, the bars over them,
    // then the text and focus frame over the bars.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    QPalette palette = opt.palette;
    palette.setCurrentColorGroup(group);
    Report::paintBar(*painter, barArea(opt.rect), sharedScale,
                     index.data(TallyListModel::ForCountRole).toLongLong(),
                     index.data(TallyListModel::AgainstCountRole).toLongLong(),
                     Report::BarColours::from(palette, selected),
                     index.data(TallyListModel::LeaderRole).toBool());

    // The panel is drawn: the text goes on without it, in the colours the
    // selection would give it.
    if (selected) {
        opt.palette.setColor(QPalette::Text, opt.palette.color(group, QPalette::HighlightedText));
        opt.state &= ~QStyle::State_Selected;
    }
    opt.state &= ~QStyle::State_MouseOver;
    opt.backgroundBrush = Qt::NoBrush;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

} // namespace Windows
