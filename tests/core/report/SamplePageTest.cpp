// The sample page of the print settings: header and footer texts, the charts' layout, the
// heading frame and the signature line.
#include "core/report/SamplePage.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Header and footer keep their text, print switch and centring in neighbouring records, but share
// the position in record 46: 0 to 2 place the number in the footer, 3 to 5 in the header. The text
// is padded with spaces, which the expected results no longer have.
SettingsRecords sampleSettings(const char16_t* printed, const char16_t* centred, int position,
                               bool footer) {
    SettingsRecords s;
    s.setText(footer ? 44 : 43, Field::C, printed);
    s.setText(footer ? 13 : 12, Field::B, centred);
    s.setText(46, Field::C, QString::number(position));
    s.setText(footer ? 42 : 41, Field::C, u" 文 ");
    s.setText(49, Field::C, u"0");
    return s;
}

// Keeps the order of the calls, so comparing the result checks which chart is placed first as well
// as where.
QStringList sampleChartCalls(const ReportDocument& doc) {
    QStringList out;
    for (const QString& c : doc.calls())
        if (c.startsWith(u"drawChart")) out << c;
    return out;
}

} // namespace

TEST(SamplePage, HeaderTableAndItsFooterTwin) {
    // Header positions 3, 4 and 5 put the number right, left and centre; any other leaves it out.
    // Where text and number fall in the same part, two spaces join them, as with centred text at
    // position 5. An unprinted text leaves the number in place.
    struct Case {
        const char16_t *printed, *centred;
        int position; // header position; the footer's is 3 less
        const char16_t* text;
    } cases[] = {
        {u"1", u"1", 3, u"|文|第 %d 页"},   {u"1", u"1", 4, u"第 %d 页|文|"},
        {u"1", u"1", 5, u"|文  第 %d 页|"}, {u"1", u"1", 1, u"|文|"},
        {u"1", u"0", 3, u"文||第 %d 页"},   {u"1", u"0", 4, u"文  第 %d 页||"},
        {u"1", u"0", 5, u"文|第 %d 页|"},   {u"1", u"0", 7, u"文||"},
        {u"0", u"1", 3, u"||第 %d 页"},     {u"0", u"0", 4, u"第 %d 页||"},
        {u"0", u"1", 5, u"|第 %d 页|"},     {u"x", u"1", 2, u"||"},
    };
    for (const Case& c : cases) {
        const QString expected = QString::fromUtf16(c.text);
        EXPECT_EQ(
            sampleHeaderText(sampleSettings(c.printed, c.centred, c.position, false), 3, false),
            expected)
            << c.position;
        // The same expectation serves the footer: header position 4 becomes footer position 1, and
        // both put the number on the left.
        if (c.position >= 3 && c.position <= 5) {
            EXPECT_EQ(sampleHeaderText(sampleSettings(c.printed, c.centred, c.position - 3, true),
                                       3, true),
                      expected)
                << "footer " << c.position - 3;
        }
    }
    // No page numbers at all: an unprinted header is "|| ".
    SettingsRecords none = sampleSettings(u"0", u"0", 3, false);
    // A 4 in this record removes the number, while the argument 4 of samplePageNumber below gives
    // the form with a total; the two values are not on one scale.
    none.setText(49, Field::C, u"4");
    EXPECT_EQ(sampleHeaderText(none, 3, false), u"|| "_qs);
    none.setText(43, Field::C, u"1");
    EXPECT_EQ(sampleHeaderText(none, 3, false), u"文||"_qs);
    EXPECT_EQ(samplePageNumber(4), u"第 %d 页 共 10 页"_qs);
    EXPECT_EQ(samplePageNumber(5), QString());
}

TEST(SamplePage, ChartsFollowTheReducedLayout) {
    // Unreduced, one large chart is drawn even with the three curve switches off. Reduced, the
    // number of curves switched on decides the layout: none, one alone, two stacked at the same
    // left edge, or three with two side by side and the third below the left one.
    struct Case {
        const char16_t *reduced, *qs, *slgt, *slgq;
        QStringList calls;
    } cases[] = {
        {u"0", u"0", u"0", u"0", {u"drawChart 1500 2800 60% 70%"_qs}},
        {u"1", u"0", u"0", u"0", {}},
        {u"1", u"0", u"1", u"0", {u"drawChart 4000 5000 33% 38%"_qs}},
        {u"1",
         u"1",
         u"0",
         u"1",
         {u"drawChart 4000 3500 33% 38%"_qs, u"drawChart 4000 8500 33% 38%"_qs}},
        {u"1",
         u"1",
         u"1",
         u"1",
         {u"drawChart 1700 3500 30% 38%"_qs, u"drawChart 6000 3500 30% 38%"_qs,
          u"drawChart 1700 8500 30% 38%"_qs}},
    };
    for (const Case& c : cases) {
        SettingsRecords s;
        s.setText(9, Field::B, c.reduced);
        s.setText(2, Field::B, c.qs);
        s.setText(3, Field::B, c.slgt);
        s.setText(4, Field::B, c.slgq);
        std::vector<SampleChart> drawn;
        ReportDocument doc;
        // The callback notes which chart is asked for and returns an empty drawing, since only the
        // placing matters here.
        PrintDemo(doc, s, {}, [&](SampleChart chart) {
            drawn.push_back(chart);
            return DisplayList{};
        });
        EXPECT_EQ(sampleChartCalls(doc), c.calls);
        // The callback must run exactly once for each chart placed.
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.calls.size()));
    }
    // Q-s and s-lgQ: Q-s above; s-lgt and s-lgQ: s-lgt above.
    SettingsRecords s;
    s.setText(9, Field::B, u"1");
    s.setText(2, Field::B, u"0");
    s.setText(3, Field::B, u"1");
    s.setText(4, Field::B, u"1");
    s.setText(7, Field::B, u"1");
    std::vector<SampleChart> drawn;
    ReportDocument doc;
    PrintDemo(doc, s, {}, [&](SampleChart chart) {
        drawn.push_back(chart);
        return DisplayList{};
    });
    EXPECT_EQ(drawn, (std::vector<SampleChart>{SampleChart::StCurve, SampleChart::SlgqChart}));
    // The settings build up on the same records: record 7 is still on, yet these two switches
    // change the s-lgt place from StCurve to SlgtTicked.
    s.setText(58, Field::B, u"1");
    s.setText(72, Field::A, u"1");
    EXPECT_EQ(sampleChart(s, SamplePlace::Slgt), SampleChart::SlgtTicked);
    s.setText(11, Field::B, u"1");
    // Q-s is still switched off in record 2, so sampleChart answers for a place whether or not its
    // curve is printed. Record 11 changes the s-lgQ place but leaves this one alone.
    EXPECT_EQ(sampleChart(s, SamplePlace::Qs), SampleChart::QsCurve);
    EXPECT_EQ(sampleChart(s, SamplePlace::Slgq), SampleChart::DeltaLgU);
}

TEST(SamplePage, MarginsFrameBordersAndSignature) {
    SettingsRecords s;
    // The top setting counts tenfold: 1000 + 20 * 10 = 1200. The negative bottom setting adds
    // nothing, so that margin stays at 1000.
    s.setText(41, Field::B, u"20");
    s.setText(42, Field::B, u"-4");
    s.setText(43, Field::C, u"1");
    s.setText(44, Field::C, u"1");
    s.setText(10, Field::B, u"1");
    s.setText(50, Field::C, u"0000100");
    ReportDocument doc;
    // No chart callback is given, yet the drawChart call is still recorded and can be checked
    // below.
    PrintDemo(doc, s, {1000, 1000, 1000, 1000}, {});
    EXPECT_EQ(doc.marginTop(), 1200);
    EXPECT_EQ(doc.marginBottom(), 1000);
    EXPECT_EQ(doc.headerFooterCode(), 3);
    const QStringList& calls = doc.calls();
    EXPECT_TRUE(calls.contains(u"tableBorder 0"_qs));
    EXPECT_TRUE(calls.contains(u"table 7 3 0 \"10900\""_qs)) << calls.join(u'\n').toStdString();
    EXPECT_EQ(sampleChartCalls(doc), QStringList{u"drawChart 1500 2900 60% 70%"_qs});
    EXPECT_TRUE(calls.join(u'\n').contains(u"校  核："));
    // 效 looks much like the 校 of the signature label, so its absence is checked as well.
    EXPECT_FALSE(calls.join(u'\n').contains(u"效"));
    // Without the curve pages' digit there is no signature line.
    s.setText(50, Field::C, u"1111011");
    // A fresh document keeps the signature line recorded by the first run out of this check.
    ReportDocument plain;
    PrintDemo(plain, s, {}, {});
    EXPECT_FALSE(plain.calls().join(u'\n').contains(u"试  验："));
}
