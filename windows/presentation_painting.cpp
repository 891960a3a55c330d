// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/presentation_painting.h"

#include <QPainter>
#include <QPalette>

#include <vector>

namespace Windows::Presentation {

// Paints a laid-out frame in layers, the background, then the bars, then the texts, in colours
// taken from a palette; rectangles, fonts and flags come ready in the frame.
Colours Colours::from(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    return {background, text, Report::BarColours::diverging(background, text)};
}

void paintFrame(QPainter &painter, const Frame &frame, const Report::BarScale &scale,
                const Colours &colours)
{
    painter.fillRect(QRectF(QPointF(0, 0), frame.size), colours.background);
    std::vector<Report::LineBars> bars;
    bars.reserve(frame.bars.size());
    for (const Bar &bar : frame.bars)
        bars.push_back({bar.area, bar.forCount, bar.againstCount, bar.leader, bar.markNet});
    // One call with one scale, so bar lengths compare across both processes; a frame without bars
    // passes a count of zero.
    Report::paintBars(painter, bars.data(), bars.size(), scale, colours.bars);
    painter.setPen(colours.text);
    for (const Text &text : frame.texts) {
        // Set for each text, since leaders are bold and others plain.
        painter.setFont(text.font);
        painter.drawText(text.rect, text.flags, text.text);
    }
}

} // namespace Windows::Presentation
