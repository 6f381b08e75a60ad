// The level table over the curve pages: one column for every level from the first to the first
// level of the maximum load, in the print heading and in the export's alike, for tests whose
// loads go up and down on the way (a multi-cycle anchor test) and for self-balanced tests; and
// the table fitted at every level count and margin: labels whole, values whole on their lines,
// a second row of columns where one row does not hold them, nothing over the heading.
#include "core/report/CurvePageHeading.h"

#include "core/export/WordExport.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ExportComposition.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "support/LeveledTest.h"
#include "support/OpenedFixture.h"
#include "support/PageChecks.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// The loads of the load row: the cells of row 1 from column 3 on of the table whose row 1 opens
// with the load label (the export writes them with two decimals).
std::vector<double> levelTableLoads(const ReportDocument& doc) {
    static const QRegularExpression cellText(uR"re(^table 18 1 (\d+) "(.*)"$)re"_s);
    std::vector<double> loads;
    bool inTable = false;
    for (const QString& call : doc.calls()) {
        const QRegularExpressionMatch m = cellText.match(call);
        if (!m.hasMatch()) continue;
        if (m.captured(1) == u"1")
            inTable = m.captured(2).startsWith(u"荷载("_s);
        else if (inTable && m.captured(1).toInt() >= 3)
            loads.push_back(m.captured(2).toDouble());
    }
    return loads;
}

} // namespace

TEST(CurveLevelTable, EveryLevelUpToTheFirstOfTheMaximumLoad) {
    struct Case {
        const char* fixture;
        std::vector<double> loads;
    } cases[] = {
        // Five cycles from 50 kN: the table ends at the 300 kN level, not at the sixth level.
        {"anchor-cycles.vrt", {50, 100, 50, 150, 50, 200, 50, 250, 50, 300}},
        // Four loading levels of six: the two unloading levels are left out.
        {"selfbalanced-311.zph", {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::unique_ptr<Session> s = openFixture(c.fixture);
        ASSERT_TRUE(s);
        if (c.loads.empty()) {
            const std::vector<LevelSummaryRow>& levels = s->derived.LevelSummary;
            ASSERT_EQ(levels.size(), 6u);
            for (std::size_t k = 0; k < 4; ++k) c.loads.push_back(levels[k].Load);
            ASSERT_EQ(float(levels[3].Load), s->derived.MaxLoad);
        }
        s->options.SettingsTable.setText(68, Field::B, u"1");
        s->options.SettingsTable.setText(69, Field::B, u"1");
        ReportDocument printed;
        printed.startDoc();
        PrintCurvePageHeaderTable(printed, *s);
        EXPECT_EQ(levelTableLoads(printed), c.loads);
        ReportDocument exported;
        exported.startDoc();
        CurvePageContext context;
        context.exporting = true;
        PrintCurvePageHeaderTableExport(exported, *s, 1, context);
        EXPECT_EQ(levelTableLoads(exported), c.loads);
    }
}

namespace {

struct Margins {
    const char* name;
    std::array<int, 4> increases; // top, bottom, left, right
};

// What is wrong with the pages of the report of `s` at `m`, with or without the increments'
// row and the reduced-curve page: as printed and as composed for the Word document, and a page
// of the curve part without its number.
QStringList levelTableFaults(Session& s, const Margins& m, const char16_t* increments,
                             const char16_t* reduced) {
    SettingsRecords& settings = s.options.SettingsTable;
    for (int i = 0; i < 4; ++i)
        settings.setText(41 + i, Field::B, QString::number(m.increases[std::size_t(i)]));
    settings.setText(Setting::SettlementIncrementPerLevel, increments);
    settings.setText(Setting::PrintReducedCurves, reduced);
    ReportDocument printed;
    composeReport(printed, s);
    ReportDocument exported;
    composeExportDocument(exported, s, {}, wordExportPrinters(s));
    QStringList faults;
    for (int p = 0; p < printed.pageCount(); ++p) {
        const std::vector<ReportItem>& items = printed.pages()[std::size_t(p)].items;
        if (std::none_of(items.begin(), items.end(),
                         [&](const ReportItem& i) { return i.text == u"第 %1 页"_s.arg(p + 1); }))
            faults << u"page %1 without its number"_s.arg(p + 1);
    }
    for (const ReportDocument* doc : {&printed, &exported})
        for (const QString& f : pagechecks::cellFaults(*doc) + pagechecks::pageFaults(*doc))
            faults << (doc == &printed ? u"printed "_s : u"exported "_s) + f;
    return faults;
}

} // namespace

TEST(CurveLevelTable, EveryLevelCountAtEveryMarginKeepsItsCellsWholeAndApart) {
    const Margins margins[] = {
        {"0 + 0", {0, 0, 0, 0}},
        {"45 + 45", {0, 0, 45, 45}},
        {"90 + 90", {0, 0, MaxLeftRightIncrease / 2, MaxLeftRightIncrease / 2}},
        {"left", {0, 0, MaxLeftRightIncrease, 0}},
        {"top", {MaxTopBottomIncrease, 0, 0, 0}},
        {"bottom and sides", {0, MaxTopBottomIncrease, 90, 90}},
    };
    const auto check = [](Session& s, const Margins& m, const char16_t* increments,
                          const char16_t* reduced) {
        SCOPED_TRACE(u"%1, increments %2, reduced %3"_s
                         .arg(QString::fromUtf8(m.name), QString::fromUtf16(increments),
                              QString::fromUtf16(reduced))
                         .toStdString());
        const QStringList faults = levelTableFaults(s, m, increments, reduced);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                      << pagechecks::faultSummary(faults).toStdString();
    };
    // From some 70 levels on the table leaves its page no room for a readable chart, which goes
    // on the next page under the title again.
    for (const int levels : {1, 5, 10, 14, 18, 20, 25, 28, 30, 40, 50, 60, 80})
        for (const bool half : {false, true}) {
            SCOPED_TRACE(u"%1 levels%2"_s.arg(levels)
                             .arg(half ? u" of half loads"_s : QString())
                             .toStdString());
            std::unique_ptr<Session> s = leveledTest(levels, half);
            ASSERT_TRUE(s);
            for (const Margins& m : margins)
                for (const char16_t* increments : {u"0", u"1"})
                    for (const char16_t* reduced : {u"0", u"1"}) check(*s, m, increments, reduced);
        }
    // A thousand take several pages of bands before the chart, each numbered.
    std::unique_ptr<Session> s = leveledTest(1000, false);
    ASSERT_TRUE(s);
    check(*s, margins[0], u"1", u"0");
    s = leveledTest(1000, true);
    ASSERT_TRUE(s);
    check(*s, margins[2], u"1", u"1");
}
