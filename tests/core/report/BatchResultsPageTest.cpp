// The results summary of a batch export: its two layouts, column widths with and without margin
// increases, and the forms of its cells, each file in its own standard's decimals.
#include "core/report/BatchResultsPage.h"

#include "core/model/BatchResultRow.h"

#include "core/platform/CellText.h"
#include "core/platform/ValueColumns.h"

#include "support/CollectedTables.h"
#include "support/RecordedTables.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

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
    r.FileName = QStringLiteral("P1.vrt");
    r.LoadInKn = true;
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

// The widths of the table's columns, twips, as recorded (a column's own or the table's).
std::vector<double> columnWidths(const RecordedTable& t, int cols) {
    std::vector<double> widths;
    for (int c = 1; c <= cols; ++c)
        widths.push_back(
            t.value(TableSetting::ColWidth, 0, c)
                .value_or(t.value(TableSetting::ColWidth, 0, 0).value_or(QStringLiteral("0")))
                .toDouble());
    return widths;
}

// The widths as composed before fitting (`others` the width of columns 3 on), narrowed in
// proportion to the text between the margins.
std::vector<double> fittedWidths(double others, int cols, double room, double file = 1100) {
    const double total = 700 + file + (cols - 2) * others;
    std::vector<double> widths{700, file};
    widths.resize(static_cast<std::size_t>(cols), others);
    for (double& w : widths) w = std::floor(w * room / total);
    return widths;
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
    EXPECT_EQ(t.value(TableSetting::Cols, 0, 0), QStringLiteral("13"));
    EXPECT_EQ(t.value(TableSetting::Rows, 0, 0), QStringLiteral("4"));
    EXPECT_EQ(t.value(TableSetting::HeadingRows, 0, 0), QStringLiteral("1"));
    // The file's column takes its 1100 twips from the other eleven (900 each); the 11700 twips
    // are narrowed in proportion to the 9026 between the margins.
    const double room = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
    ASSERT_EQ(room, 9026);
    EXPECT_EQ(columnWidths(t, 13), fittedWidths(900, 13, room));
    EXPECT_EQ(t.value(TableSetting::RowHeight, 0, 0), QStringLiteral("900"));
    EXPECT_EQ(t.value(TableSetting::RowHeight, 1, 0), QStringLiteral("1600"));
    EXPECT_EQ(t.cell(1, 2), QStringLiteral("文件名"));
    EXPECT_EQ(t.cell(1, 6), QStringLiteral("最大试验荷载(kN)"));
    EXPECT_EQ(t.cell(1, 7), QStringLiteral("最大位移量\\ns(mm)"));
    const QStringList first{QStringLiteral("1"),
                            QStringLiteral("P1.vrt"),
                            QStringLiteral("P1"),
                            QStringLiteral("2024-05-01"),
                            QStringLiteral("800"),
                            QStringLiteral("1200"),
                            QStringLiteral("12.35"),
                            QStringLiteral("1080"),
                            QStringLiteral("0.00"),
                            QStringLiteral("62.5%"),
                            QStringLiteral("37.5"),
                            QStringLiteral("1500"),
                            QString()};
    for (int c = 0; c < 13; ++c) EXPECT_EQ(t.cell(2, c + 1), first[c]) << c + 1;
    EXPECT_EQ(t.cell(3, 1), QStringLiteral("2"));
    EXPECT_EQ(t.cell(3, 7), QStringLiteral("12.346"));
    EXPECT_EQ(t.cell(3, 9), QStringLiteral("0.000"));
    EXPECT_EQ(t.cell(3, 10), QStringLiteral("100.0%"));
    EXPECT_EQ(t.cell(4, 10), QString()); // no ratio without a displacement
    EXPECT_EQ(t.cell(5, 1), QString());  // the spare slot prints no row

    // Margin increases of 10 and 5 narrow columns 3 to 13 (to 840); one that is no number counts
    // as none (860).
    s.options.SettingsTable.setText(43, Field::B, u"10");
    s.options.SettingsTable.setText(44, Field::B, u"5");
    EXPECT_EQ(columnWidths(printedSummary(s), 13), fittedWidths(840, 13, room));
    s.options.SettingsTable.setText(44, Field::B, u"abc");
    EXPECT_EQ(columnWidths(printedSummary(s), 13), fittedWidths(860, 13, room));
    // A long name widens the file's column, up to 2200 twips, before the table is fitted.
    s.batch.BatchResults[1].FileName = QStringLiteral("S-12-2026-11-20.vrt");
    EXPECT_EQ(columnWidths(printedSummary(s), 13), fittedWidths(860, 13, room, 2200));
    // 5.5 ems in a word processor's face, and its rules: 1179 twips.
    s.batch.BatchResults[1].FileName = QStringLiteral("S-12-A.vrt");
    EXPECT_EQ(columnWidths(printedSummary(s), 13), fittedWidths(860, 13, room, 1179));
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
    r.FileName = QStringLiteral("D3.vrt");
    Session s = batchSession({r}, false);
    s.options.SettingsTable.setText(43, Field::B, u"10");
    ReportDocument doc;
    const RecordedTable t = printedSummary(s, &doc);
    EXPECT_EQ(t.value(TableSetting::Cols, 0, 0), QStringLiteral("12"));
    EXPECT_EQ(t.value(TableSetting::Rows, 0, 0), QStringLiteral("3"));
    EXPECT_EQ(t.value(TableSetting::HeadingRows, 0, 0), QStringLiteral("2"));
    EXPECT_EQ(columnWidths(t, 12),
              fittedWidths(990, 12, doc.pageWidth() - doc.marginLeft() - doc.marginRight()));
    // A file's name is fitted as a name: smaller, never broken between its characters.
    EXPECT_EQ(t.value(TableSetting::FitText, 3, 2), QStringLiteral("3"));
    EXPECT_FALSE(t.value(TableSetting::RowHeight, 1, 0).has_value());
    EXPECT_EQ(t.cell(1, 5), QStringLiteral("压板面积A(\u33A1)"));
    for (int c : {6, 8}) EXPECT_EQ(t.value(TableSetting::ColSpan, 1, c), QStringLiteral("2"));
    for (int c : {1, 2, 3, 4, 5, 10, 11, 12})
        EXPECT_EQ(t.value(TableSetting::RowSpan, 1, c), QStringLiteral("2")) << c;
    EXPECT_EQ(t.cell(2, 6), QStringLiteral("最大试验荷载(kPa)"));
    EXPECT_EQ(t.cell(2, 9), QStringLiteral("位移量s(mm)"));
    const QStringList row{QStringLiteral("1"),
                          QStringLiteral("D3.vrt"),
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
    for (int c = 0; c < 12; ++c) EXPECT_EQ(t.cell(3, c + 1), row[c]) << c + 1;
}

TEST(BatchResultsPage, LoadHeadingsNameTheUnitOfTheFilesLoads) {
    // Plate and composite-foundation files give pressures in kPa: the single-pile layout's load
    // headings said kN over them. Files of both units side by side each carry their own.
    BatchResultRow plate = pileResult(5, 50, 2);
    plate.LoadInKn = false;
    BatchResultRow foundation;
    foundation.layout = BatchResultRow::Layout::Foundation;
    foundation.MaxLoad = 300;
    foundation.CharacteristicValue = 150;
    foundation.PointCharacteristicValue = 150;
    foundation.LoadInKn = false;
    BatchResultRow pileInFoundations = foundation;
    pileInFoundations.LoadInKn = true;
    const struct {
        const char* what;
        std::vector<BatchResultRow> rows;
        bool pile;
        int row, maxLoad;               // the first body row, the maximum load's column
        std::vector<int> headings;      // the heading cells with a unit (row * 100 + column)
        const char16_t *unit, *heading; // the heading of the maximum load
        const char16_t *cell, *cell2;   // the maximum loads of the first two files
    } cases[] = {
        {"plates as single piles",
         {plate, plate},
         true,
         2,
         6,
         {106, 111, 112},
         u"kPa",
         u"最大试验荷载(kPa)",
         u"1200",
         u"1200"},
        {"piles and a plate",
         {pileResult(5, 50, 5), plate},
         true,
         2,
         6,
         {},
         nullptr,
         u"最大试验荷载",
         u"1200 kN",
         u"1200 kPa"},
        {"foundations",
         {foundation},
         false,
         3,
         6,
         {206, 208, 110},
         u"kPa",
         u"最大试验荷载(kPa)",
         u"300",
         nullptr},
        {"a pile among foundations",
         {foundation, pileInFoundations},
         false,
         3,
         6,
         {},
         nullptr,
         u"最大试验荷载",
         u"300 kPa",
         u"300 kN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordedTable t = printedSummary(batchSession(c.rows, c.pile));
        const int headingRow = c.pile ? 1 : 2;
        EXPECT_EQ(t.cell(headingRow, c.maxLoad), QString::fromUtf16(c.heading));
        for (int at : c.headings)
            EXPECT_TRUE(
                t.cell(at / 100, at % 100).endsWith(u'(' + QString::fromUtf16(c.unit) + u')'))
                << at;
        EXPECT_EQ(t.cell(c.row, c.maxLoad), QString::fromUtf16(c.cell));
        if (c.cell2) {
            EXPECT_EQ(t.cell(c.row + 1, c.maxLoad), QString::fromUtf16(c.cell2));
        }
    }
}

TEST(BatchResultsPage, ValuesStayWholeAndTheNamesColumnGivesWay) {
    // Five-digit loads, three-digit displacements, full dates and a file name longer than the
    // table can hold: "2026-" broke from "11-20" even at the base margins while the names'
    // column kept a third of the table, and "12 / 00", "103 / .80" at the largest increases.
    BatchResultRow big = pileResult(284.25, 40, 5);
    big.TestNumber = QStringLiteral("S-128#");
    big.TestDate = QStringLiteral("2026-11-20");
    big.Size = QStringLiteral("1200");
    big.MaxLoad = 16005;
    big.TotalDuration = 2550;
    big.ResidualDisplacement = 170.55;
    big.BearingCapacity = 16005;
    big.ReactionWeight = 20000;
    big.MethodName = QStringLiteral("慢速维持荷载法");
    BatchResultRow shortName = big, longName = big, chineseName = big;
    shortName.FileName = QStringLiteral("a.vrt");
    longName.FileName = QStringLiteral("uplift_pile_number_0001234567890_long_file_name_test.vrt");
    // A name of Chinese words, a date and hyphens: it kept its column while every value broke
    // at 85 + 85, or was broken inside "桩基检测" where a "-" was on the line.
    chineseName.FileName = u"2026-11-20-桩基检测-甲区三号楼工程桩抗压静载试验记录.vrt"_s;
    const struct {
        const char16_t *left, *right;
        bool datesWhole; // at the largest increases a date may break after its "-", nothing else
    } cases[] = {
        {u"0", u"0", true}, {u"90", u"0", true}, {u"85", u"85", false}, {u"90", u"90", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(
            (QString::fromUtf16(c.left) + QStringLiteral(" + ") + QString::fromUtf16(c.right))
                .toStdString());
        Session s = batchSession({shortName, longName, chineseName, big}, true);
        s.options.SettingsTable.setText(43, Field::B, c.left);
        s.options.SettingsTable.setText(44, Field::B, c.right);
        ReportDocument doc;
        CollectedTables sink;
        doc.setSink(&sink);
        doc.startDoc();
        PrintResultSummary(doc, s);
        doc.endDoc();
        ASSERT_EQ(sink.tables.size(), 1u);
        const SinkTable& t = sink.tables[0];
        const double points = t.style.size;
        EXPECT_GE(points, MinimumCellPoints);
        double total = 0;
        for (double w : t.colWidths) total += w;
        EXPECT_LE(total, doc.pageWidth() - doc.marginLeft() - doc.marginRight() + 0.5);
        for (int r = 1; r < t.rows; ++r)
            for (int col = 0; col < t.cols; ++col) {
                const QString text = t.text[t.index(r, col)];
                if (col == 1 && text != shortName.FileName) {
                    // A name: never cut, its lines ending where its pieces do.
                    const QString name = text.split(u'\n').join(QString());
                    QStringList ends;
                    QString end;
                    for (const FileNamePiece& piece : fileNamePieces(name))
                        ends << (end += piece.text);
                    QString read;
                    for (const QString& line : text.split(u'\n'))
                        EXPECT_TRUE(ends.contains(read += line)) << text.toStdString();
                    continue;
                }
                if (col == 12) {
                    // The remark's Chinese words stay whole where the table holds them.
                    for (const char16_t* split : {u"慢\n速", u"维\n持", u"荷\n载"}) {
                        EXPECT_TRUE(!c.datesWhole || !text.contains(QString::fromUtf16(split)))
                            << text.toStdString();
                    }
                    continue;
                }
                // Each value on one line, in the report's face and in a word processor's.
                const bool date = col == 3 && !c.datesWhole;
                for (const QString& part :
                     date ? QStringList{u"2026-"_qs, u"11-"_qs, u"20"_qs} : QStringList{text}) {
                    const double need = std::max(reportTextWidth(part, points) + CellPadding,
                                                 substituteTextWidth(part, points) + 20);
                    EXPECT_GE(t.colWidths[static_cast<std::size_t>(col)] + 0.5, need)
                        << r << ' ' << col << ' ' << part.toStdString();
                }
            }
        // The headings keep their words, as every other table's do.
        for (int col = 0; col < t.cols; ++col)
            EXPECT_EQ(recordedTables(doc).at(0).value(TableSetting::FitText, 1, col + 1),
                      QStringLiteral("2"));
    }
}
