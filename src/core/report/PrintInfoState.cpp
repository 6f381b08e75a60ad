// Loading, interlocks and storing of the print settings dialog, in the order the dialog runs
// them.
#include "core/report/PrintInfoState.h"

#include "core/base/VbNumber.h"
#include "core/report/SettingsCatalogue.h"
#include "core/standards/StandardFacts.h"

#include <utility>

namespace vrt {

namespace {

const char16_t* const DesignedCaptions[11] = {
    u"数据记录表", u"汇总表",     u"Q-s 曲线",
    u"s-lgt 曲线", u"s-lgQ 曲线", u"锚桩数据表",
    u"荷载沉降表", u"s-t 曲线",   u"汇总表与缩小曲线同页显示",
    u"",           u"原始数据表",
};
const char16_t* const StyleCaptions[8] = {
    u"打印简单汇总表", u"打印汇总表每级沉降增量", u"打印自平衡表格复杂表头", u"",
    u"缩小曲线尺寸",   u"不打印曲线表头",         u"打印抗拔曲线",           u"打印水平单循环曲线",
};

bool isNumberText(const QString& text) {
    return toNumber(text.toStdString()).has_value();
}

QString flagText(bool on) {
    return on ? u"1"_qs : u"0"_qs;
}

// The default into a record that does not hold a number.
void repair(SettingsRecords& settings, SettingPlace place, const char* value) {
    if (!settings.isNumber(place)) settings.setText(place, QString::fromLatin1(value));
}
void repair(SettingsRecords& settings, Setting setting, const char* value) {
    repair(settings, placeOf(setting), value);
}

bool recordIs(const SettingsRecords& settings, Setting setting, double value) {
    return settings.isNumber(setting) && settings.number(setting) == value;
}

// The section boxes (members of check1) each kept as a flag of its own.
constexpr std::pair<int, Setting> SectionBoxes[] = {
    {0, Setting::PrintRecordTable},     {1, Setting::PrintSummaryTable},
    {2, Setting::PrintQsCurve},         {3, Setting::PrintSlgtCurve},
    {5, Setting::PrintAnchorPileTable}, {6, Setting::PrintLoadSettlementTable},
};

// The margin boxes, top, bottom, left and right.
constexpr Setting MarginSettings[4] = {Setting::TopMargin, Setting::BottomMargin,
                                       Setting::LeftMargin, Setting::RightMargin};

// Boxes 4 and 7 of check1 stand for the single-cycle curves once the horizontal single-cycle
// set is chosen.
Setting fourthCurveSetting(bool singleCycle) {
    return singleCycle ? Setting::PrintSingleCycleLogCurve : Setting::PrintSlgqCurve;
}
Setting seventhCurveSetting(bool singleCycle) {
    return singleCycle ? Setting::PrintSingleCycleGradientCurve : Setting::PrintStCurveForSlgt;
}

void setCaptions(PrintInfoState& st, std::initializer_list<std::pair<int, const char16_t*>> list) {
    for (const auto& [member, caption] : list)
        st.check1[member].caption = QString::fromUtf16(caption);
}

} // namespace

PrintTestFacts printTestFacts(const Session& s) {
    PrintTestFacts f;
    f.standardCode = s.test.StandardCode;
    f.testTypeCode = s.test.TestTypeCode;
    f.dataKind = s.test.DataKind;
    f.loadInKn = s.test.LoadInKn;
    f.testType36A = headerNumber(s.test.RecordTable, HeaderItem::TestCategory).value_or(1);
    f.title13A = headerText(s.test.RecordTable, HeaderItem::TestName).trimmed();
    f.fileOpen = !s.view.CurrentFilePath.isEmpty();
    f.hasReadings = s.test.RecordTable[0].Time.text() != QLatin1String(ReadingEndMark);
    f.hasRawReadings = s.test.RecordTable[0].RawTime.text() != QLatin1String(ReadingEndMark);
    return f;
}

PrintInfoState::PrintInfoState() {
    for (int i = 0; i < 11; ++i) check1[i].caption = QString::fromUtf16(DesignedCaptions[i]);
    for (int i = 0; i < 8; ++i) qx[i].caption = QString::fromUtf16(StyleCaptions[i]);
    equipment.caption = u"设备信息表"_qs;
    ymyj[0].caption = ymyj[7].caption = u"打印"_qs;
    ymyj[2].caption = ymyj[4].caption = u"居中"_qs;
}

const QStringList& pageFormats() {
    static const QStringList list{u".1."_qs, u"-1-"_qs, u"1"_qs, u"第 1 页"_qs,
                                  u"第 1 页 共 10 页"_qs};
    return list;
}

const QStringList& pagePositions() {
    static const QStringList list{u"底部靠右"_qs, u"底部靠左"_qs, u"底部居中"_qs,
                                  u"顶部靠右"_qs, u"顶部靠左"_qs, u"顶部居中"_qs};
    return list;
}

void PrintInfoState::setCheck1(int member, bool on) {
    if (check1[member].checked == on) return;
    check1[member].checked = on;
    if (member == 7) {
        if (dataKind == DataKindCode::SelfBalanced || qx[7].checked) return;
        if (on) {
            setCheck1(3, true);
            check1[3].enabled = false;
        } else {
            check1[3].enabled = true;
        }
    } else if (member == 8) {
        if (on) {
            setCheck1(2, true);
            setCheck1(3, true);
            setCheck1(7, false);
            check1[4].enabled = check1[7].enabled = false;
            qx[0].enabled = qx[1].enabled = false;
            setQx(4, true);
            qx[4].enabled = false;
            setQx(5, false);
            qx[5].enabled = false;
            setCheck1(4, false);
            setQx(7, false);
            qx[7].enabled = false;
        } else {
            check1[4].enabled = check1[7].enabled = true;
            for (int m : {0, 1, 4, 5, 7}) qx[m].enabled = true;
        }
    }
}

void PrintInfoState::setQx(int member, bool on) {
    if (qx[member].checked == on) return;
    qx[member].checked = on;
    if (member == 0 && !on) {
        setQx(1, false);
    } else if (member == 6) {
        printOverride[0] = on;
        if (on) {
            setQx(7, false);
            setCheck1(7, false);
            setCaptions(*this, {{2, u"U-δ 曲线 "}, {3, u"δ-lgt 曲线 "}, {4, u"δ-lgU 曲线 "}});
        } else {
            setCaptions(*this, {{2, u"Q-s 曲线 "}, {3, u"s-lgt 曲线 "}, {4, u"s-lgQ 曲线 "}});
        }
    } else if (member == 7) {
        if (on) {
            setCheck1(2, true);
            setCheck1(4, true);
            setCheck1(3, true);
            setCheck1(7, true);
            setQx(6, false);
            setCaptions(*this, {{2, u"H-Y0 曲线 "},
                                {3, u"Y0-lgt 曲线 "},
                                {4, u"lgH-lgY 曲线 "},
                                {7, u"H-△Y0/△H 曲线 "}});
            setCheck1(8, false);
            check1[8].enabled = false;
            check1[3].enabled = true;
            printOverride[1] = true;
        } else {
            setCheck1(2, true);
            setCheck1(4, true);
            setCheck1(3, true);
            setCheck1(7, false);
            setCaptions(
                *this,
                {{2, u"Q-s 曲线 "}, {3, u"s-lgt 曲线 "}, {4, u"s-lgQ 曲线 "}, {7, u"s-t 曲线 "}});
            check1[8].enabled = true;
            qx[4].enabled = true;
            printOverride[1] = false;
        }
    }
}

void PrintInfoState::setHeaderPrinted(bool on) {
    ymyj[0].checked = on;
    text1Enabled[0] = on;
    ymyj[2].enabled = on;
}

void PrintInfoState::setFooterPrinted(bool on) {
    ymyj[7].checked = on;
    text1Enabled[1] = on;
    ymyj[4].enabled = on;
}

void PrintInfoState::setPageFormat(int index) {
    if (index < 0 || index >= pageFormats().size()) return;
    pageFormat = index;
    text1Enabled[3] = index == 4;
}

void PrintInfoState::setTitle(const QString& text, bool byUser) {
    if (text == title) return;
    title = text;
    if (byUser) titleChanged = true;
}

void Loadini(PrintInfoState& st, SettingsRecords& rec, const PrintTestFacts& f,
             bool rebuildTitles) {
    st.dataKind = f.dataKind;
    const int code = f.standardCode;
    // 2: the report curves the test calls for, unless the user chose them.
    if (!st.printOverride[0])
        rec.setText(Setting::PrintUpliftCurves,
                    flagText(f.testType36A == 5 || inPrintList(code, PrintList::Uplift) ||
                             f.testTypeCode == TestType::Uplift));
    if (!st.printOverride[1])
        rec.setText(Setting::PrintHorizontalSingleCycleCurves,
                    flagText(f.testType36A == 7 ||
                             inPrintList(code, PrintList::HorizontalSingleCycle) ||
                             f.testTypeCode == TestType::HorizontalSingleCycle));
    // 3, 4: sample page and signature lines.
    repair(rec, Setting::ShowSamplePage, "1");
    st.sampleShown = recordIs(rec, Setting::ShowSamplePage, 1);
    repair(rec, Setting::SignatureLines, "001000");
    for (int i = 0; i < 7; ++i) st.xh[i] = signatureLine(rec, i + 1);
    // 5: the report's records.
    for (const SettingsEntry& e : settingsCatalogue())
        if (e.load && *e.load) repair(rec, SettingPlace{e.record, e.field}, e.load);
    // 6 to 8: style and section boxes with their interlocks.
    const auto box = [&](Setting setting) { return recordIs(rec, setting, 1); };
    st.setQx(4, box(Setting::PrintReducedCurves));
    st.setQx(5, box(Setting::NoHeadingTableOnCurvePages));
    st.setQx(6, box(Setting::PrintUpliftCurves));
    st.setQx(7, box(Setting::PrintHorizontalSingleCycleCurves));
    for (const auto& [m, setting] : SectionBoxes) st.setCheck1(m, box(setting));
    st.setCheck1(10, box(Setting::PrintRawDataTable));
    st.setCheck1(8, box(Setting::SummaryWithReducedCurves));
    if (st.check1[8].checked) {
        for (int m : {0, 1, 4}) st.qx[m].enabled = false;
        st.check1[4].enabled = st.check1[7].enabled = false;
        st.setQx(5, false);
        st.qx[5].enabled = false;
    } else {
        for (int m : {0, 1, 4}) st.qx[m].enabled = true;
        st.check1[4].enabled = st.check1[7].enabled = true;
    }
    st.setQx(0, box(Setting::SimpleSummaryTable));
    st.setQx(1, box(Setting::SettlementIncrementPerLevel));
    if (!st.qx[0].checked) st.setQx(1, false);
    st.equipment.checked = box(Setting::PrintEquipmentTable);
    // 9, 10: table format and the captions of the data kind.
    st.formatTwo = rec.number(Setting::OilPressureFormat) != 0;
    if (f.dataKind == DataKindCode::Horizontal) {
        st.check1[0].caption = u"数据表"_qs;
        st.check1[5].enabled = false;
        st.check1[6].caption = u"记录表"_qs;
        st.formatTwoEnabled = false;
    } else if (f.dataKind == DataKindCode::SelfBalanced) {
        st.setCheck1(6, false);
        st.check1[6].enabled = false;
        st.check1[5].caption = u"转换数据"_qs;
    } else {
        st.check1[0].caption = u"数据记录表"_qs;
        st.check1[5].enabled = true;
        st.check1[6].caption = u"荷载沉降表"_qs;
    }
    // 11, 12.
    const bool single = box(Setting::PrintHorizontalSingleCycleCurves);
    st.setCheck1(4, box(fourthCurveSetting(single)));
    st.setCheck1(7, box(seventhCurveSetting(single)));
    st.setQx(2, box(Setting::ComplexSelfBalancedHeading));
    // 13: the curve boxes of the standard.
    if (inPrintList(code, PrintList::AnchorCurves)) {
        st.check1[4].caption = u"s-lgQ 曲线"_qs;
        if (inPrintList(code, PrintList::NoSecondLoadCurve) ||
            f.testTypeCode == TestType::AnchorSingleCycle) {
            st.check1[4].enabled = false;
            st.setCheck1(4, false);
        } else {
            st.check1[4].enabled = true;
            st.check1[4].caption = u"P-s 曲线"_qs;
        }
        if (code >= 205 && code <= 233) {
            st.check1[4].enabled = true;
            st.check1[4].caption = u"P-s 曲线"_qs;
        }
        for (int m : {3, 7, 8}) st.setCheck1(m, false);
        for (int m : {3, 7, 8}) st.check1[m].enabled = false;
        st.qx[6].enabled = false;
        st.setQx(6, false);
        if (inPrintList(code, PrintList::AnchorSlgt)) {
            st.check1[3].enabled = true;
            st.setCheck1(3, box(Setting::PrintSlgtCurve));
        }
    } else {
        if (inPrintList(code, PrintList::ForcedSlgt)) st.setCheck1(3, true);
        for (int m : {4, 3, 7}) st.check1[m].enabled = true;
        if (st.check1[8].checked) {
            st.setCheck1(4, false);
            st.setCheck1(7, false);
            st.check1[4].enabled = st.check1[7].enabled = false;
        } else {
            st.qx[4].enabled = true;
        }
        if (st.qx[7].checked) st.setCheck1(8, false);
    }
    // 14.
    if (f.dataKind != DataKindCode::SelfBalanced && st.check1[7].checked && !st.qx[7].checked) {
        st.setCheck1(3, true);
        st.check1[3].enabled = false;
    }
    // 15.
    if (f.dataKind == DataKindCode::Horizontal) {
        st.check1[2].caption = u"H0-t-x0曲线"_qs;
        st.check1[4].caption = u"H0-△Y0/△H0 曲线"_qs;
        for (int m : {3, 7, 8}) {
            st.setCheck1(m, false);
            st.check1[m].enabled = false;
        }
        for (int m : {6, 7, 0, 1}) {
            st.setQx(m, false);
            st.qx[m].enabled = false;
        }
    } else if (f.dataKind == DataKindCode::SelfBalanced) {
        st.check1[7].caption = u"转换曲线"_qs;
        st.setCheck1(8, false);
        st.check1[8].enabled = false;
        for (int m : {0, 1, 5, 6, 7}) {
            st.setQx(m, false);
            st.qx[m].enabled = false;
        }
    } else {
        st.check1[8].enabled = st.qx[6].enabled = st.qx[7].enabled = true;
    }
    // 16: the title.
    if (rebuildTitles) {
        st.titleList = reportTitleList(rec);
        TitleFacts facts{code, f.testTypeCode, f.loadInKn, st.qx[6].checked};
        st.title = chooseReportTitle(f.title13A, facts);
    }
    // 17.
    st.printCurveFlags = {st.qx[7].checked && st.check1[2].checked,
                          st.qx[7].checked && st.check1[3].checked};
    // 18: header and footer.
    st.ymyj[2].checked = box(Setting::PageHeaderCentred);
    st.ymyj[4].checked = box(Setting::PageFooterCentred);
    st.setHeaderPrinted(rec.number(Setting::PrintPageHeader) != 0);
    st.setFooterPrinted(rec.number(Setting::PrintPageFooter) != 0);
    st.text1[0] = rec.text(Setting::PageHeaderText);
    st.text1[1] = rec.text(Setting::PageFooterText);
    // 19: page numbers.
    st.text1[2] = rec.text(Setting::FirstPageNumber);
    st.text1[3] = rec.text(Setting::TotalPages);
    st.text1Enabled[3] = false;
    st.setPageFormat(static_cast<int>(rec.number(Setting::PageNumberFormat)));
    const int position = static_cast<int>(rec.number(Setting::PageNumberPosition));
    if (position >= 0 && position < pagePositions().size()) st.pagePosition = position;
    const double range = rec.number(Setting::NumberedPages);
    if (range >= 0 && range <= 4 && range == static_cast<int>(range))
        st.pageRange = static_cast<int>(range);
    // 20: margins; 21: signature pictures.
    for (int i = 0; i < 4; ++i) st.text2[i] = rec.text(MarginSettings[i]);
    checkMarginBoxes(st);
    st.testerPicture = box(Setting::TesterSignature);
    st.checkerPicture = box(Setting::CheckerSignature);
}

void SaveLsrecinfo(PrintInfoState& st, SettingsRecords& rec, bool fileOpen) {
    const auto set = [&](Setting setting, bool on) { rec.setText(setting, flagText(on)); };
    set(Setting::ShowSamplePage, st.sampleShown);
    QString digits;
    for (bool on : st.xh) digits += on ? u'1' : u'0';
    rec.setText(Setting::SignatureLines, digits);
    for (const auto& [m, setting] : SectionBoxes) set(setting, st.check1[m].checked);
    set(Setting::PrintRawDataTable, st.check1[10].checked);
    set(Setting::SummaryWithReducedCurves, st.check1[8].checked);
    set(Setting::PrintReducedCurves, st.qx[4].checked);
    set(Setting::NoHeadingTableOnCurvePages, st.qx[5].checked);
    set(Setting::PrintUpliftCurves, st.qx[6].checked);
    set(Setting::SimpleSummaryTable, st.qx[0].checked);
    set(Setting::SettlementIncrementPerLevel, st.qx[1].checked);
    set(Setting::PrintEquipmentTable, st.equipment.checked);
    set(Setting::OilPressureFormat, st.formatTwo);
    set(Setting::PrintHorizontalSingleCycleCurves, st.qx[7].checked);
    if (fileOpen) {
        set(fourthCurveSetting(st.qx[7].checked), st.check1[4].checked);
        set(seventhCurveSetting(st.qx[7].checked), st.check1[7].checked);
    }
    st.printCurveFlags = {st.qx[7].checked && st.check1[2].checked,
                          st.qx[7].checked && st.check1[3].checked};
    repair(rec, Setting::QsAxisByLevels, "0");
    set(Setting::ComplexSelfBalancedHeading, st.qx[2].checked);
    storeReportTitle(rec, st.title);
    set(Setting::PageHeaderCentred, st.ymyj[2].checked);
    set(Setting::PageFooterCentred, st.ymyj[4].checked);
    set(Setting::PrintPageHeader, st.ymyj[0].checked);
    set(Setting::PrintPageFooter, st.ymyj[7].checked);
    rec.setText(Setting::PageHeaderText, st.text1[0].trimmed());
    rec.setText(Setting::PageFooterText, st.text1[1].trimmed());
    // A page box that holds no number leaves its record as it was.
    if (isNumberText(st.text1[2])) rec.setText(Setting::FirstPageNumber, st.text1[2]);
    if (isNumberText(st.text1[3])) rec.setText(Setting::TotalPages, st.text1[3]);
    for (QString& t : st.text1) t = t.trimmed();
    rec.setText(Setting::PageNumberFormat, QString::number(st.pageFormat));
    rec.setText(Setting::PageNumberPosition, QString::number(st.pagePosition));
    if (st.pageRange >= 0 && st.pageRange <= 4)
        rec.setText(Setting::NumberedPages, QString::number(st.pageRange));
    for (int i = 0; i < 4; ++i) {
        if (!isNumberText(st.text2[i])) st.text2[i] = u"0"_qs;
        rec.setText(MarginSettings[i], st.text2[i]);
    }
    set(Setting::TesterSignature, st.testerPicture);
    set(Setting::CheckerSignature, st.checkerPicture);
}

void restorePrintDefaults(PrintInfoState& st, SettingsRecords& rec, const PrintTestFacts& facts) {
    SetPrintDefaults(rec);
    Loadini(st, rec, facts, true);
}

void adjustTableBoxes(PrintInfoState& st, const PrintTestFacts& f) {
    if (!f.fileOpen) return;
    const auto off = [&](int m) {
        st.check1[m].enabled = false;
        st.setCheck1(m, false);
    };
    if (f.dataKind == DataKindCode::Horizontal) {
        off(5);
    } else if (f.hasRawReadings) {
        for (int m : {0, 5, 10}) st.check1[m].enabled = true;
    } else {
        off(10);
        if (f.hasReadings) {
            st.check1[0].enabled = st.check1[5].enabled = true;
        } else {
            off(0);
            off(5);
        }
    }
}

bool checkMarginBoxes(PrintInfoState& st) {
    bool told = false;
    for (QString& box : st.text2) {
        if (box.trimmed().isEmpty()) {
            box = u"0"_qs;
            continue;
        }
        const std::optional<double> v = toNumber(box.toStdString());
        if (!v) {
            box = u"0"_qs;
            return true;
        }
        if (*v > 1000) {
            box = u"0"_qs;
            told = true;
        }
    }
    return told;
}

} // namespace vrt
