// The printed data summary table: level layout geometry and headings, the cycle layout's
// groups, the cyclic anchor summary, the maxima line and what cannot be computed.
#include "core/report/SummaryTablePrint.h"

#include "core/model/Header.h"
#include "core/model/Recompute.h"
#include "core/report/SettingsCatalogue.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/LevelTableFixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace vrt;

namespace {

// A test whose level results are given as the recompute would leave them.
Session sumPrintSession(int code, const std::vector<double>& loads, float maxTestLoad = 0) {
    Session s;
    s.test.StandardCode = code;
    s.test.TestTypeCode = factsOf(code).testType;
    s.test.MaxTestLoad = maxTestLoad;
    s.CurrentFilePath = QStringLiteral("/tmp/test.vrt");
    setHeaderText(s.test.RecordTable, 13, Field::A, QStringLiteral("单桩竖向抗压静载试验"));
    setHeaderText(s.test.RecordTable, 8, Field::A, QStringLiteral("S1"));
    setHeaderText(s.test.RecordTable, 9, Field::A, QStringLiteral("2024-05-01"));
    setHeaderText(s.test.RecordTable, 10, Field::A, QStringLiteral("800"));
    setHeaderText(s.test.RecordTable, 11, Field::A, QStringLiteral("1.5"));
    double cumulative = 0, minutes = 0;
    for (double load : loads) {
        LevelSummaryRow row;
        row.Load = load;
        row.LevelSettlement = load / 100;
        cumulative += row.LevelSettlement;
        row.CumulativeSettlement = cumulative;
        row.Duration = 120;
        minutes += 120;
        row.CumulativeDuration = minutes;
        s.derived.LevelSummary.push_back(row);
        s.derived.MaxLoad = std::max(s.derived.MaxLoad, static_cast<float>(load));
    }
    s.derived.MaxDisplacement = static_cast<float>(cumulative);
    s.derived.ResidualDisplacement = static_cast<float>(cumulative / 4);
    s.options.SettingsTable.setText(50, Field::C, u"1111111");
    s.options.SettingsTable.setText(63, Field::A, u"0");
    s.options.SettingsTable.setText(82, Field::A, u"0");
    s.options.SettingsTable.setText(83, Field::A, u"0");
    return s;
}

// The table settings of the recorded calls: (code, row, col) to the value last set.
using SumPrintCells = std::map<std::tuple<int, int, int>, QString>;
SumPrintCells sumPrintTable(const ReportDocument& doc) {
    static const QRegularExpression call(QStringLiteral("^table (\\d+) (\\d+) (\\d+) \"(.*)\"$"));
    SumPrintCells cells;
    for (const QString& line : doc.calls())
        if (const auto m = call.match(line); m.hasMatch())
            cells[{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()}] =
                m.captured(4);
    return cells;
}

QString sumPrintCell(const SumPrintCells& cells, int code, int row, int col) {
    const auto it = cells.find({code, row, col});
    return it == cells.end() ? QString() : it->second;
}

QStringList sumPrintColumn(const SumPrintCells& cells, int code, int col, int fromRow, int toRow) {
    QStringList out;
    for (int r = fromRow; r <= toRow; ++r) out << sumPrintCell(cells, code, r, col);
    return out;
}

QStringList sumPrintParagraphs(const ReportDocument& doc) {
    QStringList out;
    for (const QString& line : doc.calls())
        if (line.startsWith(QStringLiteral("paragraph "))) out << line.mid(10);
    return out;
}

QStringList sumPrintBoxes(const ReportDocument& doc) {
    QStringList out;
    for (const QString& line : doc.calls())
        if (line.startsWith(QStringLiteral("textBox "))) out << line;
    return out;
}

// Margins narrower than the default leave room for the widest table as it is set.
ReportDocument sumPrintDoc(double margin = 600) {
    ReportDocument doc;
    doc.setMargins(margin, margin, margin, margin);
    doc.startDoc();
    return doc;
}

} // namespace

TEST(SummaryTablePrint, LevelLayoutWidthsSpansAndTitleRowHeight) {
    struct Case {
        int code;
        int cols;
        std::vector<const char*> widths; // columns 1 on, after the width of all columns
        int nameLength;
        const char* row1Height; // "" when row 1 keeps the height of all rows
    } cases[] = {
        {5, 6, {"1000", "1600", "1600", "1600", "1615", "1615"}, 21, ""},
        // 31 characters: two lines in the cell, row 1 of 580.
        {5, 6, {"1000", "1600", "1600", "1600", "1615", "1615"}, 26, "580"},
        {131, 7, {"1000", "", "", "", "", "", ""}, 21, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Session s = sumPrintSession(c.code, {100, 200, 300});
        storeProjectName(s, QString(c.nameLength, QChar(0x540D)));
        ReportDocument doc = sumPrintDoc();
        PrintSummaryTable(doc, s, QString());
        const SumPrintCells cells = sumPrintTable(doc);
        EXPECT_EQ(sumPrintCell(cells, 2, 0, 0), QString::number(c.cols));
        EXPECT_EQ(sumPrintCell(cells, 1, 0, 0), QStringLiteral("6")); // three levels + 3
        EXPECT_EQ(sumPrintCell(cells, 13, 0, 0), QStringLiteral("1600"));
        EXPECT_EQ(sumPrintCell(cells, 7, 0, 0), QStringLiteral("500"));
        for (int col = 1; col <= c.cols; ++col)
            EXPECT_EQ(sumPrintCell(cells, 13, 0, col), QString::fromLatin1(c.widths[col - 1]));
        EXPECT_EQ(sumPrintCell(cells, 7, 1, 0), QString::fromLatin1(c.row1Height));
        // Row 1: the project over four columns, the number over the rest; row 2 by twos.
        EXPECT_EQ(sumPrintCell(cells, 17, 1, 1), QStringLiteral("4"));
        EXPECT_EQ(sumPrintCell(cells, 17, 1, 5), QString::number(c.cols - 4));
        EXPECT_EQ(sumPrintCell(cells, 17, 2, 5), QString::number(c.cols - 4));
        EXPECT_EQ(sumPrintCell(cells, 18, 3, 7),
                  c.cols == 7 ? QStringLiteral("蠕变率") : QString());
        EXPECT_EQ(sumPrintParagraphs(doc).front(),
                  QStringLiteral("\"单桩竖向抗压静载试验数据汇总表\""));
    }
    // Between the default margins (9026 twips) the seven columns are narrowed to fit.
    Session creep = sumPrintSession(131, {100});
    ReportDocument doc = sumPrintDoc(ReportDocument::BaseMargin);
    PrintSummaryTable(doc, creep, QString());
    const SumPrintCells cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintCell(cells, 13, 0, 0), QStringLiteral("1362"));
    EXPECT_EQ(sumPrintCell(cells, 13, 0, 1), QStringLiteral("851"));
    for (const ReportItem& item : doc.pages().front().items)
        if (item.kind == ReportItem::Kind::Frame) {
            EXPECT_GE(item.box.left(), doc.marginLeft());
            EXPECT_LE(item.box.right(), doc.pageWidth() - doc.marginRight());
        }
}

TEST(SummaryTablePrint, HeadingFollowsPilePlateOrAnchorTest) {
    struct Case {
        int code;
        bool kN;
        const char16_t *number, *size, *length, *unit;
    } cases[] = {
        {5, true, u"试桩编号: S1", u"桩 径(mm): 800", u"桩 长(m): 1.5", u"荷 载(kN)"},
        {2, false, u"试点编号: S1", u"最大试验荷载(kPa): 800", u" 压板面积(㎡):1.50",
         u"荷 载(kPa)"},
        {131, true, u"试验编号: S1", u"锚孔直径: 800", u"锚固段长度: 1.5", u"荷 载(kN)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Session s = sumPrintSession(c.code, {100});
        s.test.LoadInKn = c.kN;
        ReportDocument doc = sumPrintDoc();
        PrintSummaryTable(doc, s, QString());
        const SumPrintCells cells = sumPrintTable(doc);
        EXPECT_EQ(sumPrintCell(cells, 18, 1, 5), QString::fromUtf16(c.number));
        EXPECT_EQ(sumPrintCell(cells, 18, 2, 1), QString::fromUtf16(c.size));
        EXPECT_EQ(sumPrintCell(cells, 18, 2, 3), QString::fromUtf16(c.length));
        EXPECT_EQ(sumPrintCell(cells, 18, 2, 5), QStringLiteral("检测日期: 2024-05-01"));
        EXPECT_EQ(sumPrintCell(cells, 18, 3, 2), QString::fromUtf16(c.unit));
        // One level: a table of four rows.
        EXPECT_EQ(sumPrintCell(cells, 1, 0, 0), QStringLiteral("4"));
        EXPECT_EQ(sumPrintCell(cells, 18, 4, 1), QStringLiteral("1"));
    }
}

TEST(SummaryTablePrint, LevelRowsAndMaximaLine) {
    struct Case {
        int code;
        float maxD, residual;
        const char16_t* line;
        bool unloaded = true; // a last level at 100 after the maximum of 300
    } cases[] = {
        {5, 12.345f, 3.0f,
         u"最大加载量: 300 kN   最大位移量: 12.35 mm  最大回弹量: 9.35 mm   回弹率: 75.70%  "},
        {21, 12.345f, 3.0f, u"最大加载量: 300 kN   最大位移量: 12.35 mm"},
        {3, 12.3456f, 3.0f,
         u"最大加载量: 300 kN   最大位移量: 12.346 mm  最大回弹量: 9.346 mm   回弹率: 75.70%  "},
        // No maximum displacement: the ratio cannot be computed.
        {5, 0, 0, u"最大加载量: 300 kN   最大位移量: 0.00 mm  最大回弹量: 0.00 mm   回弹率: --  "},
        // Never unloaded: no rebound and no ratio, rather than 0.00 mm and 0.00 %.
        {5, 12.345f, 12.345f, u"最大加载量: 300 kN   最大位移量: 12.35 mm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Session s = sumPrintSession(c.code, c.unloaded ? std::vector<double>{100, 200, 300, 100}
                                                       : std::vector<double>{100, 200, 300});
        s.derived.MaxDisplacement = c.maxD;
        s.derived.ResidualDisplacement = c.residual;
        ReportDocument doc = sumPrintDoc();
        EXPECT_TRUE(PrintSummaryTable(doc, s, QString()).isEmpty());
        EXPECT_TRUE(sumPrintParagraphs(doc).contains(u'"' + QString::fromUtf16(c.line) + u'"'))
            << sumPrintParagraphs(doc).join(u'\n').toStdString();
    }
    Session s = sumPrintSession(5, {100, 200, 300});
    ReportDocument doc = sumPrintDoc();
    PrintSummaryTable(doc, s, QString());
    const SumPrintCells cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 18, 2, 4, 6), (QStringList{u"100"_qs, u"200"_qs, u"300"_qs}));
    EXPECT_EQ(sumPrintColumn(cells, 18, 3, 4, 6),
              (QStringList{u"1.00"_qs, u"2.00"_qs, u"3.00"_qs}));
    EXPECT_EQ(sumPrintColumn(cells, 18, 4, 4, 6),
              (QStringList{u"1.00"_qs, u"3.00"_qs, u"6.00"_qs}));
    EXPECT_EQ(sumPrintColumn(cells, 18, 6, 4, 6), (QStringList{u"120"_qs, u"240"_qs, u"360"_qs}));
    // The signature labels of the summary, then the closing box.
    EXPECT_EQ(sumPrintBoxes(doc).mid(0, 3),
              (QStringList{u"textBox 2000 14200 2000 1000 \"试   验:\""_qs,
                           u"textBox 7000 14200 2000 1000 \"校   核:\""_qs,
                           u"textBox 7000 15000 2000 1000 \"\""_qs}));
}

TEST(SummaryTablePrint, LastRowsMaximaLineAndSignaturesShareAPage) {
    // Tables ending near the labels' row and past the page: wherever the table ends, the maxima
    // line and the signature labels stand on the page of the table's last rows, in the level and
    // the cycle layouts and in both record formats.
    for (const int code : {5, 20})
        for (const char16_t* format : {u"0", u"1"})
            for (int levels = 16; levels <= 26; ++levels) {
                SCOPED_TRACE(testing::Message() << "code " << code << ", format "
                                                << QString::fromUtf16(format).toStdString() << ", "
                                                << levels << " levels");
                std::vector<double> loads;
                for (int k = 1; k < levels; ++k) loads.push_back(100.0 * k);
                loads.push_back(0);
                Session s = sumPrintSession(code, loads, 100.0f * levels);
                s.options.SettingsTable.setText(63, Field::A, format);
                ReportDocument doc;
                doc.startDoc();
                PrintSummaryTable(doc, s, QString());
                int maximaPage = -1, labelsPage = -1, lastRowPage = -1;
                for (int p = 0; p < doc.pageCount(); ++p)
                    for (const ReportItem& item : doc.pages()[static_cast<std::size_t>(p)].items) {
                        if (item.text.startsWith(u"最大加载量"_qs)) maximaPage = p;
                        if (item.text == u"试   验:"_qs) labelsPage = p;
                        if (item.kind == ReportItem::Kind::Frame) lastRowPage = p;
                    }
                ASSERT_GE(maximaPage, 0);
                EXPECT_EQ(maximaPage, lastRowPage);
                EXPECT_EQ(labelsPage, lastRowPage);
            }
}

TEST(SummaryTablePrint, MissingPlateAreaAndCreepRatesPrintDashesAndAreReported) {
    Session plate = sumPrintSession(2, {100, 200});
    plate.test.LoadInKn = false;
    plate.derived.PlateAreaMissing = true; // the instrument's forces stayed forces
    ReportDocument doc = sumPrintDoc();
    const QStringList plateNotes = PrintSummaryTable(doc, plate, QString());
    SumPrintCells cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 18, 2, 4, 5), (QStringList{u"--"_qs, u"--"_qs}));
    ASSERT_EQ(plateNotes.size(), 1);
    EXPECT_TRUE(plateNotes[0].contains(QStringLiteral("压板面积为0")));
    EXPECT_TRUE(sumPrintParagraphs(doc).join(u'\n').contains(QStringLiteral("最大加载量: -- kPa")));

    // Creep standard without readings at half of a level's duration: no rate, never 0.00.
    Session creep = sumPrintSession(131, {100, 200});
    creep.derived.LevelCreepRates = {0, 0};
    doc = sumPrintDoc();
    const QStringList creepNotes = PrintSummaryTable(doc, creep, QString());
    cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 18, 7, 4, 5), (QStringList{u"--"_qs, u"--"_qs}));
    EXPECT_EQ(creepNotes,
              QStringList{QStringLiteral("汇总表：第1、2级无法计算蠕变率，以\"--\"表示")});
}

TEST(SummaryTablePrint, CycleLayoutClosesAtLevelsRoundingToTenPercent) {
    // Maximum test load 1000: 10.4 % and 10.5 % round to 10 (the latter to even) and close a
    // cycle; 11.5 % rounds to 12 and does not.
    Session s = sumPrintSession(20, {100, 300, 104, 300, 105, 300, 115, 500}, 1000);
    ReportDocument doc = sumPrintDoc();
    PrintSummaryTable(doc, s, QString());
    const SumPrintCells cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintCell(cells, 2, 0, 0), QStringLiteral("7"));
    EXPECT_EQ(sumPrintCell(cells, 1, 0, 0), QStringLiteral("11"));
    EXPECT_EQ(sumPrintCell(cells, 13, 0, 0), QStringLiteral("1290"));
    // A title wider than its column is fitted as a label (its words on two lines), and its row
    // holds them.
    EXPECT_EQ(sumPrintCell(cells, 18, 3, 4), QStringLiteral("本级位移(mm)"));
    EXPECT_EQ(sumPrintCell(cells, 91, 3, 4), QStringLiteral("2"));
    EXPECT_EQ(sumPrintCell(cells, 7, 3, 0), QStringLiteral("580"));
    EXPECT_EQ(sumPrintColumn(cells, 18, 1, 4, 11),
              (QStringList{u"初始荷载"_qs, u"第一循环"_qs, u"第一循环"_qs, u"第二循环"_qs,
                           u"第二循环"_qs, u"第三循环"_qs, u"第三循环"_qs, u"第三循环"_qs}));
    EXPECT_EQ(sumPrintColumn(cells, 41, 1, 5, 11),
              (QStringList{u"2"_qs, u""_qs, u"2"_qs, u""_qs, u"3"_qs, u""_qs, u""_qs}));
    EXPECT_EQ(sumPrintColumn(cells, 18, 2, 4, 11),
              (QStringList{u"10"_qs, u"30"_qs, u"10"_qs, u"30"_qs, u"10"_qs, u"30"_qs, u"12"_qs,
                           u"50"_qs}));
    EXPECT_EQ(sumPrintCell(cells, 18, 2, 6), QStringLiteral("检测日期: 2024-05-01"));
    // The last cycle ends at its peak: never unloaded, no rebound.
    EXPECT_EQ(sumPrintParagraphs(doc).filter(u"最大加载量"_qs),
              QStringList{u"\"最大加载量: 500 kN   最大位移量: 18.24 mm\""_qs});
    // Without the signature line its empty boxes stand at 14500 in this layout.
    s.options.SettingsTable.setText(50, Field::C, u"0000000");
    doc = sumPrintDoc();
    PrintSummaryTable(doc, s, QString());
    EXPECT_EQ(sumPrintBoxes(doc).first(), QStringLiteral("textBox 2000 14500 2000 1000 \"\""));
}

TEST(SummaryTablePrint, CycleLayoutGroupsWithoutMaximumTestLoadOrByZeroLoads) {
    // No maximum test load: no percentage, and the levels after the first form one group
    // (they used to close a cycle each).
    Session none = sumPrintSession(20, {100, 300, 100, 300, 100}, 0);
    ReportDocument doc = sumPrintDoc();
    PrintSummaryTable(doc, none, QString());
    SumPrintCells cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 18, 1, 5, 8), QStringList(4, u"第一循环"_qs));
    EXPECT_EQ(sumPrintCell(cells, 41, 5, 1), QStringLiteral("4"));
    EXPECT_EQ(sumPrintColumn(cells, 18, 2, 4, 8), QStringList(5, QString()));

    // Two or more zero loads: the zero levels end the cycles, whatever the percentages.
    Session zeros = sumPrintSession(20, {0, 50, 100, 0, 50, 100, 150, 0}, 1000);
    doc = sumPrintDoc();
    PrintSummaryTable(doc, zeros, QString());
    cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 41, 1, 5, 11),
              (QStringList{u"3"_qs, u""_qs, u""_qs, u"4"_qs, u""_qs, u""_qs, u""_qs}));
    // Unloaded at the end: the rebound, and in this layout no ratio.
    const QString maxima = sumPrintParagraphs(doc).filter(u"最大加载量"_qs).join(u'\n');
    EXPECT_TRUE(maxima.contains(u"最大回弹量"_qs));
    EXPECT_FALSE(maxima.contains(u"回弹率"_qs));

    // Margin increases narrow the columns; the fixed groups of a standard stay in the table.
    Session fixed = sumPrintSession(21, {100, 200, 300, 400}, 1000);
    fixed.test.TestTypeCode = 3;
    fixed.options.SettingsTable.setText(43, Field::B, u"10");
    fixed.options.SettingsTable.setText(44, Field::B, u"10");
    doc = sumPrintDoc();
    PrintSummaryTable(doc, fixed, QString());
    cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintCell(cells, 13, 0, 0), QStringLiteral("1210"));
    EXPECT_EQ(sumPrintColumn(cells, 18, 1, 4, 7),
              (QStringList{u"初始荷载"_qs, u"加载过程"_qs, u" "_qs, u" "_qs}));
    EXPECT_EQ(sumPrintCell(cells, 41, 5, 1), QStringLiteral("3")); // 7 asked, 3 rows left

    // The loading and unloading groups of their standard.
    Session process = sumPrintSession(42, {100, 200, 300, 400, 500, 600, 700, 500, 300, 100}, 700);
    process.test.TestTypeCode = 3;
    doc = sumPrintDoc();
    PrintSummaryTable(doc, process, QString());
    cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 18, 1, 4, 13),
              (QStringList{u"初始荷载"_qs, u"加载过程"_qs, u" "_qs, u" "_qs, u" "_qs, u" "_qs,
                           u" "_qs, u"卸载过程"_qs, u" "_qs, u" "_qs}));
    EXPECT_EQ(sumPrintCell(cells, 41, 5, 1), QStringLiteral("6"));
    EXPECT_EQ(sumPrintCell(cells, 41, 11, 1), QStringLiteral("3"));

    // A cycle that ends at 10 % only where the next level is at 10 % too (or none follows).
    Session next = sumPrintSession(244, {100, 300, 100, 100, 300, 100}, 1000);
    doc = sumPrintDoc();
    PrintSummaryTable(doc, next, QString());
    cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 41, 1, 5, 9),
              (QStringList{u"2"_qs, u""_qs, u"3"_qs, u""_qs, u""_qs}));
}

TEST(SummaryTablePrint, AnchorCyclicSummaryGroupsCyclesAndPrintsItsOwnLabels) {
    // 10, 30, 10, 30, 50, 30, 10 % of 500.
    Session s = sumPrintSession(124, {50, 150, 50, 150, 250, 150, 50}, 500);
    ReportDocument doc = sumPrintDoc();
    PrintSummaryTable(doc, s, QString());
    SumPrintCells cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintCell(cells, 1, 0, 0), QStringLiteral("10"));
    EXPECT_EQ(sumPrintColumn(cells, 18, 1, 4, 10),
              (QStringList{u"初始荷载"_qs, u"第一循环"_qs, u"第一循环"_qs, u"第二循环"_qs,
                           u"第二循环"_qs, u"第二循环"_qs, u"第二循环"_qs}));
    EXPECT_EQ(sumPrintColumn(cells, 41, 1, 5, 10),
              (QStringList{u"2"_qs, u""_qs, u"4"_qs, u""_qs, u""_qs, u""_qs}));
    EXPECT_EQ(sumPrintBoxes(doc), (QStringList{u"textBox 2000 14200 2000 1000 \"试   验:\""_qs,
                                               u"textBox 7000 14200 2000 1000 \"校   核:\""_qs,
                                               u"textBox 7000 15000 2000 1000 \"\""_qs}));
    // Code 112: 30 % closes a cycle too; format two moves the labels to 15200.
    Session thirty = sumPrintSession(112, {50, 100, 200, 150}, 500);
    thirty.options.SettingsTable.setText(63, Field::A, u"1");
    doc = sumPrintDoc();
    PrintSummaryTable(doc, thirty, QString());
    cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintCell(cells, 41, 5, 1), QStringLiteral("3"));
    EXPECT_EQ(sumPrintCell(cells, 18, 7, 1), QStringLiteral("第一循环"));
    EXPECT_EQ(sumPrintBoxes(doc).first(),
              QStringLiteral("textBox 2000 15200 2000 1000 \"试   验:\""));
    // Without the signature line: empty boxes at 14500.
    thirty.options.SettingsTable.setText(50, Field::C, u"000000");
    doc = sumPrintDoc();
    PrintSummaryTable(doc, thirty, QString());
    EXPECT_EQ(sumPrintBoxes(doc).first(), QStringLiteral("textBox 2000 14500 2000 1000 \"\""));
}

TEST(SummaryTablePrint, CreepRatesAreTheSummaryTablesOfTheScreen) {
    // The recompute's levels and rates, as the screen's summary shows them for the same test.
    auto s = leveltests::lsTest({{"0", 100, 0.1f},
                                 {"15", 100, 0.2f},
                                 {"30", 100, 0.5f}, // a rate
                                 {"0", 200, 0.9f},
                                 {"10", 200, 1.0f},
                                 {"30", 200, 1.2f}, // no reading at half the level
                                 {"0", 400, 2.0f},
                                 {"15", 400, 2.0f},
                                 {"30", 400, 2.0f}}); // no creep: 0
    s->test.StandardCode = 131;
    s->test.TestTypeCode = 6;
    recompute(*s);
    ReportDocument doc = sumPrintDoc();
    const QStringList notes = PrintSummaryTable(doc, *s, QString());
    const SumPrintCells cells = sumPrintTable(doc);
    EXPECT_EQ(sumPrintColumn(cells, 18, 7, 4, 6), (QStringList{u"1.00"_qs, u"--"_qs, u"0.00"_qs}));
    EXPECT_EQ(sumPrintColumn(cells, 18, 2, 4, 6), (QStringList{u"100"_qs, u"200"_qs, u"400"_qs}));
    EXPECT_EQ(notes, QStringList{QStringLiteral("汇总表：第2级无法计算蠕变率，以\"--\"表示")});
}
