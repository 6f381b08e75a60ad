// Chart pictures painted into PNG images for a look: the whole drawing, labels past the window
// included, as a chart view or a report page places it.
#pragma once

#include "core/platform/ChartCanvas.h"
#include "render/ChartPainter.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace vrt::testsessions {

// Paints `picture` into a white 1000 × 1000 image saved as the PNG `path`; the number of dark
// pixels of every other row and column, or -1 when the image could not be saved.
inline int paintChartPng(const DisplayList& picture, const QString& path) {
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintDisplayList(painter, picture, fittedTarget(picture, QRectF(0, 0, 1000, 1000)));
    }
    if (!image.save(path)) return -1;
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

} // namespace vrt::testsessions
