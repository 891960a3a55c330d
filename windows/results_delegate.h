#pragma once

#include "report/results_chart.h"

#include <QStyledItemDelegate>

namespace Windows {

// Draws a results entry's bars behind its text with the reports' painter:
// for votes right of the zero, against votes left of it, on a scale shared
// by both lists. The text, the entry's size and its keyboard behaviour are
// the plain list's; the leader's text is bold and its bars outlined.
class ResultsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `scale` belongs to the window, which keeps it holding both lists.
    ResultsDelegate(const Report::BarScale &scale, QObject *parent);

    const Report::BarScale &scale() const { return sharedScale; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where an entry drawn in `itemRect` has its bars.
    static QRectF barArea(const QRect &itemRect);
    Report::BarGeometry geometry(const QRect &itemRect, const QModelIndex &index) const;
    // The option an entry is drawn with (its font, its text).
    QStyleOptionViewItem entryOption(const QStyleOptionViewItem &base,
                                     const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const Report::BarScale &sharedScale;
};

} // namespace Windows
