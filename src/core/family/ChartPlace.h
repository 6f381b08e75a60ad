// Where a chart is drawn: one drawer per chart serves every place, the place choosing its frame.
#pragma once

namespace vrt {

// On the screen (a picture saved from the screen is the screen's drawing) or on a report page
// (the printed report, the Word export and the batch). The place chooses the frame, the window,
// the text sizes and the pens; the points, ticks and labels are computed once.
enum class ChartPlace { Screen, Report };

} // namespace vrt
