// What each settings record means to the report and the tables: its defaults from restoring the
// print settings and from loading them, the signature digits of 50 C, the report titles of
// 100 C onward, and the automatic report title of the open test.
#pragma once

#include "core/model/Settings.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace vrt {

struct SettingsEntry {
    int record;
    Field field;
    const char* meaning;
    // nullptr: this source gives no default. "" is a blank default.
    const char* restore; // "恢复默认值" of the print settings
    const char* load;    // loading the print settings repairs a field that is no number
};

// Every field the report settings use, in record order.
const std::vector<SettingsEntry>& settingsCatalogue();
const SettingsEntry* catalogueEntry(int record, Field field);
inline const SettingsEntry* catalogueEntry(Setting setting) {
    return catalogueEntry(placeOf(setting).record, placeOf(setting).field);
}

// The value of a field, or its default (load, else restore, else start-up) when it holds no
// number; 0 when no source gives one. A text that is no number never counts as a condition met.
double settingNumber(const SettingsRecords& settings, int record, Field field);
inline bool settingOn(const SettingsRecords& settings, int record, Field field) {
    return settingNumber(settings, record, field) == 1;
}
inline double settingNumber(const SettingsRecords& settings, Setting setting) {
    return settingNumber(settings, placeOf(setting).record, placeOf(setting).field);
}
inline bool settingOn(const SettingsRecords& settings, Setting setting) {
    return settingNumber(settings, setting) == 1;
}

// Writes the restore defaults of the print settings; ShowSamplePage, the signature pictures and
// the titles stay.
void writePrintDefaults(SettingsRecords& settings);

// The repairs that loading the print settings makes, before the dialog shows them and before
// every print, preview and export composes a report from them: a field that holds no number
// takes the default of that load, and so does a page-number format, position or range that
// names no entry of its list (the dialog could show none of them, and the page numbers would
// go blank), a first page number that is no whole number from 0 to 32767 and a total that is
// no whole number within 16 bits (the outputs would number the pages apart).
void repairReportSettings(SettingsRecords& settings);

// Signature line under kind of page `i` (1 data record table, 2 anchor-pile table, 3 summary,
// 4 load-settlement table, 5 curve pages, 6 equipment table, 7 raw data table): character i of
// 50 C is "1", or is no digit (a blank past the end of a shorter text included).
bool signatureLine(const SettingsRecords& settings, int i);

// Titles by their index in the stored list (reportTitleSetting): the built-in ones from 0, the
// engineer's own from FirstCustomTitle. The list of the dialog reads the stored ones from
// FirstListedTitle to the last before the equipment entries.
inline constexpr int FirstCustomTitle = 21;
inline constexpr int FirstListedTitle = 19;
inline const QString TitleEndMark = QStringLiteral("99999");

const QStringList& builtInTitles();
// The title list of the dialog: the built-in titles, then the stored ones from 119 C up to the
// end mark, blanks and repeats skipped.
QStringList reportTitleList(const SettingsRecords& settings);
// Stores a title that is not blank: the built-in titles into 100 C to 120 C, and a custom title
// with the end mark after it.
void storeReportTitle(SettingsRecords& settings, const QString& title);

// True when some UTF-16 code unit of `text` is a CJK unified ideograph (4E00 to 9FA5).
bool containsChineseIdeograph(const QString& text);

struct TitleFacts {
    int standardCode = 0;
    int testTypeCode = 1;
    bool loadInKn = true;
    bool upliftBox = false; // "打印抗拔曲线" ticked
};
// The title of an anchor standard (rule 4 of the automatic title).
QString anchorTitle(int standardCode);
// The report title: `current` unless an uplift standard forces its title, or `current` is not a
// Chinese title of two characters or more.
QString chooseReportTitle(const QString& current, const TitleFacts& facts);

} // namespace vrt
