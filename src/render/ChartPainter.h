// Replays a chart's display list through QPainter: on screen, into images and onto PDF pages.
#pragma once

#include "core/platform/ChartCanvas.h"

#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QImage;

namespace vrt {

class PageSurface;

// Paints the picture into `target` (device coordinates): the logical window of the drawing fills
// the target, y pointing up where the window's height is negative; texts stay upright.
void paintDisplayList(QPainter& painter, const DisplayList& picture, const QRectF& target);
void paintDisplayList(PageSurface& surface, const DisplayList& picture, const QRectF& target);

// The drawing as an image of the given size on white.
QImage renderChartImage(const DisplayList& picture, QSize size);
// Writes the drawing as a PNG, JPEG or BMP file (by the file name's extension); false when the
// file could not be written.
bool saveChartImage(const DisplayList& picture, QSize size, const QString& path);
// Writes the drawing as a one-page PDF file; false when it could not be written.
bool saveChartPdf(const DisplayList& picture, const QString& path);

} // namespace vrt
