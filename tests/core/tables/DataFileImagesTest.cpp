// Images of the record table in the three data-file layouts: which fields each keeps, the
// whole-number fields of the ".vhn" image, and rows past the end marks.
#include "core/tables/DataFileImages.h"

#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace vrt;

namespace {

// A test whose first row carries every field, with loads that lie on a half, two readings and
// a row past the end mark.
std::unique_ptr<Session> fullRowTest(int layout) {
    auto s = std::make_unique<Session>();
    s->test.RecordLayout = layout;
    RowTable& t = s->test.RecordTable;
    RecordRow& r = t[0];
    r.Time.setAscii("--:--");
    for (int k = 0; k < 18; ++k) r.Values[k] = 0.25f + float(k);
    r.Values[Value::Load] = 12.5f;
    r.Values[Value::LsLoad] = 13.5f;
    for (int k = 0; k < 16; ++k) r.Raw[k] = 100.25f + float(k);
    r.Raw[0] = -2.5f;
    r.LsTime.setAscii("0");
    r.ItemA.setAscii("A ");
    r.ItemB.setAscii("B");
    r.ItemC.setAscii("C");
    r.ItemD.setAscii("stroke");
    r.RawTime.setAscii("--:--");
    r.ItemE.setAscii("E");
    r.Status.setAscii("S");
    t[1].Time.setAscii("08:00");
    t[1].RawTime.setAscii("08:00");
    // Past the end marks of row 2: left over from an earlier state of the table.
    t[50].Values[Value::Gauge1] = 3.5f;
    t[50].Values[Value::Load] = 7.5f;
    t[50].ItemC.setAscii("past the end");
    s->test.ReadingCount = s->test.RawRowCount = 2;
    return s;
}

} // namespace

TEST(DataFileImage, OldLayoutsMapTheirFieldsAndDropTheRest) {
    struct Case {
        int layout;
        float load, lsLoad, rawLoad;
    };
    // The ".vhn" image holds whole loads, halves to the even neighbour; ".vmk" keeps them.
    const Case cases[] = {{Layout::Vhn, 12, 14, -2}, {Layout::Vmk, 12.5f, 13.5f, -2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto s = fullRowTest(c.layout);
        const DataFileImage image = buildDataFileImage(*s);

        EXPECT_EQ(image.RecordLayout, c.layout);
        ASSERT_EQ(image.OldRows.size(), std::size_t(RowTable::RowCount));
        const RecordRowOld& o = image.OldRows[0];
        EXPECT_EQ(o.Values[0], c.load);
        EXPECT_EQ(o.Values[14], c.lsLoad);
        EXPECT_EQ(o.Raw[0], c.rawLoad);
        // Gauges 1# to 12# follow the load directly: the oil pressure is not carried.
        for (int g = 1; g <= 12; ++g) {
            EXPECT_EQ(o.Values[g], 0.25f + float(g + 1));
            EXPECT_EQ(o.Raw[g], 100.25f + float(g + 1));
        }
        EXPECT_EQ(o.Values[13], 16.25f); // load-settlement displacement, not the stroke
        EXPECT_TRUE(o.Time.is("--:--"));
        EXPECT_EQ(o.ItemA.view(), s->test.RecordTable[0].ItemA.view());
        EXPECT_TRUE(o.ItemC.is("C"));
        EXPECT_TRUE(o.ItemE.is("E"));
        EXPECT_TRUE(o.Status.is("S"));
        // Whatever the old row has no field for (oil, spare, stroke, ItemD) comes back empty.
        const RecordRow back = o.toRecordRow();
        EXPECT_EQ(back.Values[Value::OilPressure], 0);
        EXPECT_EQ(back.Values[Value::Stroke], 0);
        EXPECT_EQ(back.Raw[15], 0);
        EXPECT_TRUE(back.ItemD.is(""));

        EXPECT_TRUE(image.OldRows[2].Time.is(ReadingEndMark));
        EXPECT_TRUE(image.OldRows[2].RawTime.is(ReadingEndMark));
        EXPECT_TRUE(image.OldRows[1].LsTime.is(LsEndMark));
        EXPECT_EQ(image.OldRows[50].Values[1], 3.5f);
        EXPECT_EQ(image.OldRows[50].Values[0], c.layout == Layout::Vhn ? 8.0f : 7.5f);
        EXPECT_TRUE(image.OldRows[50].ItemC.is("past the end"));
    }
}

TEST(DataFileImage, WholeFieldsThatDoNotFitStayZero) {
    const auto s = fullRowTest(Layout::Vhn);
    RecordRow& r = s->test.RecordTable[0];
    r.Values[Value::Load] = 3e9f;
    r.Values[Value::LsLoad] = std::numeric_limits<float>::quiet_NaN();
    r.Raw[0] = -2147483520.0f; // the lowest single that fits

    const DataFileImage image = buildDataFileImage(*s);

    EXPECT_EQ(image.OldRows[0].Values[0], 0);
    EXPECT_EQ(image.OldRows[0].Values[14], 0);
    EXPECT_EQ(image.OldRows[0].Raw[0], -2147483520.0f);
    EXPECT_EQ(buildDataFileImage(*fullRowTest(Layout::Vmk)).OldRows[0].Values[0], 12.5f);
}

TEST(DataFileImage, OtherLayoutsCopyEveryRowWhole) {
    for (int layout : {Layout::Vrt, Layout::VrtOil, 5}) {
        SCOPED_TRACE(layout);
        const auto s = fullRowTest(layout);
        s->view.CompareTable[0].Time.setAscii("12:00"); // a compared file stays where it is

        const DataFileImage image = buildDataFileImage(*s);

        EXPECT_TRUE(image.OldRows.empty());
        EXPECT_EQ(image.VrtRows, s->test.RecordTable);
        EXPECT_EQ(image.VrtRows[0].Values[Value::OilPressure], 1.25f);
        EXPECT_EQ(image.VrtRows[0].Values[Value::Stroke], 15.25f);
        EXPECT_EQ(image.VrtRows[0].Raw[15], 115.25f);
        EXPECT_TRUE(image.VrtRows[0].ItemD.is("stroke"));
        EXPECT_EQ(image.VrtRows[0].Values[Value::Load], 12.5f);
        EXPECT_TRUE(s->view.CompareTable[0].Time.is("12:00"));
    }
}
