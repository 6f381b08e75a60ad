// The three reduced charts of the summary-and-curves page read cleanly where they print: a level
// label stands near the point it names, off the curves, the axes and the other texts, and the
// tick labels keep apart, at the origin too. Measured on the page, in twips, from the drawing
// calls as the page places the pictures, each text as high as it prints and as wide as the
// canvas estimates it.
#include "core/model/Recompute.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportComposition.h"

#include "support/OpenedFixture.h"
#include "support/SegmentThroughBox.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr const char* RcSample = "../../../samples/slow-maintained-load.vrt";
constexpr const char* RcAnchor = "anchor-cycles.vrt";

// The summary-and-curves page with the Q-s, s-lgQ and s-t charts reduced on it.
std::unique_ptr<Session> rcThreeChartTest(const char* fixture) {
    std::unique_ptr<Session> s = openFixture(fixture);
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    settings.setText(9, Field::B, u"1"_s);
    settings.setText(78, Field::A, u"1"_s);
    settings.setText(10, Field::B, u"0"_s);
    settings.setText(7, Field::B, u"1"_s);
    recompute(*s);
    return s;
}

struct RcText {
    QRectF box; // on the page
    QString text;
    std::optional<QPointF> point; // a level label's: the last mark drawn before it
};

// A reduced chart as it prints: its texts, its curves' segments (the lines drawn from the first
// move on) and its long axis lines, on the page.
struct RcChart {
    std::vector<RcText> texts;
    std::vector<QLineF> curves, axes;
};

bool rcIsLevelLabel(const QString& text) {
    static const QRegularExpression level(u"^\\(\\d+\\) "_s);
    return level.match(text).hasMatch();
}

// The chart of the page of `s` whose drawing writes `title`; empty when there is none.
RcChart rcChart(const Session& s, const QString& title) {
    ReportDocument doc;
    composeReport(doc, s);
    for (const ReportPage& page : doc.pages())
        for (const ReportItem& item : page.items) {
            if (item.kind != ReportItem::Kind::Chart || !item.chart) continue;
            const DisplayList& picture = *item.chart;
            const auto& calls = picture.calls();
            if (std::none_of(calls.begin(), calls.end(),
                             [&](const DrawCall& c) { return c.text == title; }))
                continue;
            const QRectF window = *picture.window(), target = placedTarget(picture, item.box);
            const double sx = target.width() / window.width(),
                         sy = target.height() / window.height();
            const auto at = [&](double x, double y) {
                return QPointF(target.left() + (x - window.left()) * sx,
                               target.top() + (y - window.top()) * sy);
            };
            RcChart chart;
            double size = 30, x = 0, y = 0;
            bool curves = false;
            std::optional<QPointF> mark;
            for (const DrawCall& c : calls) {
                switch (c.kind) {
                case DrawCall::Kind::Font:
                    size = c.a;
                    break;
                case DrawCall::Kind::Text: {
                    if (c.text.trimmed().isEmpty()) break;
                    // Painted by the smaller of the two scales, hanging from its anchor.
                    const double high = size * std::min(std::fabs(sx), std::fabs(sy));
                    const double half = textWidthInEms(c.text) * high / 2;
                    const QPointF p = at(c.a, c.b);
                    chart.texts.push_back({QRectF(p.x() - half, p.y(), 2 * half, high), c.text,
                                           rcIsLevelLabel(c.text) ? mark : std::nullopt});
                    break;
                }
                case DrawCall::Kind::MoveTo:
                    curves = true;
                    x = c.a, y = c.b;
                    break;
                case DrawCall::Kind::LineTo:
                    chart.curves.emplace_back(at(x, y), at(c.a, c.b));
                    x = c.a, y = c.b;
                    break;
                case DrawCall::Kind::Line: {
                    const QLineF l(at(c.a, c.b), at(c.c, c.d));
                    if (curves)
                        chart.curves.push_back(l);
                    else if ((l.dx() == 0 || l.dy() == 0) && l.length() > 200)
                        chart.axes.push_back(l);
                    x = c.c, y = c.d;
                    break;
                }
                case DrawCall::Kind::Circle:
                    mark = at(c.a, c.b);
                    break;
                default:
                    break;
                }
            }
            return chart;
        }
    ADD_FAILURE() << "no chart " << title.toStdString();
    return {};
}

// Whether a segment runs through the inside of a box (a twip of it forgiven).
bool rcCrosses(const QLineF& l, const QRectF& r) {
    return ::testsupport::segmentThroughBox(l, r, 1);
}

double rcDistance(const QRectF& r, const QPointF& p) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

QString rcBoxText(const RcText& t) {
    return u'"' + t.text + QStringLiteral("\" (%1, %2)").arg(t.box.left()).arg(t.box.top());
}

} // namespace

// Each level label of the reduced s-t chart stands within two of its own line heights of the
// mark it names, over no other text and across no axis; some labels stay.
TEST(ReducedChartsReadCleanly, LevelLabelsStandNearTheirPoints) {
    for (const char* fixture : {RcSample, RcAnchor}) {
        SCOPED_TRACE(fixture);
        std::unique_ptr<Session> s = rcThreeChartTest(fixture);
        ASSERT_TRUE(s);
        const RcChart chart = rcChart(*s, u"s-t 曲线"_s);
        int labels = 0;
        for (std::size_t i = 0; i < chart.texts.size(); ++i) {
            const RcText& label = chart.texts[i];
            if (!rcIsLevelLabel(label.text)) continue;
            ++labels;
            ASSERT_TRUE(label.point) << label.text.toStdString();
            EXPECT_LE(rcDistance(label.box, *label.point), 2 * label.box.height())
                << rcBoxText(label).toStdString();
            for (std::size_t j = 0; j < chart.texts.size(); ++j) {
                const QRectF common = label.box.intersected(chart.texts[j].box);
                if (j != i && common.width() > 1 && common.height() > 1)
                    ADD_FAILURE() << rcBoxText(label).toStdString() << " over "
                                  << rcBoxText(chart.texts[j]).toStdString();
            }
            for (const QLineF& axis : chart.axes)
                EXPECT_FALSE(rcCrosses(axis, label.box)) << rcBoxText(label).toStdString();
        }
        EXPECT_GE(labels, 2);
    }
}

// No text of the reduced charts lies under a curve's line: neither a level label nor a tick
// value (grown, the values of a top axis reached into the plot, where the first curve ran).
TEST(ReducedChartsReadCleanly, TextsKeepOffTheCurves) {
    for (const char* fixture : {RcSample, RcAnchor}) {
        SCOPED_TRACE(fixture);
        std::unique_ptr<Session> s = rcThreeChartTest(fixture);
        ASSERT_TRUE(s);
        const bool anchor = fixture == RcAnchor;
        const QStringList titles = anchor
                                       ? QStringList{u"s-t 曲线"_s}
                                       : QStringList{u"Q-s 曲线"_s, u"s-lgQ 曲线"_s, u"s-t 曲线"_s};
        for (const QString& title : titles) {
            SCOPED_TRACE(title.toStdString());
            const RcChart chart = rcChart(*s, title);
            for (const RcText& text : chart.texts)
                for (const QLineF& l : chart.curves)
                    EXPECT_FALSE(rcCrosses(l, text.box))
                        << rcBoxText(text).toStdString() << " under the line (" << l.x1() << ", "
                        << l.y1() << ")-(" << l.x2() << ", " << l.y2() << ")";
        }
    }
}

// The tick labels of the reduced Q-s and s-lgQ charts keep a third of their height apart, the
// first values of the two axes at the origin too.
TEST(ReducedChartsReadCleanly, TickLabelsKeepApartAtTheOrigin) {
    static const QRegularExpression number(u"^-?[0-9.]+$"_s);
    std::unique_ptr<Session> s = rcThreeChartTest(RcSample);
    ASSERT_TRUE(s);
    for (const QString& title : {u"Q-s 曲线"_s, u"s-lgQ 曲线"_s}) {
        SCOPED_TRACE(title.toStdString());
        const RcChart chart = rcChart(*s, title);
        std::vector<RcText> ticks;
        for (const RcText& t : chart.texts)
            if (number.match(t.text).hasMatch()) ticks.push_back(t);
        EXPECT_GE(ticks.size(), 5u);
        for (std::size_t i = 0; i < ticks.size(); ++i)
            for (std::size_t j = i + 1; j < ticks.size(); ++j) {
                const double gap = ticks[i].box.height() / 3;
                EXPECT_FALSE(ticks[i].box.adjusted(-gap, -gap, gap, gap).intersects(ticks[j].box))
                    << rcBoxText(ticks[i]).toStdString() << " against "
                    << rcBoxText(ticks[j]).toStdString();
            }
    }
}
