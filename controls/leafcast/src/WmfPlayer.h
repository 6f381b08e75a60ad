// Reads a placeable Windows metafile into canvas calls, for pictures placed on a page.
#pragma once

#include "Canvas.h"

#include <QByteArray>
#include <QMap>
#include <QRectF>

namespace leafcast {

struct WindowsMetafileFrame {
    double widthHundredthsMm = 0, heightHundredthsMm = 0;
    QRectF window; // the picture's box in its own coordinates, as the calls give them
};

// The picture's size and box from its placeable header; false, with the reason, for a file
// without one (the only kind whose size is known) or one too short for its headers.
bool windowsMetafileFrame(const QByteArray& bytes, WindowsMetafileFrame* frame, QString* error);

// Plays the drawing records (pens, brushes, fonts in their character sets, lines, rectangles,
// ellipses, arcs, polygons, aligned text, the window, saved states, rectangular clips and
// bitmaps as their raster operations combine them with the page) into
// `canvas`, in the coordinates of the frame's window; the others are passed over and counted in
// `skipped` by kind. False, with the reason, for a record whose parameters run past it or past
// the end of the file, or a file without its end record.
bool playWindowsMetafile(const QByteArray& bytes, Canvas& canvas, QString* error = nullptr,
                         QMap<QString, int>* skipped = nullptr);

} // namespace leafcast
