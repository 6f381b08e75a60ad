// The results summary of a batch export: its two layouts, column widths with and without margin
// increases, and the forms of its cells, each file in its own standard's decimals.
#include "core/report/BatchResultsPage.h"

#include "core/model/BatchResultRow.h"

#include "support/RecordedTables.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

BatchResultRow pileResult(double maxDisplacement, std::optional<double> ratio, int standard) {
    BatchResultRow r;
    r.layout = BatchResultRow::Layout::SinglePile;
    r.TestNumber = QStringLiteral("P1");
    r.TestDate = QStringLiteral("2024-05-01");
    r.Size = QStringLiteral("800");
    r.MaxLoad = 1200;
    r.MaxDisplacement = maxDisplacement;
    r.TotalDuration = 1080;
    r.ResidualDisplacement = 0;
    r.ReboundRatio = ratio;
    r.BearingCapacity = 37.5;
    r.ReactionWeight = 1500;
    r.StandardCode = standard;
    return r;
}

Session batchSession(std::vector<BatchResultRow> rows, bool pile) {
    Session s;
    s.options.SettingsTable.setText(74, Field::A, pile ? u"1" : u"0");
    s.batch.BatchMode = static_cast<int>(rows.size());
    rows.emplace_back(); // the spare slot after the last file
    s.batch.BatchResults = std::move(rows);
    return s;
}

RecordedTable printedSummary(const Session& s, ReportDocument* out = nullptr) {
    ReportDocument doc;
    PrintResultSummary(doc, s);
    const RecordedTable t = recordedTables(doc).at(0);
    if (out) *out = doc;
    return t;
}

} // namespace

TEST(BatchResultsPage, PileLayoutRowsWidthsAndForms) {
    // The second file was tested on rock: its displacements keep three decimals, whatever the
    // standard of the file read last.
    Session s = batchSession({pileResult(12.3456, 62.5, 5), pileResult(12.3456, 100, 22),
                              pileResult(1, std::nullopt, 5)},
                             true);
    s.test.StandardCode = 5;
    ReportDocument doc;
    RecordedTable t = printedSummary(s, &doc);
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("paragraph \"试验结果汇总表\"")));
    EXPECT_EQ(t.value(TableSetting::Cols, 0, 0), QStringLiteral("12"));
    EXPECT_EQ(t.value(TableSetting::Rows, 0, 0), QStringLiteral("4"));
    EXPECT_EQ(t.value(TableSetting::ColWidth, 0, 0), QStringLiteral("1000"));
    EXPECT_EQ(t.value(TableSetting::ColWidth, 0, 1), QStringLiteral("700"));
    EXPECT_EQ(t.value(TableSetting::RowHeight, 0, 0), QStringLiteral("900"));
    EXPECT_EQ(t.value(TableSetting::RowHeight, 1, 0), QStringLiteral("1600"));
    EXPECT_EQ(t.cell(1, 6), QStringLiteral("最大位移量\\ns(mm)"));
    const QStringList first{
        QStringLiteral("1"),    QStringLiteral("P1"),   QStringLiteral("2024-05-01"),
        QStringLiteral("800"),  QStringLiteral("1200"), QStringLiteral("12.35"),
        QStringLiteral("1080"), QStringLiteral("0.00"), QStringLiteral("62.5%"),
        QStringLiteral("37.5"), QStringLiteral("1500"), QString()};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(t.cell(2, c + 1), first[c]) << c + 1;
    EXPECT_EQ(t.cell(3, 1), QStringLiteral("2"));
    EXPECT_EQ(t.cell(3, 6), QStringLiteral("12.346"));
    EXPECT_EQ(t.cell(3, 8), QStringLiteral("0.000"));
    EXPECT_EQ(t.cell(3, 9), QStringLiteral("100.0%"));
    EXPECT_EQ(t.cell(4, 9), QString()); // no ratio without a displacement
    EXPECT_EQ(t.cell(5, 1), QString()); // the spare slot prints no row

    // Margin increases of 10 and 5 narrow columns 2 to 12; one that is no number counts as none.
    s.options.SettingsTable.setText(43, Field::B, u"10");
    s.options.SettingsTable.setText(44, Field::B, u"5");
    EXPECT_EQ(printedSummary(s).value(TableSetting::ColWidth, 0, 0), QStringLiteral("940"));
    s.options.SettingsTable.setText(44, Field::B, u"abc");
    EXPECT_EQ(printedSummary(s).value(TableSetting::ColWidth, 0, 0), QStringLiteral("960"));
}

TEST(BatchResultsPage, FoundationLayoutHeadingsSpansAndPlainResidual) {
    BatchResultRow r;
    r.layout = BatchResultRow::Layout::Foundation;
    r.TestNumber = QStringLiteral("D3");
    r.Size = QStringLiteral("0.5");
    r.MaxLoad = 300;
    r.MaxDisplacement = 8.5;
    r.CharacteristicValue = 150;
    r.PointCharacteristicValue = 150;
    r.TotalDuration = 960;
    r.ResidualDisplacement = 0.3;
    Session s = batchSession({r}, false);
    s.options.SettingsTable.setText(43, Field::B, u"10");
    const RecordedTable t = printedSummary(s);
    EXPECT_EQ(t.value(TableSetting::Cols, 0, 0), QStringLiteral("11"));
    EXPECT_EQ(t.value(TableSetting::Rows, 0, 0), QStringLiteral("3"));
    EXPECT_EQ(t.value(TableSetting::ColWidth, 0, 0), QStringLiteral("1100"));
    EXPECT_FALSE(t.value(TableSetting::RowHeight, 1, 0).has_value());
    EXPECT_EQ(t.cell(1, 4), QStringLiteral("压板面积A(\u33A1)"));
    for (int c : {5, 7}) EXPECT_EQ(t.value(TableSetting::ColSpan, 1, c), QStringLiteral("2"));
    for (int c : {1, 2, 3, 4, 9, 10, 11})
        EXPECT_EQ(t.value(TableSetting::RowSpan, 1, c), QStringLiteral("2")) << c;
    EXPECT_EQ(t.cell(2, 8), QStringLiteral("位移量s(mm)"));
    const QStringList row{QStringLiteral("1"),
                          QStringLiteral("D3"),
                          QString(),
                          QStringLiteral("0.5"),
                          QStringLiteral("300"),
                          QStringLiteral("8.50"),
                          QStringLiteral("150"),
                          QString(),
                          QStringLiteral("150"),
                          QStringLiteral("960"),
                          QStringLiteral("0.3")};
    for (int c = 0; c < 11; ++c) EXPECT_EQ(t.cell(3, c + 1), row[c]) << c + 1;
}
