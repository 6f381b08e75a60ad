// The caller's settings of the batch benchmarks: the record, load-settlement and summary tables,
// a page per curve, and the results table of all files; or every section of the report.
#pragma once

#include "core/model/Session.h"

inline vrt::Session batchBenchCaller() {
    vrt::Session s;
    vrt::validateSettings(s.options.SettingsTable);
    vrt::SettingsRecords& settings = s.options.SettingsTable;
    using vrt::Setting;
    for (Setting on :
         {Setting::PrintRecordTable, Setting::PrintLoadSettlementTable, Setting::PrintSummaryTable,
          Setting::PrintQsCurve, Setting::PrintSlgtCurve, Setting::PrintSlgqCurve})
        settings.setText(on, u"1");
    for (Setting off :
         {Setting::PrintAnchorPileTable, Setting::PrintStCurveForSlgt, Setting::PrintRawDataTable,
          Setting::PrintReducedCurves, Setting::PrintUpliftCurves, Setting::PrintEquipmentTable,
          Setting::PrintHorizontalSingleCycleCurves, Setting::SimpleSummaryTable,
          Setting::BatchSummaryWithCurves})
        settings.setText(off, u"0");
    settings.setText(Setting::BatchResultsSummary, u"1");
    return s;
}

// Every table section and the three curve pages of a compression test, and the results table:
// the largest document a file makes, alone or in a batch.
inline vrt::Session everySectionCaller() {
    vrt::Session s = batchBenchCaller();
    vrt::SettingsRecords& settings = s.options.SettingsTable;
    using vrt::Setting;
    for (Setting on :
         {Setting::PrintRawDataTable, Setting::PrintAnchorPileTable, Setting::PrintEquipmentTable})
        settings.setText(on, u"1");
    return s;
}
