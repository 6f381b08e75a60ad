// The converted data of a self-balanced test's report: the rows of the shared conversion, the
// parameters read at every call and refused when wanting, and the page in the preview and the
// Word export, within the printable width.
#include "core/families/selfbalanced/SelfBalancedReportTables.h"
#include "core/model/DataKinds.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/report/ExportComposition.h"
#include "core/report/RecordTablePrinters.h"
#include "core/report/ReportComposition.h"
#include "support/RecordedTables.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace selfbalanced_report_tables_tests {

namespace {

const QString ConvertedTitle = QStringLiteral("Z1转换数据");

struct Level {
    double load;
    double downward; // cumulative, mm
};

// L 10 m, Ep 3E+07 kPa, Ap 0.5 m², W 100 kN, γ 0.8.
constexpr std::array<const char*, 5> Pile = {"10", "3E+07", "0.5", "100", "0.8"};

// A self-balanced test with these levels summarised and these conversion parameters, whose
// report holds the converted data alone.
std::unique_ptr<Session> convertedTest(const std::vector<Level>& levels,
                                       const std::array<const char*, 5>& parameters = Pile) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/Z1.zph");
    s->test.DataKind = DataKindCode::SelfBalanced;
    s->test.StandardCode = 60;
    setHeaderText(s->test.RecordTable, 13, Field::A, QStringLiteral("Z1   "));
    for (int k = 0; k < 5; ++k)
        setHeaderText(s->test.RecordTable, 61 + k, Field::A,
                      QString::fromUtf8(parameters[std::size_t(k)]));
    for (const Level& l : levels) {
        s->derived.LevelSummary.push_back({.Load = l.load, .CumulativeSettlement = l.downward});
        s->derived.UpwardLevelSummary.push_back({.Load = l.load, .CumulativeSettlement = 0});
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, float(l.load));
    }
    SettingsRecords& settings = s->options.SettingsTable;
    validateSettings(settings);
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 11, 58, 76, 77, 68})
        settings.setText(record, Field::B, u"0");
    settings.setText(5, Field::B, u"1");
    settings.setText(50, Field::C, u"001000");
    return s;
}

// The texts the page puts in its table, row by row, heading first.
std::vector<QStringList> printedRows(const ReportDocument& doc) {
    const std::vector<RecordedTable> tables = recordedTables(doc);
    std::vector<QStringList> rows;
    if (tables.size() != 1) return rows;
    const int count = tables[0].value(TableSetting::Rows, 0, 0).value_or(u"0"_s).toInt();
    for (int r = 1; r <= count; ++r)
        rows.push_back({tables[0].cell(r, 1), tables[0].cell(r, 2), tables[0].cell(r, 3)});
    return rows;
}

bool hasParagraph(const ReportDocument& doc, const QString& text) {
    return doc.calls().contains(QStringLiteral("paragraph \"%1\"").arg(text));
}

} // namespace

TEST(SelfBalancedConvertedData, PrintsTheSharedConversionWithOneWeightOnEveryLevel) {
    // The middle level: 1000 + (1000 − 100) / 0.8 = 2125 and
    // 5 + 1000 × 10 × (1125 + 2000) / 3E+07 = 6.0417. The last level keeps W 100 as well:
    // 1200 + 1375 = 2575 and 12.5 + 1000 × 10 × (1375 + 2400) / 3E+07 = 13.758. The first level
    // of 0 kN carries no load of the upper pile: 0 kN and no compression term.
    auto s = convertedTest({{0, 0}, {1000, 5}, {1200, 12.5}});
    const Session before = s->duplicate();
    ReportDocument doc;
    printSelfBalancedConvertedData(doc, *s);
    EXPECT_TRUE(hasParagraph(doc, ConvertedTitle));
    EXPECT_EQ(printedRows(doc), (std::vector<QStringList>{
                                    {"荷载编号", "荷载值(kN)", "位移(mm)"},
                                    {"1", "0", "0.00"},
                                    {"2", "2125", "6.04"},
                                    {"3", "2575", "13.76"},
                                }));
    // Column widths 1200, 3500 and 3500 and the signature captions.
    const RecordedTable table = recordedTables(doc).at(0);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(table.value(TableSetting::ColWidth, 0, c), c == 1 ? u"1200"_s : u"3500"_s);
    EXPECT_TRUE(doc.calls().contains(u"textBox 1100 14500 2000 1000 \"试   验:\""_s))
        << doc.calls().join(u'\n').toStdString();
    // The report reads the open test and leaves it as it was.
    EXPECT_TRUE(s->test.RecordTable == before.test.RecordTable);
    ASSERT_EQ(s->derived.LevelSummary.size(), before.derived.LevelSummary.size());
    for (std::size_t i = 0; i < s->derived.LevelSummary.size(); ++i) {
        EXPECT_EQ(s->derived.LevelSummary[i].Load, before.derived.LevelSummary[i].Load);
        EXPECT_EQ(s->derived.LevelSummary[i].CumulativeSettlement,
                  before.derived.LevelSummary[i].CumulativeSettlement);
    }
}

TEST(SelfBalancedConvertedData, ReadsTheParametersAtEveryCallAndRefusesAWantingOne) {
    auto s = convertedTest({{1000, 5}, {2000, 9}});
    EXPECT_EQ(selfBalancedConvertedRows(*s).rows.at(0).at(1), u"2125"_s);
    // γ 1 in place of 0.8: 1000 + 900.
    setHeaderText(s->test.RecordTable, 65, Field::A, QStringLiteral("1"));
    EXPECT_EQ(selfBalancedConvertedRows(*s).rows.at(0).at(1), u"1900"_s);

    struct Case {
        int row;
        const char* text;
        const char* named;
    };
    for (const Case& c : {Case{61, "", "L(m)"}, Case{62, "0", "Ep(kPa)"}, Case{63, "x", "Ap(m²)"},
                          Case{64, "-5", "W(kN)"}, Case{65, "-0.8", "γ"}}) {
        SCOPED_TRACE(c.row);
        auto t = convertedTest({{1000, 5}});
        setHeaderText(t->test.RecordTable, c.row, Field::A, QString::fromUtf8(c.text));
        const SelfBalancedConvertedRows refused = selfBalancedConvertedRows(*t);
        EXPECT_TRUE(refused.rows.empty());
        EXPECT_EQ(refused.refusal, QStringLiteral("转换参数 %1 未填写或不大于 0，转换数据未打印")
                                       .arg(QString::fromUtf8(c.named)));
        // The page says why in place of the table.
        ReportDocument doc;
        printSelfBalancedConvertedData(doc, *t);
        EXPECT_TRUE(recordedTables(doc).empty());
        EXPECT_TRUE(hasParagraph(doc, refused.refusal));
    }
}

TEST(SelfBalancedConvertedData, PrintedInThePreviewAndTheWordExportWithinThePrintableWidth) {
    auto s = convertedTest({{500, 2}, {1000, 5}, {1500, 9}, {0, 4}});
    {
        ReportDocument doc;
        const ComposedReport report = composeReport(doc, *s);
        EXPECT_TRUE(hasParagraph(doc, ConvertedTitle));
        ASSERT_EQ(printedRows(doc).size(), 5u);
        double width = 0;
        for (int c = 1; c <= 3; ++c)
            width += recordedTables(doc)[0].value(TableSetting::ColWidth, 0, c)->toDouble();
        EXPECT_LE(width, doc.pageWidth() - doc.marginLeft() - doc.marginRight());
    }
    ReportDocument doc;
    ExportPrinters printers;
    printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(*s, step); };
    const ExportedReport exported =
        composeExportDocument(doc, *s, {1440, 1440, 1440, 1440}, printers);
    EXPECT_EQ(exported.tableCount, 1);
    EXPECT_TRUE(hasParagraph(doc, ConvertedTitle));
    EXPECT_EQ(printedRows(doc).size(), 5u);
}

} // namespace selfbalanced_report_tables_tests

namespace selfbalanced_report_tables_tests {

// The page's foot is the one the other table pages have: at every bottom margin the print
// settings accept, its signature labels keep a line of their own under the table and above the
// bottom margin, where the running footer and the page number stand.
TEST(SelfBalancedConvertedData, LabelsKeepAboveTheFootAtEveryBottomMargin) {
    auto s = convertedTest({{500, 2}, {1000, 5}, {1500, 9}});
    for (int bottom : {0, 20, 40, 54}) {
        SCOPED_TRACE(bottom);
        ReportDocument doc;
        const double base = ReportDocument::BaseMargin;
        doc.setMargins(base, base, base, base + 20 * bottom);
        doc.startDoc();
        printSelfBalancedConvertedData(doc, *s);
        ASSERT_EQ(doc.pageCount(), 1);
        double tableEnd = 0, labelTop = -1;
        for (const ReportItem& item : doc.pages()[0].items) {
            if (item.kind == ReportItem::Kind::Frame)
                tableEnd = std::max(tableEnd, item.box.bottom());
            if (item.kind == ReportItem::Kind::Text && item.text == u"试   验:")
                labelTop = item.box.top();
        }
        ASSERT_GE(labelTop, 0);
        EXPECT_GE(labelTop - tableEnd, ReportDocument::lineHeight(14) / 2);
        EXPECT_LE(labelTop + ReportDocument::lineHeight(14), doc.pageHeight() - doc.marginBottom())
            << labelTop << " " << doc.marginBottom();
    }
}

} // namespace selfbalanced_report_tables_tests
