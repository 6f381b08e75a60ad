// The Excel export of a horizontal test: its data, record and summary tables written as the
// program's export writes them and read back, names, titles, time column and frame.
#include "core/export/ExcelExport.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/files/WorkbookReader.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

using namespace vrt;

namespace horizontal_excel_tests {

namespace {

// `rows` readings in levels of five cycles, 40 kN a level.
std::unique_ptr<Session> horizontalTest(int rows, int layout) {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/H1.vwy");
    s->test.DataKind = DataKindCode::Horizontal;
    s->test.RecordLayout = layout;
    s->test.LoadStep = 40;
    // Readings fall into levels by integer division: rows 0 to 4 carry 40 kN and rows 5 to 9 carry
    // 80 kN, so 7 readings make one full level and a started second, and 30 readings make six
    // levels up to 240 kN.
    for (int i = 0; i < rows; ++i) {
        RecordRowSP& r = s->test.RecordTableSP.at(std::size_t(i));
        // Readings are six minutes apart, zero-padded: row 0 is 09:00 and row 1 is 09:06. The
        // minute wraps while the hour stays, so row 10 is 09:00 again; the checks below look at
        // the first row's time alone.
        r.Time.setText(QStringLiteral("09:%1").arg(i * 6 % 60, 2, 10, QChar(u'0')));
        r.Load = 40.0f * float(i / 5 + 1);
        r.OilPressure = 2.5f;
        r.Cycle = static_cast<std::int16_t>(i % 5 + 1);
        r.Gauges = {1.5f, 1.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.25f, 0.25f};
    }
    s->test.RowCountSP = rows;
    s->test.ReadingCount = rows;
    // The row after the last reading gets the empty-load mark, so the table must have room for one
    // row more than `rows`.
    s->test.RecordTableSP.at(std::size_t(rows)).Load = RecordRowSP::EmptyLoad;
    // Comes last, once the rows, both counts and the end mark are in place.
    recomputeHorizontal(*s);
    return s;
}

// Gives one part of the zip package as raw text, so that a test can look at XML the workbook
// reader does not show. An archive that cannot be opened or a part that is not there gives an
// empty string, in which a search finds nothing.
std::string packagePart(const QString& path, const char* name) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip) return {};
    std::string text;
    if (zip_file_t* f = zip_fopen(zip, name, 0)) {
        char buffer[4096];
        // Signed, because zip_fread returns -1 on an error; that ends the loop just as 0 does at
        // the end of the part.
        zip_int64_t n;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
        zip_fclose(f);
    }
    zip_close(zip);
    return text;
}

} // namespace

TEST(HorizontalExcel, TablesAreWrittenWithTheirNamesTitlesTimesAndFrames) {
    struct Case {
        const char* what;
        int layout;
        ExcelTable table;
        int readings;
        const char16_t* sheet;
        QStringList titles;
        int timeColumn; // -1: none
        const char* frame;
    };
    // The frame follows from the readings and the titles. Seven readings and the title row make 8
    // rows, and twelve titles reach column L. Oil pressure adds a column, which moves the frame to
    // M and the time from column 2 to 3. The summary has a row for each level: 30 readings in
    // fives give 6, with the titles 7 rows, by five columns to E.
    const Case cases[] = {
        {"data table",
         Layout::Vrt,
         ExcelTable::Record,
         7,
         u"数据表",
         {"序号", "荷载(kN)", "观测时间", "循环数", "加载位移上表1(mm)", "加载位移上表2(mm)",
          "加载位移下表1(mm)", "加载位移下表2(mm)", "卸载位移上表1(mm)", "卸载位移上表2(mm)",
          "卸载位移下表1(mm)", "卸载位移下表2(mm)"},
         2,
         "A1:L8"},
        {"data table with oil pressures",
         Layout::VrtOil,
         ExcelTable::Record,
         7,
         u"数据表",
         {"序号", "荷载(kN)", "油压", "观测时间", "循环数", "加载位移上表1(mm)",
          "加载位移上表2(mm)", "加载位移下表1(mm)", "加载位移下表2(mm)", "卸载位移上表1(mm)",
          "卸载位移上表2(mm)", "卸载位移下表1(mm)", "卸载位移下表2(mm)"},
         3,
         "A1:M8"},
        {"record table",
         Layout::Vrt,
         ExcelTable::LoadSettlement,
         7,
         u"记录表",
         {"序号", "荷载(kN)", "观测时间", "循环数", "加载上表读数(mm)", "加载下表读数(mm)",
          "卸载上表读数(mm)", "卸载下表读数(mm)", "水平位移加载(mm)", "水平位移卸载(mm)",
          "加载上下表读数差", "转角"},
         2,
         "A1:L8"},
        {"summary of six levels",
         Layout::Vrt,
         ExcelTable::Summary,
         30,
         u"汇总表",
         {"序号", "荷载(kN)", "维持时间(min)", "水平位移量累计最大", "残余水平位移量累计最大"},
         -1,
         "A1:E7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("h.xlsx"));
        std::unique_ptr<Session> s = horizontalTest(c.readings, c.layout);
        // Taken before the export, as the state the session is compared with at the end.
        const Session before = s->duplicate();
        const QString sheet = QString::fromUtf16(c.sheet);
        ScriptedAsker asker;
        // The file question comes first and the closing message second; the message must name the
        // very path that was answered.
        asker.expectFile(sheet + QStringLiteral("导出为Excel工作簿"), path)
            .expect(QStringLiteral("Excel文件导出结束：\n") + path, Answer::Ok);
        EXPECT_EQ(exportExcelTable(*s, asker, c.table, 1280), ExcelExportEnd::Written);
        EXPECT_TRUE(asker.done());
        // The suggested name joins the base name of the session's file with the sheet name:
        // /data/H1.vwy gives H1_ and the sheet.
        EXPECT_EQ(asker.lastSuggested, QStringLiteral("H1_") + sheet);

        auto read = readWorkbook(path);
        ASSERT_TRUE(std::holds_alternative<Workbook>(read));
        const Workbook& book = std::get<Workbook>(read);
        QStringList titles;
        for (int col = 0; col < c.titles.size(); ++col) titles << book.text(0, col);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(book.text(1, 0), QStringLiteral("1"));
        EXPECT_EQ(book.text(1, 1), QStringLiteral("40"));
        if (c.timeColumn >= 0) {
            // Entered as 09:00 and read back with seconds.
            EXPECT_EQ(book.text(1, c.timeColumn), QStringLiteral("09:00:00"));
        }

        EXPECT_NE(packagePart(path, "xl/workbook.xml").find("name=\"" + sheet.toStdString() + "\""),
                  std::string::npos);
        // Compares two truth values, so the time format must be there when the table has a time
        // column and absent when it has none, as in the summary.
        EXPECT_EQ(packagePart(path, "xl/styles.xml").find("formatCode=\"h:mm\"") !=
                      std::string::npos,
                  c.timeColumn >= 0);
        EXPECT_NE(packagePart(path, "xl/worksheets/sheet1.xml")
                      .find(std::string("<dimension ref=\"") + c.frame + "\"/>"),
                  std::string::npos);
        // Exporting only reads the test.
        EXPECT_TRUE(s->test.RecordTableSP == before.test.RecordTableSP);
        EXPECT_EQ(s->view.TableView, before.view.TableView);
    }
}

} // namespace horizontal_excel_tests
