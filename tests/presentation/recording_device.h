// SPDX-License-Identifier: GPL-3.0-or-later
// A paint device that keeps what is painted on it: each text with its font
// and where its glyphs lie, and each filled rectangle with its colour.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>
#include <QTransform>

#include <climits>
#include <vector>

namespace TestSupport {

// Lets a test paint a widget without a screen and then ask what was painted where. RecordingDevice
// hands its RecordingEngine to QPainter, which reports state changes through updateState() and
// then calls the draw methods. These map what they get by the last transform and append it to
// texts, fills or strokes, in the order of painting. Nothing clears the lists, so a fresh device
// is needed for each picture to be examined.
struct DrawnText {
    QString text;
    QFont font;
    QRectF box; // from the ascent to the descent, the advance across
};

// The rectangle is in device coordinates, after the transform; the colour is the brush's at that
// moment.
struct FilledRect {
    QRectF rect;
    QColor colour;
};

class RecordingEngine : public QPaintEngine {
public:
    // By claiming every feature the engine tells QPainter to pass transforms on rather than work
    // around them, which is why each draw method has to apply the transform itself.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // QPainter flags only what has changed since the last call, so the transform and brush are
        // kept until the next change. Clipping is not followed: a text that is clipped away is
        // recorded too.
        if (state.state() & QPaintEngine::DirtyTransform)
            transform = state.transform();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush = state.brush();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The point is the start of the baseline. At y = 100 with an ascent of 20 and a descent of
        // 5 the box runs from 80 to 105. Only the point is mapped, so the box fits a transform
        // that shifts but does not scale.
        const QPointF at = transform.map(p);
        texts.push_back(
            {item.text(), item.font(),
             QRectF(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent())});
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            fills.push_back({transform.mapRect(rects[i]), brush.color()});
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            fills.push_back({transform.mapRect(QRectF(rects[i])), brush.color()});
    }
    // Lines and outlines are kept as the rectangles round them.
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        strokes.push_back(
            transform.map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode) override
    {
        strokes.push_back(transform.map(QPolygonF(QPolygon(QList<QPoint>(points, points + count))))
                              .boundingRect());
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            strokes.push_back(
                transform.map(QPolygonF({lines[i].p1(), lines[i].p2()})).boundingRect());
    }
    void drawLines(const QLine *lines, int count) override
    {
        // A line drawn from right to left would give a rectangle of negative width: from x = 10 to
        // x = 4 it is -6 wide, and normalized() makes it start at 4 with a width of 6.
        for (int i = 0; i < count; ++i)
            strokes.push_back(
                QRectF(transform.map(QLineF(lines[i]).p1()), transform.map(QLineF(lines[i]).p2()))
                    .normalized());
    }
    void drawPath(const QPainterPath &path) override
    {
        strokes.push_back(transform.map(path).boundingRect());
    }
    void drawEllipse(const QRectF &rect) override { strokes.push_back(transform.mapRect(rect)); }
    void drawPoints(const QPointF *points, int count) override
    {
        // A point has no extent, so it is kept as a square of one pixel.
        for (int i = 0; i < count; ++i)
            strokes.push_back(QRectF(transform.map(points[i]), QSizeF(1, 1)));
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &, const QPointF &) override
    {
        strokes.push_back(transform.mapRect(rect));
    }
    void drawImage(const QRectF &rect, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        strokes.push_back(transform.mapRect(rect));
    }
    Type type() const override { return QPaintEngine::User; }

    QTransform transform;
    QBrush brush;
    std::vector<DrawnText> texts;
    std::vector<FilledRect> fills;
    std::vector<QRectF> strokes;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size(size) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const in Qt but must return a pointer through which the
    // painter changes the engine.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            // Millimetres at 96 dots per inch: size / 96 * 25.4 in whole numbers, so 1920 pixels
            // are 1920 * 254 / 960 = 508 mm. This must agree with the 96 returned for the
            // resolutions below.
            return size.width() * 254 / 960;
        case PdmHeightMM:
            return size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The device pixel ratio is 1, and Qt expects it here multiplied by its fixed scale.
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size;
};

} // namespace TestSupport
