#pragma once

// The one drawing of a tally line's bar, shared by the results window and
// the reports, so the two can never show different bars for the same counts.

#include <QColor>
#include <QPalette>
#include <QRectF>
#include <QtGlobal>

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

// The bars' colours, mixed from a palette's own so that they keep its
// contrast with the text drawn over them (also in high-contrast themes).
struct BarColours {
    QColor forFill;
    QColor againstFill;
    QColor edge; // the zero line, the leader's outline, the against bar's end
    // From the colours an entry is drawn in: its background, its text and the
    // palette's highlight; selected entries use the selection's pair.
    static BarColours from(const QPalette &palette, bool selected = false);
    // A fixed light set for paper and pictures.
    static BarColours forPrint();
    // For bars drawn apart from the text, as on a projected screen: each
    // colour stands out from the palette's base at 4.5:1 or more by itself.
    static BarColours standingAlone(const QPalette &palette);
};

// The contrast ratio of two colours, 1 to 21, by their relative luminance.
qreal contrastRatio(const QColor &a, const QColor &b);

// Paints the bars of one line. The leader's bars get an outline, so that it
// stands out without relying on colour.
void paintBar(QPainter &painter, const QRectF &area, const BarScale &scale, qint64 forCount,
              qint64 againstCount, const BarColours &colours, bool leader);

} // namespace Report
