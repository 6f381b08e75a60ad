// Charts fill the frames of their curve pages: measured from the drawing calls placed on each
// page (where the page painter puts the window, what the calls draw there), the chart of a page
// of one curve and the reduced charts side by side span most of the frame under the heading,
// stay inside it, and the texts of every chart print at 7 points or more (a page of one chart,
// the reduced pages and the summary-and-curves page alike); the Word export's pictures fill their
// cells alike.
#include "core/export/WordChartPages.h"
#include "core/export/WordExport.h"
#include "core/model/Recompute.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/CurvePages.h"
#include "core/report/ExportComposition.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReducedCurves.h"
#include "core/report/ReportComposition.h"
#include "core/report/SettingsCatalogue.h"

#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vrt;

namespace {

// The frame row of a curve page: its tallest ruled cell.
std::optional<QRectF> cffFrame(const ReportPage& page) {
    std::optional<QRectF> frame;
    for (const ReportItem& item : page.items)
        if (item.kind == ReportItem::Kind::Frame && (!frame || item.box.height() > frame->height()))
            frame = item.box;
    return frame;
}

// A logical point of `picture` on the page, painted into `target`.
QPointF cffOnPage(const DisplayList& picture, const QRectF& target, double x, double y) {
    const QRectF w = *picture.window();
    return {target.left() + (x - w.left()) * target.width() / w.width(),
            target.top() + (y - w.top()) * target.height() / w.height()};
}

// What the lines, circles and texts of the chart cover on the page, and the smallest text size
// in points.
struct CffDrawn {
    QRectF area;
    double smallestPoints = 1e9;
};
CffDrawn cffDrawn(const ReportItem& item) {
    const DisplayList& picture = *item.chart;
    const QRectF target = placedTarget(picture, item.box);
    CffDrawn out;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    const auto include = [&](double x, double y, bool logical = true) {
        const QPointF p = logical ? cffOnPage(picture, target, x, y) : QPointF(x, y);
        left = std::min(left, p.x()), right = std::max(right, p.x());
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    };
    // Texts are painted by the smaller of the two scales.
    const double twipsPerUnit = std::min(std::fabs(target.height() / picture.window()->height()),
                                         std::fabs(target.width() / picture.window()->width()));
    double size = 30, x = 0, y = 0;
    for (const DrawCall& c : picture.calls()) {
        switch (c.kind) {
        case DrawCall::Kind::Font:
            size = c.a;
            break;
        case DrawCall::Kind::Text: {
            out.smallestPoints = std::min(out.smallestPoints, size * twipsPerUnit / 20);
            // Painted as high as its font, as wide as its characters at that height.
            const QPointF at = cffOnPage(picture, target, c.a, c.b);
            const double high = size * twipsPerUnit, half = textWidthInEms(c.text) * high / 2;
            for (const QPointF p : {at - QPointF(half, 0), at + QPointF(half, high)})
                include(p.x(), p.y(), false);
            break;
        }
        case DrawCall::Kind::Line:
            include(c.a, c.b), include(c.c, c.d), x = c.c, y = c.d;
            break;
        case DrawCall::Kind::MoveTo:
            x = c.a, y = c.b;
            break;
        case DrawCall::Kind::LineTo:
            include(x, y), include(c.a, c.b), x = c.a, y = c.b;
            break;
        case DrawCall::Kind::Circle:
            include(c.a, c.b);
            break;
        default:
            break;
        }
    }
    out.area = QRectF(QPointF(left, top), QPointF(right, bottom));
    return out;
}

std::unique_ptr<Session> cffSession(const char* file, bool reduced, bool together = false) {
    std::unique_ptr<Session> s = openFixture(file);
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (Setting on : {Setting::PrintQsCurve, Setting::PrintSlgtCurve, Setting::PrintSlgqCurve})
        settings.setText(on, u"1");
    settings.setText(Setting::PrintReducedCurves, reduced ? u"1" : u"0");
    settings.setText(Setting::NoHeadingTableOnCurvePages, u"0");
    settings.setText(Setting::SummaryWithReducedCurves, together ? u"1" : u"0");
    recompute(*s);
    return s;
}

struct CffCase {
    const char* file;
    bool reduced;
};

} // namespace

TEST(ChartsFillFrames, CurvePagesAndReducedPagesSpanTheirFrames) {
    for (const CffCase& c : {CffCase{"slow-test.vrt", false}, CffCase{"anchor-cycles.vrt", false},
                             CffCase{"slow-test.vrt", true}}) {
        SCOPED_TRACE(std::string(c.file) + (c.reduced ? " reduced" : " full"));
        std::unique_ptr<Session> s = cffSession(c.file, c.reduced);
        ASSERT_TRUE(s);
        ReportDocument doc;
        composeReport(doc, *s);
        int chartPages = 0;
        for (const ReportPage& page : doc.pages()) {
            std::vector<const ReportItem*> charts;
            for (const ReportItem& item : page.items)
                if (item.kind == ReportItem::Kind::Chart && item.chart) charts.push_back(&item);
            if (charts.empty()) continue;
            ++chartPages;
            const std::optional<QRectF> frame = cffFrame(page);
            ASSERT_TRUE(frame);
            QRectF spanned;
            for (const ReportItem* chart : charts) {
                const CffDrawn drawn = cffDrawn(*chart);
                spanned = spanned.isNull() ? drawn.area : spanned.united(drawn.area);
                EXPECT_TRUE(frame->adjusted(-1, -1, 1, 1).contains(drawn.area))
                    << drawn.area.left() << " " << drawn.area.top() << " " << drawn.area.right()
                    << " " << drawn.area.bottom() << " in " << frame->left() << " " << frame->top()
                    << " " << frame->right() << " " << frame->bottom();
                EXPECT_GE(drawn.smallestPoints, 7.0) << chart->box.width();
            }
            EXPECT_GE(spanned.width(), 0.8 * frame->width())
                << spanned.width() << " of " << frame->width();
            if (!c.reduced) {
                EXPECT_GE(spanned.height(), 0.6 * frame->height());
            }
        }
        EXPECT_EQ(chartPages, c.reduced ? 1 : 3);
    }
}

TEST(ChartsFillFrames, WordPicturesFillTheirCells) {
    WordChartFrame full;
    full.width = 9000;
    full.frame.height = 11780;
    const QSizeF one = wordFrameChartSize(full, 0, 0);
    EXPECT_GE(one.width(), 0.8 * full.width);
    EXPECT_LE(one.width(), full.width);
    EXPECT_LE(one.height(), full.frame.height);
    WordChartFrame grid = full;
    grid.rows = grid.cols = 2;
    const QSizeF quarter = wordFrameChartSize(grid, 33, 38);
    EXPECT_GE(std::min(quarter.width(), 4500.0 - 100), 0.8 * 4500);
}

// The reduced charts of every kind of reduced page and of the summary-and-curves page print
// their texts at 7 points or more, however small their places.
TEST(ChartsFillFrames, ReducedAndSummaryChartsPrintTheirTextsAtSevenPoints) {
    for (const CffCase& c :
         {CffCase{"slow-test.vrt", false}, CffCase{"slow-test.vrt", true},
          CffCase{"anchor-cycles.vrt", true}, CffCase{"selfbalanced-converted.zph", false},
          CffCase{"horizontal-rows.vwy", false}, CffCase{"horizontal-pairs.vwy", false}}) {
        SCOPED_TRACE(std::string(c.file) + (c.reduced ? " summary and curves" : " reduced"));
        std::unique_ptr<Session> s = cffSession(c.file, true, c.reduced);
        ASSERT_TRUE(s);
        ReportDocument doc;
        composeReport(doc, *s);
        int charts = 0;
        for (const ReportPage& page : doc.pages())
            for (const ReportItem& item : page.items)
                if (item.kind == ReportItem::Kind::Chart && item.chart) {
                    ++charts;
                    EXPECT_GE(cffDrawn(item).smallestPoints, 7.0) << item.box.width();
                }
        EXPECT_GT(charts, 0);
    }
}

// The Word export draws its reduced pictures for the cells they fill: 7 points or more there too.
TEST(ChartsFillFrames, WordReducedPicturesPrintTheirTextsAtSevenPoints) {
    for (const CffCase& c : {CffCase{"slow-test.vrt", false}, CffCase{"slow-test.vrt", true},
                             CffCase{"horizontal-rows.vwy", false}}) {
        SCOPED_TRACE(std::string(c.file) + (c.reduced ? " summary and curves" : " reduced"));
        std::unique_ptr<Session> s = cffSession(c.file, true, c.reduced);
        ASSERT_TRUE(s);
        if (c.reduced) s->options.SettingsTable.setText(Setting::PrintSlgqCurve, u"0");
        ReportDocument doc;
        composeExportDocument(doc, *s, {}, wordExportPrinters(*s));
        int charts = 0;
        for (const ReportPage& page : doc.pages())
            for (const ReportItem& item : page.items)
                if (item.kind == ReportItem::Kind::Chart && item.chart) {
                    ++charts;
                    EXPECT_GE(cffDrawn(item).smallestPoints, 7.0) << item.box.width();
                }
        EXPECT_GT(charts, 0);
    }
}

namespace {

// The frame of a chart page: the frame rows' ruled cells (a frame row is far taller than a text
// row) and the frame lines drawn down the sides of the summary-and-curves page.
std::optional<QRectF> cffFrameArea(const ReportPage& page) {
    std::optional<QRectF> area;
    const auto add = [&](const QRectF& box) { area = area ? area->united(box) : box; };
    std::optional<QRectF> sides;
    for (const ReportItem& item : page.items) {
        if (item.kind == ReportItem::Kind::Frame && item.box.height() >= 2000) add(item.box);
        if (item.kind == ReportItem::Kind::Line && item.box.width() == 0 &&
            item.box.height() >= 2000)
            sides = sides ? sides->united(item.box) : item.box;
    }
    if (sides && sides->width() > 0) add(*sides);
    return area;
}

struct CffPageCase {
    const char* what;
    const char* file;
    std::vector<std::pair<int, const char16_t*>> b; // settings records, field B
};

} // namespace

// At every margin the print settings accept (each side's largest increase, the pair's largest
// sum shared, mixed with the top and bottom), every chart of every kind of chart page stays
// inside the frame it is placed in, in the preview and in the Word export alike, and prints its
// texts at 7 points or more.
TEST(ChartsFillFrames, ChartsStayInsideTheirFramesAtEveryAcceptedMargin) {
    const std::array<int, 4> margins[] = {
        {0, 0, 0, 0},
        {0, 0, MaxLeftRightIncrease, 0},
        {0, 0, 0, MaxLeftRightIncrease},
        {0, 0, 90, 90},
        {MaxTopBottomIncrease, 0, 0, 0},
        {0, MaxTopBottomIncrease, 0, 0},
        {27, 27, 90, 90},
        {MaxTopBottomIncrease, 0, MaxLeftRightIncrease, 0},
        {0, MaxTopBottomIncrease, 30, 150},
    };
    const CffPageCase pages[] = {
        {"pile, pages of one chart", "slow-test.vrt", {}},
        {"pile, pages of one chart under the level table", "slow-test.vrt", {{68, u"1"}}},
        {"pile, reduced curves", "slow-test.vrt", {{9, u"1"}}},
        {"pile, reduced curves under the level table", "slow-test.vrt", {{9, u"1"}, {68, u"1"}}},
        {"pile, summary and two curves", "slow-test.vrt", {{9, u"1"}, {4, u"0"}}},
        {"pile, summary and three curves", "slow-test.vrt", {{9, u"1"}}},
        {"anchor, pages of one chart", "anchor-cycles.vrt", {}},
        {"anchor, reduced curves", "anchor-cycles.vrt", {{9, u"1"}}},
        {"self-balanced, reduced curves", "selfbalanced-converted.zph", {{9, u"1"}, {7, u"1"}}},
        {"horizontal multi-cycle, pages of one chart", "horizontal-rows.vwy", {}},
        {"horizontal multi-cycle, reduced curves", "horizontal-rows.vwy", {{9, u"1"}}},
        {"horizontal single-cycle, four reduced curves",
         "horizontal-pairs.vwy",
         {{9, u"1"}, {58, u"1"}, {76, u"1"}, {77, u"1"}}},
    };
    for (const CffPageCase& c : pages) {
        const bool together = std::string(c.what).find("summary") != std::string::npos;
        std::unique_ptr<Session> s = cffSession(c.file, false, together);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (const auto& [record, value] : c.b) settings.setText(record, Field::B, value);
        if (settingOn(settings, Setting::PrintHorizontalSingleCycleCurves))
            s->options.PrintOverride[1] = true;
        for (const auto& m : margins) {
            for (int i = 0; i < 4; ++i)
                settings.setText(41 + i, Field::B, QString::number(m[std::size_t(i)]));
            recompute(*s);
            for (bool word : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << c.what << (word ? ", Word" : ", preview") << ", margins " << m[0]
                             << ' ' << m[1] << ' ' << m[2] << ' ' << m[3]);
                ReportDocument doc;
                if (word)
                    composeExportDocument(doc, *s, {}, wordExportPrinters(*s));
                else
                    composeReport(doc, *s);
                int charts = 0;
                for (const ReportPage& page : doc.pages()) {
                    const std::optional<QRectF> frame = cffFrameArea(page);
                    std::vector<QRectF> places;
                    for (const ReportItem& item : page.items) {
                        if (item.kind != ReportItem::Kind::Chart || !item.chart) continue;
                        ++charts;
                        // The charts of a page stand apart.
                        for (const QRectF& other : places) {
                            const QRectF common = other.intersected(item.box);
                            EXPECT_TRUE(common.width() < 1 || common.height() < 1)
                                << "places overlap by " << common.width() << " x "
                                << common.height();
                        }
                        places.push_back(item.box);
                        ASSERT_TRUE(frame);
                        const CffDrawn drawn = cffDrawn(item);
                        EXPECT_TRUE(frame->adjusted(-1, -1, 1, 1).contains(drawn.area))
                            << drawn.area.left() << " " << drawn.area.top() << " "
                            << drawn.area.right() << " " << drawn.area.bottom() << " in "
                            << frame->left() << " " << frame->top() << " " << frame->right() << " "
                            << frame->bottom();
                        EXPECT_GE(drawn.smallestPoints, 7.0) << item.box.width();
                    }
                }
                EXPECT_GT(charts, 0);
            }
        }
    }
}

// The charts of a reduced page stand apart as painted, titles and tick labels included: a
// title under one chart keeps a gap from the tick labels over the chart below it, at the base
// margins and at the sides' limit, for ordinary, creep and fatigue tests.
TEST(ChartsFillFrames, ReducedChartsDrawnApartTitlesAndTicksIncluded) {
    struct Case {
        const char* file;
        int code; // 0: as the file has it
    };
    for (const Case& c :
         {Case{"slow-test.vrt", 0}, Case{"long-test.vrt", 0}, Case{"slow-test.vrt", 124},
          Case{"slow-test.vrt", 133}, Case{"plate-rebound.vrt", 0}})
        for (int side : {0, MaxLeftRightIncrease / 2}) {
            SCOPED_TRACE(testing::Message() << c.file << " code " << c.code << " sides " << side);
            std::unique_ptr<Session> s = cffSession(c.file, true);
            ASSERT_TRUE(s);
            if (c.code != 0) {
                s->test.StandardCode = c.code;
                recompute(*s);
            }
            s->options.SettingsTable.setText(Setting::PrintStCurveForSlgt, u"1");
            s->options.SettingsTable.setText(Setting::LeftMargin, QString::number(side));
            s->options.SettingsTable.setText(Setting::RightMargin, QString::number(side));
            ReportDocument doc;
            composeReport(doc, *s);
            int pairs = 0;
            for (int p = 0; p < doc.pageCount(); ++p) {
                std::vector<QRectF> areas;
                for (const ReportItem& item : doc.pages()[std::size_t(p)].items)
                    if (item.kind == ReportItem::Kind::Chart && item.chart)
                        areas.push_back(cffDrawn(item).area);
                for (std::size_t i = 0; i < areas.size(); ++i)
                    for (std::size_t k = i + 1; k < areas.size(); ++k) {
                        ++pairs;
                        EXPECT_FALSE(areas[i].intersects(areas[k]));
                        // One above the other, a gap of the frame's apart.
                        const QRectF& upper = areas[i].top() < areas[k].top() ? areas[i] : areas[k];
                        const QRectF& below = &upper == &areas[i] ? areas[k] : areas[i];
                        if (upper.left() < below.right() && below.left() < upper.right()) {
                            EXPECT_GE(below.top() - upper.bottom(), ChartFrameGap - 1)
                                << "page " << p + 1 << ": a chart reaches " << upper.bottom()
                                << ", the one below begins " << below.top();
                        }
                    }
            }
            EXPECT_GT(pairs, 0);
        }
}
