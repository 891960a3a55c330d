// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A frame of the presentation painted, on the screen or on any other device.

#include "report/results_chart.h"
#include "windows/presentation_frame.h"

#include <QColor>

class QPainter;
class QPalette;

namespace Windows::Presentation {

// The colours a screen is drawn in, from a palette's base and text.
struct Colours {
    QColor background;
    QColor text;
    Report::BarColours bars;
    static Colours from(const QPalette &palette);
};

void paintFrame(QPainter &painter, const Frame &frame, const Report::BarScale &scale,
                const Colours &colours);

} // namespace Windows::Presentation
