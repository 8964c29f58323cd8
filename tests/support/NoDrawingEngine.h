// A paint engine that draws nothing: the base of the tests' engines that
// stand in for a printer's or a PDF's, each with its own begin and end (where
// a real one fails).
#pragma once

#include <QPaintEngine>

namespace testsupport {

class NoDrawingEngine : public QPaintEngine {
public:
    NoDrawingEngine() : QPaintEngine(AllFeatures) {}
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    Type type() const override { return User; }
};

}  // namespace testsupport
