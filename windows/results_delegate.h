// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/results_chart.h"

#include <QStyledItemDelegate>

namespace Windows {

// Where the entries of both results lists put their text and their bars:
// one text column and one bar width for both, so the bars share one zero
// and one length per vote.
struct ResultsColumns {
    int textWidth = 0; // room for the widest entry, or as much as the list can give
    int barWidth = 0;
    static constexpr int gap = 8; // between the text and the bars
};

// Draws a results entry's text with its bars beside it, in the room the text
// leaves, with the reports' painter: for votes right of the zero, against
// votes left of it, on a scale shared by both lists. The entry's size and
// keyboard behaviour are the plain list's; every leader's text is bold and
// its bars outlined.
class ResultsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `scale` and `columns` belong to the window, which keeps them holding
    // both lists.
    ResultsDelegate(const Report::BarScale &scale, const ResultsColumns &columns, QObject *parent);

    const Report::BarScale &scale() const { return sharedScale; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Where an entry drawn in `itemRect` has its text and its bars.
    QRect textArea(const QRect &itemRect) const;
    QRectF barArea(const QRect &itemRect) const;
    Report::BarGeometry geometry(const QRect &itemRect, const QModelIndex &index) const;
    // The option an entry is drawn with (its font, its text).
    QStyleOptionViewItem entryOption(const QStyleOptionViewItem &base,
                                     const QModelIndex &index) const;
    // The text an entry shows in its column: a line too long for it gives up
    // the middle of its name, never its counts (its tool tip and spoken
    // text keep it whole).
    QString shownText(const QStyleOptionViewItem &option, const QRect &itemRect) const;
    static QString fitted(const QString &line, const QFontMetrics &metrics, int width);
    // The colours an entry is drawn in: its background and text, and its bars.
    struct Colours {
        QColor background;
        QColor text;
        Report::BarColours bars;
    };
    static Colours coloursOf(const QStyleOptionViewItem &option);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const Report::BarScale &sharedScale;
    const ResultsColumns &columns;
};

} // namespace Windows
