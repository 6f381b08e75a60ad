// Every page of the printed report of every fixture of every family at the margins' limits, with
// a footer of its full length and signature pictures: every cell's text whole (never cut, never
// wider than its cell, never broken inside a number or a time), nothing off the paper, nothing
// over another text, a chart, or the running lines.
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "core/report/ExportComposition.h"
#include "core/report/PrintInfoState.h"
#include "core/report/ReportComposition.h"
#include "support/FixtureFiles.h"
#include "support/LimitTexts.h"
#include "support/OpenedFixture.h"
#include "support/PageChecks.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Margins {
    const char* name;
    std::array<int, 4> increases; // top, bottom, left, right
};

// The side margins at their limit shared (43 B = 44 B = 90) and not, one side alone, a little
// under the limit (75 + 75), and the top and bottom limits.
const Margins MarginRows[] = {
    {"sides 90+90", {0, 0, MaxLeftRightIncrease / 2, MaxLeftRightIncrease / 2}},
    {"sides 75+75", {0, 0, 75, 75}},
    {"left", {0, 0, MaxLeftRightIncrease, 0}},
    {"right", {0, 0, 0, MaxLeftRightIncrease}},
    {"top", {MaxTopBottomIncrease, 0, 0, 0}},
    {"bottom-sides", {0, MaxTopBottomIncrease, MaxLeftRightIncrease / 2, MaxLeftRightIncrease / 2}},
};

enum class CurvePart { Pages, SummaryWithReduced };

// A signature picture of 240 x 90 pixels at 96 dots an inch.
const QSizeF SignaturePicture(240 * 15, 90 * 15);

void applyLimits(SettingsRecords& settings, const Margins& m, CurvePart part) {
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
    settings.setText(Setting::PrintReducedCurves,
                     part == CurvePart::SummaryWithReduced ? u"1" : u"0");
    settings.setText(Setting::SummaryWithReducedCurves,
                     part == CurvePart::SummaryWithReduced ? u"1" : u"0");
    for (int i = 0; i < 4; ++i)
        settings.setText(41 + i, Field::B, QString::number(m.increases[std::size_t(i)]));
    settings.setText(Setting::PrintPageHeader, u"1");
    settings.setText(Setting::PrintPageFooter, u"1");
    settings.setText(Setting::PageHeaderText, limittexts::FullText);
    settings.setText(Setting::PageFooterText, limittexts::FullText);
    settings.setText(Setting::SignatureLines, u"1111111");
    settings.setText(Setting::TesterSignature, u"1");
    settings.setText(Setting::CheckerSignature, u"1");
    settings.setText(Setting::NumberedPages, u"0");
    settings.setText(Setting::PageNumberFormat, u"3");
}

QStringList dataFixtures() {
    QStringList names = QDir(Fixtures).entryList(
        {u"*.vrt"_s, u"*.vmk"_s, u"*.vhn"_s, u"*.vwy"_s, u"*.zph"_s}, QDir::Files, QDir::Name);
    names << u"../../../samples/slow-maintained-load.vrt"_s;
    return names;
}

} // namespace

TEST(PagesWholeAtTheLimits, EveryFixturesPagesKeepTheirCellsWholeAndApart) {
    // The core reads no pictures: every signature file the report asks for has the test's size.
    ReportDocument::setPictureSizer([](const QString& path) -> std::optional<QSizeF> {
        if (!path.endsWith(u"签名.jpg"_s)) return std::nullopt;
        return SignaturePicture;
    });
    for (const QString& fixture : dataFixtures()) {
        std::unique_ptr<Session> s = openFixture(fixture.toUtf8().constData());
        ASSERT_TRUE(s) << fixture.toStdString();
        for (const CurvePart part : {CurvePart::Pages, CurvePart::SummaryWithReduced})
            for (const Margins& m : MarginRows) {
                SCOPED_TRACE(u"%1, %2, %3"_s
                                 .arg(fixture, QString::fromUtf8(m.name),
                                      part == CurvePart::Pages ? u"pages per curve"_s
                                                               : u"summary with curves"_s)
                                 .toStdString());
                applyLimits(s->options.SettingsTable, m, part);
                ReportDocument doc;
                composeReport(doc, *s);
                EXPECT_GT(doc.pageCount(), 0);
                const QStringList faults =
                    pagechecks::cellFaults(doc) + pagechecks::pageFaults(doc);
                EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                              << pagechecks::faultSummary(faults).toStdString();
            }
    }
    ReportDocument::setPictureSizer({});
}

TEST(PagesWholeAtTheLimits, ASignatureKeepsOneSizeThroughAReport) {
    // The tester's and the checker's pictures beside their labels under every table and on
    // every curve page, at the shipped margins and between wide ones: each picture one size
    // through the report, the table pages' (it was 173, 123 and 67 pt wide in one report, the
    // curve pages' labels standing so near the page's foot that their pictures had half a
    // centimetre), in the printed report and in the Word document's composition alike.
    ReportDocument::setPictureSizer([](const QString& path) -> std::optional<QSizeF> {
        if (!path.endsWith(u"签名.jpg"_s)) return std::nullopt;
        return SignaturePicture;
    });
    for (const char* fixture : {"slow-test.vrt", "selfbalanced-311.zph"}) {
        std::unique_ptr<Session> s = openFixture(fixture);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record : {0, 1, 2, 3, 4, 6, 8}) settings.setText(record, Field::B, u"1");
        settings.setText(Setting::SignatureLines, u"1111111");
        settings.setText(Setting::TesterSignature, u"1");
        settings.setText(Setting::CheckerSignature, u"1");
        for (const int side : {0, 45, 90}) {
            SCOPED_TRACE(u"%1, sides %2"_s.arg(QString::fromUtf8(fixture)).arg(side).toStdString());
            settings.setText(43, Field::B, QString::number(side));
            settings.setText(44, Field::B, QString::number(side));
            ReportDocument printed;
            composeReport(printed, *s);
            ReportDocument exported;
            composeExportDocument(exported, *s, {}, wordExportPrinters(*s));
            for (const ReportDocument* doc : {&printed, &exported}) {
                std::map<QString, std::set<std::pair<long, long>>> sizes;
                for (const ReportPage& page : doc->pages())
                    for (const ReportItem& item : page.items)
                        if (item.kind == ReportItem::Kind::Image)
                            sizes[item.imagePath].insert(
                                {std::lround(item.box.width()), std::lround(item.box.height())});
                EXPECT_EQ(sizes.size(), 2u);
                for (const auto& [path, seen] : sizes) {
                    QStringList texts;
                    for (const auto& [w, h] : seen) texts << u"%1 x %2"_s.arg(w).arg(h);
                    EXPECT_EQ(seen.size(), 1u)
                        << (doc == &printed ? "printed " : "exported ") << path.toStdString()
                        << ": " << texts.join(u", "_s).toStdString();
                }
            }
        }
    }
    ReportDocument::setPictureSizer({});
}
