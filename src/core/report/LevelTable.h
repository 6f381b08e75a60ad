// The level table of a vertical test's curve page: one row per load level with its load, the
// displacement of the level and the cumulative one, the durations, and a closing line with the
// maximum load, the maximum displacement, the rebound and its ratio.
#pragma once

#include "core/platform/ReportDocument.h"

namespace vrt {

struct SessionParts;

// The closing line of the table.
QString levelTableClosingLine(const SessionParts& s);

// Prints the title and the table at the composing position from the level summary the session
// keeps current. Reads the session and changes nothing. Returns the flow position under the
// table (the page's closing box after it moves the flow past the page's end).
ReportDocument::Position PrintLevelTable(ReportDocument& doc, const SessionParts& s);

} // namespace vrt
