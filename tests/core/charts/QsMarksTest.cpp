// The marks on the Q-s chart: guides, texts and value labels, and the marks that are left out.
#include "QsChartFixtures.h"
#include "core/charts/QsChart.h"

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

} // namespace
