// What a table view needs besides the open test: the screen it is shown on and the state of
// the chart interaction that marks a dragged point in the table.
#pragma once

namespace vrt {

struct TableContext {
    int ScreenWidthPx = 1280; // the screen's width, which chooses the column widths

    // Set while a table is rebuilt at the end of dragging a chart point: the table then
    // scrolls to the dragged level and marks the dragged value.
    bool PointDragging = false;
    int DragLevel = 0;       // s-lgt curve: level of the dragged reading point, from 0
    int DragLevelSaved = 0;  // other curves: level of the dragged point, from 0
    int HoverPointIndex = 0; // s-lgt curve: the dragged point among the reading points, from 0
};

} // namespace vrt
