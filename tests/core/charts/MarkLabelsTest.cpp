// Placing the texts of marks that stand together: the placement ends for every set of marks and
// writes every text, on the labels themselves and on an anchor test's screen and report charts.
#include "core/charts/MarkLabels.h"
#include "core/charts/CurveMarks.h"
#include "core/charts/CurveViews.h"
#include "core/charts/QsChart.h"
#include "core/model/SessionParts.h"
#include "core/platform/ChartCanvas.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

using namespace vrt;

namespace {

QStringList writtenTexts(const ChartCanvas& canvas) {
    QStringList texts;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text) texts << call.text;
    return texts;
}

// `count` labels of one text at one point (y = `y`), in a window with y up (the charts') or down.
// Points whose places below one another do not come out exact in binary are the ones that hung.
ChartCanvas equalLabels(int count, double windowHeight, double y) {
    ChartCanvas canvas;
    canvas.setWindow(-150, 1200, 1300, windowHeight);
    canvas.setFontSize(30);
    MarkLabels labels;
    for (int i = 0; i < count; ++i) labels.add(320, y, QStringLiteral("Q=2kN  s=1.50mm"));
    labels.draw(canvas);
    return canvas;
}

TEST(MarkLabelPlacement, EqualMarksEndAndWriteEveryText) {
    for (const int count : {3, 4, 8, 40})
        for (const double height : {-1300.0, 1300.0})
            for (const double y : {850.0, 0.1, 1.0 / 3, 5.0 / 3}) {
                SCOPED_TRACE(testing::Message()
                             << count << " labels at y " << y << ", window height " << height);
                ASSERT_ENDS_WITHIN(5, equalLabels(count, height, y));
                const ChartCanvas canvas = equalLabels(count, height, y);
                const QStringList texts = writtenTexts(canvas);
                EXPECT_EQ(texts.size(), count);
                EXPECT_EQ(texts.count(QStringLiteral("Q=2kN  s=1.50mm")), count);
                // One below the other, each at a place of its own.
                std::set<double> places;
                for (const DrawCall& call : canvas.calls())
                    if (call.kind == DrawCall::Kind::Text) places.insert(call.b);
                EXPECT_EQ(places.size(), std::size_t(count));
            }
}

// The anchor fixture with marks 1 to 3 at one point, stored through the mark dialog's form.
std::unique_ptr<Session> anchorWithEqualMarks() {
    auto s = openFixture("anchor-cycles.vrt");
    if (!s) return s;
    CurveMarkForm form(*s);
    for (int k = 1; k <= 3; ++k) {
        form.setBox(3 * k - 3, QStringLiteral("2"));
        form.setBox(3 * k - 2, QStringLiteral("1.5"));
        form.setBox(3 * k - 1, QStringLiteral("标记"));
    }
    form.accept(*s);
    return s;
}

ChartCanvas anchorScreenChart(const Session& s) {
    ChartCanvas canvas;
    drawQsCurve(s, {}, canvas);
    return canvas;
}

ChartCanvas anchorReportChart(const Session& s) {
    ChartCanvas canvas;
    drawReportChart(s, QStringLiteral("anchor-ps"), canvas);
    return canvas;
}

TEST(MarkLabelPlacement, AnAnchorTestWithThreeEqualMarksDrawsItsCharts) {
    const auto s = anchorWithEqualMarks();
    ASSERT_TRUE(s);
    ASSERT_ENDS_WITHIN(10, anchorScreenChart(*s));
    ASSERT_ENDS_WITHIN(10, anchorReportChart(*s));
    for (const QStringList& texts :
         {writtenTexts(anchorScreenChart(*s)), writtenTexts(anchorReportChart(*s))}) {
        EXPECT_EQ(texts.count(QStringLiteral("标记")), 3);
        EXPECT_EQ(texts.filter(QStringLiteral("=2kN")).size(), 3) << texts.join(u'|').toStdString();
    }
}

// The boxes of the texts `texts` of a finished drawing, as the canvas measures them, and the
// curves' lines: what is drawn on from a move.
struct DrawnLabels {
    std::vector<std::pair<QString, QRectF>> boxes;
    std::vector<QLineF> curve;
};
DrawnLabels drawnLabels(const ChartCanvas& canvas, const QStringList& texts) {
    DrawnLabels out;
    const std::optional<QRectF> window = canvas.displayList().window();
    const bool yUp = window && window->height() < 0;
    const double xPerY = window ? std::max(1.0, std::fabs(window->width() / window->height())) : 1;
    double size = 30;
    QPointF at;
    for (const DrawCall& c : canvas.calls()) {
        if (c.kind == DrawCall::Kind::Font) size = c.a;
        // A line leaves the pen at its end, as the painters replay it.
        if (c.kind == DrawCall::Kind::MoveTo) at = QPointF(c.a, c.b);
        if (c.kind == DrawCall::Kind::Line) at = QPointF(c.c, c.d);
        if (c.kind == DrawCall::Kind::LineTo) {
            out.curve.emplace_back(at, QPointF(c.a, c.b));
            at = QPointF(c.a, c.b);
        }
        if (c.kind == DrawCall::Kind::Text && texts.contains(c.text)) {
            const double half = textWidthInEms(c.text) * size * xPerY / 2;
            out.boxes.emplace_back(
                c.text,
                QRectF(QPointF(c.a - half, c.b), QPointF(c.a + half, yUp ? c.b - size : c.b + size))
                    .normalized());
        }
    }
    return out;
}

// Whether a segment passes through the inside of a box (its edges a hair in).
bool crossesBox(const QLineF& l, const QRectF& box) {
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    for (int k = 0; k <= 400; ++k)
        if (inner.contains(l.pointAt(k / 400.0))) return true;
    return false;
}

// Marks 1 to 4 on the levels' points of the curve, each named, stored through the mark form.
std::unique_ptr<Session> marksOnTheCurve(const char* file, const QStringList& names) {
    auto s = openFixture(file);
    if (!s) return s;
    const auto& levels = s->derived.LevelSummary;
    CurveMarkForm form(*s);
    const int n = int(levels.size());
    for (int k = 0; k < 4 && k < names.size() && n > 2; ++k) {
        const auto& level = levels[std::size_t(std::min(n - 1, 1 + k * (n - 1) / 4))];
        form.setBox(3 * k, singleText(float(level.Load)));
        form.setBox(3 * k + 1, singleText(float(level.CumulativeSettlement)));
        form.setBox(3 * k + 2, names[k]);
    }
    form.accept(*s);
    return s;
}

// A mark on a point of the curve writes its texts beside the curve, not across its line: on
// the screen and in the report, for the pile and the anchor charts.
TEST(MarkLabelPlacement, MarkTextsKeepOffTheCurvesLine) {
    const QStringList names{QStringLiteral("极限荷载对应点位置"), QStringLiteral("比例界限点"),
                            QStringLiteral("第三个标记的说明文字"), QStringLiteral("标记四")};
    for (const auto& [file, report] :
         {std::pair{"slow-test.vrt", "qs"}, std::pair{"anchor-cycles.vrt", "anchor-ps"}}) {
        const auto s = marksOnTheCurve(file, names);
        ASSERT_TRUE(s);
        ChartCanvas screen, printed;
        ChartContext context;
        showCurve(*s, QsCurve, context, screen);
        ASSERT_TRUE(drawReportChart(*s, QString::fromLatin1(report), printed));
        for (const ChartCanvas* canvas : {&screen, &printed}) {
            SCOPED_TRACE(testing::Message() << file << (canvas == &screen ? " screen" : " report"));
            QStringList texts = names;
            for (const DrawCall& c : canvas->calls())
                if (c.kind == DrawCall::Kind::Text && c.text.contains(u"s=")) texts << c.text;
            const DrawnLabels drawn = drawnLabels(*canvas, texts);
            ASSERT_FALSE(drawn.curve.empty());
            EXPECT_GE(drawn.boxes.size(), 4u);
            for (const auto& [text, box] : drawn.boxes)
                for (const QLineF& l : drawn.curve)
                    EXPECT_FALSE(crossesBox(l, box))
                        << text.toStdString() << " over " << l.x1() << "," << l.y1() << "-"
                        << l.x2() << "," << l.y2();
        }
    }
}

// On the canvas itself: a label written over a curve's line moves off it, whether the curve is
// drawn on from a move, point to point with its points between, or on from a first line; where the
// curves leave no place clear it stays where it was written.
TEST(MarkLabelPlacement, ALabelMovesOffACurveOrStaysWhereNothingIsClear) {
    const QString text = QStringLiteral("p=250kPa  s=12.50mm");
    const auto draw = [&](int kind) {
        ChartCanvas c;
        c.setWindow(-150, 1200, 1300, -1300);
        c.setFontSize(30);
        c.line(0, 0, 0, 1000);
        c.line(0, 0, 1000, 0);
        if (kind == 0) {
            c.moveTo(100, 100);
            c.lineTo(900, 900);
        } else if (kind == 1) {
            QPointF before(100, 100);
            for (double x = 300; x <= 900; x += 200) {
                c.line(before.x(), before.y(), x, x);
                c.circle(x, x, 7);
                before = QPointF(x, x);
            }
        } else if (kind == 3) {
            // A first segment drawn as a line, the curve going on from it.
            c.line(100, 100, 700, 700);
            c.lineTo(900, 750);
        } else {
            // Lines every ten units over all the chart shows.
            c.circle(0, 0, 7);
            for (double y = -400; y <= 1600; y += 10) {
                c.moveTo(-500, y);
                c.lineTo(1500, y);
            }
        }
        c.markLabel(500, 515, text);
        c.keepLabelsClear();
        std::vector<QLineF> lines;
        QPointF at;
        std::optional<DrawCall> label;
        for (const DrawCall& call : c.calls()) {
            if (call.kind == DrawCall::Kind::MoveTo) at = QPointF(call.a, call.b);
            if (call.kind == DrawCall::Kind::LineTo)
                lines.emplace_back(at, QPointF(call.a, call.b)), at = QPointF(call.a, call.b);
            if (call.kind == DrawCall::Kind::Line && call.a != 0 && call.b != 0)
                lines.emplace_back(call.a, call.b, call.c, call.d), at = QPointF(call.c, call.d);
            if (call.kind == DrawCall::Kind::Text) label = call;
        }
        return std::pair{lines, *label};
    };
    for (int kind : {0, 1, 3}) {
        SCOPED_TRACE(kind);
        const auto [lines, label] = draw(kind);
        const double half = textWidthInEms(text) * 30 / 2;
        const QRectF box(QPointF(label.a - half, label.b - 30), QPointF(label.a + half, label.b));
        for (const QLineF& l : lines) EXPECT_FALSE(crossesBox(l, box)) << label.a << "," << label.b;
    }
    const auto [lines, label] = draw(2);
    EXPECT_EQ(QPointF(label.a, label.b), QPointF(500, 515));
}

} // namespace
