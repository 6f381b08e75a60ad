// The reduced curves of a batch file: which charts, where, and under which picture names.
#include "core/report/BatchCurvePictures.h"

#include "core/model/Settings.h"

#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Checks how the chosen curves of a batch file become placed charts and named pictures. The first
// test runs a table of these cases: settings go in, and batchCurvePlaces must give the expected
// places in the same order. The second opens a fixture file, runs ExportCurvesWmf on it and
// compares the picture names returned with the charts drawn in the document.
struct BatchPlaceCase {
    const char* name;
    // Only the records that differ from the base the test sets first; they are applied after it
    // and so win.
    std::vector<std::pair<int, const char16_t*>> records; // field B
    // Picture name suffix, chart, left, top.
    std::vector<std::tuple<const char16_t*, const char16_t*, double, double>> places;
};

} // namespace

TEST(BatchCurvePictures, PlacesFollowTheChosenCurvesAndTheMarginIncreases) {
    const BatchPlaceCase cases[] = {
        {"reduced curves off", {{9, u"0"}}, {}},
        {"none chosen", {{2, u"0"}, {3, u"0"}, {4, u"0"}}, {}},
        {"one, moved by the margins",
         {{2, u"0"}, {4, u"0"}, {43, u"20"}, {41, u"10"}},
         {{u"slgt.wmf", u"slgt", 4100, 5050}}},
        {"one, s-t in the s-lgt place",
         {{2, u"0"}, {4, u"0"}, {7, u"1"}},
         {{u"slgt.wmf", u"s-t", 4000, 5000}}},
        {"two: s-lgt above s-lgQ",
         {{2, u"0"}},
         {{u"slgt.wmf", u"slgt", 4000, 3500}, {u"slgQ.wmf", u"slgq", 4000, 8500}}},
        {"three, uplift charts",
         {{11, u"1"}, {41, u"0.1"}},
         {{u"qs.wmf", u"uplift-qs", 1700, 3500.5},
          {u"slgQ.wmf", u"delta-lgu", 6000, 3500.5},
          {u"slgt.wmf", u"delta-lgt", 1700, 8700}}},
        {"margin holding no number moves nothing",
         {{2, u"0"}, {3, u"0"}, {43, u"abc"}},
         {{u"slgQ.wmf", u"slgq", 4000, 5000}}},
    };
    for (const BatchPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRecords settings;
        validateSettings(settings);
        // The base has reduced curves on (record 9) and all three charts chosen: 2 is q-s, 3
        // s-lgt, 4 s-lgQ. Cases switch charts off from there.
        for (int record : {2, 3, 4, 9}) settings.setText(record, Field::B, u"1");
        for (int record : {7, 11, 58, 41, 43}) settings.setText(record, Field::B, u"0");
        settings.setText(72, Field::A, u"0");
        for (const auto& [record, value] : c.records)
            settings.setText(record, Field::B, QString::fromUtf16(value));
        const std::vector<BatchCurvePlace> places = batchCurvePlaces(settings);
        // Stops before the loop, which indexes both lists by the same i.
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            const auto& [suffix, chart, left, top] = c.places[i];
            EXPECT_EQ(places[i].suffix, QString::fromUtf16(suffix));
            EXPECT_EQ(places[i].chart, QString::fromUtf16(chart));
            // A margin increase moves a chart by five per unit: 20 in record 43 takes left from
            // 4000 to 4100, and 10 in record 41 takes top from 5000 to 5050.
            EXPECT_DOUBLE_EQ(places[i].left, left);
            EXPECT_DOUBLE_EQ(places[i].top, top);
        }
    }
}

TEST(BatchCurvePictures, ChartsArePlacedAtAThirdOfTheSurfaceAndNamedAfterTheFile) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {2, 3, 4, 9}) settings.setText(record, Field::B, u"1");
    for (int record : {7, 11, 58, 41, 43}) settings.setText(record, Field::B, u"0");
    ReportDocument doc;
    doc.startDoc();
    const BatchCurvePictures out = ExportCurvesWmf(doc, *s, u"A-07"_s);
    QStringList names;
    for (const BatchPicture& p : out.pictures) names << p.name;
    // The name given is put straight before each suffix, with no separator.
    EXPECT_EQ(names, (QStringList{u"A-07qs.wmf"_s, u"A-07slgQ.wmf"_s, u"A-07slgt.wmf"_s}));
    EXPECT_TRUE(out.notes.isEmpty());
    int charts = 0;
    for (const ReportItem& item : doc.pages().back().items)
        if (item.kind == ReportItem::Kind::Chart) ++charts;
    EXPECT_EQ(charts, 3);
    // Equal to the count on the last page, so no chart was drawn on an earlier one.
    EXPECT_EQ(doc.calls().filter(u"drawChart"_s).size(), 3);
    EXPECT_FALSE(doc.calls().filter(u"drawChart"_s).filter(u"33"_s).isEmpty());
}
