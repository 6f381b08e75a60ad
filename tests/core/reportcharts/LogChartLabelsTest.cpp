// The lgH-lgY0 chart labels its axes by one choice of its own at every size it is drawn for: no
// two labels over each other, the ends of each axis and the maximum load always labelled, and
// the canvas's layout pass leaving out none of the labels the chart chose.
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/platform/ChartCanvas.h"
#include "core/report/ReducedCurves.h"
#include "core/reportcharts/ReportCharts.h"

#include "support/OpenedFixture.h"

#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

struct LclText {
    QRectF box;
    QString text;
};

// The texts of a drawing as the canvas measures them: its estimate of their width, as high as
// their font; with `labels`, only the number texts that are no title's subscript (the axes'
// labels).
std::vector<LclText> lclBoxes(const DisplayList& picture, bool labels) {
    static const QRegularExpression number(u"^[0-9]+(\\.[0-9]+)?$"_s);
    const std::optional<QRectF> window = picture.window();
    const bool yUp = window && window->height() < 0;
    const double xPerY = window ? std::max(1.0, std::fabs(window->width() / window->height())) : 1;
    std::vector<LclText> out;
    double size = 30;
    for (const DrawCall& c : picture.calls()) {
        if (c.kind == DrawCall::Kind::Font) size = c.a;
        if (c.kind != DrawCall::Kind::Text || c.text.trimmed().isEmpty()) continue;
        if (labels && (c.follows || !number.match(c.text).hasMatch())) continue;
        const double half = textWidthInEms(c.text) * size * xPerY / 2;
        out.push_back(
            {QRectF(QPointF(c.a - half, c.b), QPointF(c.a + half, yUp ? c.b - size : c.b + size))
                 .normalized(),
             c.text});
    }
    return out;
}

std::vector<LclText> lclNumbers(const DisplayList& picture) {
    return lclBoxes(picture, true);
}

QStringList lclTexts(const std::vector<LclText>& texts) {
    QStringList out;
    for (const LclText& t : texts) out << t.text;
    return out;
}

// What is wrong with the labels of one drawing: a label over another text, or a label it must
// have missing.
QStringList lclFaults(const DisplayList& picture, const QStringList& wanted) {
    QStringList faults;
    const std::vector<LclText> labels = lclNumbers(picture);
    const std::vector<LclText> texts = lclBoxes(picture, false);
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (const LclText& other : texts) {
            if (other.box == labels[i].box && other.text == labels[i].text) continue; // itself
            if (labels[i].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.box))
                faults << u'"' + labels[i].text + u"\" over \""_s + other.text + u'"';
        }
    const QStringList written = lclTexts(labels);
    for (const QString& w : wanted)
        if (!written.contains(w)) faults << u"no \""_s + w + u'"';
    faults.removeDuplicates();
    return faults;
}

// The sizes the chart is drawn for: its page of its own, a reduced page's place (a third of the
// surface across, 38 % of it down) and smaller pictures of a Word table's cells.
const QSizeF LclPlaces[] = {{4290, 5187}, {3300, 3900}, {2400, 2800}, {1600, 1900}};

} // namespace

// A vertical test of loads up to 16005 kN whose cumulative settlements reach 284 mm on steps of
// 60 mm: the ten steps from 30 to 300 mm crowd the top of the log axis, and the label of the
// maximum load stands close to level 3's. Each axis keeps its foot and the maximum load at every
// size; the top of the scale and level 0 stay on the page and the reduced page, and give way
// only where grown texts leave no room (the top to the axis title).
TEST(LgHLgYLabels, NoLabelMeetsATextAndTheEndsStayAtEverySize) {
    std::unique_ptr<Session> s = openFixture("large-loads.vrt");
    ASSERT_TRUE(s);
    ASSERT_FALSE(levelLogLayout(*s).decades);
    const struct {
        const char* chart;
        QStringList always, roomy;
    } charts[] = {{"lgh-lgy-steps", {u"1.00"_s, u"1"_s, u"16005"_s}, {u"300.00"_s, u"1601"_s}},
                  {"lgh-lgy-decades", {u"0.10"_s, u"1.00"_s, u"16005"_s}, {u"100.00"_s}}};
    QStringList faults;
    for (const auto& c : charts) {
        const QString name = QString::fromUtf8(c.chart);
        ChartCanvas page;
        ASSERT_TRUE(drawReportChart(*s, name, page));
        for (const QString& f : lclFaults(page.displayList(), c.always + c.roomy))
            faults << name + u" on its page: "_s + f;
        for (const QSizeF& size : LclPlaces) {
            ChartCanvas canvas;
            ASSERT_TRUE(drawReportChartFor(*s, name, size, canvas));
            const bool roomy = size.width() >= 4000;
            for (const QString& f :
                 lclFaults(canvas.displayList(), roomy ? c.always + c.roomy : c.always))
                faults << name +
                              QStringLiteral(" for %1 x %2 (text scale %3): ")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(canvas.textScale()) +
                              f;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The labels are the chart's own choice at the size it is drawn for: the canvas's layout pass,
// which left out whichever of two close labels it met second (so that the page and the Word
// picture of one chart kept different steps), finds none to leave out. A step crowded out keeps
// its tick.
TEST(LgHLgYLabels, TheLayoutPassKeepsTheLabelsTheChartChose) {
    std::unique_ptr<Session> s = openFixture("large-loads.vrt");
    ASSERT_TRUE(s);
    using Drawer = std::function<void(const SessionParts&, ChartPlace, ChartCanvas&)>;
    const Drawer drawers[] = {drawLevelLogStepsChart, drawLevelLogDecadesChart};
    for (const Drawer& draw : drawers)
        for (const double scale : {1.0, 1.3, 1.7, 2.2, 3.0}) {
            SCOPED_TRACE(scale);
            ChartCanvas canvas;
            canvas.setTextScale(scale);
            draw(*s, ChartPlace::Report, canvas);
            const QStringList chosen = lclTexts(lclNumbers(canvas.displayList()));
            canvas.keepLabelsClear();
            EXPECT_EQ(lclTexts(lclNumbers(canvas.displayList())), chosen);
            EXPECT_TRUE(lclFaults(canvas.displayList(), {u"16005"_s}).isEmpty())
                << lclFaults(canvas.displayList(), {u"16005"_s}).join(u'\n').toStdString();
        }
    // Every step of the axis keeps its tick, labelled or not: ten from 30 to 300 mm.
    ChartCanvas canvas;
    drawLevelLogStepsChart(*s, ChartPlace::Report, canvas);
    int ticks = 0;
    for (const DrawCall& c : canvas.displayList().calls())
        if (c.kind == DrawCall::Kind::Line && c.a == 0 && c.c == 15 && c.b == c.d && c.b > 50)
            ++ticks;
    EXPECT_EQ(ticks, 10);
}

// A chart drawn small keeps both its titles: the axis's long title ("△Y0/△H(mm/kN)") and the
// chart's met when their texts grew and the layout pass left the axis's out, so that the lower
// reduced single-cycle charts lost their units from 45 + 45 on (text scales of 1.8 to 2.4).
TEST(LgHLgYLabels, TheChartAndAxisTitlesStayAtEverySize) {
    // A reduced page's picture in a Word document draws the texts larger still: the .vwy tests'
    // H-△Y0/△H chart lost "△Y0/△H(mm/kN)" there under its title.
    using Drawer = std::function<void(const SessionParts&, ChartPlace, ChartCanvas&)>;
    const struct {
        const char* fixture;
        Drawer draw;
        QStringList titles; // a piece of each
        bool whole;         // titles of one piece, measured where they stand
    } charts[] = {
        {"large-loads.vrt", drawLevelRatioChart, {u"/△H 曲线"_s, u"/△H(mm/kN)"_s}, false},
        {"large-loads.vrt", drawLevelLogStepsChart, {u"曲线"_s, u"(mm)"_s}, false},
        {"large-loads.vrt", drawLevelLogDecadesChart, {u"曲线"_s, u"(mm)"_s}, false},
        {"horizontal-single-cycle-pairs.vwy",
         drawHorizontalRatioChart,
         {u"H-△Y0/△H 曲线"_s, u"△Y0/△H(mm/kN)"_s},
         true},
        {"horizontal-nine-levels.vwy",
         drawHorizontalRatioChart,
         {u"H-△Y0/△H 曲线"_s, u"△Y0/△H(mm/kN)"_s},
         true},
    };
    for (const auto& c : charts) {
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s) << c.fixture;
        for (const double scale : {1.0, 1.5, 2.0, 2.5, 3.0}) {
            SCOPED_TRACE(c.titles.join(u' ').toStdString() + " " + std::to_string(scale));
            ChartCanvas canvas;
            canvas.setTextScale(scale);
            c.draw(*s, ChartPlace::Report, canvas);
            canvas.keepLabelsClear();
            const std::vector<LclText> texts = lclBoxes(canvas.displayList(), false);
            // Each title whole and within the picture: a picture cuts what stands past its edges.
            const QRectF window = canvas.displayList().window()->normalized();
            for (const QString& title : c.titles) {
                const auto found = std::find_if(texts.begin(), texts.end(),
                                                [&](const LclText& t) { return t.text == title; });
                ASSERT_NE(found, texts.end()) << title.toStdString();
                if (!c.whole) continue;
                EXPECT_GE(found->box.left(), window.left() - 1) << title.toStdString();
                EXPECT_LE(found->box.right(), window.right() + 1) << title.toStdString();
            }
        }
    }
}
