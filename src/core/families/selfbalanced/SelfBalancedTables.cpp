// The record table of a self-balanced test in its three layouts (standard code 61, records with
// an oil-pressure column, records without): one row per reading under two heading rows, with the
// interval to the reading before, the gauges and the means of the downward and upward groups.
#include "core/families/selfbalanced/SelfBalancedTables.h"

#include "core/families/selfbalanced/SelfBalancedColumns.h"
#include "core/families/selfbalanced/SelfBalancedConversion.h"
#include "core/families/selfbalanced/SelfBalancedRecompute.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"

#include "core/base/ClockText.h"
#include "core/base/VbNumber.h"
#include "core/model/GaugeAverage.h"
#include "core/model/LoadText.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/TableContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

namespace sbrecordtable {
namespace {

constexpr int HeadingRows = 2;
// The headings and 24 numbered rows: the frame of a table without readings.
constexpr int EmptyTableRows = 26;
// A table of more rows scrolls to its end: its first visible row is this many above the count.
constexpr int RowsInView = 12;
constexpr int ScrollFromRows = 14;

const QString& dash() {
    static const QString text = QStringLiteral("--");
    return text;
}

// Gauges 5# to 8# of the oil layout show "0.00" outside the range the gauges can read.
constexpr float LowestReading = -100;
constexpr float HighestReading = 10000;

struct RowWriter {
    const StoredTest& test;
    const SelfBalancedColumns& cols;
    SelfBalancedTableLayout layout;
    std::array<int, 8> flags;
    SelfBalancedGaugeGroups grouping;
    bool loadDecimals;
    float maxLoad;

    bool gaugeShown(int k) const {
        // Gauge 8# is shown whenever its flag is set at all.
        return k == 7 ? flags[7] != 0 : flags[std::size_t(k)] == 1;
    }

    QString gaugeText(const RecordRow& row, int k) const {
        if (!gaugeShown(k)) return dash();
        const float reading = row.Values[Value::Gauge1 + k];
        if (!std::isfinite(reading) || isPastAnyReading(reading, test.StandardCode)) return dash();
        if (layout == SelfBalancedTableLayout::WithOil && k >= 4 &&
            !(reading >= LowestReading && reading <= HighestReading))
            return QStringLiteral("0.00");
        return selfBalancedReadingText(reading, test.StandardCode);
    }

    QString meanText(const RecordRow& row, const std::array<bool, 8>& group) const {
        const std::optional<float> mean =
            selfBalancedGroupMean(row, flags, group, test.StandardCode);
        if (!mean)
            return selfBalancedNoMeanText(selfBalancedGroupInUse(flags, group),
                                          SelfBalancedMeanTable::Screen);
        return selfBalancedReadingText(*mean, test.StandardCode);
    }

    void write(int r, GridModel& grid) const {
        const RecordRow& row = test.RecordTable[r];
        const int g = HeadingRows + r;
        grid.setText(g, 0, QString::number(r + 1));
        grid.setText(g, cols.load,
                     selfBalancedLoadText(row.Values[Value::Load], loadDecimals, maxLoad));
        grid.setText(g, cols.time, shownTimeText(row.Time));
        const bool levelStart = row.Time.is(LevelStartMark);
        if (cols.oil >= 0)
            grid.setText(g, cols.oil,
                         levelStart ? dash() : selfBalancedOilText(row.Values[Value::OilPressure]));
        grid.setText(g, cols.interval,
                     levelStart ? dash() : selfBalancedIntervalText(test.RecordTable, r));
        for (int k = 0; k < 8; ++k)
            grid.setText(g, cols.gauges[std::size_t(k)], levelStart ? dash() : gaugeText(row, k));
        grid.setText(g, cols.downward, levelStart ? dash() : meanText(row, grouping.downward));
        grid.setText(g, cols.upward, levelStart ? dash() : meanText(row, grouping.upward));
    }
};

void writeHeadings(const SelfBalancedColumns& cols, SelfBalancedTableLayout layout,
                   GridModel& grid) {
    auto both = [&](int c, const QString& text) {
        grid.setText(0, c, text);
        grid.setText(1, c, text);
    };
    both(0, QStringLiteral("编号"));
    both(cols.load, QStringLiteral("荷载值(kN)"));
    if (cols.oil >= 0) both(cols.oil, QStringLiteral("油压"));
    both(cols.time, QStringLiteral("记录时间(min)"));
    both(cols.interval, QStringLiteral("间隔(min)"));
    // Under code 61 gauges 3# to 6# are captioned for the three-and-three grouping, whichever
    // grouping the means take.
    static const std::array<const char16_t*, 8> code61 = {
        u"位移1↓", u"位移2↓", u"位移3↓", u"位移4↑", u"位移5↑", u"位移6↑", u"位移7", u"位移8"};
    static const std::array<const char16_t*, 8> others = {
        u"位移1↓", u"位移2↓", u"位移3↑", u"位移4↑", u"位移5", u"位移6", u"位移7", u"位移8"};
    const auto& captions = layout == SelfBalancedTableLayout::Code61 ? code61 : others;
    for (std::size_t k = 0; k < 8; ++k) {
        grid.setText(0, cols.gauges[k], QStringLiteral("各表读数(mm)"));
        grid.setText(1, cols.gauges[k], QString::fromUtf16(captions[k]));
    }
    for (const auto& [c, caption] : {std::pair{cols.downward, u"向下"}, {cols.upward, u"向上"}}) {
        grid.setText(0, c, QStringLiteral("位移(mm)"));
        grid.setText(1, c, QString::fromUtf16(caption));
    }
    // Equal neighbouring heading texts merge, across row 0 and down every column.
    grid.setMergeRow(0, true);
    for (int c = 0; c < cols.columnCount; ++c) grid.setMergeCol(c, true);
    grid.setMergeMode(MergeMode::FixedOnly);
}

// Clearing empties the grid; the first column's width and alignment belong to the window.
void layOutFrame(const SelfBalancedColumns& cols, int screenWidthPx, GridModel& grid) {
    const int firstWidth = grid.colWidth(0);
    const Align firstAlign = grid.colAlign(0);
    grid.clear();
    grid.setEditable(true);
    grid.setEnabled(true);
    grid.setCols(cols.columnCount);
    grid.setRows(EmptyTableRows);
    grid.setFixedRows(HeadingRows);
    grid.setColWidth(0, firstWidth);
    grid.setColAlign(0, firstAlign);
    const int width = selfBalancedRecordColumnWidth(screenWidthPx);
    for (int c = 1; c < cols.columnCount; ++c) {
        grid.setColWidth(c, width);
        grid.setColAlign(c, Align::Centre);
    }
    for (int r = HeadingRows; r < EmptyTableRows; ++r)
        grid.setText(r, 0, QString::number(r - HeadingRows + 1));
}

} // namespace
} // namespace sbrecordtable

int selfBalancedRecordColumnWidth(int screenWidthPx) {
    if (screenWidthPx <= 800) return 950;
    if (screenWidthPx <= 1024) return 1150;
    if (screenWidthPx <= 1280) return 1200;
    if (screenWidthPx <= 1440) return 1300;
    if (screenWidthPx <= 1920) return 1350;
    return 1400;
}

std::array<int, 8> selfBalancedShownGaugeFlags(const StoredTest& test) {
    std::array<int, 8> flags{};
    for (int k = 0; k < 4; ++k) {
        const std::optional<double> item = headerNumber(test.RecordTable, gaugeInUseItem(k));
        flags[std::size_t(k)] = item ? toInt32(*item).value_or(0) : 1;
    }
    for (int k = 4; k < 8; ++k) flags[std::size_t(k)] = test.ChannelEnabled[std::size_t(k)];
    return flags;
}

QString selfBalancedLoadText(float load, bool decimals, float maxLoad) {
    if (!std::isfinite(load)) return QStringLiteral("--");
    if (decimals && maxLoad < 1000) return formatNumber(load, u"##0.00");
    if (decimals && maxLoad < 10000) return formatNumber(load, u"##0.0");
    const auto whole = toInt32(load);
    return whole ? QString::number(*whole) : QStringLiteral("--");
}

QString selfBalancedReadingText(double value, int standardCode) {
    const float single = static_cast<float>(value);
    if (!std::isfinite(single) || isPastAnyReading(single, standardCode))
        return QStringLiteral("--");
    return formatNumber(RoundForStandard(single, standardCode), u"##0.00");
}

void buildSelfBalancedRecordTable(const SessionParts& s, const TableContext& context,
                                  GridModel& grid) {
    using namespace sbrecordtable;
    const StoredTest& test = s.test;
    const SelfBalancedTableLayout layout = selfBalancedTableLayout(test);
    const SelfBalancedColumns& cols = selfBalancedColumns(layout);
    layOutFrame(cols, context.ScreenWidthPx, grid);
    writeHeadings(cols, layout, grid);

    // Loads show decimals as the record layouts carry them, never divided by a plate area.
    const LoadTextFormat loads =
        loadTextFormat(s, {LoadTextPolicy::DecimalsFlag::Readings, true, false});
    const RowWriter writer{test,
                           cols,
                           layout,
                           selfBalancedShownGaugeFlags(test),
                           selfBalancedGaugeGroups(test),
                           loads.decimals,
                           loads.maxLoad};
    const int shown = selfBalancedReadingCount(test);
    // Exactly the readings: a row after an early end mark would be copied back as a reading.
    if (shown > 0) grid.setRows(HeadingRows + shown);
    for (int r = 0; r < shown; ++r) writer.write(r, grid);
    if (grid.rows() > ScrollFromRows) grid.setTopRow(grid.rows() - RowsInView);
    colourSelfBalancedRecordRows(s, shown, grid);
}

void buildSelfBalancedTable(const SessionParts& s, const TableContext& context, int view,
                            GridModel& grid) {
    if (view == 1) buildSelfBalancedRecordTable(s, context, grid);
    if (view == 2) buildSelfBalancedConversionTable(s, context, grid);
    if (view == 3) buildSelfBalancedSummaryTable(s, context, grid);
}

} // namespace vrt
