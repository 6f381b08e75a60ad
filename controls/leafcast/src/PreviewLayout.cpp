// Where the preview window puts the sheet, the page and its scroll bars, in twips.
#include "leafcast/PreviewLayout.h"

namespace leafcast {

// Keeps the rectangles of the sheet and of the picture centred on it, and switches them between a
// full-size view with scroll bars and a half-size view without. Loading fixes the sheet's home
// position, which later scrolling and zooming out count from, so it has to come before them. A
// change of size sets the sheet first and then centres the picture, whose place is derived from
// the sheet's.
void PreviewLayout::load(double toolbarHeight, QSizeF paper, QSizeF ownSize) {
    toolbarHeight_ = toolbarHeight;
    paper_ = paper;
    ownSize_ = ownSize;
    // The sheet's home is just right of the vertical bar and below the horizontal one.
    sheet_ = QRectF(QPointF(ScrollBarThickness, toolbarHeight + ScrollBarThickness), paper);
    picture_.setSize(ownSize * 0.5);
    centrePicture();
    pageTop_ = sheet_.top();
    pageLeft_ = sheet_.left();
    scrollBarsVisible_ = false;
    fullSize_ = false;
    horizontalValue_ = verticalValue_ = 0;
}

// Only sizes change here: the sheet keeps its position and the scroll values stay as they were.
void PreviewLayout::showPage(QSizeF paper, QSizeF ownSize) {
    paper_ = paper;
    ownSize_ = ownSize;
    sheet_.setSize(paper);
    picture_.setSize(ownSize);
    centrePicture();
    scrollBarsVisible_ = true;
    fullSize_ = true;
}

void PreviewLayout::zoomIn() {
    sheet_.setSize(paper_);
    picture_.setSize(ownSize_);
    centrePicture();
    scrollBarsVisible_ = true;
    fullSize_ = true;
}

void PreviewLayout::zoomOut() {
    // The sheet is built anew at its home, which undoes any scrolling in step with the values set
    // to 0 below.
    sheet_ = QRectF(QPointF(pageLeft_, pageTop_), paper_ * 0.5);
    picture_.setSize(ownSize_ * 0.5);
    horizontalValue_ = verticalValue_ = 0;
    centrePicture();
    scrollBarsVisible_ = false;
    fullSize_ = false;
}

void PreviewLayout::scrollHorizontally(int value) {
    horizontalValue_ = value;
    // The value is an offset from home, not a step, so repeated calls do not add up: with home at
    // 300, value 200 puts the sheet at 100 and a following 50 puts it at 250.
    sheet_.moveLeft(pageLeft_ - value);
    picture_.moveLeft(sheet_.left() + (sheet_.width() - picture_.width()) / 2);
}

void PreviewLayout::scrollVertically(int value) {
    verticalValue_ = value;
    sheet_.moveTop(pageTop_ - value);
    picture_.moveTop(sheet_.top() + (sheet_.height() - picture_.height()) / 2);
}

QRectF PreviewLayout::horizontalBar() const {
    return {ScrollBarThickness, toolbarHeight_, ScrollBarLength, ScrollBarThickness};
}

QRectF PreviewLayout::verticalBar() const {
    return {0, toolbarHeight_ + ScrollBarThickness, ScrollBarThickness, ScrollBarLength};
}

QRectF PreviewLayout::corner() const {
    return {0, toolbarHeight_, ScrollBarThickness, ScrollBarThickness};
}

void PreviewLayout::centrePicture() {
    // A picture larger than the sheet gets a negative offset and overhangs equally on both sides.
    picture_.moveTopLeft(sheet_.topLeft() + QPointF((sheet_.width() - picture_.width()) / 2,
                                                    (sheet_.height() - picture_.height()) / 2));
}

} // namespace leafcast
