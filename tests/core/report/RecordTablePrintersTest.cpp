// The printed data record and raw-data tables: pages of the preview from the rows built, line
// numbers, merged level loads, headings of each layout, widths within the printable width, and
// the export's whole tables.
#include "core/report/RecordTablePrinters.h"

#include "support/PrintedRowsSession.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The calls of each table: from its "startTable" to its "endTable".
std::vector<QStringList> recPrintedTables(const ReportDocument& doc) {
    // The start and end calls are not stored themselves, and calls outside a table, such as title
    // paragraphs, are dropped. `tables.back()` is valid because `inside` is set only after an
    // entry has been added.
    std::vector<QStringList> tables;
    bool inside = false;
    for (const QString& call : doc.calls()) {
        if (call == QStringLiteral("startTable")) {
            tables.emplace_back();
            inside = true;
        } else if (call == QStringLiteral("endTable")) {
            inside = false;
        } else if (inside) {
            tables.back() << call;
        }
    }
    return tables;
}

// Builds a call in the form the document records it. The codes used in these tests are 1 for the
// number of rows, 2 for the number of columns, 18 for a cell's text and 41 for the number of lines
// a cell is merged over. The value is filled in last, so a percent sign in it is not taken for a
// placeholder.
QString recTableCall(int code, int row, int col, const QString& value) {
    return QStringLiteral("table %1 %2 %3 \"%4\"").arg(code).arg(row).arg(col).arg(value);
}

// The text a cell was given last, as the calls record it (a line break as "\\n").
QString recLastCellText(const QStringList& table, int row, int col) {
    // The opening quote is part of the prefix, so what follows it is the text plus one closing
    // quote, which `chopped(1)` removes. Later calls overwrite earlier ones, and a cell that was
    // never written gives an empty text.
    const QString prefix = QStringLiteral("table 18 %1 %2 \"").arg(row).arg(col);
    QString text;
    for (const QString& call : table)
        if (call.startsWith(prefix)) text = call.mid(prefix.size()).chopped(1);
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

// Takes the number between the quotes of the row-count call; -1 means the table recorded none,
// which cannot be mistaken for an empty table. Heading rows are included in the count.
int recTableRows(const QStringList& table) {
    for (const QString& call : table)
        if (call.startsWith(QStringLiteral("table 1 0 0 ")))
            return call.section(QLatin1Char('"'), 1, 1).toInt();
    return -1;
}

// `readings` counts the level start too: the level takes one line and the other `readings - 1`
// follow, so 60 gives 60 printed lines. `format` is "0" for format one and "1" for format two.
std::unique_ptr<Session> recSessionOfReadings(int readings, const char16_t* format) {
    PrintedRowsSession b;
    b.level(100).readings(readings - 1);
    std::unique_ptr<Session> s = b.finish();
    s->options.SettingsTable.setText(63, Field::A, format);
    s->options.SettingsTable.setText(49, Field::C, u"4"); // no page numbers
    return s;
}

// Composes one section into a fresh document and returns the row count of each table, one per page
// in these tests. The section must report itself as composed even when it prints no table, so an
// empty result still passes the check inside.
std::vector<int> recSectionTableRows(const Session& s, int record) {
    ReportDocument doc;
    doc.startDoc();
    PageNumbering numbering;
    EXPECT_TRUE(composeRecordSection(doc, s, record, numbering));
    std::vector<int> rows;
    for (const QStringList& t : recPrintedTables(doc)) rows.push_back(recTableRows(t));
    return rows;
}

} // namespace

TEST(RecordTablePrinters, PreviewPagesFollowTheRowsBuilt) {
    std::unique_ptr<Session> s = recSessionOfReadings(60, u"0");
    // A page of format one holds 25 lines under 2 heading rows. 60 lines split into 25, 25 and 10,
    // which makes tables of 27, 27 and 12 rows. Section 0 is the data record and 8 the raw data,
    // and both split alike.
    EXPECT_EQ(recSectionTableRows(*s, 0), (std::vector<int>{27, 27, 12}));
    EXPECT_EQ(recSectionTableRows(*s, 8), (std::vector<int>{27, 27, 12}));
    // The third page numbers its lines 51 to 60.
    ReportDocument doc;
    doc.startDoc();
    PageNumbering numbering;
    composeRecordSection(doc, *s, 0, numbering);
    const QStringList third = recPrintedTables(doc).at(2);
    EXPECT_TRUE(third.contains(recTableCall(18, 3, 1, QStringLiteral("51"))));
    EXPECT_TRUE(third.contains(recTableCall(18, 12, 1, QStringLiteral("60"))));

    s->options.SettingsTable.setText(63, Field::A, u"1");
    // Format two holds 32 lines a page: 60 lines give 32 + 2 = 34 and 28 + 2 = 30 rows. With 70
    // lines the last page keeps 70 - 64 = 6 lines, hence 8 rows.
    EXPECT_EQ(recSectionTableRows(*s, 0), (std::vector<int>{34, 30}));
    std::unique_ptr<Session> seventy = recSessionOfReadings(70, u"1");
    EXPECT_EQ(recSectionTableRows(*seventy, 8), (std::vector<int>{34, 34, 8}));

    // An end mark before the count: the pages hold the 20 readings, no empty numbered lines.
    s->options.SettingsTable.setText(63, Field::A, u"0");
    s->test.RecordTable[20].Time.setAscii("11111");
    // 20 lines and 2 heading rows. With the mark in the very first record, next, no table is
    // printed at all, not even its headings.
    EXPECT_EQ(recSectionTableRows(*s, 0), (std::vector<int>{22}));
    s->test.RecordTable[0].Time.setAscii("11111");
    EXPECT_EQ(recSectionTableRows(*s, 0), std::vector<int>{});

    // The other sections, and the record table of tests of another kind, are not these.
    ReportDocument other;
    other.startDoc();
    PageNumbering n;
    EXPECT_FALSE(composeRecordSection(other, *s, 1, n));
    s->test.DataKind = DataKindCode::Horizontal;
    EXPECT_FALSE(composeRecordSection(other, *s, 0, n));
    // The one call recorded is `startDoc` from above: a section that is refused must leave the
    // document untouched, so that nothing half printed stays behind.
    EXPECT_TRUE(other.calls().size() == 1);
}

TEST(RecordTablePrinters, FormatTwoMergesTheLevelLoadOverItsLinesOnEachPage) {
    // Each level start is a line of its own, so `level` plus `readings(n)` gives n + 1 lines. The
    // total is 2 + 5 + 22 + 6 + 2 = 37: 32 on the first page and 5 on the second.
    PrintedRowsSession b;
    b.level(100).readings(1);  // lines 1 and 2
    b.level(200).readings(4);  // lines 3 to 7
    b.level(300).readings(21); // lines 8 to 29
    b.level(400).readings(5);  // lines 30 to 32, and 1 to 3 of the next page
    b.level(500).readings(1);
    std::unique_ptr<Session> s = b.finish();
    s->options.SettingsTable.setText(63, Field::A, u"1");
    s->options.SettingsTable.setText(49, Field::C, u"4");
    for (int record : {0, 8}) {
        ReportDocument doc;
        doc.startDoc();
        PageNumbering numbering;
        ASSERT_TRUE(composeRecordSection(doc, *s, record, numbering));
        const std::vector<QStringList> pages = recPrintedTables(doc);
        ASSERT_EQ(pages.size(), 2u);
        for (auto [row, lines] : {std::pair{3, 2}, {5, 5}, {10, 22}, {32, 3}})
            EXPECT_TRUE(pages[0].contains(recTableCall(41, row, 1, QString::number(lines))))
                << record << " row " << row;
        // The merge starts anew on the second page: the remaining 3 lines of level 400 take rows 3
        // to 5, and level 500 follows at row 6 with 2 lines.
        EXPECT_TRUE(pages[1].contains(recTableCall(41, 3, 1, QStringLiteral("3"))));
        EXPECT_TRUE(pages[1].contains(recTableCall(41, 6, 1, QStringLiteral("2"))));
        // The continued level shows its load again in the record table, nothing in the raw one.
        EXPECT_TRUE(pages[1].contains(
            recTableCall(18, 3, 1, record == 0 ? QStringLiteral("400") : QString())));
        EXPECT_TRUE(pages[0].contains(recTableCall(18, 32, 1, QStringLiteral("400"))));
    }
}

TEST(RecordTablePrinters, HeadingsOfEachLayout) {
    std::unique_ptr<Session> s = recSessionOfReadings(3, u"0");
    // The stroke is on for every case, yet the raw-data tables expect no stroke column: their
    // `cols` stays at 11 in both formats.
    s->test.StrokeColumnOn = true;
    struct Case {
        // Each case pairs a print function with the row function that fits its layout. Format one
        // adds a line-number column to the rows, so 11 built columns print as 12 and 12 as 13;
        // format two has no line numbers and prints the 12 or 11 it was given.
        void (*print)(ReportDocument&, const SessionParts&, int, int, const PrintRows&, RecordTitle,
                      bool);
        PrintRows (*rows)(const SessionParts&);
        RecordTitle title;
        bool workingStroke;
        int cols;
        QStringList headings; // row 1 from column 1
    } cases[] = {
        {&PrintRecordTable,
         &GetRecordRows,
         RecordTitle::Record,
         false,
         12,
         {"序 号", "荷 载 (kN)", "读 数 时 间", "位  移 (mm)", "", "", "", "平 均 位 移 (mm)", "",
          "", "千斤顶\r\n实际行程(mm)", "备 注"}},
        {&PrintRecordTable,
         &GetRawDataRows,
         RecordTitle::RawData,
         false,
         11,
         {"序 号", "荷 载 (kN)", "读 数 时 间", "位  移 (mm)", "", "", "", "平 均 位 移 (mm)", "",
          "", "备 注"}},
        {&PrintRecordTableOil,
         &GetRecordRowsOil,
         RecordTitle::Record,
         true,
         13,
         {"序 号", "荷 载 (kN)", "油压 (MPa)", "读 数 时 间", "位  移 (mm)", "", "", "",
          "平 均 位 移 (mm)", "", "", "千斤顶\r\n工作行程(mm)", "备 注"}},
        {&printRecordTableFormatTwo,
         &recordRowsFormatTwo,
         RecordTitle::Record,
         true,
         12,
         {"理论 荷载 (kN)", "荷载 (kN)", "油压 (MPa)", "记录 时间", "实际 间隔 (min)",
          "实 测 读 数 (mm)", "", "", "", "平均 位 移 (mm)", "千斤顶\r\n工作行程(mm)", "备 注"}},
        {&printRecordTableFormatTwo,
         &rawDataRowsFormatTwo,
         RecordTitle::RawData,
         true,
         11,
         {"理论 荷载 (kN)", "荷载 (kN)", "油压 (MPa)", "记录 时间", "实际 间隔 (min)",
          "实 测 读 数 (mm)", "", "", "", "平均 位 移 (mm)", "备注"}},
    };
    for (const Case& c : cases) {
        // Selects the wording of the stroke heading: 工作行程 when the initial stroke is missing, 实际行程
        // otherwise. The raw-data cases have no such heading, so the value does not show there.
        s->test.InitialStrokeMissing = c.workingStroke;
        ReportDocument doc;
        doc.startDoc();
        const PrintRows rows = c.rows(*s);
        c.print(doc, *s, 0, rows.rowCount(), rows, c.title, false);
        const QStringList table = recPrintedTables(doc).at(0);
        EXPECT_TRUE(table.contains(recTableCall(2, 0, 0, QString::number(c.cols)))) << c.cols;
        for (int col = 1; col <= c.cols; ++col) {
            const QString heading = c.headings.value(col - 1);
            // An empty entry in `headings` stands for a cell next to a heading that spans several
            // columns, and is skipped. The number of columns is checked separately above.
            if (heading.isEmpty()) continue;
            EXPECT_EQ(recLastCellText(table, 1, col), heading) << c.cols << " col " << col;
        }
        const QString title = c.title == RecordTitle::Record ? QStringLiteral("数据记录表")
                                                             : QStringLiteral("原始数据表");
        EXPECT_TRUE(doc.calls().contains(QStringLiteral("paragraph \"") + title + '"'));
    }
    s->test.LoadInKn = false;
    ReportDocument kpa;
    kpa.startDoc();
    // The range from 0 to 0 prints no lines although rows were built, which isolates the headings.
    // The unit in both load headings follows `LoadInKn`, switched off just before.
    printRecordTableFormatTwo(kpa, *s, 0, 0, recordRowsFormatTwo(*s), RecordTitle::Record, true);
    const QStringList table = recPrintedTables(kpa).at(0);
    EXPECT_TRUE(table.contains(recTableCall(18, 1, 1, QStringLiteral("理论 荷载 (kPa)"))));
    EXPECT_TRUE(table.contains(recTableCall(18, 1, 2, QStringLiteral("荷载 (kPa)"))));
    EXPECT_EQ(recTableRows(table), 2); // an empty table keeps its heading rows
}

TEST(RecordTablePrinters, TablesStayWithinThePrintableAreaAndTextsWithinTheirCells) {
    std::unique_ptr<Session> s = recSessionOfReadings(40, u"0");
    setHeaderText(s->test.RecordTable, 13, Field::A, u"某工程");
    // Gives the first gauge a long text with a sign and three digits before the point, so that the
    // width checks below work on full cells. Record 0 is left alone because it is the level start.
    for (int r = 1; r < 40; ++r) s->test.RecordTable[r].Values[Value::Gauge1] = -123.45f;
    for (bool stroke : {false, true}) {
        s->test.StrokeColumnOn = stroke;
        // Layout 0 is plain format one, 1 is format one with the oil-pressure column and 2 is
        // format two. Each runs with and without the stroke column, since an extra column has to
        // share the same page width.
        for (int layout = 0; layout < 3; ++layout) {
            s->options.SettingsTable.setText(63, Field::A, layout == 2 ? u"1" : u"0");
            s->test.RecordLayout = layout == 1 ? Layout::VrtOil : Layout::Vrt;
            ReportDocument doc;
            doc.startDoc();
            PageNumbering numbering;
            composeRecordSection(doc, *s, 0, numbering);
            // 40 lines exceed both the 25 of format one and the 32 of format two, so a continued
            // page is measured as well. It also keeps the loops below from passing on an empty
            // document.
            ASSERT_GE(doc.pageCount(), 2);
            const double left = doc.marginLeft(), right = doc.pageWidth() - doc.marginRight();
            for (const ReportPage& page : doc.pages())
                for (const ReportItem& item : page.items) {
                    if (item.kind == ReportItem::Kind::Frame) {
                        // Half a unit of tolerance at the left and right edges; the bottom margin
                        // has none.
                        EXPECT_GE(item.box.left(), left - 0.5) << layout << stroke;
                        EXPECT_LE(item.box.right(), right + 0.5) << layout << stroke;
                        EXPECT_LE(item.box.bottom(), doc.pageHeight() - doc.marginBottom());
                    }
                    if (item.kind == ReportItem::Kind::Text && item.middle) {
                        // Only texts marked `middle` are measured, each at its own font size
                        // against the width of its box.
                        EXPECT_LE(reportTextWidth(item.text, item.fontSize), item.box.width())
                            << item.text.toStdString() << " layout " << layout;
                    }
                }
        }
    }
}

TEST(RecordTablePrinters, TheExportPrintsEachTableWholeInOneCall) {
    std::unique_ptr<Session> s = recSessionOfReadings(60, u"0");
    // Switches a list of sections off before turning on 0 and 8, the data record and the raw data,
    // so that the document holds exactly the two tables counted below. The order matters, because
    // 0 and 8 are in the list too.
    for (int record : {0, 6, 1, 8, 5, 16, 9, 2, 3, 4, 7, 58, 76, 77})
        s->options.SettingsTable.setText(record, Field::B, u"0");
    s->options.SettingsTable.setText(0, Field::B, u"1");
    s->options.SettingsTable.setText(8, Field::B, u"1");
    s->test.RecordTable[50].RawTime.setAscii("11111");
    ExportPrinters printers;
    // The callback keeps a reference to `s`, which outlives its use in `composeExportDocument`.
    // For each step it is asked about, it returns the printer that `recordExportPrinter` has for
    // this session.
    printers.printerFor = [&s](ExportStep step) { return recordExportPrinter(*s, step); };
    // The oil-pressure layout has its column in the record and raw-data tables of format one.
    struct Case {
        const char16_t* format;
        int layout;
        // Format one prints 10 columns plus the line number, 11, and one more for the pressure in
        // the oil layout. Format two has a pressure column of its own, so the oil layout leaves it
        // at 11.
        int recordCols, rawCols;
    } cases[] = {{u"0", Layout::Vrt, 11, 11},
                 {u"0", Layout::VrtOil, 12, 12},
                 {u"1", Layout::VrtOil, 11, 11}};
    for (const Case& c : cases) {
        s->options.SettingsTable.setText(63, Field::A, c.format);
        s->test.RecordLayout = c.layout;
        ReportDocument doc;
        const ExportedReport report = composeExportDocument(doc, *s, {}, printers);
        EXPECT_EQ(report.tableCount, 2);
        const std::vector<QStringList> tables = recPrintedTables(doc);
        ASSERT_EQ(tables.size(), 2u);
        // All 60 lines are in one table with 2 heading rows, where the preview would split them
        // into 27, 27 and 12. The raw table stops at the mark in record 50: 50 + 2 = 52.
        EXPECT_EQ(recTableRows(tables[0]), 62);
        EXPECT_EQ(recTableRows(tables[1]), 52); // the raw readings end at their own mark
        EXPECT_TRUE(tables[0].contains(recTableCall(2, 0, 0, QString::number(c.recordCols))));
        EXPECT_TRUE(tables[1].contains(recTableCall(2, 0, 0, QString::number(c.rawCols))));
        // The tables are whole as calls but still flow over pages: two tables of 62 and 52 rows
        // need at least four.
        EXPECT_GE(doc.pageCount(), 4);
    }
    // A step that is neither of these two tables gets an empty function, which tests as false.
    EXPECT_FALSE(recordExportPrinter(*s, ExportStep::SummaryTable));
}
