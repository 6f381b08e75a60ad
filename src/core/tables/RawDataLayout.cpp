// Column places and headings of the raw data table.
#include "core/tables/RawDataLayout.h"

#include "core/model/DataKinds.h"
#include "core/model/StoredTest.h"

#include <utility>

namespace vrt {

// Plans the raw data table's columns and then applies the plan to a grid. rawLayoutOf picks the
// layout, rawColumns turns it into column indexes, and layOutRawTable uses those indexes for sizes
// and headings. The same RawColumns must serve whoever fills the cells, or values land under the
// wrong heading. RawLayout8 is tested first and so wins over the record layout.
RawLayout rawLayoutOf(const StoredTest& test) {
    if (test.RawLayout8) return RawLayout::LoadChannels;
    if (test.RecordLayout == Layout::VrtOil) return RawLayout::OilPressure;
    return RawLayout::Default;
}

int countExtraGauges(const std::array<int, 12>& flags) {
    int n = 0;
    for (int k = 4; k < 12; ++k)
        if (flags[k] == 1) ++n;
    return n;
}

// Columns 0 and 1 hold the row number and the load; the rest follow from `shift` and the running
// `next`. Default and narrow: gauges 4 to 7, average 8, remarks 9, count 10. LoadChannels and
// wide: oil 2, gauges 5 to 8, average 9, extra gauges 10 to 13, remarks 14, channels 15 to 22,
// count 23.
RawColumns rawColumns(RawLayout layout, bool wide, bool twoMeans) {
    RawColumns c;
    const int shift = layout == RawLayout::Default ? 0 : 1;
    if (shift) c.oil = 2;
    c.time = 2 + shift;
    c.interval = 3 + shift;
    c.gauges = 4 + shift;
    c.average = 8 + shift;
    int next = c.average + 1;
    if (twoMeans) c.upwardMean = next++;
    if (wide) {
        c.extraGauges = next;
        c.extraCount = layout == RawLayout::LoadChannels || twoMeans ? 4 : 8;
        next += c.extraCount;
    }
    c.remarks = next++;
    if (layout == RawLayout::LoadChannels) {
        c.channels = next;
        next += RawLoadChannels;
    }
    c.count = next;
    return c;
}

void layOutRawTable(GridModel& grid, const RawColumns& c, bool loadInKn, int rawRows) {
    grid.clear();
    grid.setEditable(false);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    grid.setCols(c.count);
    grid.setRows(rawRows + 2);
    for (int col = 0; col < c.count; ++col) {
        grid.setColWidth(col, RawColumnTwips);
        grid.setColAlign(col, Align::Centre);
    }
    // Must follow the loop, which gives every column the common width.
    grid.setColWidth(c.remarks, RawRemarksTwips);

    const QString unit = loadInKn ? QStringLiteral("(kN)") : QStringLiteral("(kPa)");
    // The same text in both heading rows, with column merging on, makes one tall heading cell.
    auto both = [&](int col, const QString& text) {
        grid.setText(0, col, text);
        grid.setText(1, col, text);
        grid.setMergeCol(col, true);
    };
    both(0, QStringLiteral("序号"));
    both(1, QStringLiteral("荷载") + unit);
    if (c.oil >= 0) both(c.oil, QStringLiteral("油压"));
    both(c.time, QStringLiteral("时间"));
    both(c.interval, QStringLiteral("实际间隔\r\n(min)"));
    // Row 0 repeats one text over neighbouring gauges so that it can merge across them; column
    // merging is off because row 1 carries the gauge number.
    auto gauge = [&](int col, int number) {
        grid.setText(0, col, QStringLiteral("位移(mm)"));
        grid.setText(1, col, QString::number(number) + u'#');
        grid.setMergeCol(col, false);
    };
    for (int k = 0; k < 4; ++k) gauge(c.gauges + k, k + 1);
    both(c.average, QStringLiteral("平均(mm)"));
    // Overwrites the heading just given to the average column and turns its column merging off
    // again.
    if (c.upwardMean >= 0) {
        // One "平均(mm)" across both means, as the printed section heads them.
        for (const auto& [col, side] : {std::pair{c.average, u"向下"}, {c.upwardMean, u"向上"}}) {
            grid.setText(0, col, QStringLiteral("平均(mm)"));
            grid.setText(1, col, QString::fromUtf16(side));
            grid.setMergeCol(col, false);
        }
    }
    // With no extra gauges the count is 0, so the index of -1 is not used.
    for (int k = 0; k < c.extraCount; ++k) gauge(c.extraGauges + k, k + 5);
    both(c.remarks, QStringLiteral("修改信息"));
    for (int k = 0; k < RawLoadChannels && c.channels >= 0; ++k)
        both(c.channels + k, QStringLiteral("荷载") + QString::number(k + 1) + unit);
    grid.setMergeRow(0, true);
    grid.setMergeMode(MergeMode::FixedOnly);
}

} // namespace vrt
