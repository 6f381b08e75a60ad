// The load-settlement table: frame, rows, increments, colours and the dragged mark.
#include "core/tables/LoadSettlementTable.h"
#include "core/tables/TableSettings.h"

#include "core/base/VbNumber.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LevelTableCommon.h"
#include "core/tables/TableContext.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vrt {

using namespace leveltable;

namespace {

constexpr int HeadingRows = 2;
constexpr int Columns = 6;
constexpr std::uint32_t DefaultRowColour = 15987699;

// The load-settlement rows as far as the table shows them, with the level of each.
struct LsRows {
    int count = 0;
    std::vector<std::optional<int>> minutes; // whole elapsed minutes; none when not a number
    std::vector<int> level;                  // a row of 0 minutes after row 0 begins a level
    int maxLoadLevel = 0; // first level of the largest load, by the load of its last row

    bool startsLevel(int k) const { return minutes[k] && *minutes[k] == 0; }
    int firstRowOf(int lvl) const {
        const auto it = std::find(level.begin(), level.end(), lvl);
        return it == level.end() ? -1 : int(it - level.begin());
    }
    int lastRowOf(int lvl) const {
        const auto it = std::find(level.rbegin(), level.rend(), lvl);
        return it == level.rend() ? -1 : int(level.rend() - it) - 1;
    }
    // Row of reading point `point`: the rows of elapsed minutes other than 0, counted from 0.
    int readingPointRow(int point) const {
        for (int k = 0; k < count; ++k)
            if (minutes[k] && *minutes[k] != 0 && point-- == 0) return k;
        return -1;
    }
};

LsRows lsRows(const SessionParts& s) {
    LsRows rows;
    const RowTable& t = s.test.RecordTable;
    const int limit = std::min(s.test.LsRowCount, RowTable::RowCount);
    std::vector<float> levelLoads;
    int lvl = 0;
    for (int k = 0; k < limit && !t[k].LsTime.is(LsEndMark); ++k) {
        const auto value = t[k].LsTime.number();
        rows.minutes.push_back(value ? toInt32(*value) : std::nullopt);
        if (k > 0 && rows.startsLevel(k)) ++lvl;
        rows.level.push_back(lvl);
        if (int(levelLoads.size()) <= lvl) levelLoads.push_back(0);
        levelLoads[lvl] = t[k].Values[Value::LsLoad];
        ++rows.count;
    }
    for (int l = 1; l < int(levelLoads.size()); ++l)
        if (levelLoads[l] > levelLoads[rows.maxLoadLevel]) rows.maxLoadLevel = l;
    return rows;
}

// HeaderItem::TestCategory holds the test type, rounded; plate and foundation tests show kPa. An
// item that is no number, or too large to be a category, stands for a compression test.
bool loadsInKnByTestType(const SessionParts& s) {
    const auto type = headerNumber(s.test.RecordTable, HeaderItem::TestCategory);
    const std::optional<std::int32_t> whole = type ? toInt32(*type) : std::nullopt;
    return !whole || !isPlateCategory(*whole);
}

void writeFrame(const SessionParts& s, const TableContext& context, GridModel& grid, int rowCount) {
    grid.clear();
    grid.setEnabled(true);
    grid.setEditable(!holdsReadings(s));
    grid.setCols(Columns);
    grid.setRows(rowCount + HeadingRows);
    grid.setFixedRows(HeadingRows);
    const int width = levelTableColumnWidth(context.ScreenWidthPx);
    for (int c = 0; c < Columns; ++c) {
        grid.setColWidth(c, width);
        grid.setColAlign(c, Align::Centre);
    }
    grid.setMergeRow(0, true);
    for (int c = 0; c <= 4; ++c) grid.setMergeCol(c, true);
    grid.setMergeMode(MergeMode::FixedOnly);

    const QString load =
        loadsInKnByTestType(s) ? QStringLiteral("荷载(kN)") : QStringLiteral("荷载(kPa) ");
    const QString top[Columns] = {QStringLiteral("序号"),      load,
                                  QStringLiteral("时间(min)"), QStringLiteral("位移(mm)"),
                                  QStringLiteral("位移(mm)"),  QStringLiteral("位移(mm)")};
    const QString second[Columns] = {QStringLiteral("序号"),      load,
                                     QStringLiteral("时间(min)"), QStringLiteral("位移(mm)"),
                                     QStringLiteral("本次"),      QStringLiteral("本级")};
    for (int c = 0; c < Columns; ++c) grid.setText(0, c, top[c]);
    for (int c = 0; c < Columns; ++c) grid.setText(1, c, second[c]);
}

std::optional<double> finiteValue(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

QString shown(std::optional<double> displacement, int code) {
    return displacement ? displacementText(*displacement, code) : NoValue;
}

// Columns 0 to 3 of each row, then the change since the previous row ("本次") and within the
// level ("本级"), both from the displacements as shown (IncrementChain: a displacement that is
// no number shows "--", and the level's change goes on from the rows that have one).
std::vector<LoadSettlementRowTexts> rowTexts(const SessionParts& s, const LsRows& rows) {
    const int code = s.test.StandardCode;
    IncrementChain increments(code);
    std::vector<LoadSettlementRowTexts> out;
    out.reserve(static_cast<std::size_t>(rows.count));
    for (int k = 0; k < rows.count; ++k) {
        const RecordRow& row = s.test.RecordTable[k];
        const auto minutes = rows.minutes[k];
        const auto raw = finiteValue(row.Values[Value::LsDisplacement]);
        std::optional<double> d;
        if (raw) d = RoundForStandard(static_cast<float>(*raw), code);
        const IncrementChain::Increments change = increments.next(d, rows.startsLevel(k));
        out.push_back({levelLoadText(s, row.Values[Value::LsLoad]),
                       minutes ? QString::number(*minutes) : NoValue, shown(d, code),
                       shown(change.row, code), shown(change.level, code), rows.level[k]});
    }
    return out;
}

void writeRows(const SessionParts& s, const LsRows& rows, GridModel& grid) {
    const std::vector<LoadSettlementRowTexts> texts = rowTexts(s, rows);
    for (int k = 0; k < int(texts.size()); ++k) {
        const LoadSettlementRowTexts& t = texts[k];
        const int g = k + HeadingRows;
        grid.setText(g, 0, QString::number(k + 1));
        grid.setText(g, 1, t.load);
        grid.setText(g, 2, t.minutes);
        grid.setText(g, 3, t.displacement);
        grid.setText(g, 4, t.sinceRow);
        grid.setText(g, 5, t.sinceLevel);
    }
}

// At the end of a point drag: the level of the dragged point at the top, and its value marked
// (the reading point on the s-lgt curve, the level's last row on the others).
void markDraggedPoint(const SessionParts& s, const TableContext& context, const LsRows& rows,
                      GridModel& grid) {
    if (!context.PointDragging) return;
    const bool timeCurve = s.view.CurveView == 3;
    const int lvl = timeCurve ? context.DragLevel : context.DragLevelSaved;
    const int first = rows.firstRowOf(lvl);
    if (first >= 0) grid.setTopRow(first + HeadingRows);
    const int target =
        timeCurve ? rows.readingPointRow(context.HoverPointIndex) : rows.lastRowOf(lvl);
    if (target >= 0) markDraggedCell(grid, target + HeadingRows, 3);
}

} // namespace

std::vector<LoadSettlementRowTexts> loadSettlementRowTexts(const SessionParts& s) {
    return rowTexts(s, lsRows(s));
}

void buildLoadSettlementTable(const SessionParts& s, const TableContext& context, GridModel& grid) {
    writeFrame(s, context, grid, std::clamp(s.test.LsRowCount, 0, RowTable::RowCount));
    if (s.test.LsRowCount < 1 || s.test.RecordTable[0].LsTime.is(LsEndMark)) return;

    // Column 0 never repeats, so the restricted mode keeps the data rows apart while the
    // headings stay merged.
    grid.setMergeCol(1, true);
    grid.setMergeMode(MergeMode::Restricted);

    const LsRows rows = lsRows(s);
    grid.setRows(rows.count + HeadingRows);
    writeRows(s, rows, grid);
    grid.setTopRow(grid.rows() - 1);
    colourLoadSettlementRows(s, grid);
    markDraggedPoint(s, context, rows, grid);
}

void colourLoadSettlementRows(const SessionParts& s, GridModel& grid) {
    const LsRows rows = lsRows(s);
    if (rows.count == 0) return;
    const SettingsRecords& settings = s.options.SettingsTable;
    const bool byLoading = settings.number(Setting::ColourByOddEvenLevels, 0) == 0;
    const Colour first = settingsColour(settings, Setting::FirstBackgroundColour)
                             .value_or(Colour::fromValue(DefaultRowColour));
    const Colour second = settingsColour(settings, Setting::SecondBackgroundColour)
                              .value_or(Colour::fromValue(DefaultRowColour));
    for (int g = HeadingRows; g < grid.rows(); ++g) {
        const int k = std::min(g - HeadingRows, rows.count - 1);
        const int lvl = rows.level[k];
        const bool firstColour = byLoading ? lvl <= rows.maxLoadLevel : lvl % 2 == 0;
        for (int c = 1; c < Columns; ++c) grid.setBackground(g, c, firstColour ? first : second);
    }
}

} // namespace vrt
