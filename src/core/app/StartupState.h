// The state the main window starts in: the open test's initial values, the empty grid with
// its headings and serial numbers, the header captions, the table marks; and the data file
// named on the command line.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace vrt {

struct Session;
class GridModel;
class ToolStates;

// Width in twips of every column of the start-up grid, by the screen's width in pixels.
int startupColumnWidth(int screenWidthPx);

// The initial values of the test and its views, the empty grid, and the table marks (the
// summary table checked).
void InitMainWindow(Session& s, GridModel& grid, ToolStates& tools, int screenWidthPx);

// The header labels before any test is open.
const std::array<QString, 6>& startupHeaderCaptions();

// The data file named on the command line: the first argument, trimmed, without the double
// quotes around it, made absolute and clean from the current folder (so that the caption and
// the recent files name it wherever the program is started later); empty when there is none.
QString commandLineFile(const QStringList& arguments);

} // namespace vrt
