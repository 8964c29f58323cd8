// One page of a page model on screen: the widget is as large as the paper at
// the zoom and paints the page straight from the model with the page painter
// whenever a part of it is exposed, so no image of the page is kept.
#pragma once

#include "platform/core/PageModel.h"
#include "platform/qt/PagePainter.h"

#include <QWidget>

namespace vistrel {

class PageView : public QWidget {
    Q_OBJECT
public:
    // model must outlive the view; pages may be added to it meanwhile.
    explicit PageView(const PageModel& model, QWidget* parent = nullptr);

    // Shows page index (from 0) at zoom percent and takes the size of the
    // paper at that zoom.
    void ShowPage(int index, int zoom);
    int PageIndex() const { return page_; }
    int Zoom() const { return zoom_; }
    // Device pixels per inch the page is painted at: the screen's logical
    // resolution scaled by the zoom.
    double PaintDpi() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageModel& model_;
    PagePictures pictures_;  // each picture of the model as one image, for every paint
    int page_ = 0;
    int zoom_ = 100;
};

}  // namespace vistrel
