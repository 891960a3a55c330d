// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one drawing of a tally line's bar, shared by the results window, the
// reports and any other view of the results, so they can never show
// different bars for the same counts. It draws at any size.

#include <QColor>
#include <QPalette>
#include <QRectF>
#include <QtGlobal>

#include <cstddef>

class QPainter;

namespace Report {

// One scale for every bar of both processes: for votes run right of a common
// zero, against votes left of it, each vote the same length everywhere.
struct BarScale {
    qint64 mostFor = 0;     // the largest for count of all lines
    qint64 mostAgainst = 0; // the largest number of against votes, as 0 or more

    // Widens the scale to hold a line's counts (against as the ledger holds
    // them, 0 or less).
    void include(qint64 forCount, qint64 againstCount);
    void include(const BarScale &other);
    bool isEmpty() const { return mostFor == 0 && mostAgainst == 0; }
    friend bool operator==(const BarScale &, const BarScale &) = default;
};

// Where a line's bars lie within the area given to them.
struct BarGeometry {
    qreal zeroX = 0;   // the common zero
    QRectF forBar;     // right of zero; empty without for votes
    QRectF againstBar; // left of zero; empty without against votes
    friend bool operator==(const BarGeometry &, const BarGeometry &) = default;
};

BarGeometry barGeometry(const QRectF &area, const BarScale &scale, qint64 forCount,
                        qint64 againstCount);

// The contrast ratio of two colours, 1 to 21, as accessibility guidelines
// measure it.
double contrastRatio(const QColor &a, const QColor &b);
// The grey a colour prints as on a black-and-white copier, 0 to 255.
int greyOf(const QColor &colour);

// A palette whose text reads at 4.5:1 at least on its background, also on
// a selected entry: the theme's colours where they reach it, else moved
// towards black or white until they do.
QPalette readablePalette(const QPalette &palette);

// The bars' colours, taken from a palette's own: each at least 3:1 against
// the background it is drawn on, for and against apart in lightness where
// the palette leaves room (also in high-contrast themes).
struct BarColours {
    QColor forFill;
    QColor againstFill;
    QColor edge; // the zero line, the leader's outline, the against bar's end
    // From the colours an entry is drawn in: its background, its text and the
    // palette's highlight; selected entries use the selection's pair.
    static BarColours from(const QPalette &palette, bool selected = false);
    // For white paper, apart in grey on a copy too.
    static BarColours forPrint();
    // For bars drawn apart from the text, as on a projected screen: each
    // colour stands out from the palette's base at 4.5:1 or more by itself.
    static BarColours standingAlone(const QPalette &palette);
    // For a diverging chart on `background`: for votes blue, against votes
    // orange, each at 3:1 or more against the background and against each
    // other, also as a black-and-white copy and as a viewer without red or
    // without green cones sees them. `ink` draws the edges.
    static BarColours diverging(const QColor &background, const QColor &ink);
    // Drawn round a net mark so it reads on any bar; none when invalid.
    QColor halo;
};

// How a colour looks to a viewer: as it is, as a black-and-white copy, or
// with the commonest colour-vision deficiencies (simulated, full strength).
enum class Vision { Normal, Greyscale, Protanopia, Deuteranopia };
QColor seenAs(const QColor &colour, Vision vision);

// Where a row's text and its bars go: the text from the left in
// `textWidth`, the bars in what is left after a gap, so neither covers the
// other. Rows of one chart share `textWidth` and so one zero.
struct RowAreas {
    QRectF text;
    QRectF bars;
};
RowAreas rowAreas(const QRectF &row, qreal textWidth, qreal gap);

// Where paintBar puts the bars within `area`: a little inside it.
BarGeometry paintedGeometry(const QRectF &area, const BarScale &scale, qint64 forCount,
                            qint64 againstCount);

// Paints the bars of one line within `area`. A leader's bars get an outline
// inside the area, so that it stands out without relying on colour.
void paintBar(QPainter &painter, const QRectF &area, const BarScale &scale, qint64 forCount,
              qint64 againstCount, const BarColours &colours, bool leader);

// The bars of many lines at once, each as paintBar paints it.
struct LineBars {
    QRectF area;
    qint64 forCount = 0;
    qint64 againstCount = 0;
    bool leader = false;
    // Marks where the net support lies, across the bars and a little beyond.
    bool markNet = false;
};
// Where a line's net mark goes within `area`, as paintBars draws it.
QRectF netMark(const QRectF &area, const BarScale &scale, qint64 forCount, qint64 againstCount);
void paintBars(QPainter &painter, const LineBars *bars, std::size_t count, const BarScale &scale,
               const BarColours &colours);

// The swatch of a legend: a bar of the kind, as the chart draws it.
void paintSwatch(QPainter &painter, const QRectF &area, const BarColours &colours, bool against);

} // namespace Report
