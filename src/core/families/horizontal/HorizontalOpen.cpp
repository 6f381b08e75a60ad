// Opening a horizontal test's ".vwy" file: the layout from the file's length, the rows, the
// header, the load step and the axes, then the header panel and the recompute.
#include "core/families/horizontal/HorizontalFiles.h"

#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/base/VbNumber.h"
#include "core/files/DataFileFormats.h"
#include "core/files/FirstRecord.h"
#include "core/files/HeaderPanel.h"
#include "core/files/LayoutPlausibility.h"
#include "core/files/RecordFileEnd.h"
#include "core/model/AxisSteps.h"
#include "core/model/BlankRecords.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/Header.h"
#include "core/model/Helpers.h"
#include "core/model/Session.h"
#include "core/model/SettingItems.h"
#include "core/standards/StandardFacts.h"

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>

namespace vrt {

namespace {

// The standard a file without one is taken to follow: the multi-cycle horizontal test.
constexpr int DefaultHorizontalCode = 62;
constexpr int DefaultGaugeSpacing = 500;
constexpr float DefaultSettlementAxisStep = 0.1f;
const QString TestNameText = QStringLiteral("单桩水平静载试验");
// A file this long holds more records than a test in every layout (3301 pairs of 311 bytes).
constexpr qint64 TooLongInEveryLayout = qint64(RowTable::RowCount + 1) * RecordRow::DiskSize;

// The open's notice lines of a text that may be empty.
QStringList noticeLinesOf(const QString& line) {
    return line.isEmpty() ? QStringList() : QStringList{line};
}

// A mark's point in the ΔY0/ΔH-H chart: a whole number from 1 to the number of rows; anything
// else (a damaged or foreign file) is no mark.
float checkedMark(std::optional<double> value, int rows) {
    if (!value || !std::isfinite(*value) || *value != std::trunc(*value)) return 0;
    return *value >= 1 && *value <= rows ? static_cast<float>(*value) : 0;
}

void setTextIfChanged(FixedText<40>& field, const QString& text) {
    if (field.text() != text) field.setText(text);
}

// Field A or C of a staging row, as its clean text.
QByteArrayView oldItemBytes(const StagingRows& rows, ItemPlace place) {
    const RecordRowOld& row = rows[std::size_t(place.row)];
    return place.field == Field::A ? row.ItemA.view() : row.ItemC.view();
}

QString oldItemText(const StagingRows& rows, ItemPlace place) {
    return cleanText(oldItemBytes(rows, place));
}

// The axis steps kept in the file, when the engineer fixed them and the settings do not ask for
// automatic axes.
void settleAxes(Session& s, const QString& loadStep, const QString& settlementStep) {
    StoredTest& test = s.test;
    test.ManualAxes = false;
    if (s.options.SettingsTable.number(Setting::AutomaticAxes, 1) == 1) return;
    const double load = toNumber(loadStep).value_or(0);
    const double settlement = toNumber(settlementStep).value_or(0);
    if (load > 0 && settlement > 0) {
        test.AxisStepLoad = static_cast<float>(load);
        test.AxisStepSettlement = static_cast<float>(settlement);
        test.ManualAxes = true;
    }
}

void readRows(StoredTest& test, const QByteArray& bytes, int records, bool old) {
    const int size = old ? RecordRowSP::OldDiskSize : RecordRowSP::DiskSize;
    for (int r = 0; r < records; ++r) {
        const char* in = bytes.constData() + qsizetype(r) * size;
        test.RecordTableSP[std::size_t(r)] =
            old ? RecordRowSP::unpackOld(in) : RecordRowSP::unpack(in);
    }
    // Rows a shorter file does not supply hold nothing.
    for (int r = records; r < int(test.RecordTableSP.size()); ++r)
        test.RecordTableSP[std::size_t(r)] = RecordRowSP::emptyRow();
    // Every row up to the first empty one is a reading.
    test.RowCountSP = records;
    for (int r = 0; r < records; ++r)
        if (test.RecordTableSP[std::size_t(r)].isEmpty()) {
            test.RowCountSP = r;
            break;
        }
    for (int mark = 0; mark < 2; ++mark) {
        RecordRowSP& row = test.RecordTableSP[std::size_t(20 + mark)];
        row.Number = checkedMark(row.Number, test.RowCountSP);
    }
}

NumberedLevels openRowFile(Session& s, const QByteArray& bytes, int records, bool old) {
    StoredTest& test = s.test;
    test.RecordLayout = Layout::Vhn;
    test.HorizontalFileLayout = HorizontalFileLayout::Rows;
    readRows(test, bytes, records, old);
    setAsideDamagedRowTexts(test);
    const NumberedLevels numbered = numberLevelsTheRowsLack(test);
    test.LoadStep = horizontalLoadStep(test);
    // Without lower gauges the upper ones stand in: a file of rows keeps no gauge flags.
    if (test.ChannelEnabled[2] == 0 && test.ChannelEnabled[3] == 0)
        test.ChannelEnabled[2] = test.ChannelEnabled[3] = 1;
    settleAxes(s, test.RecordTableSP[38].Text2.text(), test.RecordTableSP[39].Text2.text());
    test.StandardCode = DefaultHorizontalCode;
    return numbered;
}

void readChannelFlags(StoredTest& test) {
    for (int g = 0; g < 4; ++g)
        test.ChannelEnabled[std::size_t(g)] =
            ensureHeaderNumber(test.RecordTable, gaugeInUseItem(g), u"1") != 0 ? 1 : 0;
}

void settleStandardCode(StoredTest& test) {
    RowTable& t = test.RecordTable;
    const QString name = headerText(t, HeaderItem::StandardName);
    if (!headerNumber(t, HeaderItem::StandardCode) && !name.isEmpty()) {
        const int code = StandardCodeFromName(name);
        setHeaderText(t, HeaderItem::StandardCode, code >= 0 ? QString::number(code) : QString());
    } else if (!headerNumber(t, HeaderItem::StandardCode)) {
        setHeaderText(t, HeaderItem::StandardCode, u"0");
    }
    if (!headerNumber(t, HeaderItem::StandardCode))
        setHeaderNumber(t, HeaderItem::StandardCode, DefaultHorizontalCode);
    test.StandardCode = headerInt(t, HeaderItem::StandardCode);
}

void fillEquipmentDefaults(RowTable& t) {
    struct Default {
        ItemPlace place;
        const char16_t* text;
        bool alsoWhenZero;
    };
    const Default defaults[] = {
        {placeOf(HeaderItem::SensorKind), u"1", false},
        {placeOf(HeaderItem::SensorRange), u"80", false},
        {placeOf(HeaderItem::SensorSensitivity), u"1.8", false},
        {placeOf(HeaderItem::RatedJackPressure), u"63", false},
        {placeOf(HeaderItem::RatedJackOutput), u"5000", true},
        {placeOf(HeaderItem::JackCount), u"1", true},
        {placeOf(HeaderItem::PressureMode), u"1", false},
        {placeOf(HeaderItem::RegressionIntercept), u"0", false},
        {placeOf(HeaderItem::RegressionSlope), u"1", false},
        {placeOf(HeaderItem::RawCopyJackCount), u"1", true},
    };
    for (const Default& d : defaults) ensureHeaderNumber(t, d.place, d.text, d.alsoWhenZero);
}

void settleProjectName(Session& s) {
    RowTable& t = s.test.RecordTable;
    // A damaged serial item is no project name to move: its bytes wait for the save instead.
    const QByteArrayView serialBytes = headerBytes(t, horizontalProjectNameItem());
    const bool damagedSerial = HasBadChars(serialBytes);
    const QString serial = damagedSerial ? QString() : headerText(t, horizontalProjectNameItem());
    const bool chinese =
        std::any_of(serial.begin(), serial.end(), [](QChar c) { return c.unicode() > 0x7f; });
    if (chinese) {
        // The project name kept in the serial-number item of an instrument's file. The program
        // writes there the first 40 bytes of a longer name, which the project item keeps whole.
        const QString name = headerText(t, HeaderItem::ProjectName);
        if (!(name.size() > serial.size() && name.startsWith(serial)))
            setHeaderText(t, HeaderItem::ProjectName, serial);
        setHeaderText(t, horizontalProjectNameItem(), u"");
    } else {
        setAsideDamagedText(s.test, HeaderItem::ProjectName);
    }
    readProjectName(s);
    const QString name = ProjectName(s);
    // Without a project name, the serial item's text (or its damaged bytes) stands in its row.
    if (name.isEmpty() && (damagedSerial || (!chinese && !serial.isEmpty())))
        takeRowText(s.test, 0, serialBytes);
    else
        s.test.RecordTableSP[0].Text2.setText(name);
}

NumberedLevels openPairFile(Session& s, const QByteArray& bytes, int records) {
    StoredTest& test = s.test;
    RowTable& t = test.RecordTable;
    test.HorizontalFileLayout = HorizontalFileLayout::Pairs;
    test.ReadingCount = records;
    test.FileRowCount = records;
    for (int r = 0; r < records; ++r)
        t[r] = RecordRow::unpack(bytes.constData() + qsizetype(r) * RecordRow::DiskSize);
    // A first record of another file's, or one the file's own pairs disown, is passed over as
    // the blank records the open names: its reading is none of this test's.
    const auto passOver = [&t](std::initializer_list<int> which) {
        for (int r : which) {
            t[r].Time.setAscii(std::string(5, ' '));
            t[r].Values.fill(0);
        }
    };
    if (pairsBehindAReplacedRecord(t, records)) {
        // The pairs after it and its partner read in step.
        setHeaderText(t, horizontalPairRowsItem(), u"1");
        passOver({0, 1});
    } else if (singleReadingsBehindAPairMark(t, records)) {
        // An instrument's readings behind a pair file's first record: one a record, as written.
        setHeaderText(t, horizontalPairRowsItem(), u"");
        passOver({0});
    } else if (firstPairBroken(t, records)) {
        // The first row's loading record is gone: its unloading partner is no row without it.
        passOver({0, 1});
    } else if (headerText(t, horizontalPairRowsItem()) != u"1" && disownedFirstStart(test)) {
        // Only the instrument writes its readings one a record: a first level start at a load
        // none of them carries is another file's record, not an edit, and the first level
        // starts at its first reading's load.
        passOver({0});
    }
    test.RawRowCount = t.findRawEnd(records);
    const double sensor = settleSensorKind(t, records, u"1", u"3");
    test.RecordLayout = sensor == 1 || sensor == 2 ? Layout::VrtOil : Layout::Vmk;
    readChannelFlags(test);
    carryUpperGaugesAsLower(test, t.findReadingEnd(std::min(records, RowTable::RowCount)));
    settleStandardCode(test);

    PairReading levels = readRowsFromRecords(test, records, s.options.SettingsTable);
    // The marks first, so that a numbering afresh keeps them on the loads they were set at.
    for (int mark = 0; mark < 2; ++mark) {
        RecordRowSP& row = test.RecordTableSP[std::size_t(20 + mark)];
        row.Number = checkedMark(headerNumber(t, horizontalMarkPointItem(mark)), test.RowCountSP);
        takeRowText(test, 20 + mark, headerBytes(t, horizontalMarkLabelItem(mark)));
    }
    const NumberedLevels numbered = numberLevelsTheRowsLack(test);
    // The readings end as the next level began: the load axis reaches the planned maximum.
    test.PlannedMaxLoadSP = plannedMaxLoad(test, levels);
    readChannelFlags(test);
    fillEquipmentDefaults(t);
    // Rows written as pairs count no level starts: their levels are the rows', even when a level
    // start ends them, as every later change of the rows takes them (horizontalLoadStep).
    if (!levels.levelPending || levels.levelsSeen == 0) findLevelLoads(test, levels);
    test.LoadStep = stepOfLevelLoads(test, levels.firstLevelLoad, levels.secondLevelLoad);

    settleProjectName(s);
    const HeaderItem texts[] = {HeaderItem::PileOrTestNumber, HeaderItem::TestDate,
                                HeaderItem::DiameterOrMaxLoad, HeaderItem::LengthOrPlateArea};
    for (int k = 0; k < 4; ++k) takeRowText(test, 1 + k, headerBytes(t, texts[k]));
    test.RecordTableSP[5].Text2.setText(headerText(t, gaugeSpacingItem()));
    settleAxes(s, headerText(t, HeaderItem::LoadAxisStep),
               headerText(t, HeaderItem::SettlementAxisStep));
    // The equipment waits in the staging rows for the next new test.
    for (const HeaderItem item : EquipmentItems) {
        const auto [row, field] = placeOf(item);
        RecordRowOld& target = test.RecordTableVmk[std::size_t(row)];
        if (field == Field::A) target.ItemA = t[row].ItemA;
        if (field == Field::C) target.ItemC = t[row].ItemC;
    }
    return numbered;
}

NumberedLevels openOldPairFile(Session& s, const QByteArray& bytes, int records) {
    StoredTest& test = s.test;
    StagingRows& rows = test.RecordTableVmk;
    test.RecordLayout = Layout::Vmk;
    test.HorizontalFileLayout = HorizontalFileLayout::OldPairs;
    test.ReadingCount = records;
    test.FileRowCount = records;
    resetStagingRows(rows);
    for (int r = 0; r < records; ++r)
        rows[std::size_t(r)] = RecordRowOld::unpack(
            bytes.constData() + qsizetype(r) * RecordRowOld::DiskSize, OldLayout::Vmk);
    // Every record of these pairs is a reading: a level start in the first is another file's
    // record, no reading of this one (the blank record the open names).
    if (records > 0 && rows[0].Time.is(LevelStartMark)) {
        rows[0].Time.setAscii(std::string(5, ' '));
        rows[0].Values.fill(0);
    }
    readRowsFromOldRecords(test, records);
    // The marks first, so that a numbering afresh keeps them on the loads they were set at.
    for (int mark = 0; mark < 2; ++mark) {
        RecordRowSP& row = test.RecordTableSP[std::size_t(20 + mark)];
        row.Number = checkedMark(toNumber(oldItemText(rows, horizontalMarkPointItem(mark))),
                                 test.RowCountSP);
        takeRowText(test, 20 + mark, oldItemBytes(rows, horizontalMarkLabelItem(mark)));
    }
    const NumberedLevels numbered = numberLevelsTheRowsLack(test);
    test.StandardCode = DefaultHorizontalCode;
    test.LoadStep = horizontalLoadStep(test);
    for (int g = 0; g < 4; ++g)
        test.ChannelEnabled[std::size_t(g)] =
            toNumber(oldItemText(rows, gaugeInUseItem(g))).value_or(1) != 0 ? 1 : 0;
    takeRowText(test, 0, oldItemBytes(rows, horizontalProjectNameItem()));
    const HeaderItem texts[] = {HeaderItem::PileOrTestNumber, HeaderItem::TestDate,
                                HeaderItem::DiameterOrMaxLoad, HeaderItem::LengthOrPlateArea};
    for (int k = 0; k < 4; ++k) takeRowText(test, 1 + k, oldItemBytes(rows, placeOf(texts[k])));
    test.RecordTableSP[5].Text2.setText(oldItemText(rows, gaugeSpacingItem()));
    settleAxes(s, oldItemText(rows, placeOf(HeaderItem::LoadAxisStep)),
               oldItemText(rows, placeOf(HeaderItem::SettlementAxisStep)));
    return numbered;
}

// The runs of records among the readings that hold nothing, numbered as the file's records: the
// records before the end mark of a 311-byte file (its pairs as their reader pairs them), the
// pairs read of a 267-byte one, the rows of a file of rows up to the empty-row mark.
std::vector<RecordRun> blankRunsOf(const StoredTest& test, HorizontalRecords records, int count) {
    switch (records) {
    case HorizontalRecords::Pairs:
        if (headerText(test.RecordTable, horizontalPairRowsItem()) == u"1")
            return blankRunsOfPairs(test.RecordTable, count);
        return blankReadingRuns(test.RecordTable, count);
    case HorizontalRecords::OldPairs:
        return blankRunsOfOldPairs(test);
    case HorizontalRecords::OldRows:
    case HorizontalRecords::Rows:
        break;
    }
    return recordRuns(test.RowCountSP,
                      [&test](int r) { return isBlankRecord(test.RecordTableSP[std::size_t(r)]); });
}

// What the file lacks of the end its layout gives every file: the end mark of a file of pairs (or
// of an instrument's readings) and the records of its header, the empty-row mark of one of rows.
MissingEnd missingEndOf(const StoredTest& test, HorizontalRecords records, int count,
                        const std::vector<RecordRun>& blankRuns) {
    // Blank or damaged records that reach the file's end took its end mark with them, and name it.
    const bool endBlank = !blankRuns.empty() && blankRuns.back().last >= count;
    switch (records) {
    case HorizontalRecords::Pairs:
        return missingEndOfRecords(test.RecordTable, count, blankRuns);
    case HorizontalRecords::OldPairs: {
        bool marked = false;
        for (int r = 1; r < count && RowTable::isRow(r) && !marked; r += 2)
            marked = test.RecordTableVmk[std::size_t(r)].Time.is(ReadingEndMark);
        return missingEndOfOldPairs(count, marked || endBlank);
    }
    case HorizontalRecords::OldRows:
    case HorizontalRecords::Rows:
        break;
    }
    return missingEndOfRows(count, test.RowCountSP < count || endBlank);
}

// A file of rows ends its rows at the first empty-row mark; readings after it (rows neither
// marked empty nor blank) are not read, and the open says so.
RowsEndedEarly rowsEndedEarly(const StoredTest& test, int records) {
    RowsEndedEarly ended;
    const int end = std::min(records, int(test.RecordTableSP.size()));
    for (int r = test.RowCountSP + 1; r < end; ++r) {
        const RecordRowSP& row = test.RecordTableSP[std::size_t(r)];
        if (row.isEmpty() || isBlankRecord(row)) continue;
        if (ended.readings == 0) ended.unread.first = r + 1;
        ended.unread.last = r + 1;
        ++ended.readings;
    }
    if (ended.readings > 0) ended.markRow = test.RowCountSP + 1;
    return ended;
}

// What every layout ends with: the gauge spacing, the test date without the instrument's junk,
// the test's category and name, the load step above 0, and the recompute.
void finishOpen(Session& s) {
    StoredTest& test = s.test;
    FixedText<40>& spacing = test.RecordTableSP[5].Text2;
    if (!toNumber(spacing.text()) || spacing.text() == u"0")
        spacing.setText(QString::number(DefaultGaugeSpacing));
    setTextIfChanged(test.RecordTableSP[2].Text2,
                     StripJunkChars(test.RecordTableSP[2].Text2.text()));
    for (const HeaderItem item : {HeaderItem::TestDate, HeaderItem::TestDateContinued}) {
        const QString date = headerText(test.RecordTable, item);
        const QString clean = StripJunkChars(date);
        if (clean != date) setHeaderText(test.RecordTable, item, clean);
    }
    test.GaugeSpacingSP = toInt32(leadingNumber(spacing.text())).value_or(DefaultGaugeSpacing);

    const int type =
        TestTypeFromCode(test.StandardCode, headerText(test.RecordTable, HeaderItem::TestCategory));
    test.TestTypeCode = isHorizontalCategory(type) ? type : TestType::HorizontalMultiCycle;
    setHeaderNumber(test.RecordTable, HeaderItem::TestCategory, test.TestTypeCode);
    setHeaderText(test.RecordTable, HeaderItem::TestName, TestNameText);

    if (!(test.LoadStep > 0) || !std::isfinite(test.LoadStep))
        test.LoadStep = positiveLoadStep(test);
    if (!test.ManualAxes) test.AxisStepSettlement = DefaultSettlementAxisStep;
    test.ReadingCount = test.RowCountSP;
    recomputeHorizontal(s);
}

} // namespace

float stepOfLevelLoads(const StoredTest& test, float firstLevelLoad, float secondLevelLoad) {
    const float l1 = firstLevelLoad, l2 = secondLevelLoad;
    if (l1 < l2) return l2 - l1;
    if (l1 > l2) return l1 / 2;
    const float first = test.RecordTableSP[0].Load;
    return l1 != 0 ? first : first / 2;
}

void carryUpperGaugesAsLower(StoredTest& test, int end) {
    auto& on = test.ChannelEnabled;
    if (on[2] == 1 || on[3] == 1) return;
    RowTable& t = test.RecordTable;
    for (int r = 0; r < end; ++r)
        for (int g = 0; g < 2; ++g)
            if (on[std::size_t(g)] == 1)
                t[r].Values[std::size_t(Value::Gauge1 + 2 + g)] =
                    t[r].Values[std::size_t(Value::Gauge1 + g)];
    for (int g = 0; g < 2; ++g)
        if (on[std::size_t(g)] == 1) {
            on[std::size_t(g)] = 0;
            on[std::size_t(g + 2)] = 1;
            setHeaderText(t, gaugeInUseItem(g), u"0");
            setHeaderText(t, gaugeInUseItem(g + 2), u"1");
        }
}

HeaderPanel horizontalHeaderPanel(const StoredTest& test) {
    static const char16_t* const Titles[] = {u"工程名称: ", u"检测日期: ",  u"上下表距: ",
                                             u"试桩编号: ", u"桩 径(mm): ", u"桩 长(m): "};
    static constexpr int Rows[] = {0, 2, 5, 1, 3, 4};
    HeaderPanel panel;
    for (int k = 0; k < 6; ++k)
        panel.captions[std::size_t(k)] =
            QString::fromUtf16(Titles[k]) + test.RecordTableSP[std::size_t(Rows[k])].Text2.text();
    panel.toolTip = test.RecordTableSP[0].Text2.text();
    return panel;
}

ReadResult openHorizontalFile(Session& s, const QString& path, HeaderPanel& panel) {
    const PathFacts facts = factsOfPath(path);
    if (!facts.exists()) return {ReadStatus::Unreadable, 0, fileErrorReason(facts.error), 0};
    if (facts.size >= TooLongInEveryLayout) return {ReadStatus::TooLong, 0, {}, 0};
    // The whole file: each layout's records are judged before the test is read in one.
    const FileBytes read = readFileStart(path, facts.size);
    if (!read.bytes || read.bytes->size() != facts.size)
        return {ReadStatus::Unreadable, 0, fileErrorReason(read.error ? read.error : EIO), 0};
    const HorizontalLayout layout = chooseHorizontalLayout(*read.bytes);
    if (layout.count > layout.maxRecords) return {ReadStatus::TooLong, 0, {}, 0};
    if (layout.count == 0)
        return {ReadStatus::Unreadable, 0,
                QStringLiteral("文件不足一条完整的记录（%1 字节）").arg(facts.size), 0};

    s.test.DataKind = DataKindCode::Horizontal;
    s.view.TableView = 1;
    s.view.CurveView = 1;
    s.view.RecalcOilPressure = false;
    const int n = static_cast<int>(layout.count);
    NumberedLevels numbered;
    RowsEndedEarly rowsEnded;
    switch (layout.records) {
    case HorizontalRecords::Pairs:
        numbered = openPairFile(s, *read.bytes, n);
        break;
    case HorizontalRecords::OldPairs:
        numbered = openOldPairFile(s, *read.bytes, n);
        break;
    case HorizontalRecords::OldRows:
    case HorizontalRecords::Rows:
        numbered = openRowFile(s, *read.bytes, n, layout.records == HorizontalRecords::OldRows);
        // Records of another layout are misread bytes: their "rows" say nothing of readings.
        if (!layout.foreign) rowsEnded = rowsEndedEarly(s.test, n);
        break;
    }
    // Judged on the rows as read, before the recompute.
    std::vector<RecordRun> blankRuns;
    MissingEnd missingEnd;
    if (!layout.foreign) {
        blankRuns = blankRunsOf(s.test, layout.records, n);
        // A file cut inside a record is named so; one cut between records lacks its end.
        if (layout.droppedBytes == 0)
            missingEnd = missingEndOf(s.test, layout.records, n, blankRuns);
    }
    finishOpen(s);
    panel = horizontalHeaderPanel(s.test);
    s.DataModified = false;
    return {ReadStatus::Read,
            layout.droppedBytes,
            {},
            layout.foreign ? layout.recordSize : 0,
            layout.recordSize,
            layout.count,
            {},
            std::move(blankRuns),
            rowsEnded,
            std::move(missingEnd),
            noticeLinesOf(levelNumberingNote(numbered))};
}

} // namespace vrt
