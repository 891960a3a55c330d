// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/results_chart.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace Report {

void BarScale::include(qint64 forCount, qint64 againstCount)
{
    mostFor = std::max(mostFor, std::max<qint64>(forCount, 0));
    // A hand-edited positive against count draws no bar.
    mostAgainst = std::max(mostAgainst, std::max<qint64>(-againstCount, 0));
}

void BarScale::include(const BarScale &other)
{
    mostFor = std::max(mostFor, other.mostFor);
    mostAgainst = std::max(mostAgainst, other.mostAgainst);
}

BarGeometry barGeometry(const QRectF &area, const BarScale &scale, qint64 forCount,
                        qint64 againstCount)
{
    BarGeometry g;
    const qreal total = qreal(scale.mostFor) + qreal(scale.mostAgainst);
    if (total <= 0 || area.width() <= 0) {
        g.zeroX = area.left();
        return g;
    }
    const qreal unit = area.width() / total;
    g.zeroX = area.left() + qreal(scale.mostAgainst) * unit;
    const qreal forLength = qreal(std::clamp<qint64>(forCount, 0, scale.mostFor)) * unit;
    const qreal againstLength =
        qreal(std::clamp<qint64>(-againstCount, 0, scale.mostAgainst)) * unit;
    if (forLength > 0)
        g.forBar = QRectF(g.zeroX, area.top(), forLength, area.height());
    if (againstLength > 0)
        g.againstBar = QRectF(g.zeroX - againstLength, area.top(), againstLength, area.height());
    return g;
}

namespace {

QColor mix(const QColor &under, const QColor &over, qreal share)
{
    const QColor a = under.toRgb();
    const QColor b = over.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

// The first step from `from` towards `to` that reaches `ratio` against
// `background`; `to` itself when none does. Sixty steps: colours differ by
// less than a shade between them.
QColor towards(const QColor &from, const QColor &to, const QColor &background, double ratio)
{
    for (int step = 0; step <= 60; ++step) {
        const QColor c = mix(from, to, step / 60.0);
        if (contrastRatio(c, background) >= ratio)
            return c;
    }
    return to;
}

// Black or white, whichever stands out more on the background.
QColor farthest(const QColor &background)
{
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

// A little above the thresholds, so rounding to 8 bits never drops below.
constexpr double TextRatio = 4.6;
constexpr double BarRatio = 3.1;
constexpr double ApartRatio = 1.4;

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

int greyOf(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return qGray(c.red(), c.green(), c.blue());
}

QPalette readablePalette(const QPalette &palette)
{
    QPalette readable = palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor text = palette.color(group, QPalette::Text);
        if (group != QPalette::Disabled && contrastRatio(text, base) < TextRatio)
            readable.setColor(group, QPalette::Text,
                              towards(text, farthest(base), base, TextRatio));
        // A selection too pale (or too dark) for its text is moved away
        // from the text until the text reads on it.
        const QColor highlight = palette.color(group, QPalette::Highlight);
        const QColor highlighted = palette.color(group, QPalette::HighlightedText);
        if (contrastRatio(highlighted, highlight) < TextRatio) {
            const QColor away = farthest(highlighted);
            QColor moved = towards(highlight, away, highlighted, TextRatio);
            if (contrastRatio(moved, highlighted) < TextRatio)
                readable.setColor(group, QPalette::HighlightedText,
                                  towards(highlighted, farthest(highlight), highlight, TextRatio));
            else
                readable.setColor(group, QPalette::Highlight, moved);
        }
    }
    return readable;
}

BarColours BarColours::from(const QPalette &palette, bool selected)
{
    const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    const QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected entry the highlight is the background: the bars are then
    // shades between it and its text colour.
    const QColor accent = selected ? background : palette.color(QPalette::Highlight);
    BarColours colours;
    colours.forFill = towards(accent, ink, background, BarRatio);
    // Against: a shade between background and text, apart from the for bar
    // in lightness where there is room for both.
    colours.againstFill = QColor();
    for (int step = 0; step <= 60; ++step) {
        const QColor c = mix(background, ink, step / 60.0);
        if (contrastRatio(c, background) >= BarRatio &&
            contrastRatio(c, colours.forFill) >= ApartRatio) {
            colours.againstFill = c;
            break;
        }
    }
    if (!colours.againstFill.isValid())
        colours.againstFill = towards(background, ink, background, BarRatio);
    colours.edge = ink;
    return colours;
}

BarColours BarColours::forPrint()
{
    // The presentation's colours on white paper: apart in grey on a copy too.
    // Worked out once: a long report paints thousands of pages.
    static const BarColours paper = diverging(Qt::white, Qt::black);
    return paper;
}

BarColours BarColours::standingAlone(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Base);
    const QColor ink = palette.color(QPalette::Text);
    // The least step from `from` towards the ink that reads on the background.
    const auto reading = [&](const QColor &from, qreal share) {
        for (; share < 1; share += 0.02) {
            const QColor colour = mix(from, ink, share);
            if (contrastRatio(colour, background) >= 4.5)
                return colour;
        }
        return ink;
    };
    BarColours colours;
    colours.forFill = reading(palette.color(QPalette::Highlight), 0);
    // Against votes in a shade of the ink, apart from the for colour.
    colours.againstFill = reading(background, 0.5);
    colours.edge = ink;
    return colours;
}

namespace {

double linear(double v)
{
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double encoded(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

} // namespace

QColor seenAs(const QColor &colour, Vision vision)
{
    const QColor c = colour.toRgb();
    if (vision == Vision::Normal)
        return c;
    if (vision == Vision::Greyscale)
        return QColor(greyOf(c), greyOf(c), greyOf(c));
    // Machado, Oliveira and Fernandes (2009), severity 1, on linear light.
    static constexpr double protanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                                {0.114503, 0.786281, 0.099216},
                                                {-0.003882, -0.048116, 1.051998}};
    static constexpr double deuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                                  {0.280085, 0.672501, 0.047413},
                                                  {-0.011820, 0.042940, 0.968881}};
    const auto &m = vision == Vision::Protanopia ? protanopia : deuteranopia;
    const double in[3] = {linear(c.redF()), linear(c.greenF()), linear(c.blueF())};
    double out[3];
    for (int r = 0; r < 3; ++r)
        out[r] = m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2];
    return QColor::fromRgbF(float(encoded(out[0])), float(encoded(out[1])), float(encoded(out[2])));
}

BarColours BarColours::diverging(const QColor &background, const QColor &ink)
{
    // Each hue from dark to light; the pair that stands out most in the
    // worst of the four ways of seeing it.
    constexpr int Steps = 33;
    constexpr Vision visions[] = {Vision::Normal, Vision::Greyscale, Vision::Protanopia,
                                  Vision::Deuteranopia};
    const auto shade = [](float hue, float saturation, int step) {
        return QColor::fromHslF(hue, saturation, 0.04f + 0.92f * float(step) / (Steps - 1));
    };
    QColor blue[Steps], orange[Steps];
    for (int k = 0; k < Steps; ++k) {
        blue[k] = shade(212.f / 360, 0.85f, k);
        orange[k] = shade(28.f / 360, 0.95f, k);
    }
    // Luminances once per shade and way of seeing: the pairs compare them.
    constexpr int Ways = int(std::size(visions));
    double back[Ways], forLight[Ways][Steps], againstLight[Ways][Steps];
    for (int v = 0; v < Ways; ++v) {
        back[v] = luminance(seenAs(background, visions[v]));
        for (int k = 0; k < Steps; ++k) {
            forLight[v][k] = luminance(seenAs(blue[k], visions[v]));
            againstLight[v][k] = luminance(seenAs(orange[k], visions[v]));
        }
    }
    const auto ratio = [](double x, double y) {
        return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
    };
    // Enough contrast first (3:1, a little over for rounding), then the
    // shades nearest the middle, where a hue shows most.
    constexpr double Enough = 3.1;
    double best = -1, bestVivid = -1;
    BarColours colours;
    for (int f = 0; f < Steps; ++f) {
        for (int a = 0; a < Steps; ++a) {
            double worst = 21;
            for (int v = 0; v < Ways; ++v) {
                worst = std::min({worst, ratio(forLight[v][f], back[v]),
                                  ratio(againstLight[v][a], back[v]),
                                  ratio(forLight[v][f], againstLight[v][a])});
            }
            const double score = std::min(worst / Enough, 1.0);
            // Blue shows best a little darker than the middle, orange lighter.
            const double vivid = -std::abs(f - Steps * 0.45) - std::abs(a - Steps * 0.6);
            if (score > best || (score == best && vivid > bestVivid)) {
                best = score;
                bestVivid = vivid;
                colours.forFill = blue[f];
                colours.againstFill = orange[a];
            }
        }
    }
    colours.edge = ink;
    colours.halo = background;
    return colours;
}

RowAreas rowAreas(const QRectF &row, qreal textWidth, qreal gap)
{
    RowAreas areas;
    const qreal text = std::clamp<qreal>(textWidth, 0, row.width());
    areas.text = QRectF(row.left(), row.top(), text, row.height());
    const qreal left = std::min(row.right(), row.left() + text + gap);
    areas.bars = QRectF(left, row.top(), row.right() - left, row.height());
    return areas;
}

namespace {
// The bars a little inside their area, so a leader's outline fits round them
// within it.
qreal insetOf(const QRectF &area)
{
    return std::min<qreal>(3, std::floor(area.height() / 6));
}
} // namespace

BarGeometry paintedGeometry(const QRectF &area, const BarScale &scale, qint64 forCount,
                            qint64 againstCount)
{
    const qreal inset = insetOf(area);
    return barGeometry(area.adjusted(inset, inset, -inset, -inset), scale, forCount, againstCount);
}

QRectF netMark(const QRectF &area, const BarScale &scale, qint64 forCount, qint64 againstCount)
{
    const qint64 net = std::max<qint64>(forCount, 0) + std::min<qint64>(againstCount, 0);
    const BarGeometry g =
        paintedGeometry(area, scale, std::max<qint64>(net, 0), std::min<qint64>(net, 0));
    const qreal x = net > 0 ? g.forBar.right() : net < 0 ? g.againstBar.left() : g.zeroX;
    const qreal width = std::max<qreal>(3, std::round(area.height() / 6));
    const qreal over = std::round(area.height() * 0.2);
    return QRectF(std::round(x - width / 2), area.top() - over, width, area.height() + 2 * over);
}

void paintBar(QPainter &painter, const QRectF &area, const BarScale &scale, qint64 forCount,
              qint64 againstCount, const BarColours &colours, bool leader)
{
    const LineBars bar{area, forCount, againstCount, leader};
    paintBars(painter, &bar, 1, scale, colours);
}

void paintBars(QPainter &painter, const LineBars *bars, std::size_t count, const BarScale &scale,
               const BarColours &colours)
{
    std::vector<QRectF> forBars, againstBars, ends, outlines, marks, halos;
    std::vector<QLineF> zeros;
    for (std::size_t k = 0; k < count; ++k) {
        const LineBars &bar = bars[k];
        const qreal inset = insetOf(bar.area);
        const BarGeometry g = paintedGeometry(bar.area, scale, bar.forCount, bar.againstCount);
        if (!g.forBar.isEmpty())
            forBars.push_back(g.forBar);
        if (!g.againstBar.isEmpty()) {
            againstBars.push_back(g.againstBar);
            // The far end marked, so against reads apart from for without
            // colour.
            ends.emplace_back(g.againstBar.left(), g.againstBar.top(),
                              std::min<qreal>(2, g.againstBar.width()), g.againstBar.height());
        }
        if (!scale.isEmpty() && scale.mostAgainst > 0)
            zeros.emplace_back(QPointF(g.zeroX, bar.area.top()),
                               QPointF(g.zeroX, bar.area.bottom()));
        if (bar.markNet) {
            const QRectF mark = netMark(bar.area, scale, bar.forCount, bar.againstCount);
            marks.push_back(mark);
            halos.push_back(mark.adjusted(-2, -1, 2, 1));
        }
        if (bar.leader && !(g.forBar.isEmpty() && g.againstBar.isEmpty())) {
            const QRectF whole = g.forBar.united(g.againstBar);
            const qreal round = std::max<qreal>(1, inset - 1);
            outlines.push_back(whole.adjusted(-round, -round, round - 1, round - 1)
                                   .intersected(bar.area.adjusted(0, 0, -1, -1)));
        }
    }
    // A kind at a time, in the order one line's parts lie over each other;
    // the lines' areas do not overlap. A page of bars then changes colour a
    // few times, not a few times a line.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const auto fill = [&painter](const std::vector<QRectF> &rects, const QColor &colour) {
        if (rects.empty())
            return;
        painter.setBrush(colour);
        painter.drawRects(rects.data(), int(rects.size()));
    };
    fill(forBars, colours.forFill);
    fill(againstBars, colours.againstFill);
    fill(ends, colours.edge);
    if (colours.halo.isValid())
        fill(halos, colours.halo);
    fill(marks, colours.edge);
    painter.setBrush(Qt::NoBrush);
    if (!zeros.empty()) {
        painter.setPen(QPen(colours.edge, 0));
        painter.drawLines(zeros.data(), int(zeros.size()));
    }
    if (!outlines.empty()) {
        QPen outline(colours.edge, 1);
        outline.setJoinStyle(Qt::MiterJoin);
        painter.setPen(outline);
        painter.drawRects(outlines.data(), int(outlines.size()));
    }
    painter.restore();
}

void paintSwatch(QPainter &painter, const QRectF &area, const BarColours &colours, bool against)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, against ? colours.againstFill : colours.forFill);
    if (against)
        painter.fillRect(
            QRectF(area.left(), area.top(), std::min<qreal>(2, area.width()), area.height()),
            colours.edge);
    painter.restore();
}

} // namespace Report
