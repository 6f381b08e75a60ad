// The level table over the curve pages: one column for every level from the first to the first
// level of the maximum load, in the print heading and in the export's alike, for tests whose
// loads go up and down on the way (a multi-cycle anchor test) and for self-balanced tests.
#include "core/report/CurvePageHeading.h"

#include "core/platform/ReportDocument.h"
#include "support/OpenedFixture.h"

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
