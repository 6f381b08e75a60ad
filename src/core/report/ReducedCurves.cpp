// Layouts and placing of the reduced charts.
#include "core/report/ReducedCurves.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/Header.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ReportPlan.h"
#include "core/report/SettingsCatalogue.h"
#include "core/reportcharts/ReportCharts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

namespace {

bool chosen(const SettingsRecords& settings, Setting setting) {
    return settingOn(settings, setting);
}

// A margin increase moves the charts; one that holds no number moves nothing.
double marginShift(const SettingsRecords& settings, Setting margin) {
    return 5 * settings.number(margin, 0);
}

// The places chosen by the Q-s, s-lgt and s-lgQ switches, in that order.
std::vector<CurvePlace> chosenPlaces(const SettingsRecords& settings) {
    std::vector<CurvePlace> places;
    if (chosen(settings, Setting::PrintQsCurve)) places.push_back(CurvePlace::Qs);
    if (chosen(settings, Setting::PrintSlgtCurve)) places.push_back(CurvePlace::Slgt);
    if (chosen(settings, Setting::PrintSlgqCurve)) places.push_back(CurvePlace::Slgq);
    return places;
}

// How far the heading's level table (68 B) and its increment row (69 B) push the pictures down:
// d the upper (or only) ones, e the lower one of two (`lowerWithRow` with the increment row).
struct HeadingShift {
    double d = 0, e = 0;
};
HeadingShift headingShift(const SessionParts& s, double lowerWithRow) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const bool levels = planReport(s).levelTable;
    const bool extraRow =
        levels && settingNumber(settings, Setting::SettlementIncrementPerLevel) != 0;
    return {!levels    ? 0.0
            : extraRow ? 800.0
                       : 400.0,
            !levels    ? 0.0
            : extraRow ? lowerWithRow
                       : 400.0};
}

// The least size a printed chart's texts are printed at, in points.
constexpr double LeastTextPoints = 7;

} // namespace

bool drawReportChartFor(const SessionParts& s, const QString& name, const QSizeF& size,
                        ChartCanvas& canvas) {
    // The texts' size moves what the picture shows, and so its scale: a few rounds settle it.
    const QRectF box(QPointF(0, 0), size);
    double scale = 1;
    for (int round = 0; round < 8; ++round) {
        canvas.setTextScale(scale);
        if (!drawReportChart(s, name, canvas)) return false;
        const std::optional<double> least = smallestTextPoints(canvas.displayList(), box);
        if (!least || *least >= LeastTextPoints || *least <= 0) return true;
        // A little over the least, so that the next round's smaller scale stays above it.
        scale *= LeastTextPoints * 1.04 / *least;
    }
    return true;
}

QString placeCaption(CurvePlace place, const QString& chart) {
    if (chart == u"h0-t-y0") return QStringLiteral("H-t-Y0");
    if (chart == u"h0-dy0-dh") return QStringLiteral("H-△Y0/△H");
    switch (place) {
    case CurvePlace::Qs:
        return QStringLiteral("Q-s");
    case CurvePlace::Slgt:
        return chart == u"s-t" ? QStringLiteral("s-t") : QStringLiteral("s-lgt");
    case CurvePlace::Slgq:
        return QStringLiteral("s-lgQ");
    case CurvePlace::Converted:
        return QStringLiteral("转换");
    case CurvePlace::Gradient:
        return QStringLiteral("H-△Y0/△H");
    case CurvePlace::LogLog:
        return QStringLiteral("lgH-lgY");
    }
    return {};
}

QString reducedPlaceChart(const SettingsRecords& settings, const ReportCurveVariants& variants,
                          CurvePlace place) {
    const bool uplift = variants.uplift, singleCycle = variants.singleCycle;
    switch (place) {
    case CurvePlace::Qs:
        // The load curve of the plan's pages: H-Y0 for the single-cycle set.
        return uplift || singleCycle ? QStringLiteral("uplift-qs") : QStringLiteral("qs");
    case CurvePlace::Slgq:
        return uplift ? QStringLiteral("delta-lgu") : QStringLiteral("slgq");
    case CurvePlace::Slgt: {
        if (chosen(settings, Setting::PrintStCurveForSlgt) && !singleCycle)
            return QStringLiteral("s-t");
        if (!uplift && !singleCycle) return QStringLiteral("slgt");
        return settingOn(settings, Setting::SlgtAxisConcise) ? QStringLiteral("delta-lgt-ticks")
                                                             : QStringLiteral("delta-lgt");
    }
    case CurvePlace::Converted:
        // The equivalent pile-top Q-s curve of a self-balanced test.
        return QStringLiteral("qs-converted");
    case CurvePlace::Gradient:
        return QStringLiteral("h-dy0-dh");
    case CurvePlace::LogLog:
        return QStringLiteral("lgh-lgy");
    }
    return {};
}

QString reducedPlaceChart(const SettingsRecords& settings, CurvePlace place) {
    return reducedPlaceChart(settings, curveVariantsAsSet(settings), place);
}

std::vector<ReducedChart> smallCurvesLayout(const SessionParts& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const ReportCurveVariants variants = reportCurveVariants(s);
    if (!chosen(settings, Setting::PrintReducedCurves)) return {};
    const std::vector<CurvePlace> places = chosenPlaces(settings);
    const double x = marginShift(settings, Setting::LeftMargin),
                 y = marginShift(settings, Setting::TopMargin);
    const auto [d, e] = headingShift(s, 700);
    const auto chart = [&](CurvePlace place, double left, double top, int picture) {
        return ReducedChart{place,  reducedPlaceChart(settings, variants, place), left, top, 33, 38,
                            picture};
    };
    std::vector<ReducedChart> layout;
    switch (places.size()) {
    case 1:
        layout.push_back(chart(places[0], 4000 + x, 5000 + y + d, 1));
        break;
    case 2:
        layout.push_back(chart(places[0], 4000 + x, 3300 + y + d, 1));
        layout.push_back(chart(places[1], 4000 + x, 8700 + y + e, 2));
        break;
    case 3: {
        const double lower = roundHalfEven(8700 + y + d);
        layout.push_back(chart(CurvePlace::Qs, 1700 + x, 3500 + y + d, 1));
        layout.push_back(chart(CurvePlace::Slgq, 6000 + x, 3500 + y + d, 2));
        layout.push_back(chart(CurvePlace::Slgt, 1700 + x, lower, 3));
        if (chosen(settings, Setting::PrintStCurveForSlgt) &&
            familyOf(s.test).report.convertedCurve)
            layout.push_back(chart(CurvePlace::Converted, 6000 + x, lower, 4));
        break;
    }
    default:
        break;
    }
    return layout;
}

std::vector<ReducedChart> summaryCurvesLayout(const SessionParts& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    const ReportCurveVariants variants = reportCurveVariants(s);
    if (!chosen(settings, Setting::PrintReducedCurves)) return {};
    const std::vector<CurvePlace> places = chosenPlaces(settings);
    const double x = marginShift(settings, Setting::LeftMargin),
                 y = marginShift(settings, Setting::TopMargin);
    // The two charts keep clear of the heading's taller first row under a long project name.
    const bool longName = (QStringLiteral("工程名称:") + ProjectName(s).trimmed()).size() > 30;
    // The page's places leave room for the level table below the charts: its charts keep the
    // sizes they had on a chart surface of 7710 by 8925 twips (32 % by 34 % there is 19 % by
    // 22 % of ours).
    const auto chart = [&](CurvePlace place, double left, double top, double w, double h,
                           int picture) {
        return ReducedChart{place,  reducedPlaceChart(settings, variants, place), left, top, w, h,
                            picture};
    };
    std::vector<ReducedChart> layout;
    switch (places.size()) {
    case 1:
        layout.push_back(chart(places[0], 3750 + x, 3200 + y, 19, 22, 1));
        break;
    case 2: {
        const double top = 3200 + y + (longName ? 200 : 0);
        layout.push_back(chart(places[0], 1500 + x, top, 19, 21, 1));
        layout.push_back(chart(places[1], 6000 + x, top, 19, 21, 2));
        break;
    }
    case 3:
        // Side by side in one row, as the two charts stand, each in a third of the frame: in
        // three quarters of the frame the s-lgt chart took the place of the level table, which
        // then had to go to a page of its own.
        layout.push_back(chart(CurvePlace::Qs, 1800 + x, 3500 + y, 18, 22, 1));
        layout.push_back(chart(CurvePlace::Slgq, 4800 + x, 3500 + y, 18, 22, 2));
        layout.push_back(chart(CurvePlace::Slgt, 7800 + x, 3500 + y, 18, 22, 3));
        break;
    default:
        break;
    }
    return layout;
}

std::vector<ReducedChart> singleCycleCurvesLayout(const SessionParts& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    if (!chosen(settings, Setting::PrintReducedCurves)) return {};
    const ReportCurveVariants variants = reportCurveVariants(s);
    // The curves in their fixed order, with the chart of each.
    std::vector<ReducedChart> curves;
    const auto offer = [&](Setting box, CurvePlace place, const QString& chart) {
        if (chosen(settings, box)) curves.push_back({place, chart, 0, 0, 33, 38, 0});
    };
    // The H-Y0 chart and the per-level Y0-lgt chart whatever the uplift variants (11 B) and the
    // concise time axis (72 A), which choose the forms of the vertical pages' charts only.
    offer(Setting::PrintQsCurve, CurvePlace::Qs, QStringLiteral("uplift-qs"));
    offer(Setting::PrintSlgtCurve, CurvePlace::Slgt, QStringLiteral("delta-lgt"));
    offer(Setting::PrintSingleCycleGradientCurve, CurvePlace::Gradient,
          reducedPlaceChart(settings, variants, CurvePlace::Gradient));
    offer(Setting::PrintSingleCycleLogCurve, CurvePlace::LogLog,
          reducedPlaceChart(settings, variants, CurvePlace::LogLog));
    const double x = marginShift(settings, Setting::LeftMargin),
                 y = marginShift(settings, Setting::TopMargin);
    // The lower of two pictures moves by 400 with the level table, whatever its increment row.
    const auto [d, e] = headingShift(s, 400);
    std::vector<std::pair<double, double>> places;
    switch (curves.size()) {
    case 1:
        places = {{4000 + x, 5000 + y + d}};
        break;
    case 2:
        places = {{4000 + x, 3300 + y + d}, {4000 + x, 8700 + y + e}};
        break;
    case 3:
        places = {{1700 + x, 3500 + y + d}, {6000 + x, 3500 + y + d}, {1700 + x, 8700 + y + d}};
        break;
    case 4:
        places = {{1700 + x, 3500 + y + d},
                  {6000 + x, 3500 + y + d},
                  {1700 + x, 8700 + y + d},
                  {6000 + x, roundHalfEven(8700 + y + d)}};
        break;
    default:
        return {};
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        curves[i].left = places[i].first;
        curves[i].top = places[i].second;
        curves[i].picture = int(i) + 1;
    }
    return curves;
}

std::vector<ReducedChart> cyclicCurvesLayout(const SessionParts& s) {
    const SettingsRecords& settings = s.options.SettingsTable;
    if (!chosen(settings, Setting::PrintReducedCurves)) return {};
    const bool time = chosen(settings, Setting::PrintQsCurve),
               ratio = chosen(settings, Setting::PrintSlgqCurve);
    const double x = marginShift(settings, Setting::LeftMargin),
                 y = marginShift(settings, Setting::TopMargin);
    const auto [d, e] = headingShift(s, 400);
    const ReducedChart timeChart{CurvePlace::Qs, QStringLiteral("h0-t-y0"), 4000 + x, 0, 33, 38, 1};
    const ReducedChart ratioChart{
        CurvePlace::Slgq, QStringLiteral("h0-dy0-dh"), 4000 + x, 0, 33, 38, 1};
    if (time && ratio) {
        ReducedChart upper = timeChart, lower = ratioChart;
        upper.top = 3300 + y + d;
        lower.top = 8700 + y + e;
        lower.picture = 2;
        return {upper, lower};
    }
    if (!time && !ratio) return {};
    ReducedChart only = time ? timeChart : ratioChart;
    only.top = 5000 + y + d;
    return {only};
}

ReducedPageKind reducedPageKind(const SessionParts& s) {
    if (reportCurveVariants(s).singleCycle) return ReducedPageKind::SingleCycle;
    if (familyOf(s.test).report.cyclicReducedCurves) return ReducedPageKind::Cyclic;
    if (settingOn(s.options.SettingsTable, Setting::SummaryWithReducedCurves))
        return ReducedPageKind::SummaryAndCurves;
    return ReducedPageKind::Vertical;
}

namespace {

// Side by side, charts narrowed below this share of their width no longer hold their titles and
// tick labels at 7 points: they stand one above the other instead.
constexpr double NarrowestSideBySide = 0.8;

// The places of `layout` in one column down a frame from `left` to `right` whose room for them
// runs from the layout's highest top down `room` twips; the layout as it is when it stands in one
// column already, or when the frame is wide enough for it or its foot is not known.
std::vector<ReducedChart> stackedWhenNarrow(const std::vector<ReducedChart>& layout, double left,
                                            double right, double room) {
    if (layout.size() < 2 || room <= 0 || right <= left) return layout;
    double from = 0, to = 0, highest = 0;
    bool sideBySide = false;
    for (const ReducedChart& c : layout) {
        const double end = c.left + ChartSurfaceWidth * c.percentWidth / 100;
        const bool first = &c == &layout.front();
        from = first ? c.left : std::min(from, c.left);
        to = first ? end : std::max(to, end);
        highest = first ? c.top : std::min(highest, c.top);
        sideBySide = sideBySide || c.left != layout.front().left;
    }
    if (!sideBySide || (right - left) >= NarrowestSideBySide * (to - from)) return layout;
    const double n = double(layout.size());
    const double height = (room - (n - 1) * ChartFrameGap) / n;
    std::vector<ReducedChart> stacked = layout;
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        ReducedChart& c = stacked[i];
        const double width = std::min(ChartSurfaceWidth * c.percentWidth / 100, right - left);
        const double high = std::min(ChartSurfaceHeight * c.percentHeight / 100, height);
        c.left = left + (right - left - width) / 2;
        c.top = highest + double(i) * (height + ChartFrameGap);
        c.percentWidth = 100 * width / ChartSurfaceWidth;
        c.percentHeight = 100 * high / ChartSurfaceHeight;
    }
    return stacked;
}

// Where the lines, circles and texts of `picture` placed in `box` reach across the page: its
// leftmost and rightmost points (texts as the painters size them, by the smaller of the box's
// two scales, centred on their anchor).
std::pair<double, double> paintedAcross(const DisplayList& picture, const QRectF& box) {
    const std::optional<QRectF> window = picture.window();
    if (!window || window->width() == 0 || window->height() == 0) return {box.left(), box.right()};
    const QRectF target = placedTarget(picture, box);
    const auto onPage = [&](double x) {
        return target.left() + (x - window->left()) * target.width() / window->width();
    };
    const double twipsPerUnit = std::min(std::fabs(target.height() / window->height()),
                                         std::fabs(target.width() / window->width()));
    double left = box.left(), right = box.right(), size = 30;
    const auto take = [&](double x) { left = std::min(left, x), right = std::max(right, x); };
    for (const DrawCall& c : picture.calls()) {
        switch (c.kind) {
        case DrawCall::Kind::Font:
            size = c.a;
            break;
        case DrawCall::Kind::Text: {
            if (c.text.trimmed().isEmpty()) break;
            const double half = textWidthInEms(c.text) * size * twipsPerUnit / 2;
            take(onPage(c.a) - half), take(onPage(c.a) + half);
            break;
        }
        case DrawCall::Kind::Line:
            take(onPage(c.a)), take(onPage(c.c));
            break;
        case DrawCall::Kind::LineTo:
        case DrawCall::Kind::Circle:
            take(onPage(c.a));
            break;
        default:
            break;
        }
    }
    return {left, right};
}

} // namespace

PlacedCharts placeReducedCharts(ReportDocument& doc, const SessionParts& s,
                                const std::vector<ReducedChart>& given, const ChartAnchor& anchor) {
    PlacedCharts placed;
    const ReportDocument::Position flow = doc.position();
    const bool elsewhere = anchor.page >= 0 && anchor.page != flow.page;
    if (elsewhere) doc.setPosition({anchor.page, flow.y});
    // The places assume a heading a little shorter than ours: a drawing that spans its picture
    // would reach over the heading's last row, so the charts move down into the frame together.
    double highest = 0;
    for (const ReducedChart& c : given) highest = highest == 0 ? c.top : std::min(highest, c.top);
    const double intoFrame =
        anchor.frameTop > 0 && !given.empty()
            ? std::max(0.0, anchor.frameTop + ChartFrameGap - (highest + anchor.shift))
            : 0.0;
    // A frame the margins made too narrow for its charts side by side takes them one above the
    // other, between its sides and down to its foot.
    const std::vector<ReducedChart> layout =
        anchor.frameWidth > 0 && anchor.frameBottom > 0
            ? stackedWhenNarrow(given, anchor.frameLeft + ChartSideGap,
                                anchor.frameLeft + anchor.frameWidth - ChartSideGap,
                                anchor.frameBottom - ChartFrameGap / 2 -
                                    (highest + anchor.shift + intoFrame))
            : given;
    // Across the frame the places span from `from` to `to`; a frame the margins narrowed takes
    // them narrowed by `narrow` and moved by `move`, side by side as they were.
    double from = 0, to = 0;
    for (const ReducedChart& c : layout) {
        const double right = c.left + ChartSurfaceWidth * c.percentWidth / 100;
        from = &c == &layout.front() ? c.left : std::min(from, c.left);
        to = &c == &layout.front() ? right : std::max(to, right);
    }
    double narrow = 1, move = 0;
    // How far the outermost drawings reach past their pictures' sides (tick labels and titles
    // of a chart drawn in its own size run a little past the picture): a narrowed frame keeps
    // them inside too.
    double pastLeft = 0, pastRight = 0;
    const auto fit = [&] {
        if (anchor.frameWidth <= 0 || layout.empty()) return;
        const double left = anchor.frameLeft + ChartSideGap + pastLeft,
                     right = anchor.frameLeft + anchor.frameWidth - ChartSideGap - pastRight;
        narrow = std::clamp((right - left) / (to - from), 0.01, 1.0);
        const double spanned = (to - from) * narrow;
        move = std::clamp(from, left, std::max(left, right - spanned)) - from;
    };
    fit();
    // A picture ends a frame's gap before one placed below it begins (two places one above the
    // other may stand nearer than a picture's height): the title under the upper chart would
    // otherwise sit on the tick labels over the lower one.
    std::vector<double> heights;
    for (const ReducedChart& c : layout) {
        double height = c.percentHeight;
        const double right = c.left + ChartSurfaceWidth * c.percentWidth / 100;
        for (const ReducedChart& d : layout)
            if (d.top > c.top && d.left < right &&
                c.left < d.left + ChartSurfaceWidth * d.percentWidth / 100)
                height =
                    std::min(height, 100 * (d.top - c.top - ChartFrameGap) / ChartSurfaceHeight);
        heights.push_back(height);
    }
    // Charts of one row keep one height, so that their axes stay in line.
    for (std::size_t i = 0; i < layout.size(); ++i)
        for (std::size_t k = 0; k < layout.size(); ++k)
            if (layout[k].top == layout[i].top) heights[i] = std::min(heights[i], heights[k]);
    // Down the frame likewise: from the highest top, lowered into the frame, to the lowest foot.
    double lowest = 0;
    for (std::size_t i = 0; i < layout.size(); ++i)
        lowest = std::max(lowest, layout[i].top + ChartSurfaceHeight * heights[i] / 100);
    const double top = highest + anchor.shift + intoFrame;
    const double foot = lowest + anchor.shift + intoFrame;
    const double lower =
        anchor.frameBottom > top && foot > anchor.frameBottom - ChartFrameGap / 2
            ? std::clamp((anchor.frameBottom - ChartFrameGap / 2 - top) / (foot - top), 0.01, 1.0)
            : 1.0;
    struct Drawn {
        std::optional<DisplayList> picture;
        QRectF box;
    };
    const auto drawAll = [&] {
        std::vector<Drawn> all;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const ReducedChart& c = layout[i];
            // A fresh surface for every chart: what an earlier chart left never stands in.
            ChartCanvas canvas;
            const double percentWidth = c.percentWidth * narrow;
            const double percentHeight = heights[i] * lower;
            const QRectF box(from + move + (c.left - from) * narrow,
                             top + (c.top + anchor.shift + intoFrame - top) * lower,
                             ChartSurfaceWidth * percentWidth / 100,
                             ChartSurfaceHeight * percentHeight / 100);
            Drawn d{std::nullopt, box};
            if (drawReportChartFor(s, c.chart, box.size(), canvas) && !canvas.displayList().empty())
                d.picture = canvas.displayList();
            all.push_back(std::move(d));
        }
        return all;
    };
    std::vector<Drawn> drawn = drawAll();
    if (anchor.frameWidth > 0 && narrow < 1) {
        const double left = anchor.frameLeft + ChartSideGap,
                     right = anchor.frameLeft + anchor.frameWidth - ChartSideGap;
        for (const Drawn& d : drawn) {
            if (!d.picture) continue;
            const auto [l, r] = paintedAcross(*d.picture, d.box);
            pastLeft = std::max(pastLeft, left - l);
            pastRight = std::max(pastRight, r - right);
        }
        if (pastLeft > 0 || pastRight > 0) {
            fit();
            drawn = drawAll();
        }
    }
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ReducedChart& c = layout[i];
        const Drawn& d = drawn[i];
        if (!d.picture) {
            placed.notes << QStringLiteral("缩小曲线：") + placeCaption(c.place, c.chart) +
                                QStringLiteral("曲线无法绘制");
            continue;
        }
        doc.drawChart(*d.picture, d.box.left(), d.box.top(),
                      100 * d.box.width() / ChartSurfaceWidth,
                      100 * d.box.height() / ChartSurfaceHeight);
        placed.pictures.emplace_back(c.picture, *d.picture);
    }
    if (elsewhere) doc.setPosition(flow);
    return placed;
}

PlacedCharts PlaceSmallCurves(ReportDocument& doc, const SessionParts& s,
                              const ChartAnchor& anchor) {
    return placeReducedCharts(doc, s, smallCurvesLayout(s), anchor);
}

PlacedCharts PrintSummaryCurves(ReportDocument& doc, const SessionParts& s,
                                const ChartAnchor& anchor) {
    return placeReducedCharts(doc, s, summaryCurvesLayout(s), anchor);
}

} // namespace vrt
