// What a self-balanced report prints of the equivalent pile-top conversion depends on the stored
// test alone: the converted data and the converted curve are the same whatever pile type the
// last conversion took, and a test without its parameters says so on both pages.
#include "core/families/selfbalanced/SelfBalancedReportTables.h"
#include "core/model/Session.h"
#include "core/platform/ChartCanvas.h"
#include "core/platform/ReportDocument.h"
#include "core/reportcharts/ReportCharts.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace vrt;

namespace selfbalanced_printed_conversion_tests {

namespace {

QStringList convertedPage(const Session& s) {
    ReportDocument doc;
    printSelfBalancedConvertedData(doc, s);
    return doc.calls();
}

ChartCanvas convertedCurve(const Session& s) {
    ChartCanvas canvas;
    EXPECT_TRUE(drawReportChart(s, QStringLiteral("qs-converted"), canvas));
    return canvas;
}

QStringList textsOf(const ChartCanvas& canvas) {
    QStringList texts;
    for (const DrawCall& call : canvas.calls())
        if (call.kind == DrawCall::Kind::Text) texts << call.text;
    return texts;
}

std::size_t markerCount(const ChartCanvas& canvas) {
    std::size_t n = 0;
    for (const DrawCall& call : canvas.calls()) n += call.kind == DrawCall::Kind::Circle;
    return n;
}

} // namespace

// A file opens as a compression pile; after an uplift conversion the report prints and draws
// what it printed and drew before, which is what the file prints when it is opened again.
TEST(SelfBalancedPrintedConversion, TheSameWhateverPileTypeTheLastConversionTook) {
    const auto opened = openFixture("selfbalanced-converted.zph");
    ASSERT_TRUE(opened);
    const QStringList page = convertedPage(*opened);
    const ChartCanvas curve = convertedCurve(*opened);
    ASSERT_GT(markerCount(curve), 0u);

    Session uplift = opened->duplicate();
    uplift.test.SelfBalancedUplift = true;
    EXPECT_TRUE(convertedPage(uplift) == page);
    const ChartCanvas upliftCurve = convertedCurve(uplift);
    EXPECT_TRUE(upliftCurve.calls() == curve.calls());
}

// Without the parameters the curve page is no bare frame: it carries the converted-data page's
// note, and no curve.
TEST(SelfBalancedPrintedConversion, ACurveWithoutParametersCarriesTheDataPagesNote) {
    const auto opened = openFixture("selfbalanced-311.zph");
    ASSERT_TRUE(opened);
    const SelfBalancedConvertedRows rows = selfBalancedConvertedRows(*opened);
    ASSERT_FALSE(rows.refusal.isEmpty());
    const ChartCanvas curve = convertedCurve(*opened);
    EXPECT_EQ(markerCount(curve), 0u);
    EXPECT_TRUE(textsOf(curve).contains(rows.refusal)) << textsOf(curve).join(u'|').toStdString();

    // With the parameters there is a curve and no note.
    const auto converted = openFixture("selfbalanced-converted.zph");
    ASSERT_TRUE(converted);
    ASSERT_TRUE(selfBalancedConvertedRows(*converted).refusal.isEmpty());
    const ChartCanvas drawn = convertedCurve(*converted);
    EXPECT_GT(markerCount(drawn), 0u);
    for (const QString& text : textsOf(drawn))
        EXPECT_FALSE(text.contains(QStringLiteral("转换参数")));
}

// A converted load of 0 prints "0" (it printed "00"); no load takes a leading zero.
TEST(SelfBalancedPrintedConversion, LoadsPrintWithoutLeadingZeros) {
    const auto converted = openFixture("selfbalanced-converted.zph");
    ASSERT_TRUE(converted);
    const SelfBalancedConvertedRows printed = selfBalancedConvertedRows(*converted);
    ASSERT_GE(printed.rows.size(), 6u);
    EXPECT_EQ(printed.rows[5], (QStringList{u"6"_qs, u"0"_qs, u"2.45"_qs}));
    for (const QStringList& row : printed.rows)
        EXPECT_FALSE(row[1].size() > 1 && row[1].startsWith(u'0')) << row[1].toStdString();
}

} // namespace selfbalanced_printed_conversion_tests
