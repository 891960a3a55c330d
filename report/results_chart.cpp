#include "report/results_chart.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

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
} // namespace

BarColours BarColours::from(const QPalette &palette, bool selected)
{
    const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
    const QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected entry the highlight is the background: the bars are then
    // shades of its text colour.
    const QColor accent = selected ? ink : palette.color(QPalette::Highlight);
    BarColours colours;
    // Light enough (or dark enough, on a dark background) that text over
    // them keeps most of its contrast.
    colours.forFill = mix(background, accent, 0.38);
    colours.againstFill = mix(background, ink, 0.22);
    colours.edge = mix(background, ink, 0.75);
    return colours;
}

BarColours BarColours::forPrint()
{
    QPalette paper;
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Highlight, QColor(0x1f, 0x5f, 0xbf));
    return from(paper);
}

qreal contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const QColor rgb = colour.toRgb();
        const auto channel = [](qreal c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
               0.0722 * channel(rgb.blueF());
    };
    const qreal x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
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

void paintBar(QPainter &painter, const QRectF &area, const BarScale &scale, qint64 forCount,
              qint64 againstCount, const BarColours &colours, bool leader)
{
    const BarGeometry g = barGeometry(area, scale, forCount, againstCount);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    if (!g.forBar.isEmpty())
        painter.fillRect(g.forBar, colours.forFill);
    if (!g.againstBar.isEmpty()) {
        painter.fillRect(g.againstBar, colours.againstFill);
        // The far end marked, so against reads apart from for without colour.
        painter.fillRect(QRectF(g.againstBar.left(), g.againstBar.top(),
                                std::min<qreal>(2, g.againstBar.width()), g.againstBar.height()),
                         colours.edge);
    }
    if (!scale.isEmpty() && scale.mostAgainst > 0) {
        QPen zero(colours.edge, 0);
        painter.setPen(zero);
        painter.drawLine(QPointF(g.zeroX, area.top()), QPointF(g.zeroX, area.bottom()));
    }
    if (leader && !(g.forBar.isEmpty() && g.againstBar.isEmpty())) {
        QPen outline(colours.edge, 2);
        outline.setJoinStyle(Qt::MiterJoin);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        const QRectF whole = g.forBar.united(g.againstBar);
        painter.drawRect(whole.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

} // namespace Report
