// Keeps the menus and the standard toolbar in line with the open test: which commands are
// shown, enabled and checked, and what the curve, table and zoom items are called.
#pragma once

namespace vrt {

struct SessionParts;
class ToolStates;

// State of the main window that the menus follow and that is not part of the open test.
struct MenuContext {
    float ChartZoom = 1.0f;   // zoom of the on-screen chart, 1 is 100 per cent
    bool CopyPending = false; // grid rows were cut or copied and can be pasted
    bool EditPending = false; // a value typed into a cell is not yet taken into the test
};

// Sets the tools' states from the test and the window. Only the properties its rules name are
// written: every other property keeps what the window's design or an earlier run gave it, so
// the window calls this after every change of the test, of the views, of the zoom, of the
// gauge set or of the copy state.
void updateMenuStates(const SessionParts& s, const MenuContext& context, ToolStates& tools);

} // namespace vrt
