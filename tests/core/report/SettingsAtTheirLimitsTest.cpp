// Every page of the printed report (the preview and the PDF) under the print settings at their
// limits: each margin at its largest increase, header and footer texts of their full length,
// pages per curve, reduced curves and the summary with its reduced curves (78 A), over tests of
// several families. Everything stays on the paper, no text is written over another, over a chart
// or over the running lines, and no page holds signatures alone or charts under no heading.
#include "core/model/Settings.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "support/LimitTexts.h"
#include "support/PageChecks.h"
#include "support/OpenedFixture.h"

#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

using limittexts::FullText;
using limittexts::FullThreeParts;
using pagechecks::pageFaults;

struct Margins {
    const char* name;
    std::array<int, 4> increases; // top, bottom, left, right
};

const Margins MarginRows[] = {
    {"none", {0, 0, 0, 0}},
    {"top", {MaxTopBottomIncrease, 0, 0, 0}},
    {"bottom", {0, MaxTopBottomIncrease, 0, 0}},
    {"left", {0, 0, MaxLeftRightIncrease, 0}},
    {"right", {0, 0, 0, MaxLeftRightIncrease}},
    {"bottom-left", {0, MaxTopBottomIncrease, MaxLeftRightIncrease, 0}},
    {"top-right", {MaxTopBottomIncrease, 0, 0, MaxLeftRightIncrease}},
};

enum class CurvePart { Pages, Reduced, SummaryWithReduced };

struct Texts {
    const char* name;
    QString header, footer;
};

void applyLimits(SettingsRecords& settings, const Margins& m, const Texts& t, CurvePart part) {
    // Every table and every curve of the family.
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
    settings.setText(Setting::PrintReducedCurves, part == CurvePart::Pages ? u"0" : u"1");
    settings.setText(Setting::SummaryWithReducedCurves,
                     part == CurvePart::SummaryWithReduced ? u"1" : u"0");
    for (int i = 0; i < 4; ++i)
        settings.setText(41 + i, Field::B, QString::number(m.increases[std::size_t(i)]));
    settings.setText(Setting::PrintPageHeader, t.header.isEmpty() ? u"0" : u"1");
    settings.setText(Setting::PrintPageFooter, t.footer.isEmpty() ? u"0" : u"1");
    settings.setText(Setting::PageHeaderText, t.header);
    settings.setText(Setting::PageFooterText, t.footer);
    settings.setText(Setting::NumberedPages, u"0");
    settings.setText(Setting::PageNumberFormat, u"3");
    settings.setText(Setting::SignatureLines, u"1111111");
}

} // namespace

TEST(SettingsAtTheirLimits, EveryPageKeepsItsContentApartAndOnThePaper) {
    const char* fixtures[] = {"../../../samples/slow-maintained-load.vrt", "anchor-cycles.vrt",
                              "selfbalanced-311.zph", "horizontal-rows.vwy"};
    const Texts textRows[] = {
        {"no texts", {}, {}},
        {"full texts", FullText, FullText},
        {"three-part footer", FullText, FullThreeParts},
    };
    for (const char* fixture : fixtures) {
        std::unique_ptr<Session> s = openFixture(fixture);
        ASSERT_TRUE(s);
        for (const CurvePart part :
             {CurvePart::Pages, CurvePart::Reduced, CurvePart::SummaryWithReduced})
            for (const Texts& t : textRows)
                for (const Margins& m : MarginRows) {
                    SCOPED_TRACE(u"%1, %2, %3, curve part %4"_s
                                     .arg(QString::fromUtf8(fixture), QString::fromUtf8(t.name),
                                          QString::fromUtf8(m.name))
                                     .arg(int(part))
                                     .toStdString());
                    applyLimits(s->options.SettingsTable, m, t, part);
                    ReportDocument doc;
                    composeReport(doc, *s);
                    EXPECT_GT(doc.pageCount(), 0);
                    const QStringList faults = pageFaults(doc);
                    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
                }
    }
}
