// Storing edited record-grid rows into the record table of an ordinary test.
#include "core/tables/RecordGridStore.h"

#include "core/base/VbNumber.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vrt::recordtable {

namespace {

// The fields that make a reading; the other fields of a table row hold the load-settlement
// rows, the raw readings and the header items, which rows of the grid never move.
void copyReading(const RecordRow& from, RecordRow& to) {
    to.Time = from.Time;
    to.StatusTime = from.StatusTime; // the status goes with the reading
    for (int v = Value::Load; v <= Value::Stroke; ++v) to.Values[v] = from.Values[v];
}

// A row left blank: a reading the program makes up, or (`madeUp` false) a row past the readings.
void blankReading(RecordRow& row, bool madeUp) {
    row.Time.fillBlank();
    for (int v = Value::Load; v <= Value::Stroke; ++v) row.Values[v] = 0;
    if (madeUp)
        markMadeUpReading(row);
    else
        row.StatusTime.fillBlank();
}

// An edited time into the reading: a time a command moved keeps the reading's status, one the
// engineer typed is the reading's own from now on; a time as it stood changes nothing.
void storeTime(const QString& typed, bool moved, RecordRow& row) {
    const QString time = typed.left(RecordRow{}.Time.width);
    if (time.trimmed() == row.Time.text()) return;
    if (moved)
        setMovedTime(row, time);
    else
        setTypedTime(row, time);
}

// The record grid shows an instrument's forces as pressures when the test is in kPa; what is
// stored is the force again.
bool loadShownPerArea(const SessionParts& s) {
    const QString mark = headerText(s.test.RecordTable, HeaderItem::ReadingOrigin);
    return !s.test.LoadInKn && (mark == u"7K2A" || mark == u"gg");
}

void storeNumber(const QString& text, float& field, double scale = 1) {
    const std::optional<double> value = toNumber(text);
    if (!value) return; // "--" and any text that is no number keep the stored value
    const double stored = *value * scale;
    if (std::fabs(stored) <= double(FLT_MAX)) field = static_cast<float>(stored); // never infinity
}

void markEnd(Session& s, int readings) {
    s.test.ReadingCount = readings;
    if (RowTable::isRow(readings)) s.test.RecordTable[readings].Time.setAscii(ReadingEndMark);
    if (readings == 0) {
        // No readings: no load-settlement rows and no levels either.
        s.test.LsRowCount = 0;
        s.test.RecordTable[0].LsTime.setAscii(LsEndMark);
        s.derived.LevelSummary.clear();
        s.derived.ReadingPoints.clear();
    }
}

constexpr int FirstGridRow = FirstDataRow;

// An edited number cell into its field; any other cell leaves the field as the test holds it.
void storeEdited(const GridModel& grid, int g, int col, float& field, double scale = 1) {
    if (col >= 0 && grid.edited(g, col)) storeNumber(grid.text(g, col), field, scale);
}

// The text of a cell into a fixed-width field as the engineer left it.
template <int N> void storeEditedText(const GridModel& grid, int g, int col, FixedText<N>& field) {
    if (grid.edited(g, col)) field.setText(grid.text(g, col).left(N));
}

void storeEditedTime(const GridModel& grid, int g, int col, RecordRow& row) {
    if (grid.edited(g, col)) storeTime(grid.text(g, col), grid.moved(g, col), row);
}

} // namespace

RecordColumns recordColumnsOf(const SessionParts& s) {
    RecordColumns cols;
    cols.shift = s.test.RecordLayout == Layout::VrtOil ? 1 : 0;
    for (int k = 4; k < 12; ++k)
        if (s.test.ChannelEnabled[k] == 1) ++cols.extraGauges;
    cols.strokeOn = s.test.StrokeColumnOn;
    return cols;
}

double shownLoadScale(const SessionParts& s) {
    return loadShownPerArea(s) ? double(s.test.PlateArea) : 1.0;
}

void storeRowTexts(Session& s, const RecordColumns& cols, int row, const QStringList& fields) {
    RecordRow& r = s.test.RecordTable[row]; // checked: throws outside the table
    auto field = [&](int col) {
        return col >= 1 && col <= fields.size() ? fields[col - 1] : QString();
    };
    const double loadScale = loadShownPerArea(s) ? double(s.test.PlateArea) : 1.0;
    storeNumber(field(RecordColumns::Load), r.Values[Value::Load], loadScale);
    if (cols.oil() >= 0) storeNumber(field(cols.oil()), r.Values[Value::OilPressure]);
    const QString time = field(cols.time()).left(5);
    if (!time.isEmpty()) storeTime(time, false, r);
    const int lastGauge = cols.twelveGauges() ? 12 : 4;
    for (int k = 1; k <= lastGauge; ++k)
        storeNumber(field(cols.gauge(k)), r.Values[Value::Gauge1 + k - 1]);
    if (cols.strokeOn) storeNumber(field(cols.stroke()), r.Values[Value::Stroke]);
}

} // namespace vrt::recordtable

namespace vrt {

using namespace recordtable;

std::optional<QString> storeRecordGrid(Session& s, const GridModel& grid) {
    const int readings = std::max(grid.rows() - FirstGridRow, 0);
    // The end mark needs a row of its own after the last reading.
    if (readings >= RowTable::RowCount)
        return QStringLiteral("数据记录表超过%1行，不能保存到试验数据中。")
            .arg(RowTable::RowCount - 1);
    const RecordColumns cols = recordColumnsOf(s);
    const double loadScale = loadShownPerArea(s) ? double(s.test.PlateArea) : 1.0;
    const int lastGauge = cols.twelveGauges() ? 12 : 4;
    for (int r = 0; r < readings; ++r) {
        const int g = FirstGridRow + r;
        RecordRow& row = s.test.RecordTable[r];
        storeEdited(grid, g, RecordColumns::Load, row.Values[Value::Load], loadScale);
        if (cols.oil() >= 0 && grid.edited(g, cols.oil())) {
            // An oil pressure that could not be given ("--") is stored as the mark the record
            // table shows as "--", so the view and the test agree.
            const auto oil = toNumber(grid.text(g, cols.oil()));
            if (!oil || std::fabs(*oil) <= double(FLT_MAX))
                row.Values[Value::OilPressure] = oil ? static_cast<float>(*oil) : NoOilPressure;
        }
        storeEditedTime(grid, g, cols.time(), row);
        for (int k = 1; k <= lastGauge; ++k)
            storeEdited(grid, g, cols.gauge(k), row.Values[Value::Gauge1 + k - 1]);
        if (cols.strokeOn) storeEdited(grid, g, cols.stroke(), row.Values[Value::Stroke]);
    }
    markEnd(s, readings);
    return std::nullopt;
}

std::optional<QString> storeLoadSettlementGrid(Session& s, const GridModel& grid) {
    const int rows = std::max(grid.rows() - FirstGridRow, 0);
    if (rows >= RowTable::RowCount)
        return QStringLiteral("荷载沉降表超过%1行，不能保存到试验数据中。")
            .arg(RowTable::RowCount - 1);
    constexpr int LoadCol = 1, MinutesCol = 2, DisplacementCol = 3;
    for (int r = 0; r < rows; ++r)
        for (int col : {LoadCol, DisplacementCol})
            if (grid.edited(FirstGridRow + r, col) && !toNumber(grid.text(FirstGridRow + r, col)))
                return QStringLiteral("荷载沉降表第%1行的“%2”不是数字，未保存修改。")
                    .arg(r + 1)
                    .arg(grid.text(FirstGridRow + r, col));
    for (int r = 0; r < rows; ++r) {
        const int g = FirstGridRow + r;
        RecordRow& row = s.test.RecordTable[r];
        storeEdited(grid, g, LoadCol, row.Values[Value::LsLoad]);
        storeEditedText(grid, g, MinutesCol, row.LsTime);
        storeEdited(grid, g, DisplacementCol, row.Values[Value::LsDisplacement]);
    }
    s.test.LsRowCount = rows;
    s.test.RecordTable[rows].LsTime.setAscii(LsEndMark);
    if (rows == 0) {
        s.derived.LevelSummary.clear();
        s.derived.ReadingPoints.clear();
    }
    return std::nullopt;
}

} // namespace vrt

namespace vrt::recordtable {

void removeReadings(Session& s, int first, int count, int readings) {
    for (int r = first; r + count < readings; ++r)
        copyReading(s.test.RecordTable[r + count], s.test.RecordTable[r]);
    for (int r = readings - count; r < readings; ++r) {
        blankReading(s.test.RecordTable[r], false);
        s.test.RecordTable[r].Time.setAscii(ReadingEndMark);
    }
    markEnd(s, readings - count);
}

void openReadings(Session& s, int first, int count, int readings) {
    for (int r = readings - 1; r >= first; --r)
        copyReading(s.test.RecordTable[r], s.test.RecordTable[r + count]);
    for (int r = first; r < first + count; ++r) blankReading(s.test.RecordTable[r], true);
    markEnd(s, readings + count);
}

namespace {

void copyLsRow(const RecordRow& from, RecordRow& to) {
    to.LsTime = from.LsTime;
    to.Values[Value::LsLoad] = from.Values[Value::LsLoad];
    to.Values[Value::LsDisplacement] = from.Values[Value::LsDisplacement];
}

} // namespace

void removeLsRows(Session& s, int first, int count, int rows) {
    for (int r = first; r + count < rows; ++r)
        copyLsRow(s.test.RecordTable[r + count], s.test.RecordTable[r]);
    // The rows the others moved up from are empty, as a table's rows past its end are: left as
    // they were, a save would keep the rows taken out behind the end mark.
    for (int r = std::max(first, rows - count); r < rows; ++r) {
        RecordRow& row = s.test.RecordTable[r];
        row.LsTime.setAscii(LsEndMark);
        row.Values[Value::LsLoad] = 0;
        row.Values[Value::LsDisplacement] = 0;
    }
}

void openLsRows(Session& s, int first, int count, int rows) {
    for (int r = rows - 1; r >= first; --r)
        copyLsRow(s.test.RecordTable[r], s.test.RecordTable[r + count]);
}

} // namespace vrt::recordtable
