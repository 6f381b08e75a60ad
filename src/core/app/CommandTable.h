// The commands of the main window by band and key, with their captions, as data.
#pragma once

#include <QString>
#include <vector>

namespace vrt {

struct CommandEntry {
    const char* band; // "mnuFile", "mnuEdit", "mnuTable", "mnuParameter", "mnuChart", ...
    const char* key;  // "miFOpen", ...
    const char16_t* caption;
    const char16_t* description; // the tool tip, where it says more than the caption
};
const std::vector<CommandEntry>& commandTable();

// The editing commands that the bar's "编辑" menu holds as well as the edit menu, and that take
// the platform's standard keys: undo, redo, cut, copy, paste.
inline const std::vector<const char*>& editingKeys() {
    static const std::vector<const char*> keys{"miEUndo", "miERedo", "miECut", "miECopy",
                                               "miEPaste"};
    return keys;
}

struct ToolbarEntry {
    const char* key; // "|" for a separator
    const char16_t* toolTip;
};
const std::vector<ToolbarEntry>& toolbarLayout();

// The menus of the menu bar in their order: band key and caption. The edit menu is hidden on the
// bar (it opens as the grid's popup menu) and takes another access key, so that Alt+E opens the
// row and level menu the bar shows as "编辑".
struct MenuEntry {
    const char* band;
    const char16_t* caption;
};
inline const std::vector<MenuEntry>& menuBarMenus() {
    static const std::vector<MenuEntry> menus{
        {"mnuFile", u"文件(&F)"},      {"mnuEdit", u"编辑(&B)"},  {"mnuTable", u"编辑(&E)"},
        {"mnuParameter", u"参数(&P)"}, {"mnuChart", u"表格(&I)"}, {"mnuCurve", u"曲线(&C)"},
        {"mnuDxzh", u"等效转换(&D)"},  {"mnuHelp", u"帮助(&H)"},
    };
    return menus;
}

} // namespace vrt
