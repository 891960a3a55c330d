// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What one screen of the presentation shows, as the layout leaves it for the
// painting and for what is read out.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace Windows::Presentation {

// One text on the screen, drawn within its rectangle: in one line, or
// wrapped within it (the sentence, the explanation, a long name).
struct Text {
    enum Kind { Sentence, Heading, Mark, Name, Figure, More, Footer, Explanation };
    Kind kind = Name;
    int side = -1;       // 0 or 1 for a process's texts
    qsizetype line = -1; // the ranked line a mark, name or figure belongs to
    QRectF rect;
    QFont font;
    QString text;
    int flags = Qt::AlignLeft | Qt::AlignVCenter; // as QPainter::drawText takes them
};

struct Bar {
    int side = 0;
    qsizetype line = 0;
    QRectF area;
    qint64 forCount = 0;
    qint64 againstCount = 0; // 0 or less
    bool leader = false;
    bool markNet = false; // process 2 marks its net support on the bars
};

// What one screen shows: the parts revealed so far of the lines of a page.
struct Frame {
    QSizeF size;
    qreal typeSize = 0;        // the pixel size of the names and counts
    qsizetype first = 0;       // the page's first line, in both processes
    qsizetype count = 0;       // how many lines of each process the page holds
    qsizetype brokenLines = 0; // lines whose bars go under the name
    QRectF safeArea;           // what every screen shows, overscan or not
    qreal lineHeight = 0;
    std::vector<Text> texts;
    std::vector<Bar> bars;
};

} // namespace Windows::Presentation
