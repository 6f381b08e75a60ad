// The raw data table's columns by layout and form: places, headings, widths and merged headings.
#include "core/tables/RawDataLayout.h"
#include "support/QtPrinters.h"

#include "core/model/DataKinds.h"
#include "core/model/StoredTest.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vrt;

namespace {

// Expected places for one layout and form. The members are zero-based column indexes, with -1 for
// a column the layout lacks, except count and extraCount, which are numbers of columns.
struct RawLayoutCase {
    RawLayout layout;
    bool wide;
    int count, oil, time, gauges, average, extra, extraCount, remarks, channels;
};

} // namespace

TEST(RawDataLayout, ColumnsOfEachLayoutAndForm) {
    using L = RawLayout;
    // The narrow default has number, load, time, interval, four gauges, average and remarks: 10
    // columns. The wide form puts eight gauges before the remarks, giving 18. An oil column moves
    // everything from the time on by one. With load channels the wide form adds only four gauges,
    // so the remarks stand at 14 and the eight channels fill 15 to 22, 23 columns in all.
    const RawLayoutCase cases[] = {
        {L::Default, false, 10, -1, 2, 4, 8, -1, 0, 9, -1},
        {L::Default, true, 18, -1, 2, 4, 8, 9, 8, 17, -1},
        {L::OilPressure, false, 11, 2, 3, 5, 9, -1, 0, 10, -1},
        {L::OilPressure, true, 19, 2, 3, 5, 9, 10, 8, 18, -1},
        {L::LoadChannels, false, 19, 2, 3, 5, 9, -1, 0, 10, 11},
        {L::LoadChannels, true, 23, 2, 3, 5, 9, 10, 4, 14, 15},
    };
    for (const RawLayoutCase& c : cases) {
        const RawColumns r = rawColumns(c.layout, c.wide);
        // Doubling the layout leaves room for the form, so every case has its own number in a
        // failure message.
        SCOPED_TRACE(int(c.layout) * 2 + c.wide);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.oil, c.oil);
        EXPECT_EQ(r.time, c.time);
        EXPECT_EQ(r.interval, c.time + 1);
        EXPECT_EQ(r.gauges, c.gauges);
        EXPECT_EQ(r.average, c.average);
        EXPECT_EQ(r.extraGauges, c.extra);
        EXPECT_EQ(r.extraCount, c.extraCount);
        EXPECT_EQ(r.remarks, c.remarks);
        EXPECT_EQ(r.channels, c.channels);
    }
}

TEST(RawDataLayout, LayoutAndFormFollowTheTest) {
    StoredTest t;
    t.RecordLayout = Layout::VrtOil;
    EXPECT_EQ(rawLayoutOf(t), RawLayout::OilPressure);
    t.RawLayout8 = true; // the eight-gauge layout wins over the oil column
    EXPECT_EQ(rawLayoutOf(t), RawLayout::LoadChannels);
    t.RawLayout8 = false;
    t.RecordLayout = Layout::Vmk;
    EXPECT_EQ(rawLayoutOf(t), RawLayout::Default);

    // The first four flags are gauges 1# to 4#, which have columns in every form, so they do not
    // count as extra.
    std::array<int, 12> flags{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(countExtraGauges(flags), 0);
    flags[11] = 1;
    EXPECT_EQ(countExtraGauges(flags), 1);
    flags[4] = 2;
    flags[5] = -1;
    EXPECT_EQ(countExtraGauges(flags), 1); // only a flag of exactly 1 is a gauge in use
    std::fill(flags.begin() + 4, flags.end(), 1);
    EXPECT_EQ(countExtraGauges(flags), 8);
}

TEST(RawDataLayout, HeadingsWidthsAndMergedCells) {
    GridModel g;
    // Three data rows under two heading rows make the five rows expected below.
    layOutRawTable(g, rawColumns(RawLayout::Default, true), true, 3);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 18);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_FALSE(g.editable());
    EXPECT_EQ(g.text(1, 1), u"荷载(kN)");
    EXPECT_EQ(g.text(0, 3), u"实际间隔\r\n(min)");
    EXPECT_EQ(g.text(1, 9), u"5#");
    EXPECT_EQ(g.text(1, 16), u"12#");
    EXPECT_EQ(g.text(0, 17), u"修改信息");
    for (int col = 0; col < 18; ++col) {
        EXPECT_EQ(g.colWidth(col), col == 17 ? 5200 : 1100) << col;
        EXPECT_EQ(g.colAlign(col), Align::Centre);
    }
    // A span reads as first row, first column, rows, columns: {0, 4, 1, 4} covers columns 4 to 7
    // of the top heading row.
    const auto spans = g.spans();
    auto has = [&](GridSpan s) { return std::find(spans.begin(), spans.end(), s) != spans.end(); };
    EXPECT_TRUE(has({0, 0, 2, 1}));  // "序号" fills both heading rows
    EXPECT_TRUE(has({0, 4, 1, 4}));  // "位移(mm)" over 1# to 4#
    EXPECT_TRUE(has({0, 9, 1, 8}));  // and again over 5# to 12#, after "平均(mm)"
    EXPECT_TRUE(has({0, 8, 2, 1}));  // "平均(mm)"
    EXPECT_TRUE(has({0, 17, 2, 1})); // "修改信息"

    // Lays out the same grid a second time, now narrow, in kPa and without data rows, so rows and
    // headings of the wide table must not linger. The unit has to reach the channel headings as
    // well as the load column.
    layOutRawTable(g, rawColumns(RawLayout::LoadChannels, false), false, 0);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(0, 1), u"荷载(kPa)");
    EXPECT_EQ(g.text(1, 11), u"荷载1(kPa)");
    EXPECT_EQ(g.text(1, 18), u"荷载8(kPa)");
    EXPECT_EQ(g.text(0, 2), u"油压");
    EXPECT_EQ(g.colWidth(10), 5200);
}
