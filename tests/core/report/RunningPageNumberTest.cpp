// A "%d" in the printed report's header or footer: the page's number as the page-number settings
// give it, on the pages they number, and then no label of its own beside it.
#include "core/model/Settings.h"
#include "core/report/ReportComposition.h"
#include "core/report/SettingsCatalogue.h"
#include "support/NumberedReport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

int labelBoxes(const ReportDocument& doc) {
    static const QRegularExpression label(u"^textBox \\d+ \\d+ 3000 1000 \"第 \\d+ 页\"$"_s);
    return int(doc.calls().filter(label).size());
}

} // namespace

TEST(RunningPageNumber, FooterHoldingTheNumberShowsTheLabelsNumberOnce) {
    std::unique_ptr<Session> s = tableAndQsReport(u"第%d页"_s, u"2"_s, u"5"_s);
    ASSERT_TRUE(s);
    ReportDocument doc;
    composeReport(doc, *s);
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(labelBoxes(doc), 0);
    // The table pages carry no number; the Q-s page, the first numbered one, is number 5.
    for (int page = 0; page + 1 < doc.pageCount(); ++page)
        EXPECT_EQ(doc.runningNumberOf(page), QString()) << page;
    EXPECT_EQ(doc.runningNumberOf(doc.pageCount() - 1), u"5"_s);
    EXPECT_EQ(ReportDocument::headerParts(doc.footer(), doc.runningNumberOf(doc.pageCount() - 1)),
              (QStringList{u"第5页"_s, QString(), QString()}));

    // A footer without it keeps the label, and its own text.
    s = tableAndQsReport(u"检测单位"_s, u"2"_s, u"5"_s);
    ASSERT_TRUE(s);
    composeReport(doc, *s);
    EXPECT_EQ(labelBoxes(doc), 1);
}
