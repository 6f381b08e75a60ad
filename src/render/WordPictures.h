// Charts for the Word document: a vector metafile made with libuemf, or a PNG picture when the
// metafile cannot be made.
#pragma once

#include "core/export/DocxWriter.h"

namespace vrt {

// The chart as a placeable WMF; as a PNG of 300 dots an inch at the chart surface's size when
// that fails; empty bytes when neither could be made.
EncodedPicture encodeChartForWord(const DisplayList& chart);

// The encoder, the chart-file writer and the office program the program's Word export uses.
struct WordExportTools;
WordExportTools programWordExportTools();

} // namespace vrt
