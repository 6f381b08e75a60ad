// Where the preview window puts the sheet, the page and its scroll bars, in twips.
#pragma once

#include <QRectF>
#include <QSizeF>

namespace leafcast {

class PreviewLayout {
public:
    // The scroll bars' places and ranges as the window is designed.
    static constexpr int HorizontalRange = 10000, HorizontalStep = 1111, HorizontalPage = 3333;
    static constexpr int VerticalRange = 15000, VerticalStep = 2500, VerticalPage = 7500;
    static constexpr double ScrollBarThickness = 250, ScrollBarLength = 3600;

    // The window as it loads below a toolbar of `toolbarHeight`: the sheet at its home place
    // beside the scroll bars, a picture of `ownSize` (twips at 100 %) at 50 % on its centre.
    void load(double toolbarHeight, QSizeF paper, QSizeF ownSize);
    // A page shown: the sheet at paper size, the picture at 100 % on its centre, all visible.
    void showPage(QSizeF paper, QSizeF ownSize);
    void zoomIn();
    void zoomOut();
    void scrollHorizontally(int value);
    void scrollVertically(int value);

    QRectF sheet() const { return sheet_; }
    QRectF picture() const { return picture_; }
    QRectF horizontalBar() const;
    QRectF verticalBar() const;
    QRectF corner() const;
    bool scrollBarsVisible() const { return scrollBarsVisible_; }
    int horizontalValue() const { return horizontalValue_; }
    int verticalValue() const { return verticalValue_; }
    bool fullSize() const { return fullSize_; }
    QPointF home() const { return {pageLeft_, pageTop_}; }

private:
    void centrePicture();

    double toolbarHeight_ = 0;
    double pageLeft_ = 0, pageTop_ = 0;
    QSizeF paper_, ownSize_;
    QRectF sheet_, picture_;
    bool scrollBarsVisible_ = false, fullSize_ = false;
    int horizontalValue_ = 0, verticalValue_ = 0;
};

} // namespace leafcast
