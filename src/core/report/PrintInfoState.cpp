// Loading, interlocks and storing of the print settings dialog, in the order the dialog runs
// them.
#include "core/report/PrintInfoState.h"

#include "core/base/VbNumber.h"
#include "core/model/SessionParts.h"
#include "core/report/ReportPlan.h"
#include "core/report/SettingsCatalogue.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace vrt {

namespace {

// The position of a caption is the member number of its section box, which the interlocks and
// SectionBoxes below use, so an entry can't be moved alone. Member 9 has an empty caption and is
// neither loaded nor stored here.
const char16_t* const DesignedCaptions[11] = {
    u"数据记录表", u"汇总表",     u"Q-s 曲线",
    u"s-lgt 曲线", u"s-lgQ 曲线", u"锚桩数据表",
    u"荷载沉降表", u"s-t 曲线",   u"汇总表与缩小曲线同页显示",
    u"",           u"原始数据表",
};
// Ordered by the member numbers of `styles`; member 3 has an empty caption and takes no part in
// the interlocks.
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
    // A record that holds a number is kept even when that number is out of range, so readers of
    // codes still check the range themselves.
    if (!settings.isNumber(place)) settings.setText(place, QString::fromLatin1(value));
}
void repair(SettingsRecords& settings, Setting setting, const char* value) {
    repair(settings, placeOf(setting), value);
}

bool recordIs(const SettingsRecords& settings, Setting setting, double value) {
    // Both a record without a number and a number other than `value` give false. A flag record of
    // 2 therefore leaves its box clear, unlike the records tested with `!= 0` in
    // loadPrintSettings.
    return settings.isNumber(setting) && settings.number(setting) == value;
}

// The section boxes (members of `sections`) each kept as a flag of its own.
constexpr std::pair<int, Setting> SectionBoxes[] = {
    {0, Setting::PrintRecordTable},     {1, Setting::PrintSummaryTable},
    {2, Setting::PrintQsCurve},         {3, Setting::PrintSlgtCurve},
    {5, Setting::PrintAnchorPileTable}, {6, Setting::PrintLoadSettlementTable},
};

// The margin boxes, top, bottom, left and right.
constexpr Setting MarginSettings[4] = {Setting::TopMargin, Setting::BottomMargin,
                                       Setting::LeftMargin, Setting::RightMargin};

int oppositeBox(int box) {
    // Flips the lowest bit: 0 and 1 swap, 2 and 3 swap. This relies on the order of
    // MarginSettings, with opposite sides next to each other.
    return box ^ 1; // top and bottom, left and right
}

// A margin box's text as an increase: a number from 0 up.
std::optional<double> increaseIn(const QString& text) {
    // There is no upper limit here; marginIncreaseAccepted applies it, since it depends on the
    // opposite box.
    const std::optional<double> v = toNumber(QStringView(text));
    return v && *v >= 0 ? v : std::nullopt;
}

// Section boxes 4 and 7 stand for the single-cycle curves once the horizontal single-cycle
// set is chosen.
Setting fourthCurveSetting(bool singleCycle) {
    // The single-cycle set has records of its own for these boxes, so storing one set leaves the
    // other set's choice untouched. Loading and storing must pick the record by the same state of
    // style 7.
    return singleCycle ? Setting::PrintSingleCycleLogCurve : Setting::PrintSlgqCurve;
}
Setting seventhCurveSetting(bool singleCycle) {
    return singleCycle ? Setting::PrintSingleCycleGradientCurve : Setting::PrintStCurveForSlgt;
}

void setCaptions(PrintInfoState& st, std::initializer_list<std::pair<int, const char16_t*>> list) {
    // Members that are not in the list keep their present caption.
    for (const auto& [member, caption] : list)
        st.sections[member].caption = QString::fromUtf16(caption);
}

} // namespace

PrintTestFacts printTestFacts(const SessionParts& s) {
    PrintTestFacts f;
    f.standardCode = s.test.StandardCode;
    f.testTypeCode = s.test.TestTypeCode;
    // Points into the family's description and copies nothing, so that description must outlive
    // the facts.
    f.report = &familyOf(s.test).report;
    f.loadInKn = s.test.LoadInKn;
    // A header without a category number counts as category 1.
    f.testType36A = headerNumber(s.test.RecordTable, HeaderItem::TestCategory).value_or(1);
    f.title13A = headerText(s.test.RecordTable, HeaderItem::TestName).trimmed();
    f.fileOpen = s.isOpen();
    // An end mark already in the first row means an empty table. The raw times carry a mark of
    // their own, so either kind of reading can be present without the other.
    f.hasReadings = s.test.RecordTable[0].Time.text() != QLatin1String(ReadingEndMark);
    f.hasRawReadings = s.test.RecordTable[0].RawTime.text() != QLatin1String(ReadingEndMark);
    return f;
}

PrintInfoState::PrintInfoState() {
    // Only captions are set here; the checked and enabled states come with loadPrintSettings.
    for (int i = 0; i < 11; ++i) sections[i].caption = QString::fromUtf16(DesignedCaptions[i]);
    for (int i = 0; i < 8; ++i) styles[i].caption = QString::fromUtf16(StyleCaptions[i]);
    equipment.caption = u"设备信息表"_qs;
    headerFooter[0].caption = headerFooter[7].caption = u"打印"_qs;
    headerFooter[2].caption = headerFooter[4].caption = u"居中"_qs;
}

const QStringList& pageFormats() {
    // The index in this list is the code stored in the PageNumberFormat record, and the label's
    // wording is chosen by the same code. Reordering the entries would change the meaning of
    // stored settings.
    static const QStringList list{u".1."_qs, u"-1-"_qs, u"1"_qs, u"第 1 页"_qs,
                                  u"第 1 页 共 10 页"_qs};
    return list;
}

const QStringList& pagePositions() {
    // The index is the stored position code: 0 to 2 at the bottom, 3 to 5 at the top, in the order
    // of the places PrintPageNumber uses.
    static const QStringList list{u"底部靠右"_qs, u"底部靠左"_qs, u"底部居中"_qs,
                                  u"顶部靠右"_qs, u"顶部靠左"_qs, u"顶部居中"_qs};
    return list;
}

void PrintInfoState::setSection(int member, bool on) {
    // The interlocks run only on a real change. As the new state is set before they run, calls
    // that come back through setStyle end here instead of looping. It also means that setting a
    // box to the state it already has leaves the enabled flags alone, which is why
    // loadPrintSettings sets many of them directly.
    if (sections[member].checked == on) return;
    sections[member].checked = on;
    if (member == 7) {
        // In the single-cycle set box 7 stands for another curve, so it does not bring the s-lgt
        // curve.
        if (!stBringsSlgt || styles[7].checked) return;
        if (on) {
            setSection(3, true);
            sections[3].enabled = false;
        } else {
            // The s-lgt box is only unlocked; it stays checked until something else clears it.
            sections[3].enabled = true;
        }
    } else if (member == 8) {
        if (on) {
            // The combined page shows the Q-s and s-lgt curves at reduced size, so both are
            // checked and style 4 is forced on, while choices that do not go with that page are
            // closed.
            setSection(2, true);
            setSection(3, true);
            setSection(7, false);
            sections[4].enabled = sections[7].enabled = false;
            styles[0].enabled = styles[1].enabled = false;
            setStyle(4, true);
            styles[4].enabled = false;
            setStyle(5, false);
            styles[5].enabled = false;
            setSection(4, false);
            setStyle(7, false);
            styles[7].enabled = false;
        } else {
            // Only the locks are lifted. Boxes 2 and 3 and style 4, checked by the combined page,
            // keep their checks.
            sections[4].enabled = sections[7].enabled = true;
            for (int m : {0, 1, 4, 5, 7}) styles[m].enabled = true;
        }
    }
}

void PrintInfoState::setStyle(int member, bool on) {
    // As in setSection, this stops the mutual calls: styles 6 and 7 each clear the other, and the
    // second call finds nothing left to change.
    if (styles[member].checked == on) return;
    styles[member].checked = on;
    if (member == 0 && !on) {
        // The increments per level depend on style 0, so they go off with it; switching style 0 on
        // does not bring them back.
        setStyle(1, false);
    } else if (member == 6) {
        // While this flag is set, loadPrintSettings keeps the stored uplift choice instead of
        // deriving it from the test. It follows every change of the box, including one made during
        // loading.
        printOverride[0] = on;
        if (on) {
            setStyle(7, false);
            setSection(7, false);
            // Must come after style 7 is cleared, because that branch writes the Q-s captions and
            // would overwrite these.
            setCaptions(*this, {{2, u"U-δ 曲线 "}, {3, u"δ-lgt 曲线 "}, {4, u"δ-lgU 曲线 "}});
        } else {
            setCaptions(*this, {{2, u"Q-s 曲线 "}, {3, u"s-lgt 曲线 "}, {4, u"s-lgQ 曲线 "}});
        }
    } else if (member == 7) {
        if (on) {
            setSection(2, true);
            setSection(4, true);
            setSection(3, true);
            // Style 7 is already marked as checked, so setSection returns before its s-t interlock
            // and box 3 is not locked.
            setSection(7, true);
            setStyle(6, false);
            // Comes after style 6 is cleared, whose off branch resets captions 2 to 4 to the
            // ordinary curves.
            setCaptions(*this, {{2, u"H-Y0 曲线 "},
                                {3, u"Y0-lgt 曲线 "},
                                {4, u"lgH-lgY 曲线 "},
                                {7, u"H-△Y0/△H 曲线 "}});
            setSection(8, false);
            sections[8].enabled = false;
            // Box 3 may still be locked from an s-t choice made before the single-cycle set was
            // chosen.
            sections[3].enabled = true;
            printOverride[1] = true;
        } else {
            setSection(2, true);
            setSection(4, true);
            setSection(3, true);
            // Box 7 stands for the s-t curve again from here on, so its single-cycle check is not
            // carried over.
            setSection(7, false);
            setCaptions(
                *this,
                {{2, u"Q-s 曲线 "}, {3, u"s-lgt 曲线 "}, {4, u"s-lgQ 曲线 "}, {7, u"s-t 曲线 "}});
            sections[8].enabled = true;
            styles[4].enabled = true;
            printOverride[1] = false;
        }
    }
}

void PrintInfoState::setHeaderPrinted(bool on) {
    // There is no early return, so the text and centring boxes get the right enabled state even
    // when the flag is unchanged. Their contents are kept while the header is off.
    headerFooter[0].checked = on;
    pageTextsEnabled[0] = on;
    headerFooter[2].enabled = on;
}

void PrintInfoState::setFooterPrinted(bool on) {
    headerFooter[7].checked = on;
    pageTextsEnabled[1] = on;
    headerFooter[4].enabled = on;
}

void PrintInfoState::setPageFormat(int index) {
    // An index outside the list changes nothing, the enabled state of the total included.
    if (index < 0 || index >= pageFormats().size()) return;
    pageFormat = index;
    // Format 4 is the one whose label shows a total, so the total's box is open only there.
    pageTextsEnabled[3] = index == 4;
}

void PrintInfoState::setTitle(const QString& text, bool byUser) {
    // Setting the same text again does not count as a change by the user.
    if (text == title) return;
    title = text;
    if (byUser) titleChanged = true;
}

void loadPrintSettings(PrintInfoState& st, SettingsRecords& rec, const PrintTestFacts& f,
                       bool rebuildTitles) {
    // Has to be set before the first setSection call below, since the interlock of box 7 reads it.
    st.stBringsSlgt = !f.report->convertedCurve;
    const int code = f.standardCode;
    // The report curves the test calls for, unless the user chose them.
    if (!st.printOverride[0])
        rec.setText(Setting::PrintUpliftCurves,
                    flagText(testCallsForUpliftCurves(code, f.testTypeCode, f.testType36A)));
    if (!st.printOverride[1])
        rec.setText(Setting::PrintHorizontalSingleCycleCurves,
                    flagText(testCallsForSingleCycleCurves(code, f.testTypeCode, f.testType36A)));
    // The sample page and the signature lines.
    repair(rec, Setting::ShowSamplePage, "1");
    st.sampleShown = recordIs(rec, Setting::ShowSamplePage, 1);
    repair(rec, Setting::SignatureLines, "001000");
    // Signature lines are numbered from 1 in the record and from 0 in the array.
    for (int i = 0; i < 7; ++i) st.signatureLines[i] = signatureLine(rec, i + 1);
    // The report's records that hold no number take their defaults.
    repairReportSettings(rec);
    // The style and section boxes with their interlocks.
    const auto box = [&](Setting setting) { return recordIs(rec, setting, 1); };
    st.setStyle(4, box(Setting::PrintReducedCurves));
    st.setStyle(5, box(Setting::NoHeadingTableOnCurvePages));
    // Style 7 follows style 6, so when both records are 1 the single-cycle set wins and clears the
    // uplift curves.
    st.setStyle(6, box(Setting::PrintUpliftCurves));
    st.setStyle(7, box(Setting::PrintHorizontalSingleCycleCurves));
    // Read after the styles, because switching style 7 checks boxes 2, 3 and 4 by itself; the
    // stored choices then replace those checks.
    for (const auto& [m, setting] : SectionBoxes) st.setSection(m, box(setting));
    st.setSection(10, box(Setting::PrintRawDataTable));
    st.setSection(8, box(Setting::SummaryWithReducedCurves));
    if (st.sections[8].checked) {
        // Set directly, since setSection did nothing if box 8 already had the state of its record.
        for (int m : {0, 1, 4}) st.styles[m].enabled = false;
        st.sections[4].enabled = st.sections[7].enabled = false;
        st.setStyle(5, false);
        st.styles[5].enabled = false;
    } else {
        for (int m : {0, 1, 4}) st.styles[m].enabled = true;
        st.sections[4].enabled = st.sections[7].enabled = true;
    }
    st.setStyle(0, box(Setting::SimpleSummaryTable));
    st.setStyle(1, box(Setting::SettlementIncrementPerLevel));
    // Needed because setStyle(0, false) returns early when style 0 was already off. With records 0
    // and 1 for the two styles, the line above checks style 1 and this one clears it.
    if (!st.styles[0].checked) st.setStyle(1, false);
    st.equipment.checked = box(Setting::PrintEquipmentTable);
    // The table format.
    st.formatTwo = rec.number(Setting::OilPressureFormat) != 0;
    // The s-lgQ and s-t boxes (records of their own in the horizontal single-cycle set) and the
    // complex heading of self-balanced tables.
    const bool single = box(Setting::PrintHorizontalSingleCycleCurves);
    // Boxes 4 and 7 wait until now because their records depend on the curve set. Checking box 7
    // in the ordinary set may also check and lock box 3.
    st.setSection(4, box(fourthCurveSetting(single)));
    st.setSection(7, box(seventhCurveSetting(single)));
    st.setStyle(2, box(Setting::ComplexSelfBalancedHeading));
    // The curve boxes of the standard.
    if (inPrintList(code, PrintList::AnchorCurves)) {
        st.sections[4].caption = u"s-lgQ 曲线"_qs;
        if (inPrintList(code, PrintList::NoSecondLoadCurve) ||
            isSingleCycleAnchorCategory(f.testTypeCode)) {
            st.sections[4].enabled = false;
            st.setSection(4, false);
        } else {
            st.sections[4].enabled = true;
            st.sections[4].caption = u"P-s 曲线"_qs;
        }
        // Runs after the choice above and can reopen a box it closed, but does not check it again.
        if (inPrintList(code, PrintList::PsCurveBox)) {
            st.sections[4].enabled = true;
            st.sections[4].caption = u"P-s 曲线"_qs;
        }
        for (int m : {3, 7, 8}) st.setSection(m, false);
        // A loop of its own, after all three are cleared: clearing box 7 can enable box 3 again,
        // and clearing box 8 enables box 7. Disabling each box right after clearing it would lose
        // those locks.
        for (int m : {3, 7, 8}) st.sections[m].enabled = false;
        st.styles[6].enabled = false;
        st.setStyle(6, false);
        if (inPrintList(code, PrintList::AnchorSlgt)) {
            st.sections[3].enabled = true;
            // Box 3 was cleared just above, but its record was not, so the stored choice can be
            // read again.
            st.setSection(3, box(Setting::PrintSlgtCurve));
        }
    } else {
        if (inPrintList(code, PrintList::ForcedSlgt)) st.setSection(3, true);
        for (int m : {4, 3, 7}) st.sections[m].enabled = true;
        if (st.sections[8].checked) {
            st.setSection(4, false);
            st.setSection(7, false);
            st.sections[4].enabled = st.sections[7].enabled = false;
        } else {
            st.styles[4].enabled = true;
        }
        if (st.styles[7].checked) st.setSection(8, false);
    }
    // An s-t curve brings its s-lgt curve, save where the box stands for a curve of the family's
    // own and in the horizontal single-cycle set.
    if (st.stBringsSlgt && st.sections[7].checked && !st.styles[7].checked) {
        // Repeated here because setSection acts only on a change, and the enabling of box 3 above
        // may have lifted its lock.
        st.setSection(3, true);
        st.sections[3].enabled = false;
    }
    // The captions and boxes of the family's tables and curves.
    if (f.report->printChoices) {
        // Comes after the rules of the standard, so the family's own choices have the last word on
        // captions and boxes.
        f.report->printChoices(st);
    } else {
        st.sections[0].caption = u"数据记录表"_qs;
        st.sections[5].enabled = true;
        st.sections[6].caption = u"荷载沉降表"_qs;
        st.sections[8].enabled = st.styles[6].enabled = st.styles[7].enabled = true;
    }
    // The title.
    if (rebuildTitles) {
        st.titleList = reportTitleList(rec);
        // Built this late because the title depends on style 6, which the rules of the standard
        // may have cleared.
        TitleFacts facts{code, f.testTypeCode, f.loadInKn, st.styles[6].checked};
        st.title = chooseReportTitle(f.title13A, facts);
    }
    // Which of the Q-s and s-lgt curves print in the horizontal single-cycle form.
    st.printCurveFlags = {st.styles[7].checked && st.sections[2].checked,
                          st.styles[7].checked && st.sections[3].checked};
    // The header and footer.
    st.headerFooter[2].checked = box(Setting::PageHeaderCentred);
    st.headerFooter[4].checked = box(Setting::PageFooterCentred);
    st.setHeaderPrinted(rec.number(Setting::PrintPageHeader) != 0);
    st.setFooterPrinted(rec.number(Setting::PrintPageFooter) != 0);
    st.pageTexts[0] = rec.text(Setting::PageHeaderText);
    st.pageTexts[1] = rec.text(Setting::PageFooterText);
    // The page numbers.
    st.pageTexts[2] = rec.text(Setting::FirstPageNumber);
    st.pageTexts[3] = rec.text(Setting::TotalPages);
    // Cleared first because setPageFormat ignores a code outside the list and would otherwise
    // leave the state of an earlier load.
    st.pageTextsEnabled[3] = false;
    st.setPageFormat(static_cast<int>(rec.number(Setting::PageNumberFormat)));
    const int position = static_cast<int>(rec.number(Setting::PageNumberPosition));
    // The cast drops decimals, so 2.7 loads as position 2, whereas the range below must be whole
    // and 2.7 would leave it unchanged. A code outside the list keeps the position already held.
    if (position >= 0 && position < pagePositions().size()) st.pagePosition = position;
    const double range = rec.number(Setting::NumberedPages);
    if (range >= 0 && range <= 4 && range == static_cast<int>(range))
        st.pageRange = static_cast<int>(range);
    // The margins and the signature pictures.
    for (int i = 0; i < 4; ++i) st.marginIncreases[i] = rec.text(MarginSettings[i]);
    // Needs all four texts in place, as each limit depends on the opposite box. The message is
    // dropped, so a refused increase becomes 0 in the dialog without notice, and the record is not
    // changed here.
    checkMarginBoxes(st);
    st.testerPicture = box(Setting::TesterSignature);
    st.checkerPicture = box(Setting::CheckerSignature);
}

void storePrintSettings(PrintInfoState& st, SettingsRecords& rec, bool fileOpen) {
    const auto set = [&](Setting setting, bool on) { rec.setText(setting, flagText(on)); };
    set(Setting::ShowSamplePage, st.sampleShown);
    QString digits;
    // One digit for each line in order, so with only the third line on the text begins 001.
    for (bool on : st.signatureLines) digits += on ? u'1' : u'0';
    rec.setText(Setting::SignatureLines, digits);
    for (const auto& [m, setting] : SectionBoxes) set(setting, st.sections[m].checked);
    set(Setting::PrintRawDataTable, st.sections[10].checked);
    set(Setting::SummaryWithReducedCurves, st.sections[8].checked);
    set(Setting::PrintReducedCurves, st.styles[4].checked);
    set(Setting::NoHeadingTableOnCurvePages, st.styles[5].checked);
    set(Setting::PrintUpliftCurves, st.styles[6].checked);
    set(Setting::SimpleSummaryTable, st.styles[0].checked);
    set(Setting::SettlementIncrementPerLevel, st.styles[1].checked);
    set(Setting::PrintEquipmentTable, st.equipment.checked);
    set(Setting::OilPressureFormat, st.formatTwo);
    set(Setting::PrintHorizontalSingleCycleCurves, st.styles[7].checked);
    // Without an open file the records of boxes 4 and 7 keep their values.
    if (fileOpen) {
        set(fourthCurveSetting(st.styles[7].checked), st.sections[4].checked);
        set(seventhCurveSetting(st.styles[7].checked), st.sections[7].checked);
    }
    // Taken again from the boxes, which may have changed since loading.
    st.printCurveFlags = {st.styles[7].checked && st.sections[2].checked,
                          st.styles[7].checked && st.sections[3].checked};
    repair(rec, Setting::QsAxisByLevels, "0");
    set(Setting::ComplexSelfBalancedHeading, st.styles[2].checked);
    storeReportTitle(rec, st.title);
    set(Setting::PageHeaderCentred, st.headerFooter[2].checked);
    set(Setting::PageFooterCentred, st.headerFooter[4].checked);
    set(Setting::PrintPageHeader, st.headerFooter[0].checked);
    set(Setting::PrintPageFooter, st.headerFooter[7].checked);
    rec.setText(Setting::PageHeaderText, st.pageTexts[0].trimmed());
    rec.setText(Setting::PageFooterText, st.pageTexts[1].trimmed());
    // A page box that holds no number leaves its record as it was.
    if (isNumberText(st.pageTexts[2])) rec.setText(Setting::FirstPageNumber, st.pageTexts[2]);
    // The total is checked by itself, so a wrong first number does not hold it back.
    if (isNumberText(st.pageTexts[3])) rec.setText(Setting::TotalPages, st.pageTexts[3]);
    for (QString& t : st.pageTexts) t = t.trimmed();
    rec.setText(Setting::PageNumberFormat, QString::number(st.pageFormat));
    rec.setText(Setting::PageNumberPosition, QString::number(st.pagePosition));
    if (st.pageRange >= 0 && st.pageRange <= 4)
        rec.setText(Setting::NumberedPages, QString::number(st.pageRange));
    storeMarginIncreases(st.marginIncreases, rec);
    set(Setting::TesterSignature, st.testerPicture);
    set(Setting::CheckerSignature, st.checkerPicture);
}

void restorePrintDefaults(PrintInfoState& st, SettingsRecords& rec, const PrintTestFacts& facts) {
    writePrintDefaults(rec);
    // The title is rebuilt as well. The override flags are not reset: a curve set marked as
    // overridden is read from the record as the defaults left it, not derived from the test.
    loadPrintSettings(st, rec, facts, true);
}

void adjustTableBoxes(PrintInfoState& st, const PrintTestFacts& f) {
    if (!f.fileOpen) return;
    const auto off = [&](int m) {
        // Disabling before clearing holds only because members 0, 5 and 10, the ones passed here,
        // have no interlock in setSection that enables boxes.
        st.sections[m].enabled = false;
        st.setSection(m, false);
    };
    if (f.report->printTableBoxes) {
        // A family with its own rule replaces the whole choice below, whatever readings the test
        // has.
        f.report->printTableBoxes(st);
    } else if (f.hasRawReadings) {
        // The boxes are only opened; whether they are checked stays as loaded.
        for (int m : {0, 5, 10}) st.sections[m].enabled = true;
    } else {
        off(10);
        if (f.hasReadings) {
            st.sections[0].enabled = st.sections[5].enabled = true;
        } else {
            off(0);
            // A family's own table in the anchor-pile place is not one of readings.
            if (f.report->printsAnchorPileTable) off(5);
        }
    }
}

const std::array<QString, 4>& marginBoxLabels() {
    static const std::array<QString, 4> labels{u"上边距增加(毫米)"_qs, u"下边距增加(毫米)"_qs,
                                               u"左边距增加(毫米)"_qs, u"右边距增加(毫米)"_qs};
    return labels;
}

int maxMarginIncrease(int box, const std::array<QString, 4>& boxes) {
    const int pair = box < 2 ? MaxTopBottomIncrease : MaxLeftRightIncrease;
    const std::optional<double> other = increaseIn(boxes[std::size_t(oppositeBox(box))]);
    // An opposite value that is no number, negative or above the shared limit counts as 0, so the
    // result stays between 0 and that limit.
    const double taken = other && *other <= pair ? *other : 0;
    // Rounded down to whole units: were the limit 30 and the opposite box 12.5, the remaining 17.5
    // would give 17.
    return static_cast<int>(std::floor(pair - taken));
}

void storeMarginIncreases(std::array<QString, 4>& boxes, SettingsRecords& rec) {
    // An increase the box does not take is stored as none.
    for (int i = 0; i < 4; ++i) {
        // Boxes are settled in order, and a reset one frees room for its opposite. Were the limit
        // 30 with 20 at both top and bottom, the top would become 0 and the bottom 20 would then
        // fit. SetMargins goes through the sides in the same order, so stored and printed margins
        // agree.
        if (!marginIncreaseAccepted(i, boxes)) boxes[std::size_t(i)] = u"0"_qs;
        rec.setText(MarginSettings[i], boxes[std::size_t(i)]);
    }
}

void holdMarginIncreases(SettingsRecords& rec) {
    std::array<QString, 4> boxes;
    for (int i = 0; i < 4; ++i) boxes[std::size_t(i)] = rec.text(MarginSettings[i]);
    // Works on a copy of the texts, so records already accepted are written back with the same
    // text.
    storeMarginIncreases(boxes, rec);
}

bool marginIncreaseAccepted(int box, const std::array<QString, 4>& boxes) {
    const std::optional<double> v = increaseIn(boxes[std::size_t(box)]);
    // Compared with the limit after rounding down, so 17.5 is refused where the exact room is 17.5
    // and the rounded one 17.
    return v && *v <= maxMarginIncrease(box, boxes);
}

QString checkMarginBoxes(PrintInfoState& st, int edited) {
    QString told;
    std::vector<int> order{0, 1, 2, 3};
    if (edited >= 0 && edited < 4)
        std::rotate(order.begin(), order.begin() + edited, order.begin() + edited + 1);
    for (int i : order) {
        QString& box = st.marginIncreases[std::size_t(i)];
        if (box.trimmed().isEmpty()) {
            // An emptied box means no increase and gives no message.
            box = u"0"_qs;
            continue;
        }
        if (marginIncreaseAccepted(i, st.marginIncreases)) continue;
        // Reset at once, so that the opposite box, checked later, is measured against 0.
        box = u"0"_qs;
        // Only the first refusal is reported, though later boxes are still reset. The range in the
        // message depends on the opposite box alone, so the reset above does not alter it.
        if (told.isEmpty())
            told = u"%1：请输入 0 至 %2 之间的数字！（%3边距增加之和不超过 %4）"_qs
                       .arg(marginBoxLabels()[std::size_t(i)])
                       .arg(maxMarginIncrease(i, st.marginIncreases))
                       .arg(i < 2 ? u"上、下"_qs : u"左、右"_qs)
                       .arg(i < 2 ? MaxTopBottomIncrease : MaxLeftRightIncrease);
    }
    // Empty when no box was refused.
    return told;
}

} // namespace vrt
