// The header and footer texts of the print settings at their full length, and the pages per
// curve at the widest side margins, for the tests of the pages at the settings' limits.
#pragma once

#include "core/model/Settings.h"
#include "core/report/PrintInfoState.h"

#include <QString>

namespace vrt::limittexts {

using namespace Qt::Literals::StringLiterals;

// 60 Chinese characters, the most the dialog's box takes (120 bytes): one long text, and
// three parts (left, centre, right) of as many bytes, which take three lines and more.
inline const QString FullText =
    (u"检测单位：某某建设工程质量检测有限公司"_s.repeated(3) + u"检测报告"_s).left(60);
inline const QString FullThreeParts = u"某某建设工程质量检测有限公司第一检测室"_s + u"|"_s +
                                      u"地址：某某市某某区某某路一百二十八号检测"_s + u"|"_s +
                                      u"电话：零一零一二三四五六七八九报告专用章"_s;

// Every table and every curve on a page of its own, the side margin `sideRecord` (43 left, 44
// right) at its largest increase, the header of full length and `footer` under the pages.
inline void setCurvePagesAtTheLimits(SettingsRecords& settings, int sideRecord,
                                     const QString& footer) {
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
    settings.setText(Setting::PrintReducedCurves, u"0");
    settings.setText(Setting::SummaryWithReducedCurves, u"0");
    settings.setText(sideRecord, Field::B, QString::number(MaxLeftRightIncrease));
    settings.setText(Setting::PrintPageHeader, u"1");
    settings.setText(Setting::PrintPageFooter, u"1");
    settings.setText(Setting::PageHeaderText, FullText);
    settings.setText(Setting::PageFooterText, footer);
    settings.setText(Setting::SignatureLines, u"1111111");
}

} // namespace vrt::limittexts
