/*
 * Shows one page at a zoom, its size and painting both following the resolution PaintDpi derives
 * from the zoom ShowPage stores.
 */
#include "viewer/qt/PageView.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vistrel {

PageView::PageView(const PageModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    // The paint event covers every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double PageView::PaintDpi() const { return logicalDpiX() * zoom_ / 100.0; }

QSize PageView::sizeHint() const {
    const double dpi = PaintDpi();
    // At 96 dpi and zoom 50, 8.5 inches give 8.5 * 48 = 408 pixels.
    return QSize(std::max(1, static_cast<int>(std::lround(model_.pageWidth * dpi))),
                 std::max(1, static_cast<int>(std::lround(model_.pageHeight * dpi))));
}

void PageView::ShowPage(int index, int zoom) {
    page_ = index;
    zoom_ = zoom;
    resize(sizeHint());
    // At an unchanged size resize repaints nothing, so a page turn needs this.
    update();
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Qt clears nothing under an opaque widget.
    painter.fillRect(event->rect(), Qt::white);
    const double dpi = PaintDpi();
    PaintPage(painter, model_, page_, dpi, dpi, pictures_, QRectF(event->rect()));
}

}  // namespace vistrel
