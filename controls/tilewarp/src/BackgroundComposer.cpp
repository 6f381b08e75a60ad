// Lays out the background picture and places the logo on a canvas image.
#include "tilewarp/BackgroundComposer.h"

#include <QBrush>
#include <QPainter>
#include <QRectF>

namespace tilewarp {

namespace {

QRectF proportionalSource(QSize picture, QSize canvas) {
    // Compared as whole numbers, so equal proportions are met exactly and take the whole picture.
    const qint64 canvasHeightAtPictureWidth = qint64(canvas.height()) * picture.width();
    const qint64 canvasWidthAtPictureHeight = qint64(canvas.width()) * picture.height();
    if (canvasHeightAtPictureWidth > canvasWidthAtPictureHeight) {
        // The canvas is narrower than the picture: the height fills, the right part is cut off.
        return QRectF(0, 0, double(canvasWidthAtPictureHeight) / canvas.height(), picture.height());
    }
    if (canvasHeightAtPictureWidth < canvasWidthAtPictureHeight) {
        // The canvas is wider: the width fills, the lower part is cut off.
        return QRectF(0, 0, picture.width(), double(canvasHeightAtPictureWidth) / canvas.width());
    }
    return QRectF(0, 0, picture.width(), picture.height());
}

// The tiling is a flood fill from the pixel (3, 0) that stops at this colour: on a canvas of
// it, or one too narrow to hold that pixel, the fill stops before it starts.
constexpr QRgb TileFillBorder = qRgb(25, 0, 0);

bool tilesOn(QColor backColor, QSize canvas) {
    return (backColor.rgb() & RGB_MASK) != (TileFillBorder & RGB_MASK) && canvas.width() > 3 &&
           canvas.height() > 0;
}

void layOutPicture(QPainter& painter, const QImage& picture, int backAlign, QSize canvas,
                   QColor backColor) {
    const QRectF wholeCanvas(0, 0, canvas.width(), canvas.height());
    switch (backAlign) {
    case NaturalAtTopLeft:
        painter.drawImage(0, 0, picture);
        break;
    case NaturalCentred:
        painter.drawImage((canvas.width() - picture.width()) / 2,
                          (canvas.height() - picture.height()) / 2, picture);
        break;
    case Tiled:
        // Else the pattern covers the whole canvas from its top-left corner.
        if (!tilesOn(backColor, canvas)) break;
        painter.setBrushOrigin(0, 0);
        painter.fillRect(wholeCanvas, QBrush(picture));
        break;
    case Stretched:
        painter.drawImage(wholeCanvas, picture, QRectF(picture.rect()));
        break;
    case StretchedInProportion:
        painter.drawImage(wholeCanvas, picture, proportionalSource(picture.size(), canvas));
        break;
    default:
        break;
    }
}

QImage logoWithoutMaskColour(const QImage& logo, QColor maskColor) {
    QImage masked = logo.convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = maskColor.rgb() & RGB_MASK;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if ((line[x] & RGB_MASK) == mask) line[x] = 0;
        }
    }
    return masked;
}

// Every value but 0 places the logo (an old host may hold any): past 9 and below 0 by the same
// column and row rules.
bool placesLogo(int logoAlign) {
    return logoAlign != NoLogo;
}

QPoint logoPosition(int logoAlign, QSize canvas, QSize logo) {
    // The column follows the remainder of the value by 3, which takes the value's sign: 1 left,
    // 2 centre, 0 right, and -1 or -2 (no column) the left edge itself. The row follows the
    // value's range: 1 to 3 top, 4 to 6 middle, 7 and above bottom, below 1 the top edge itself.
    const int remainder = logoAlign % 3;
    const int freeWidth = canvas.width() - logo.width();
    const int freeHeight = canvas.height() - logo.height();
    const int x = remainder == 1   ? LogoMargin
                  : remainder == 2 ? freeWidth / 2
                  : remainder == 0 ? freeWidth - LogoMargin
                                   : 0;
    const int y = logoAlign < TopLeft ? 0
                  : logoAlign <= 3    ? LogoMargin
                  : logoAlign <= 6    ? freeHeight / 2
                                      : freeHeight - LogoMargin;
    return {x, y};
}

} // namespace

QImage composeBackground(const BackgroundLook& look, QSize canvasSize, QColor backColor) {
    QImage canvas(canvasSize.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (canvas.isNull()) return canvas;
    canvas.fill(backColor.rgb());
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!look.picture.isNull())
        layOutPicture(painter, look.picture, look.backAlign, canvasSize, backColor);
    if (!look.logo.isNull() && placesLogo(look.logoAlign)) {
        painter.drawImage(logoPosition(look.logoAlign, canvasSize, look.logo.size()),
                          logoWithoutMaskColour(look.logo, look.logoMaskColor));
    }
    return canvas;
}

} // namespace tilewarp
