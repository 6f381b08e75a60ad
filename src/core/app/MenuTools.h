// The menu and toolbar items as the menu rules write them, and the rules every family's menu
// states are made of.
#pragma once

#include "core/platform/ToolStates.h"

#include <QString>
#include <initializer_list>

namespace vrt {

struct SessionParts;
struct MenuContext;

using MenuKeys = std::initializer_list<const char*>;

// The bands: the menus and the standard toolbar.
inline const QString MenuMain = QStringLiteral("mnuMain");
inline const QString MenuFile = QStringLiteral("mnuFile");
inline const QString MenuEdit = QStringLiteral("mnuEdit");
inline const QString MenuTable = QStringLiteral("mnuTable");
inline const QString MenuChart = QStringLiteral("mnuChart");
inline const QString MenuCurve = QStringLiteral("mnuCurve");
inline const QString MenuBar = QStringLiteral("barStandard");

// The caption of a curve menu item with its own access key ("Q-s曲线(&Q)", "放大150%(&I)"),
// for the items the rules reword; a caption that has one, and the other items, as they are.
QString withCurveAccessKey(const char* key, const QString& caption);

// Writes properties of several tools of one band, or of the same keys on a menu band and on
// the toolbar at once.
class MenuTools {
public:
    explicit MenuTools(ToolStates& tools) : tools_(tools) {}

    void show(const QString& band, MenuKeys keys, bool on) {
        for (const char* key : keys) tools_.setVisible(band, key, on);
    }
    void enable(const QString& band, MenuKeys keys, bool on) {
        for (const char* key : keys) tools_.setEnabled(band, key, on);
    }
    void check(const QString& band, MenuKeys keys, bool on) {
        for (const char* key : keys) tools_.setChecked(band, key, on);
    }
    void showBoth(const QString& menu, MenuKeys keys, bool on) {
        show(menu, keys, on);
        show(MenuBar, keys, on);
    }
    void enableBoth(const QString& menu, MenuKeys keys, bool on) {
        enable(menu, keys, on);
        enable(MenuBar, keys, on);
    }
    // A curve menu item keeps its access key whatever the rules call it.
    void caption(const QString& band, const char* key, const QString& text) {
        tools_.setCaption(band, key, band == MenuCurve ? withCurveAccessKey(key, text) : text);
    }
    void tooltip(const char* key, const QString& text) { tools_.setTooltip(MenuBar, key, text); }
    const ToolStates& states() const { return tools_; }

private:
    ToolStates& tools_;
};

// The output commands of the File menu: save as, Word, Excel, print and preview.
inline constexpr const char* OutputMenuItems[] = {"miFSaveAs", "miFtoWord", "miFtoExcel",
                                                  "miFPrint", "miFPrintPreview"};

bool holdsRawReadings(const SessionParts& s);
// Save follows the modified mark.
void saveRule(const SessionParts& s, MenuTools& t);
// The curve items are worded for loads or for pressures.
void curveWording(const SessionParts& s, MenuTools& t);
// The outputs, the table and curve menus and their toolbar buttons are on.
void outputRule(MenuTools& t);
// The record-table, raw-data and restore items follow the readings the test holds.
void readingsRule(const SessionParts& s, MenuTools& t);
// The record and load-settlement table items, on the menu and the toolbar, carry the names the
// test's family gives its tables ("数据记录表" and "荷载沉降表", or the family's own).
void tableWording(const SessionParts& s, MenuTools& t);
void compareItems(MenuTools& t);

// The menu states of a test of ordinary reading records (the vertical families).
void ordinaryRecordsMenuStates(const SessionParts& s, const MenuContext& context, MenuTools& t);

} // namespace vrt
