// The marks on the Q-s chart: guides, texts and value labels, the marks that are left out, and
// labels of marks close together kept apart (on the uplift and anchor charts too).
#include "QsChartFixtures.h"
#include "core/charts/CurveMarks.h"
#include "core/charts/CurveViews.h"
#include "core/charts/NamedCurves.h"
#include "core/charts/QsChart.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <QRectF>
#include <cmath>

#include <gtest/gtest.h>

using namespace vrt;
using namespace vrt::qstests;

namespace {

const Colour LightRed{255, 0, 0};

// Mark k (1 to 4): load, displacement and text in header items 47 + 3k to 49 + 3k C.
void setMark(Session& s, int k, const char* load, const char* displacement, const char* text) {
    setHeaderText(s.test.RecordTable, 47 + 3 * k, Field::C, QString::fromUtf8(load));
    setHeaderText(s.test.RecordTable, 48 + 3 * k, Field::C, QString::fromUtf8(displacement));
    setHeaderText(s.test.RecordTable, 49 + 3 * k, Field::C, QString::fromUtf8(text));
}

// The calls of the marks: from the light red pen to the end.
std::vector<DrawCall> markCalls(const ChartCanvas& canvas) {
    const auto& calls = canvas.calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == Kind::PenColour && calls[i].colour == LightRed)
            return {calls.begin() + static_cast<std::ptrdiff_t>(i), calls.end()};
    return {};
}

ChartCanvas drawWithMarks(const Session& s) {
    ChartCanvas canvas;
    drawQsCurve(s, {}, canvas);
    return canvas;
}

TEST(QsMarks, GuidesTextAndValueLabel) {
    auto s = levelsTest({{200, 1}, {400, 4}});
    setMark(*s, 2, " 300 ", "3", " 极限 ");
    const ChartCanvas canvas = drawWithMarks(*s);
    const std::vector<DrawCall> expected{
        penColour(LightRed),           penStyle(PenStyle::Dot),
        textColour(LightRed),          fontSize(30),
        lineCall(0, 700, 300, 700),    // from the displacement axis
        lineCall(300, 1000, 300, 700), // from the load axis
        textAt(320, 850, "极限"),      textAt(250, 700, "Q=300kN  s=3.00mm"),
        penColour(paletteColour(0)),
    };
    EXPECT_EQ(markCalls(canvas), expected);
    const auto& calls = canvas.calls();
    EXPECT_EQ(calls[calls.size() - expected.size() - 1], penWidth(1));
}

TEST(QsMarks, ValueLabelTexts) {
    struct Case {
        bool loadInKn;
        int standard;
        int mark;
        const char* load;
        const char* displacement;
        const char* label;
    };
    const Case cases[] = {
        {true, 5, 1, "1200", "12.3456", "Q=1200kN  s=12.35mm"},
        {true, 3, 3, "1200", "12.3456", "Q=1200kN  s=12.346mm"},
        {true, 3, 4, "1200.50", "1.5", "Q=1200.50kN  s=1.500mm"},
        // Plate tests: the middle two marks have a single blank.
        {false, 5, 1, "150", "3.2", "p=150kPa  s=3.20mm"},
        {false, 5, 2, "150", "3.2", "p=150kPa s=3.20mm"},
        {false, 5, 3, "150", "3.2", "p=150kPa s=3.20mm"},
        {false, 5, 4, "150", "3.2", "p=150kPa  s=3.20mm"},
    };
    for (const Case& c : cases) {
        auto s = levelsTest({{200, 1}});
        s->test.AxisStepLoad = 300; // the axes reach 1500 kN and 15 mm: every mark is on them
        s->test.AxisStepSettlement = 3;
        s->test.LoadInKn = c.loadInKn;
        s->test.StandardCode = c.standard;
        setMark(*s, c.mark, c.load, c.displacement, "");
        const Texts texts = textsOf(drawWithMarks(*s));
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], u""); // a blank text is drawn empty
        EXPECT_EQ(texts.back(), QString::fromUtf8(c.label)) << "mark " << c.mark;
    }
}

TEST(QsMarks, MarksWithoutAPositiveLoadAndDisplacementAreLeftOut) {
    auto s = levelsTest({{200, 1}});
    setMark(*s, 1, "500", "", "a");
    setMark(*s, 2, "abc", "2", "b");
    setMark(*s, 3, "-50", "2", "c");
    setMark(*s, 4, "0", "2", "d");
    const Session before = (*s).duplicate();
    const ChartCanvas canvas = drawWithMarks(*s);
    const std::vector<DrawCall> marks = markCalls(canvas);
    EXPECT_EQ(marks.size(), 5u); // the pen and font set-up and the black pen only
    // The test itself is not touched: the cells keep what the user typed.
    EXPECT_EQ(headerText(s->test.RecordTable, 51, Field::C), u"");
    EXPECT_EQ(headerText(s->test.RecordTable, 53, Field::C), u"abc");
    EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
}

TEST(QsMarks, LevelLoadLayoutLeavesOutMarksUnderOneMillimetre) {
    auto s = levelsTest({{200, 1}, {400, 4}});
    setMark(*s, 1, "300", "0.6", "A");
    setMark(*s, 2, "300", "1.2", "B");
    Texts texts = textsOf(drawWithMarks(*s));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"A"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"B"), 1);

    s->options.SettingsTable.setText(71, Field::A, u"1");
    const ChartCanvas canvas = drawWithMarks(*s);
    texts = textsOf(canvas);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"A"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"B"), 1);
    // Here the pen width comes after the colours, just before the first mark.
    const std::vector<DrawCall> marks = markCalls(canvas);
    ASSERT_GE(marks.size(), 5u);
    EXPECT_EQ(marks[4], penWidth(1));
    EXPECT_EQ(marks[5], lineCall(0, 1000 - 1.2f * 200 / 2, 300, 1000 - 1.2f * 200 / 2));
}

// The boxes of the texts written in the marks' colour, as the display list measures a text: its
// estimated width centred on x, the font's height down the page from y.
std::vector<std::pair<QString, QRectF>> markTextBoxes(const ChartCanvas& canvas) {
    std::vector<std::pair<QString, QRectF>> boxes;
    const std::optional<QRectF> window = canvas.displayList().window();
    const double down = window && window->height() < 0 ? -1 : 1;
    const double xPerY = window ? std::fabs(window->width() / window->height()) : 1;
    bool red = false;
    double font = 30;
    for (const DrawCall& c : canvas.calls()) {
        if (c.kind == Kind::TextColour) red = c.colour == LightRed;
        if (c.kind == Kind::Font) font = c.a;
        if (c.kind != Kind::Text || !red || c.text.trimmed().isEmpty()) continue;
        const double half = textWidthInEms(c.text) * font * xPerY / 2;
        boxes.emplace_back(
            c.text,
            QRectF(QPointF(c.a - half, c.b), QPointF(c.a + half, c.b + down * font)).normalized());
    }
    return boxes;
}

TEST(QsMarks, LabelsOfMarksCloseTogetherDoNotOverlap) {
    auto s = levelsTest({{200, 1}, {400, 4}, {600, 8}});
    setMark(*s, 1, "400", "4", "极限");
    setMark(*s, 2, "410", "4.1", "比例界限");
    setMark(*s, 3, "390", "3.95", "A");
    setMark(*s, 4, "600", "8", "B");
    struct Chart {
        const char* name;
        std::function<void(const Session&, ChartCanvas&)> draw;
    };
    const Chart charts[] = {
        {"Q-s", [](const Session& t, ChartCanvas& c) { drawQsCurve(t, {}, c); }},
        {"uplift", [](const Session& t, ChartCanvas& c) { drawNamedCurve(t, u"uplift-qs", c); }},
        {"anchor", [](const Session& t, ChartCanvas& c) { drawNamedCurve(t, u"anchor-ps", c); }},
    };
    for (const Chart& chart : charts) {
        SCOPED_TRACE(chart.name);
        ChartCanvas canvas;
        chart.draw(*s, canvas);
        const auto boxes = markTextBoxes(canvas);
        ASSERT_EQ(boxes.size(), 8u); // four texts and four value labels
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second))
                    << boxes[i].first.toStdString() << " / " << boxes[j].first.toStdString();
    }
    // A mark alone keeps its places.
    auto alone = levelsTest({{200, 1}, {400, 4}});
    setMark(*alone, 2, "300", "3", "极限");
    EXPECT_EQ(textsOf(drawWithMarks(*alone)).back(), u"Q=300kN  s=3.00mm");
}

// The boxes of every text the chart writes, as markTextBoxes measures them, and whether each is
// in the marks' colour.
struct WrittenText {
    QString text;
    QRectF box;
    bool mark;
};
std::vector<WrittenText> textBoxes(const ChartCanvas& canvas) {
    std::vector<WrittenText> boxes;
    const std::optional<QRectF> window = canvas.displayList().window();
    const double down = window && window->height() < 0 ? -1 : 1;
    const double xPerY = window ? std::fabs(window->width() / window->height()) : 1;
    bool red = false;
    double font = 30;
    for (const DrawCall& c : canvas.calls()) {
        if (c.kind == Kind::TextColour) red = c.colour == LightRed;
        if (c.kind == Kind::Font) font = c.a;
        if (c.kind != Kind::Text || c.text.trimmed().isEmpty()) continue;
        const double half = textWidthInEms(c.text) * font * xPerY / 2;
        boxes.push_back(
            {c.text,
             QRectF(QPointF(c.a - half, c.b), QPointF(c.a + half, c.b + down * font)).normalized(),
             red});
    }
    return boxes;
}

// Three marks at one point near the displacement axis: their texts keep off the axis's labels
// (and every other text), as the level labels do, on the screen and in the report.
TEST(QsMarks, MarkTextsKeepOffTheAxisLabels) {
    struct Chart {
        const char* fixture;
        const char* name;
        std::function<void(Session&, ChartCanvas&)> draw;
    };
    // The chart as the window shows it.
    const auto showQsCurve = [](Session& t, ChartCanvas& c) {
        ChartContext context;
        showCurve(t, QsCurve, context, c);
    };
    const Chart charts[] = {
        {"anchor-cycles.vrt", "anchor screen", showQsCurve},
        {"anchor-cycles.vrt", "anchor report",
         [](const Session& t, ChartCanvas& c) { drawReportChart(t, u"anchor-ps"_qs, c); }},
        {"slow-test.vrt", "Q-s screen", showQsCurve},
        {"slow-test.vrt", "Q-s report",
         [](const Session& t, ChartCanvas& c) { drawReportChart(t, u"qs"_qs, c); }},
        {"slow-test.vrt", "uplift screen",
         [](const Session& t, ChartCanvas& c) { drawNamedCurve(t, u"uplift-qs", c); }},
    };
    for (const Chart& chart : charts) {
        SCOPED_TRACE(chart.name);
        auto s = openFixture(chart.fixture);
        ASSERT_TRUE(s);
        CurveMarkForm form(*s);
        for (int k = 1; k <= 3; ++k) {
            form.setBox(3 * k - 3, QStringLiteral("2"));
            form.setBox(3 * k - 2, QStringLiteral("1.5"));
            form.setBox(3 * k - 1, QStringLiteral("M%1").arg(k));
        }
        form.accept(*s);
        ChartCanvas canvas;
        chart.draw(*s, canvas);
        const std::vector<WrittenText> boxes = textBoxes(canvas);
        int marks = 0;
        for (const WrittenText& mark : boxes) {
            if (!mark.mark) continue;
            ++marks;
            for (const WrittenText& other : boxes) {
                if (&other == &mark) continue;
                EXPECT_FALSE(mark.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.box))
                    << mark.text.toStdString() << " / " << other.text.toStdString();
            }
        }
        EXPECT_EQ(marks, 6); // three texts and three value labels
    }
}

} // namespace
