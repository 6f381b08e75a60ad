// The reduced-curve pages of horizontal tests: where the single-cycle page puts its one to four
// charts and the multi-cycle page its one or two, and the preview that places them.
#include "core/report/ReducedCurves.h"
#include "core/report/ReportComposition.h"

#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace horizontal_reduced_curve_tests {

namespace {

using Settings = std::vector<std::pair<int, const char16_t*>>;

// Reduced curves on, every curve off, no margin increases and the plain heading; then `b`.
void reducedSettings(Session& s, const Settings& b) {
    SettingsRecords& settings = s.options.SettingsTable;
    validateSettings(settings);
    for (int record : {2, 3, 4, 41, 43, 58, 68, 69, 76, 77})
        settings.setText(record, Field::B, u"0");
    settings.setText(9, Field::B, u"1");
    for (const auto& [record, value] : b) settings.setText(record, Field::B, value);
}

// Each chart as "chart left top #picture".
QStringList placesOf(const std::vector<ReducedChart>& layout) {
    QStringList places;
    for (const ReducedChart& c : layout) {
        EXPECT_EQ(c.percentWidth, 33);
        EXPECT_EQ(c.percentHeight, 38);
        places << QStringLiteral("%1 %2 %3 #%4").arg(c.chart).arg(c.left).arg(c.top).arg(c.picture);
    }
    return places;
}

} // namespace

TEST(HorizontalReducedCurves, SingleCyclePagePlacesByChartsChosen) {
    struct Case {
        const char* what;
        Settings b;
        QStringList places;
    };
    const Case cases[] = {
        {"reduced curves off", {{9, u"0"}, {2, u"1"}}, {}},
        {"no curve chosen", {}, {}},
        {"a box holding 2 is not chosen", {{76, u"2"}}, {}},
        {"one curve", {{77, u"1"}}, {"lgh-lgy 4000 5000 #1"}},
        {"one curve below the level table", {{76, u"1"}, {68, u"1"}}, {"h-dy0-dh 4000 5400 #1"}},
        {"two curves with the level table and its increment row: 5000 apart",
         {{2, u"1"}, {3, u"1"}, {68, u"1"}, {69, u"1"}},
         {"uplift-qs 4000 4100 #1", "delta-lgt 4000 9100 #2"}},
        {"three in the order chosen: lgH-lgY0 bottom left",
         {{2, u"1"}, {3, u"1"}, {77, u"1"}},
         {"uplift-qs 1700 3500 #1", "delta-lgt 6000 3500 #2", "lgh-lgy 1700 8700 #3"}},
        {"four, top margin 2.5 mm: the fourth's top rounded halves to even",
         {{2, u"1"}, {3, u"1"}, {76, u"1"}, {77, u"1"}, {41, u"2.5"}},
         {"uplift-qs 1700 3512.5 #1", "delta-lgt 6000 3512.5 #2", "h-dy0-dh 1700 8712.5 #3",
          "lgh-lgy 6000 8712 #4"}},
        {"left margin 10 mm", {{3, u"1"}, {43, u"10"}}, {"delta-lgt 4050 5000 #1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        reducedSettings(s, c.b);
        s.options.SettingsTable.setText(58, Field::B, u"1");
        s.options.PrintOverride[1] = true;
        EXPECT_EQ(placesOf(singleCycleCurvesLayout(s)), c.places);
        if (!c.places.isEmpty()) {
            EXPECT_EQ(reducedPageKind(s), ReducedPageKind::SingleCycle);
        }
    }
}

TEST(HorizontalReducedCurves, CyclicPagePlacesByChartsChosen) {
    struct Case {
        const char* what;
        Settings b;
        QStringList places;
    };
    const Case cases[] = {
        {"reduced curves off", {{9, u"0"}, {2, u"1"}, {4, u"1"}}, {}},
        {"neither chart chosen", {{3, u"1"}}, {}},
        {"H-△Y0/△H alone", {{4, u"1"}}, {"h0-dy0-dh 4000 5000 #1"}},
        {"H-t-Y0 alone below the level table with its increment row",
         {{2, u"1"}, {68, u"1"}, {69, u"1"}},
         {"h0-t-y0 4000 5800 #1"}},
        {"both with the level table and its increment row",
         {{2, u"1"}, {4, u"1"}, {68, u"1"}, {69, u"1"}},
         {"h0-t-y0 4000 4100 #1", "h0-dy0-dh 4000 9100 #2"}},
        {"both, margins 10 and 4 mm",
         {{2, u"1"}, {4, u"1"}, {43, u"10"}, {41, u"4"}},
         {"h0-t-y0 4050 3320 #1", "h0-dy0-dh 4050 8720 #2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        reducedSettings(s, c.b);
        EXPECT_EQ(placesOf(cyclicCurvesLayout(s)), c.places);
    }
}

TEST(HorizontalReducedCurves, PreviewPlacesTheCyclicChartsWhateverTheSummaryPage) {
    std::unique_ptr<Session> s = openFixture("horizontal-rows.vwy");
    ASSERT_TRUE(s);
    for (int record : {0, 1, 5, 6, 8, 16}) s->options.SettingsTable.setText(record, Field::B, u"0");
    reducedSettings(*s, {{2, u"1"}, {4, u"1"}});
    // The summary-and-curves page is a vertical test's: the export takes the cyclic page too.
    s->options.SettingsTable.setText(78, Field::A, u"1");
    ASSERT_EQ(reducedPageKind(*s), ReducedPageKind::Cyclic);
    ReportDocument doc;
    const ComposedReport report = composeReport(doc, *s);
    QStringList placed;
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items)
            if (item.kind == ReportItem::Kind::Chart)
                for (const DrawCall& call : item.chart->calls())
                    if (call.kind == DrawCall::Kind::Text && call.text.endsWith(u"曲线"))
                        placed << call.text;
    EXPECT_EQ(placed, (QStringList{QStringLiteral("H-t-Y0曲线"), QStringLiteral("H-△Y0/△H 曲线")}));
}

TEST(HorizontalReducedCurves, TheSingleCyclePageDrawsItsOwnChartsWhateverTheVariants) {
    // A single-cycle test keeps ordinary records; a horizontal file takes its cyclic page.
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    for (int record : {0, 1, 5, 6, 8, 16}) s->options.SettingsTable.setText(record, Field::B, u"0");
    reducedSettings(*s, {{2, u"1"}, {3, u"1"}, {58, u"1"}});
    s->options.PrintOverride[0] = s->options.PrintOverride[1] = true;
    ASSERT_EQ(reducedPageKind(*s), ReducedPageKind::SingleCycle);
    // Drawn for their places, as the page draws them.
    const auto drawn = [&](const char* name) {
        ChartCanvas canvas;
        EXPECT_TRUE(drawReportChartFor(*s, QString::fromLatin1(name),
                                       {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38},
                                       canvas))
            << name;
        return canvas.displayList();
    };
    // The H-Y0 chart and the per-level Y0-lgt chart; the vertical pages' forms differ from them.
    const DisplayList hy0 = drawn("uplift-qs"), y0lgt = drawn("delta-lgt");
    const auto holdsText = [](const DisplayList& list, const QString& text) {
        for (const DrawCall& call : list.calls())
            if (call.kind == DrawCall::Kind::Text && call.text == text) return true;
        return false;
    };
    ASSERT_TRUE(holdsText(hy0, QStringLiteral("H(kN)")));
    ASSERT_NE(hy0, drawn("qs"));
    ASSERT_NE(y0lgt, drawn("delta-lgt-ticks"));
    // Neither the uplift variants (11 B) nor the concise time axis (72 A) choose another form.
    for (const char16_t* uplift : {u"0", u"1"}) {
        for (const char16_t* concise : {u"0", u"1"}) {
            SCOPED_TRACE(QString::fromUtf16(uplift).toStdString() + " " +
                         QString::fromUtf16(concise).toStdString());
            s->options.SettingsTable.setText(11, Field::B, uplift);
            s->options.SettingsTable.setText(72, Field::A, concise);
            ReportDocument doc;
            composeReport(doc, *s);
            std::vector<DisplayList> charts;
            for (const ReportPage& page : doc.pages())
                for (const ReportItem& item : page.items)
                    if (item.kind == ReportItem::Kind::Chart) charts.push_back(*item.chart);
            ASSERT_EQ(charts.size(), 2u);
            EXPECT_TRUE(charts[0] == hy0);
            EXPECT_TRUE(charts[1] == y0lgt);
        }
    }
}

// The pieces of Y0 titles ("H-Y", "Y", "lgY" ...) followed by their subscript "0", in order (an
// axis title's origin value "0" is no subscript).
QStringList subscripted(const DisplayList& chart) {
    QStringList pieces;
    QString before;
    for (const DrawCall& call : chart.calls()) {
        if (call.kind != DrawCall::Kind::Text) continue;
        if (call.text == u"0" && before.endsWith(u'Y')) pieces << before;
        before = call.text;
    }
    return pieces;
}

// Every piece of a title is drawn at every size: drawn for a reduced place, the single-cycle
// charts and the horizontal level charts keep each subscript "0" they have at full size.
TEST(HorizontalReducedCurves, ReducedChartsKeepEverySubscriptOfTheirTitles) {
    const struct {
        const char* fixture;
        const char* chart;
    } cases[] = {{"slow-test.vrt", "uplift-qs"},
                 {"slow-test.vrt", "delta-lgt"},
                 {"horizontal-rows.vwy", "h-dy0-dh"},
                 {"horizontal-rows.vwy", "lgh-lgy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chart);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        for (int record : {2, 3, 4, 58, 76, 77})
            s->options.SettingsTable.setText(record, Field::B, u"1");
        s->options.PrintOverride[1] = true;
        ChartCanvas full, reduced;
        ASSERT_TRUE(drawReportChart(*s, QString::fromLatin1(c.chart), full));
        ASSERT_TRUE(drawReportChartFor(*s, QString::fromLatin1(c.chart),
                                       {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38},
                                       reduced));
        const QStringList atFull = subscripted(full.displayList());
        EXPECT_FALSE(atFull.isEmpty());
        EXPECT_EQ(subscripted(reduced.displayList()).join(u" | ").toStdString(),
                  atFull.join(u" | ").toStdString());
    }
}

// Drawn for the reduced page, the H-t-Y0 chart keeps every Y0 label of the full page, the
// axis end under its "Y0(mm)" too.
TEST(HorizontalReducedCurves, TheReducedTimeChartKeepsEveryY0Label) {
    for (const char* fixture : {"horizontal-single-cycle-pairs.vwy", "horizontal-rows.vwy"}) {
        SCOPED_TRACE(fixture);
        std::unique_ptr<Session> s = openFixture(fixture);
        ASSERT_TRUE(s);
        ChartCanvas full, reduced;
        ASSERT_TRUE(drawReportChart(*s, QStringLiteral("h0-t-y0"), full));
        ASSERT_TRUE(drawReportChartFor(*s, QStringLiteral("h0-t-y0"),
                                       {ChartSurfaceWidth * 0.33, ChartSurfaceHeight * 0.38},
                                       reduced));
        // The Y0 labels: texts left of the axis below the level band, in the order drawn.
        const auto y0Labels = [](const ChartCanvas& canvas) {
            QStringList labels;
            for (const DrawCall& call : canvas.calls())
                if (call.kind == DrawCall::Kind::Text && call.a < 0 && call.b < 1100)
                    labels << call.text;
            return labels;
        };
        ASSERT_EQ(y0Labels(full).size(), 11);
        EXPECT_EQ(y0Labels(reduced), y0Labels(full));
    }
}

} // namespace horizontal_reduced_curve_tests
