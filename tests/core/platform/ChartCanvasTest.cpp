// The recording chart canvas: calls kept in order, the state they leave, their printed form, and
// the bounds of the picture they make.
#include "core/platform/ChartCanvas.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(ChartCanvas, KeepsEveryCallAndTheStateItLeaves) {
    ChartCanvas c;
    c.setWindow(-150, 1200, 1300, -1300);
    c.setPenColour(paletteColour(12));
    c.setPenStyle(PenStyle::Dot);
    c.setFont(QStringLiteral("Tahoma"), 45);
    c.text(500, 1150, QStringLiteral("Q-s 曲线"));
    c.setFontSize(30);
    c.line(0, 1000, 1000, 1000);
    c.lineTo(1000, 0);
    c.moveTo(5, 6);
    c.circle(10, 20, 12.5);
    EXPECT_EQ(c.calls().size(), 10u);
    EXPECT_EQ(c.penStyle(), PenStyle::Dot);
    EXPECT_EQ(c.fontFamily(), u"Tahoma");
    EXPECT_EQ(c.fontSize(), 30);
    EXPECT_EQ(c.currentX(), 5);
    EXPECT_EQ(displayListText(c.calls()),
              (QStringList{
                  "window -150.00 1200.00 1300.00 -1300.00", "pen-colour #ff0000", "pen-style dot",
                  "font \"Tahoma\" 45.00", QStringLiteral("text 500.00 1150.00 \"Q-s 曲线\""),
                  "font \"Tahoma\" 30.00", "line 0.00 1000.00 1000.00 1000.00",
                  "line-to 1000.00 0.00", "move-to 5.00 6.00", "circle 10.00 20.00 12.50"}));
    c.clear();
    EXPECT_TRUE(c.calls().empty());
}

// A drawn text from a damaged file stays on its line of the printed form.
TEST(ChartCanvas, PrintsATextsControlCharactersEscaped) {
    ChartCanvas c;
    c.text(1, 2, QStringLiteral("ZH\n17\x01"));
    EXPECT_EQ(displayListText(c.calls()), QStringList{"text 1.00 2.00 \"ZH\\n17\\x01\""});
}

TEST(DisplayList, KnowsItsWindowAndTheExtentOfWhatWasDrawn) {
    ChartCanvas c;
    EXPECT_FALSE(c.displayList().window());
    c.setWindow(-150, 1200, 1300, -1300);
    c.setPenWidth(6);
    c.moveTo(1100, 500);
    EXPECT_FALSE(c.displayList().extent()); // state and moves draw nothing
    c.line(0, 0, 1000, 0);
    c.moveTo(1100, 500);
    c.lineTo(1000, 1000); // from the point moved to
    c.circle(500, -20, 12.5);
    c.setFont(QStringLiteral("Tahoma"), 40);
    c.text(-100, 1100, QStringLiteral("s (mm)")); // hangs 40 down the page: y points up

    const DisplayList& list = c.displayList();
    ASSERT_TRUE(list.window());
    EXPECT_EQ(*list.window(), QRectF(-150, 1200, 1300, -1300));
    ASSERT_TRUE(list.extent());
    // The text is 4.2 font sizes wide (six narrow characters), centred on its anchor.
    EXPECT_EQ(*list.extent(), QRectF(QPointF(-184, -32.5), QPointF(1100, 1100)));
    // The bounds follow from the calls alone.
    const DisplayList copy(c.calls());
    EXPECT_EQ(copy, list);
    EXPECT_EQ(*copy.extent(), *list.extent());
    EXPECT_EQ(*copy.window(), *list.window());
}

TEST(DisplayList, TextHangsDownThePageAndAnEmptyWindowIsNone) {
    ChartCanvas c;
    c.setWindow(0, 0, 0, 100); // no width: the painters ignore it
    EXPECT_FALSE(c.displayList().window());
    c.setWindow(0, 0, 100, 100); // y points down
    c.text(10, 10, QStringLiteral("Q"));
    EXPECT_EQ(*c.displayList().extent(), QRectF(QPointF(-0.5, 10), QPointF(20.5, 40)));
}

TEST(DisplayList, TextWidthsAreEstimatedFromAbove) {
    EXPECT_DOUBLE_EQ(textWidthInEms(QStringLiteral("lgQ(kN)")), 4.9);
    EXPECT_DOUBLE_EQ(textWidthInEms(QStringLiteral("s-lgt 曲线")), 6.2);
    EXPECT_DOUBLE_EQ(textWidthInEms(QString()), 0);
    // A window twice as wide as high makes each y unit of font size two x units wide.
    ChartCanvas c;
    c.setWindow(0, 100, 200, -100);
    c.setFont(QStringLiteral("Tahoma"), 10);
    c.text(100, 50, QStringLiteral("ab"));
    EXPECT_EQ(*c.displayList().extent(), QRectF(QPointF(86, 40), QPointF(114, 50)));
}

} // namespace

namespace {

TEST(ChartCanvas, AClipCutsLinesAtTheFrameAndLeavesOutMarkersPastIt) {
    ChartCanvas c;
    c.clipTo(QRectF(0, 1000, 1000, -1000)); // either corner first
    c.moveTo(500, 500);
    c.lineTo(1500, 500); // cut at the right edge
    c.lineTo(1500, 900); // wholly outside: nothing
    c.lineTo(500, 900);  // comes back in: a line from the edge on, not a line on
    c.lineTo(400, 900);  // inside, from where the recorded line ended: a line on
    c.circle(400, 900, 7);
    c.circle(-1, 900, 7);                         // its centre outside
    c.marker(1000, 900, {{995, 895, 1005, 895}}); // on the edge: whole, past the frame too
    c.marker(1001, 900, {{996, 895, 1006, 895}});
    c.unclip();
    c.lineTo(2000, 895);
    EXPECT_EQ(displayListText(c.displayList()),
              (QStringList{"move-to 500.00 500.00", "line 500.00 500.00 1000.00 500.00",
                           "line 1000.00 900.00 500.00 900.00", "line-to 400.00 900.00",
                           "circle 400.00 900.00 7.00", "line 995.00 895.00 1005.00 895.00",
                           "line-to 2000.00 895.00"}));
    EXPECT_EQ(c.clippedCount(), 5);
    EXPECT_EQ(c.currentX(), 2000);
}

TEST(ChartCanvas, APictureReachesAQuarterPastItsWindow) {
    EXPECT_EQ(pictureReach(QRectF(-150, 1300, 1200, -1300)), QRectF(-450, -325, 1800, 1950));
}

} // namespace

// Texts scaled up for a small picture keep within what the picture shows: a title too wide goes
// on two lines, broken after "、" nearest its middle; an axis title moves sideways; a tick label
// out of reach is left out. At their own size the drawer's texts stay as written.
TEST(ChartCanvas, ScaledTextsKeepWithinThePicture) {
    const QString title = QStringLiteral("锚杆荷载-弹性位移、荷载-塑性位移曲线");
    const auto draw = [&](double scale) {
        ChartCanvas c;
        c.setTextScale(scale);
        c.setWindow(0, 0, 1000, 1000);
        c.setFont(QStringLiteral("SimSun"), 30);
        c.text(500, -100, title);
        c.text(1200, 1050, QStringLiteral("lgt(min)"));
        c.tickLabel(-300, 500, QStringLiteral("0.00"));
        c.keepLabelsClear();
        std::vector<DrawCall> texts;
        for (const DrawCall& call : c.calls())
            if (call.kind == DrawCall::Kind::Text) texts.push_back(call);
        return texts;
    };
    const std::vector<DrawCall> own = draw(1);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].text, title);
    EXPECT_EQ(own[1].a, 1200);

    const std::vector<DrawCall> scaled = draw(4);
    ASSERT_EQ(scaled.size(), 3u);
    EXPECT_EQ(scaled[0].text, QStringLiteral("锚杆荷载-弹性位移、"));
    EXPECT_EQ(scaled[1].text, QStringLiteral("荷载-塑性位移曲线"));
    EXPECT_NEAR(scaled[1].b - scaled[0].b, 120 * 1.1, 1e-6);
    EXPECT_EQ(scaled[2].text, QStringLiteral("lgt(min)"));
    const QRectF reach = pictureReach(QRectF(0, 0, 1000, 1000));
    for (const DrawCall& t : scaled) {
        const double half = textWidthInEms(t.text) * 120 / 2;
        EXPECT_GE(t.a - half, reach.left() - 0.5) << t.text.toStdString();
        EXPECT_LE(t.a + half, reach.right() + 0.5) << t.text.toStdString();
    }
}

// Grown for a small place, a title whose last piece would cover a text written before it moves
// whole to a clear place, its pieces as far apart as they grew; one that no place in the picture
// holds is left out whole: "Y0" without its "(mm)" would read as another title.
TEST(ChartCanvas, AJoinedTitleIsKeptWholeOrLeftOutWhole) {
    const auto draw = [](double otherX, double scale) {
        ChartCanvas c;
        c.setTextScale(scale);
        c.setWindow(-150, 1300, 1200, -1300);
        c.setFont(QStringLiteral("Tahoma"), 30);
        c.text(otherX, 1000, QStringLiteral("其他"));
        c.beginJoinedText();
        c.setFontSize(45);
        c.text(420, 1080, QStringLiteral("Y"));
        c.setFontSize(30);
        c.text(455, 1070, QStringLiteral("0"));
        c.setFontSize(45);
        c.text(520, 1080, QStringLiteral("(mm)"));
        c.endJoinedText();
        c.keepLabelsClear();
        std::vector<DrawCall> texts;
        for (const DrawCall& call : c.calls())
            if (call.kind == DrawCall::Kind::Text) texts.push_back(call);
        return texts;
    };
    const auto names = [](const std::vector<DrawCall>& texts) {
        QStringList out;
        for (const DrawCall& t : texts)
            out << t.text + (t.follows ? QStringLiteral(" after") : QString());
        return out;
    };
    const QStringList whole{QStringLiteral("其他"), "Y", "0 after", "(mm) after"};
    EXPECT_EQ(names(draw(1000, 2)), whole);
    const std::vector<DrawCall> moved = draw(700, 2);
    ASSERT_EQ(names(moved), whole);
    EXPECT_NEAR(moved[2].a - moved[1].a, 2 * 35, 1e-6);
    EXPECT_NEAR(moved[3].b - moved[1].b, 0, 1e-6);
    // Off the other text: its box (60 units a character, grown) beside or above the title's.
    const QRectF other(QPointF(700 - 60, 1000), QPointF(700 + 60, 1000 - 60));
    const double half = textWidthInEms(u"(mm)"_qs) * 90 / 2;
    const QRectF unit(QPointF(moved[3].a - half, moved[3].b),
                      QPointF(moved[3].a + half, moved[3].b - 90));
    EXPECT_FALSE(other.normalized().intersects(unit.normalized()));
    EXPECT_EQ(names(draw(700, 12)), QStringList{QStringLiteral("其他")});
}

// A long note breaks after its clauses, then at its blanks, never before a number: "不大于" over
// "0，" read as two statements.
TEST(ChartCanvas, ANoteBreaksAfterItsClausesAndKeepsItsNumbers) {
    const QString note = QStringLiteral("转换参数 L(m) 未填写或不大于 0，转换数据未打印");
    const struct {
        double ems;
        QStringList lines;
    } cases[] = {
        {30, {note}},
        {18,
         {QStringLiteral("转换参数 L(m) 未填写或不大于 0，"), QStringLiteral("转换数据未打印")}},
        {10,
         {QStringLiteral("转换参数 L(m)"), QStringLiteral("未填写或不大于 0，"),
          QStringLiteral("转换数据未打印")}},
    };
    for (const auto& c : cases) EXPECT_EQ(textLinesWithin(note, c.ems), c.lines) << c.ems;
}
