// Reads a placeable Windows metafile into canvas calls, for pictures placed on a page.
#pragma once

#include "Canvas.h"

#include <QByteArray>
#include <QRectF>

namespace leafcast {

struct WindowsMetafileFrame {
    double widthHundredthsMm = 0, heightHundredthsMm = 0;
    QRectF window; // the picture's box in its own coordinates, as the calls give them
};

// The picture's size and box from its placeable header; false, with the reason, for a file
// without one (the only kind whose size is known) or one too short for its headers.
bool windowsMetafileFrame(const QByteArray& bytes, WindowsMetafileFrame* frame, QString* error);

// Plays the drawing records (pens, brushes, fonts, lines, rectangles, ellipses, arcs, polygons,
// text) into `canvas`; others are passed over. False, with the reason, for a record that runs
// past the end of the file or a file without its end record.
bool playWindowsMetafile(const QByteArray& bytes, Canvas& canvas, QString* error = nullptr);

} // namespace leafcast
