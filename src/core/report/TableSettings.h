// The table settings dialog without its window: the colours, the time-edit mode and the summary
// options of the tables, loaded from the settings records and stored back on OK.
#pragma once

#include "core/model/Settings.h"

#include <QString>

namespace vrt {

// The light grey of the table backgrounds, F3F3F3.
inline constexpr qint64 DefaultTableColour = 15987699;
// The system button face (8000000F), stored as a negative number.
inline constexpr qint64 ButtonFaceColour = -2147483633;

struct TableSettingsState {
    int timeEditMode = -1;  // 0 to 3; -1 none selected
    bool byOddEven = false; // colours by odd and even levels, else by loading and unloading
    qint64 colour1 = DefaultTableColour;
    qint64 colour2 = DefaultTableColour;
    qint64 manualColour = DefaultTableColour;
    qint64 gridColour = DefaultTableColour;
    bool colourManual = false;      // 62 A
    bool showLoadingTime = false;   // 64 A
    bool actualTimes = false;       // 65 A
    bool maxAtMaxLoad = false;      // 79 A
    bool gridLines = false;         // 90 A
    bool includeLoadUnload = false; // 94 A

    QString firstColourLabel() const { return byOddEven ? u"奇数级背景色"_qs : u"加载级背景色"_qs; }
    QString secondColourLabel() const {
        return byOddEven ? u"偶数级背景色"_qs : u"卸载级背景色"_qs;
    }
    // The two duration options exclude each other.
    void setActualTimes(bool on);
    void setIncludeLoadUnload(bool on);
};

// A colour record's value; the default grey when it holds no number.
qint64 settingColour(const SettingsRecords& settings, int record, Field field);
inline qint64 settingColour(const SettingsRecords& settings, Setting setting) {
    return settingColour(settings, placeOf(setting).record, placeOf(setting).field);
}

// Loads the dialog from the records. 65 A "1" clears 94 A in `settings` (the dialog's copy).
TableSettingsState loadTableSettings(SettingsRecords& settings);
// "恢复默认颜色": the swatches grey, the grid lines the button face (90 B in `settings`).
void restoreTableColours(TableSettingsState& state, SettingsRecords& settings);
// OK: the state into the records; a time-edit mode left unselected keeps 60 B.
void storeTableSettings(const TableSettingsState& state, SettingsRecords& settings);

} // namespace vrt
