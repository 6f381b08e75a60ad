// Charts for the Word document: a vector metafile made with libuemf (EMF, else a placeable WMF),
// or a PNG picture when neither metafile can be made.
#pragma once

#include "core/export/DocxWriter.h"

#include <vector>

namespace vrt {

struct PictureFormat {
    QString kind;                                         // "emf"
    std::function<QByteArray(const DisplayList&)> encode; // empty bytes: not made
};

// The chart in the first of `formats` that could make it; empty bytes when none could.
EncodedPicture encodeInFirstFormat(const DisplayList& chart,
                                   const std::vector<PictureFormat>& formats);

// The chart as a PNG of 300 dots an inch at the chart surface's size; empty when not made.
QByteArray chartPng(const DisplayList& chart);

// The chart as an EMF; as a placeable WMF when that fails; as a PNG of 300 dots an inch at the
// chart surface's size when both fail; empty bytes when none could be made.
EncodedPicture encodeChartForWord(const DisplayList& chart);

// The encoder and the office program the program's Word export uses.
struct WordExportTools;
WordExportTools programWordExportTools();

} // namespace vrt
