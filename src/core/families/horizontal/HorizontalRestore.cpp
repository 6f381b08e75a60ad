// Restoring a horizontal test's record table from the readings as the instrument transferred
// them: the raw readings back, the gauges in use, the rows paired by the file's reader, the load
// step, the marks and the axes of the file.
#include "core/families/horizontal/HorizontalRecordCommands.h"

#include "core/app/CommandResult.h"
#include "core/base/VbNumber.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/tables/RecordCommands.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/model/SettingItems.h"
#include "core/platform/Asker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace vrt {

namespace restorerows {

constexpr int HeaderTextRows = 6; // rows 0 to 5 hold the header texts
constexpr float AutomaticSettlementStep = 0.1f;
// The first status byte: 0x40 a reading the instrument flagged, 0x20 one it flagged for its
// load, left out only when that load lies near a neighbour's.
constexpr std::uint8_t FlaggedBit = 0x40;
constexpr std::uint8_t LoadFlaggedBit = 0x20;
float loadOf(const RecordRow& row) {
    return row.Values[Value::Load];
}

// Whether load b lies within half the level load d of its neighbour a or c.
bool withinHalfOfNeighbour(float a, float b, float c, float d) {
    const float half = d / 2;
    return !(std::fabs(b - a) > half && std::fabs(b - c) > half);
}

// The readings before `end` that are left out: none when setting 60 A holds a number other than
// 0; else those the instrument flagged, and those flagged for their load that lie within half
// the level load of a neighbouring reading.
std::vector<bool> leftOutReadings(const RowTable& t, int end, const SettingsRecords& settings) {
    std::vector<bool> out(std::size_t(std::max(end, 0)), false);
    if (settings.number(Setting::DrawManualReadings, 0) != 0) return out;
    float levelLoad = 0;
    for (int r = 0; r < end; ++r) {
        const RecordRow& row = t[r];
        if (row.Time.is(LevelStartMark)) {
            levelLoad = loadOf(row);
            continue;
        }
        const std::uint8_t flags = row.Status.byteAt(1);
        bool leave = false;
        if ((flags & LoadFlaggedBit) != 0 && r >= 1 && RowTable::isRow(r + 1))
            leave =
                withinHalfOfNeighbour(loadOf(t[r - 1]), loadOf(row), loadOf(t[r + 1]), levelLoad);
        if ((flags & FlaggedBit) != 0) leave = true;
        out[std::size_t(r)] = leave;
    }
    return out;
}

// The rows from the readings, paired by the file's reader, leaving out the readings this
// restore screens out.
PairReading pairReadings(Session& s, int limit, int end) {
    return readRowsFromRecords(s.test, limit,
                               leftOutReadings(s.test.RecordTable, end, s.options.SettingsTable));
}

// Which of gauges 1# to 4# are in use, from the readings; a test read with its upper gauges only
// carries them as the lower ones.
void settleGaugesInUse(StoredTest& test, int end) {
    RowTable& t = test.RecordTable;
    std::array<bool, 4> read{};
    for (int r = 0; r < end; ++r)
        for (int g = 0; g < 4; ++g)
            if (t[r].Values[std::size_t(Value::Gauge1 + g)] > 0) read[std::size_t(g)] = true;
    for (int g = 0; g < 2; ++g)
        if (read[std::size_t(g)] && !read[std::size_t(g + 2)]) {
            setHeaderText(t, gaugeInUseItem(g), u"1");
            setHeaderText(t, gaugeInUseItem(g + 2), u"0");
        }
    auto& on = test.ChannelEnabled;
    for (int g = 0; g < 4; ++g)
        on[std::size_t(g)] = ensureHeaderNumber(t, gaugeInUseItem(g), u"1") != 0 ? 1 : 0;
    if (end > 0) carryUpperGaugesAsLower(test, end);
}

// A mark's point: a whole number from 1 to the number of rows, else no mark.
float markPoint(std::optional<double> value, int rows) {
    if (!value || !std::isfinite(*value) || *value != std::trunc(*value)) return 0;
    return *value >= 1 && *value <= rows ? float(*value) : 0;
}

// The axis steps of the file when the settings ask for fixed axes and both are above 0.
void settleRestoredAxes(Session& s) {
    StoredTest& test = s.test;
    test.ManualAxes = false;
    if (s.options.SettingsTable.number(Setting::AutomaticAxes, 1) != 1) {
        const RowTable& t = test.RecordTable;
        const double load = toNumber(headerText(t, HeaderItem::LoadAxisStep)).value_or(0);
        const double settlement =
            toNumber(headerText(t, HeaderItem::SettlementAxisStep)).value_or(0);
        if (load > 0 && settlement > 0) {
            test.AxisStepLoad = float(load);
            test.AxisStepSettlement = float(settlement);
            test.ManualAxes = true;
        }
    }
    if (!test.ManualAxes) test.AxisStepSettlement = AutomaticSettlementStep;
}

} // namespace restorerows

CommandResult restoreHorizontalRecords(Session& s, Asker& asker) {
    using namespace restorerows;
    StoredTest& test = s.test;
    RowTable& t = test.RecordTable;
    if (t[0].RawTime.is(ReadingEndMark)) return {};
    if (asker.ask(QStringLiteral("提示"), QStringLiteral("确定要用原始数据恢复数据记录表吗?"),
                  Buttons::YesNo, Answer::No, Icon::Exclamation) != Answer::Yes)
        return {};

    // A table that is the raw readings' already is left as it is, unmodified, without an undo
    // step: the restore would save the file it came from (the rows past the last, which no file
    // holds, it leaves empty in its own way).
    QString refusal;
    const QByteArray before = horizontalFileBytes(test, refusal);
    const StoredTest kept = test;
    const auto keptResults = s.derived;
    // The header texts are the test's, edits included: the save writes them into the header
    // items, which until then may hold older texts.
    std::array<FixedText<40>, HeaderTextRows> texts;
    for (int k = 0; k < HeaderTextRows; ++k)
        texts[std::size_t(k)] = test.RecordTableSP[std::size_t(k)].Text2;
    const int capacity = int(test.RecordTableSP.size()) - 1;
    for (int r = 0; r < capacity; ++r)
        for (RecordRowSP* row :
             {&test.RecordTableSP[std::size_t(r)], &test.AvgRecordTableSP[std::size_t(r)]}) {
            row->Load = RecordRowSP::EmptyLoad;
            row->Number = 0;
            row->Text2 = {};
            // A row whose unloading reading is left out has no unloading values, not those of
            // the table before.
            row->Gauges = {};
        }
    // Every row, whatever the counts say; the numbers are copied as bits.
    constexpr int copied = Value::Gauge1 + 12; // load, oil pressure, gauges 1# to 12#
    for (int i = 0; i < RowTable::RowCount; ++i) {
        RecordRow& row = t[i];
        row.Time = row.RawTime;
        std::memcpy(row.Values.data(), row.Raw.data(), copied * sizeof(float));
    }
    const int limit = std::clamp(test.FileRowCount, 0, RowTable::RowCount);
    const int end = t.findReadingEnd(limit);
    settleGaugesInUse(test, end);
    // Always the instrument's readings, one a record, whatever layout the file was saved in.
    setHeaderText(t, horizontalPairRowsItem(), u"");

    // The load step follows the restored rows as every change of the rows does (below).
    const PairReading levels = pairReadings(s, limit, end);
    test.PlannedMaxLoadSP = plannedMaxLoad(test, levels);
    for (int k = 0; k < HeaderTextRows; ++k)
        test.RecordTableSP[std::size_t(k)].Text2 = texts[std::size_t(k)];
    for (int mark = 0; mark < 2; ++mark) {
        RecordRowSP& row = test.RecordTableSP[std::size_t(20 + mark)];
        row.Number = markPoint(headerNumber(t, horizontalMarkPointItem(mark)), test.RowCountSP);
        takeRowText(test, 20 + mark, headerBytes(t, horizontalMarkLabelItem(mark)));
    }
    settleRestoredAxes(s);
    // The maintained-load summary stays on show; any other table gives way to the record table.
    // The instrument's cycle numbers are kept where they tell the levels apart, as the open keeps
    // them, so that the rows saved and opened again make the same levels.
    if (s.view.TableView != 3) s.view.TableView = 1;
    const NumberedLevels numbering = numberLevelsTheRowsLack(test);
    // The reports count the record table's rows by it.
    test.ReadingCount = test.RowCountSP;

    const bool wasModified = s.DataModified;
    CommandResult out = horizontalRowsChanged(s);
    if (refusal.isEmpty() && horizontalFileBytes(test, refusal) == before && refusal.isEmpty()) {
        test = kept;
        s.derived = keptResults;
        s.DataModified = wasModified;
        CommandResult unchanged = CommandResult::note(UnchangedByRestoreNote);
        unchanged.table = s.view.TableView;
        unchanged.refresh = Refresh::Table;
        unchanged.keepGridPosition = true;
        return unchanged;
    }
    out.table = s.view.TableView;
    out.keepGridPosition = true;
    if (const QString note = levelNumberingNote(numbering); !note.isEmpty())
        out.message = CommandResult::note(note).message;
    return out;
}

} // namespace vrt
