// A test of as many levels as asked, for the curve pages' level table that has a column a
// level: the slow test with its levels summarised anew, and the settings of its Q-s page alone
// under the level table, numbered on every page.
#pragma once

#include "core/model/Settings.h"
#include "support/OpenedFixture.h"

#include <memory>

namespace vrt {

// The slow test with `levels` levels of 100 kN (58.5 kN with a fraction, in "##0.0" from 1000
// kN), each settling 0.06 to 0.94 mm: the curve pages' level table of that many columns.
inline std::unique_ptr<Session> leveledTest(int levels, bool halfLoads) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    if (!s) return s;
    DerivedResults& d = s->derived;
    d.LevelSummary.clear();
    double cumulative = 0;
    for (int k = 0; k < levels; ++k) {
        const double level = 0.06 + 0.11 * (k % 9);
        cumulative += level;
        d.LevelSummary.push_back({.Load = halfLoads ? 58.5 * (k + 1) : 100.0 * (k + 1),
                                  .LevelSettlement = level,
                                  .CumulativeSettlement = cumulative});
    }
    d.MaxLoadLevel = levels - 1;
    d.MaxLoad = float(d.LevelSummary.back().Load);
    d.LoadHasDecimals = halfLoads;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 16, 58, 76, 77, 78})
        settings.setText(record, Field::B, u"0");
    settings.setText(Setting::PrintQsCurve, u"1");
    settings.setText(Setting::SimpleSummaryTable, u"1");
    settings.setText(Setting::PageNumberFormat, u"3");
    settings.setText(Setting::NumberedPages, u"0");
    return s;
}

} // namespace vrt
