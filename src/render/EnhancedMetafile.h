// A chart's display list written as an enhanced metafile (EMF): the vector picture the Word
// export embeds, with texts in UTF-16 and fonts under their own names ("宋体" stays "宋体").
#pragma once

#include "render/MetafileReplay.h"

#include <QByteArray>

namespace vrt {

// The chart surface in hundredths of a millimetre (13000 by 13650 twips, rounded half to even):
// the metafile's frame, inclusive, is 0, 0, width - 1, height - 1.
inline constexpr int EnhancedMetafileFrameWidth = 22931;
inline constexpr int EnhancedMetafileFrameHeight = 24077;

// The drawing as an EMF in twips (a reference device of 1440 dots an inch, so the bounds are
// the chart surface, 0, 0, 12999, 13649): the logical window fills the picture, y pointing up
// where the window's height is negative. Empty when the metafile could not be made.
QByteArray chartEnhancedMetafile(const DisplayList& picture);

} // namespace vrt
