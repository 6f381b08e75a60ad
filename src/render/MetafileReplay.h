// One walk of a chart's display list for the metafile writers (WMF and EMF): the logical window
// mapped onto the chart surface in twips, pens, brushes and fonts made only when they change;
// each writer turns the walk into its own records.
#pragma once

#include "core/platform/ChartCanvas.h"
#include "core/platform/ReportDocument.h"

#include <cstdint>

namespace vrt {

// The picture's size in twips: the chart surface the report places charts at.
inline constexpr int MetafileWidthTwips = int(ChartSurfaceWidth);
inline constexpr int MetafileHeightTwips = int(ChartSurfaceHeight);

struct MetaPoint {
    int16_t x = 0, y = 0;
};

// What a metafile writer emits for the walk, in twips with y pointing down.
class MetafileRecords {
public:
    virtual ~MetafileRecords() = default;
    virtual void pen(PenStyle style, int width, Colour colour) = 0;
    virtual void brush(Colour colour) = 0;
    // `height`: the character height in twips.
    virtual void font(const QString& family, int height) = 0;
    virtual void textColour(Colour colour) = 0;
    // Centred on `at.x`, its top at `at.y`, in the font and colour last set, each character
    // given its advance.
    virtual void text(MetaPoint at, const QString& text) = 0;
    // How wide `text` is written in the font last set, in twips: the sum of its advances.
    virtual int textWidth(const QString& text) = 0;
    virtual void moveTo(MetaPoint at) = 0;
    virtual void lineTo(MetaPoint at) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void ellipse(MetaPoint topLeft, MetaPoint bottomRight) = 0;
};

// Replays the drawing into `out`: the window fills the picture as the painters map it (without
// one, units are twips); a font and text colour are set before the first text after they
// change, a pen before the first line or circle, a brush before the first circle; a later piece
// of a joined title starts where the text before it ends as written.
void replayForMetafile(const DisplayList& picture, MetafileRecords& out);

} // namespace vrt
