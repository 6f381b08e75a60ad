// The record table: its frame and headings, and the cells of every row as the row loop meets
// it (number, load, oil pressure, time, then either the readings or the level-start dashes).
#include "core/tables/RecordTableView.h"
#include "core/tables/TableSettings.h"

#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/model/Helpers.h"
#include "core/model/LevelWalk.h"
#include "core/model/LoadText.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/RecordTableColumns.h"

#include <algorithm>
#include <cmath>

namespace vrt {

using namespace recordtable;

namespace {

// Every cell without a value: made once, copied in one piece.
const ShortText& noValue() {
    static const ShortText text = [] {
        ShortText dash;
        dash.assignAscii("--", 2);
        return dash;
    }();
    return text;
}
// A jack stroke above this marks a reading without one.
constexpr float NoStroke = 99999;

// A reading that is no finite number (NaN or infinity in a file) is missing, like a pressure
// not given: never shown as 0.
void writeOil(GridModel& grid, int g, int c, float pressure, ShortText& text) {
    if (pressure == NoOilPressure || !std::isfinite(pressure)) return grid.setText(g, c, noValue());
    static const NumberPattern pattern(u"##0.00");
    pattern.text(pressure, text);
    grid.setText(g, c, text);
}

void writeStroke(GridModel& grid, int g, int c, float stroke, ShortText& text) {
    // A missing stroke is not a stroke of 0.
    if (!std::isfinite(stroke) || stroke > NoStroke) return grid.setText(g, c, noValue());
    static const NumberPattern pattern(u"##0.0");
    pattern.text(stroke, text);
    grid.setText(g, c, text);
}

std::array<int, 4> firstFourGauges(const SessionParts& s) {
    std::array<int, 4> on{};
    for (int k = 0; k < 4; ++k) on[k] = s.test.ChannelEnabled[k] == 1 ? 1 : 0;
    return on;
}

// What every row of one table build shares: the standard's format, the gauges in use, and the
// room each cell's text is made in before it is copied into the cell's own buffer.
struct RowFill {
    SettlementFormat format;
    std::array<int, 4> firstFour;
    ShortText text;
};

void fillReadingRow(const SessionParts& s, const RecordColumns& cols, const RecordRow& row, int g,
                    RowFill& fill, GridModel& grid) {
    // Only gauges 1# to 4# make the average, also when more gauges are shown; with none of
    // them in use, or none with a reading, there is no average to show. Each reading is
    // rounded once for its cell and the average.
    GaugeAverage average = GaugeAverage::withDecimals(fill.format.decimals());
    const int lastGauge = cols.twelveGauges() ? 12 : 4;
    for (int k = 1; k <= lastGauge; ++k) {
        const bool on = s.test.ChannelEnabled[k - 1] == 1;
        const bool averaged = k <= 4 && fill.firstFour[k - 1];
        const float reading = row.Values[Value::Gauge1 + k - 1];
        const bool shown = on && std::isfinite(reading);
        if (!shown && !averaged) {
            grid.setText(g, cols.gauge(k), noValue());
            continue;
        }
        const RoundedReading rounded(reading, fill.format.decimals());
        if (shown) {
            fill.format.roundedText(rounded, fill.text);
            grid.setText(g, cols.gauge(k), fill.text);
        } else {
            grid.setText(g, cols.gauge(k), noValue());
        }
        if (averaged) average.add(rounded);
    }
    if (cols.strokeOn) writeStroke(grid, g, cols.stroke(), row.Values[Value::Stroke], fill.text);

    // The mean rounded as readingSettlement rounds it.
    if (const std::optional<double> mean = average.mean()) {
        fill.format.roundedText(static_cast<float>(*mean), fill.text);
        grid.setText(g, cols.average(), fill.text);
    } else {
        grid.setText(g, cols.average(), noValue());
    }
}

void fillLevelStartRow(const RecordColumns& cols, int g, GridModel& grid) {
    const ShortText& dash = noValue();
    if (cols.oil() >= 0) grid.setText(g, cols.oil(), dash); // a level start has no oil pressure
    for (int c = cols.gauge(1); c <= cols.average(); ++c) grid.setText(g, c, dash);
    if (cols.twelveGauges())
        for (int k = 5; k <= 12; ++k) grid.setText(g, cols.gauge(k), dash);
    if (cols.strokeOn) grid.setText(g, cols.stroke(), dash);
}

void writeHeadings(const SessionParts& s, const RecordColumns& cols, GridModel& grid) {
    auto both = [&](int c, const QString& text) {
        grid.setText(0, c, text);
        grid.setText(1, c, text);
        grid.setMergeCol(c, true);
    };
    both(RecordColumns::Number, QStringLiteral("序号"));
    both(RecordColumns::Load,
         s.test.LoadInKn ? QStringLiteral("荷载(kN)") : QStringLiteral("荷载(kPa)"));
    if (cols.oil() >= 0) both(cols.oil(), QStringLiteral("油压"));
    both(cols.time(), QStringLiteral("时间"));
    both(cols.average(), QStringLiteral("平均(mm)"));
    const int lastGauge = cols.twelveGauges() ? 12 : 4;
    for (int k = 1; k <= lastGauge; ++k) {
        grid.setText(0, cols.gauge(k), QStringLiteral("位移(mm)"));
        grid.setText(1, cols.gauge(k), QStringLiteral("%1#").arg(k));
    }
    if (cols.strokeOn)
        both(cols.stroke(), s.test.InitialStrokeMissing ? QStringLiteral("千斤顶\r\n工作行程(mm)")
                                                        : QStringLiteral("千斤顶\r\n实际行程(mm)"));
    grid.setMergeRow(0, true);
    grid.setMergeMode(MergeMode::FixedOnly);
}

void layOutFrame(const SessionParts& s, const TableContext& context, const RecordColumns& cols,
                 int readingRows, GridModel& grid) {
    // Clearing empties the grid; the first column and the row height belong to the window.
    const int firstWidth = grid.colWidth(0);
    const Align firstAlign = grid.colAlign(0);
    grid.clear();
    grid.setEditable(true);
    grid.setCols(cols.count());
    grid.setRows(FirstDataRow + readingRows);
    grid.setFixedRows(FirstDataRow);
    grid.setColWidth(0, firstWidth);
    grid.setColAlign(0, firstAlign);
    const int width = recordColumnWidth(context.ScreenWidthPx);
    for (int c = 1; c < cols.count(); ++c) {
        grid.setColWidth(c, width);
        grid.setColAlign(c, Align::Centre);
    }
    writeHeadings(s, cols, grid);
    grid.setEnabled(true);
}

RecordTableResult buildRecordTable(const SessionParts& s, const TableContext& context,
                                   GridModel& grid, bool oilColumn) {
    RecordTableResult result;
    RecordColumns cols;
    cols.shift = oilColumn ? 1 : 0;
    for (int k = 4; k < 12; ++k)
        if (s.test.ChannelEnabled[k] == 1) ++cols.extraGauges;
    cols.strokeOn = s.test.StrokeColumnOn;
    result.ExtraGaugeColumns = cols.extraGauges;

    const int readings = std::clamp(s.test.ReadingCount, 0, RowTable::RowCount);
    layOutFrame(s, context, cols, readings, grid);

    const QString mark = headerText(s.test.RecordTable, HeaderItem::ReadingOrigin);
    const LoadTextFormat format = loadTextFormat(s);
    RowFill fill{SettlementFormat(s.test.StandardCode), firstFourGauges(s), {}};
    ShortText& text = fill.text;
    int shown = 0;
    for (int r = 0; r < readings; ++r) {
        const RecordRow& row = s.test.RecordTable[r];
        if (row.Time.is(ReadingEndMark)) break;
        const int g = FirstDataRow + r;
        wholeNumberText(r + 1, text);
        grid.setText(g, RecordColumns::Number, text);
        loadText(row.Values[Value::Load], format, text);
        grid.setText(g, RecordColumns::Load, text);
        if (cols.oil() >= 0) writeOil(grid, g, cols.oil(), row.Values[Value::OilPressure], text);
        shownTimeText(row.Time, text);
        grid.setText(g, cols.time(), text);
        if (row.Time.is(LevelStartMark))
            fillLevelStartRow(cols, g, grid);
        else
            fillReadingRow(s, cols, row, g, fill, grid);
        ++shown;
    }
    if (shown > 0 && !s.test.LoadInKn) result.InstrumentMark = mark;

    finishRecordTable(s, context, cols, shown, grid, result);
    return result;
}

} // namespace

int recordColumnWidth(int screenWidthPx) {
    if (screenWidthPx <= 800) return 950;
    if (screenWidthPx <= 1024) return 1150;
    if (screenWidthPx <= 1280) return 1300;
    if (screenWidthPx <= 1440) return 1450;
    if (screenWidthPx <= 1920) return 1500;
    return 1600;
}

RecordTableResult buildPlainRecordTable(const SessionParts& s, const TableContext& context,
                                        GridModel& grid) {
    return buildRecordTable(s, context, grid, false);
}

RecordTableResult buildOilRecordTable(const SessionParts& s, const TableContext& context,
                                      GridModel& grid) {
    return buildRecordTable(s, context, grid, true);
}

} // namespace vrt
