// The slow test with only its record table and its Q-s page on, a running footer and the page
// numbers as given: the case of the page-number tests of the printed report and the Word export.
#pragma once

#include "core/model/Settings.h"
#include "support/OpenedFixture.h"

#include <memory>

inline std::unique_ptr<vrt::Session>
tableAndQsReport(const QString& footer, const QString& numberedPages, const QString& firstNumber) {
    using namespace vrt;
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 58, 68, 76, 77, 78})
        settings.setText(record, Field::B, u"0");
    settings.setText(Setting::PrintRecordTable, u"1");
    settings.setText(Setting::PrintQsCurve, u"1");
    settings.setText(Setting::PrintPageFooter, u"1");
    settings.setText(Setting::PageFooterText, footer);
    settings.setText(Setting::PageNumberFormat, u"3");   // "第 N 页"
    settings.setText(Setting::PageNumberPosition, u"2"); // bottom centre
    settings.setText(Setting::FirstPageNumber, firstNumber);
    settings.setText(Setting::NumberedPages, numberedPages);
    return s;
}
