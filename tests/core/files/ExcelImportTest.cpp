// The Excel import: workbooks written by other programs (libxlsxwriter here, SheetJS for the
// .xls fixture) read into texts and made a new, untitled test; what is refused, and why.
#include "core/files/ExcelImport.h"
#include "core/app/ProgramTitle.h"
#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/base/VbNumber.h"
#include "core/export/ExcelSheets.h"
#include "core/files/OpenFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/tables/RecordTableColumns.h"
#include "support/CraftedWorkbook.h"
#include "support/FixtureFiles.h"
#include "support/NativeTemporaryDir.h"
#include "support/QtPrinters.h"
#include "support/ReadingsTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <memory>
#include <string>
#include <vector>

using namespace vrt;

namespace {

const QString ImportSaveFirst = QStringLiteral("文件没有保存！保存否？");
const QString Caption = QStringLiteral("VRT 静力载荷数据处理软件 3.8.0 - ");

// A cell of a sheet written with libxlsxwriter; a clock is a fraction of a day with a time format.
struct Cell {
    enum Kind { Empty, Text, Number, Clock } kind = Empty;
    std::string text;
    double number = 0;
    std::string format = "hh:mm"; // of a clock; empty: the built-in h:mm
};
Cell T(const char* text) {
    return {Cell::Text, text};
}
Cell N(double value) {
    return {Cell::Number, {}, value};
}
Cell At(int h, int m, double s = 0, std::string format = "hh:mm") {
    return {Cell::Clock, {}, (h * 3600 + m * 60 + s) / 86400, std::move(format)};
}
Cell Days(double value, std::string format) {
    return {Cell::Clock, {}, value, std::move(format)};
}
using Sheet = std::vector<std::vector<Cell>>;

struct XlsxOptions {
    bool inlineStrings = false; // libxlsxwriter's constant-memory mode writes strings inline
    Sheet secondSheet;
};

void writeXlsx(const QString& path, const Sheet& sheet, const XlsxOptions& options = {}) {
    lxw_workbook_options opt{};
    opt.constant_memory = options.inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    ASSERT_NE(book, nullptr);
    auto writeSheet = [&](const Sheet& cells) {
        lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
        for (std::size_t r = 0; r < cells.size(); ++r) {
            for (std::size_t c = 0; c < cells[r].size(); ++c) {
                const Cell& cell = cells[r][c];
                if (cell.kind == Cell::Text)
                    worksheet_write_string(ws, r, c, cell.text.c_str(), nullptr);
                if (cell.kind == Cell::Number)
                    worksheet_write_number(ws, r, c, cell.number, nullptr);
                if (cell.kind == Cell::Clock) {
                    lxw_format* f = workbook_add_format(book);
                    if (cell.format.empty())
                        format_set_num_format_index(f, 20);
                    else
                        format_set_num_format(f, cell.format.c_str());
                    worksheet_write_number(ws, r, c, cell.number, f);
                }
            }
        }
    };
    writeSheet(sheet);
    if (!options.secondSheet.empty()) writeSheet(options.secondSheet);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

std::vector<Cell> dashes(int n) {
    return std::vector<Cell>(n, T("--"));
}

// Two levels read in the layout without oil pressure: number, load, time, gauges 1# to 4#,
// average; with `oil`, an oil-pressure column after the load.
Sheet readingsSheet(bool oil) {
    auto row = [&](double n, double load, double pressure, Cell time, std::vector<Cell> rest) {
        std::vector<Cell> cells{N(n), N(load)};
        if (oil) cells.push_back(pressure < 0 ? T("--") : N(pressure));
        cells.push_back(time);
        cells.insert(cells.end(), rest.begin(), rest.end());
        return cells;
    };
    std::vector<Cell> head{T("序号"), T("荷载(kN)"), T("时间"), T("1#"),
                           T("2#"),   T("3#"),       T("4#"),   T("平均(mm)")};
    if (oil) head.insert(head.begin() + 2, T("油压"));
    return {head,
            row(1, 200, -1, T("--:--"), dashes(5)),
            row(2, 200, 2.5, At(9, 5), {N(0.52), N(0.5), N(0.49), N(0.51), N(0.505)}),
            row(3, 200, 2.5, At(9, 35), {N(0.61), N(0.6), N(0.58), N(0.6), N(0.5975)}),
            row(4, 400, -1, T("--:--"), dashes(5)),
            row(5, 400, 5.1, At(10, 30), {N(1.25), N(1.2), N(1.22), N(1.24), N(1.2275)}),
            row(6, 400, 5.1, At(11, 0), {N(1.31), N(1.3), N(1.29), N(1.33), N(1.3075)})};
}

class ExcelImportTest : public testing::Test {
protected:
    ExcelImportTest() : session(std::make_unique<Session>()) {
        validateSettings(session->options.SettingsTable);
        // The test open before: recognisable in its header, raw readings, kind and options.
        Session& s = *session;
        s.CurrentFilePath = QStringLiteral("/previous/test.vrt");
        setHeaderText(s.test.RecordTable, 0, Field::C, u"旧工程");
        setHeaderText(s.test.RecordTable, 7, Field::A, u"7K2A");
        s.test.RecordTable[0].RawTime.setAscii("08:00");
        s.test.RawRowCount = 1;
        s.test.DataKind = DataKindCode::Horizontal;
        s.test.StandardCode = 12;
        s.test.TestTypeCode = 2;
        s.test.LoadInKn = false;
        s.test.PlateArea = 2;
        s.test.RecordLayout = Layout::Vrt;
        s.view.CurveView = 3;
        s.options.SettingsTable.setText(200, Field::C, u"the user's own");
        before = std::make_unique<Session>(s.duplicate());
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Chooses `file` in the import's file dialog; `told` is the message expected then.
    CommandResult import(const QString& file, const QString& told = {}) {
        asker.expectFile(ExcelImportTitle, file);
        CommandResult out = importExcel(*session, asker, nullptr);
        EXPECT_EQ(out.message.text.toStdString(), told.toStdString());
        return out;
    }

    void expectUnchanged() const {
        const Session& s = *session;
        EXPECT_TRUE(s.test.RecordTable == before->test.RecordTable);
        EXPECT_EQ(s.CurrentFilePath, before->CurrentFilePath);
        EXPECT_EQ(s.test.DataKind, before->test.DataKind);
        EXPECT_EQ(s.test.RecordLayout, before->test.RecordLayout);
        EXPECT_EQ(s.test.StandardCode, before->test.StandardCode);
        EXPECT_EQ(s.DataModified, before->DataModified);
        EXPECT_FALSE(s.Untitled);
    }

    QStringList times(int count) const {
        QStringList out;
        for (int r = 0; r < count; ++r) out << session->test.RecordTable[r].Time.text();
        return out;
    }

    QTemporaryDir dir;
    ScriptedAsker asker;
    std::unique_ptr<Session> session;
    std::unique_ptr<Session> before;
};

// ---------------------------------------------------------------- the layouts

struct LayoutCase {
    bool oil;
    int layout;
    const char* document;
};

class ExcelImportLayout : public ExcelImportTest, public testing::WithParamInterface<LayoutCase> {};

// Eight sheet columns (nine with the grid's number column) carry no oil pressure; nine or more
// (ten) do, and every column after the load moves one place right.
TEST_P(ExcelImportLayout, ColumnsChooseTheLayoutAndEveryReadingLands) {
    const LayoutCase c = GetParam();
    writeXlsx(path("P1.xlsx"), readingsSheet(c.oil));
    const CommandResult out = import(path("P1.xlsx"));
    ASSERT_TRUE(out.changed()) << out.message.text.toStdString();
    EXPECT_TRUE(asker.done());

    const Session& s = *session;
    const QString document = path(QString::fromUtf8(c.document));
    EXPECT_EQ(s.test.RecordLayout, c.layout);
    EXPECT_EQ(s.CurrentFilePath, document);
    EXPECT_TRUE(out.refresh.testFlag(Refresh::Caption));
    // The proposed file does not exist yet: the caption calls the test new.
    EXPECT_EQ(windowCaption(s),
              Caption + QStringLiteral("新文件") + document.mid(document.lastIndexOf(u'.')));
    EXPECT_EQ(s.test.ReadingCount, 6);
    EXPECT_EQ(times(7),
              (QStringList{"--:--", "09:05", "09:35", "--:--", "10:30", "11:00", "11111"}));
    const RowTable& t = s.test.RecordTable;
    EXPECT_FLOAT_EQ(t[3].Values[Value::Load], 400);
    EXPECT_FLOAT_EQ(t[1].Values[Value::Gauge1], 0.52f);
    EXPECT_FLOAT_EQ(t[5].Values[Value::Gauge1 + 3], 1.33f);
    if (c.oil) {
        EXPECT_FLOAT_EQ(t[1].Values[Value::OilPressure], 2.5f);
        EXPECT_FLOAT_EQ(t[0].Values[Value::OilPressure], -100); // "--": shown as "--" again
    }
    // Computed: two levels of the load-settlement rows and the summary.
    EXPECT_GT(s.test.LsRowCount, 0);
    ASSERT_EQ(s.derived.LevelCount(), 1);
    EXPECT_DOUBLE_EQ(s.derived.LevelSummary[0].Load, 200);
    EXPECT_DOUBLE_EQ(s.derived.LevelSummary[1].Load, 400);
    EXPECT_GT(s.test.AxisStepLoad, 0);
}

INSTANTIATE_TEST_SUITE_P(ExcelImport, ExcelImportLayout,
                         testing::Values(LayoutCase{false, Layout::Vmk, "P1.vmk"},
                                         LayoutCase{true, Layout::VrtOil, "P1.vrt"}));

// ---------------------------------------------------------------- a new test

TEST_F(ExcelImportTest, TheImportedTestStartsFromAClearedTableAndIsUntitled) {
    writeXlsx(path("P1.xlsx"), readingsSheet(false));
    ASSERT_TRUE(import(path("P1.xlsx")).changed());
    const Session& s = *session;
    const RowTable& t = s.test.RecordTable;

    // Nothing of the test open before: header, raw readings, kind.
    EXPECT_EQ(headerText(t, 0, Field::C), QString());
    EXPECT_EQ(headerText(t, 7, Field::A), QString());
    EXPECT_TRUE(t[0].RawTime.is("11111"));
    EXPECT_EQ(s.test.RawRowCount, 0);
    EXPECT_EQ(s.test.DataKind, DataKindCode::Ordinary);

    // The imported test's own header: standard 5, gauges 1# to 4#, kN, plate area 1, vertical
    // compression test; the numeric defaults; a load step from the first reading.
    EXPECT_EQ(s.test.StandardCode, 5);
    EXPECT_EQ(headerText(t, 69, Field::C), u"5");
    EXPECT_EQ(s.test.ChannelEnabled, (std::array<int, 12>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(headerText(t, 31, Field::A), u"1");
    EXPECT_EQ(headerText(t, 28, Field::B), u"0");
    EXPECT_EQ(headerText(t, 3, Field::B), u"1");
    EXPECT_EQ(headerText(t, 36, Field::A), u"1");
    EXPECT_EQ(headerText(t, 15, Field::A), u"5000");
    EXPECT_EQ(headerText(t, 6, Field::B), u"100");
    EXPECT_TRUE(s.test.LoadInKn);
    EXPECT_FLOAT_EQ(s.test.PlateArea, 1);
    EXPECT_EQ(s.test.TestTypeCode, 1);
    EXPECT_FALSE(s.test.ManualAxes);
    EXPECT_FALSE(headerText(t, 13, Field::A).isEmpty()); // named after its standard

    // A document no file is behind yet: modified, untitled, shown in the record table.
    EXPECT_TRUE(s.DataModified);
    EXPECT_TRUE(s.Untitled);
    EXPECT_EQ(s.view.TableView, 1);
    // What the user chose stays.
    EXPECT_EQ(s.view.CurveView, 3);
    EXPECT_TRUE(s.options.SettingsTable == before->options.SettingsTable);
}

// ---------------------------------------------------------------- times

TEST_F(ExcelImportTest, TimesBecomeClockTextsOfHoursAndMinutes) {
    const std::vector<std::pair<Cell, const char*>> cases{
        {At(8, 0), "--:--"}, // the first reading always starts a level
        {T("10:30:00"), "10:30"},
        {T("9:05"), "09:05"},
        {T("9:05:00"), "09:05"},
        {T("--:--"), "--:--"},
        {T("10:45"), "10:45"},
        {At(9, 5), "09:05"},
        {At(13, 44, 59.6), "13:45"},              // to the nearest second first
        {At(7, 20, 0, "h:mm:ss AM/PM"), "07:20"}, // any time format
        {At(16, 10, 0, ""), "16:10"},             // the built-in h:mm
        {Days(45000.4375, "hh:mm"), "10:30"},     // the day before the time is not shown
        {Days(0.75, "[h]:mm"), "18:00"},
    };
    Sheet sheet{{T("序号"), T("荷载"), T("时间"), T("1#"), T("2#"), T("3#"), T("4#")}};
    for (const auto& [cell, expected] : cases)
        sheet.push_back({N(1), N(100), cell, N(0.1), N(0.1), N(0.1), N(0.1)});
    writeXlsx(path("times.xlsx"), sheet);
    ASSERT_TRUE(import(path("times.xlsx")).changed());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(session->test.RecordTable[int(i)].Time.text(), QString::fromUtf8(cases[i].second))
            << "reading " << i + 1;
}

// ---------------------------------------------------------------- reading workbooks

TEST_F(ExcelImportTest, AnXlsWrittenByAnotherProgramIsReadThroughItsTexts) {
    const auto read = readWorkbook(Fixtures + "readings-sheetjs.xls");
    ASSERT_TRUE(std::holds_alternative<Workbook>(read)) << std::get<QString>(read).toStdString();
    const Workbook& book = std::get<Workbook>(read);
    EXPECT_EQ(book.columns, 8);
    EXPECT_EQ(book.rows.size(), 40u);
    EXPECT_EQ(book.text(0, 1), u"荷载(kN)");
    EXPECT_EQ(book.text(1, 2), u"--:--");
    EXPECT_EQ(book.text(2, 1), u"200");
    EXPECT_EQ(book.text(2, 2), u"09:05:00");
    EXPECT_EQ(book.text(2, 3), u"0.52");
    EXPECT_EQ(book.text(6, 2), u"9:45");

    // The same workbook under a name that is no UTF-8 (GBK "读数.xls").
    ::testsupport::NativeTemporaryDir dir;
    const QString gbk = dir.filePath(pathFromNativeBytes("\xb6\xc1\xca\xfd.xls"));
    ASSERT_EQ(
        writeFileSafely(gbk, *readFileStart(Fixtures + "readings-sheetjs.xls", 1 << 20).bytes),
        std::nullopt);
    const auto again = readWorkbook(gbk);
    ASSERT_TRUE(std::holds_alternative<Workbook>(again)) << std::get<QString>(again).toStdString();
    EXPECT_EQ(std::get<Workbook>(again).rows, book.rows);

    // Its means of the third level were typed as 2 whatever the readings: they are named (ten of
    // them, the rest counted), and the readings decide.
    const QString file = Fixtures + "readings-sheetjs.xls";
    // As the record table shows them (2.025 of singles shows as 2.02).
    const char* const computed[] = {"2.02", "2.02", "2.02", "2.03", "2.03",
                                    "2.03", "2.04", "2.04", "2.04", "2.04"};
    QStringList differing;
    for (int row = 9; row <= 18; ++row)
        differing << QStringLiteral("第%1行H列“2”（按读数为 %2）").arg(row).arg(computed[row - 9]);
    ASSERT_TRUE(
        import(file, QStringLiteral("工作簿中的平均值没有导入：导入按 1#～4# 的读数重新计算每个"
                                    "读数的平均值，以下单元格的平均值与读数不符：") +
                         differing.join(u'；') + QStringLiteral("；另有22个单元格也不符。"))
            .changed());
    EXPECT_EQ(session->test.RecordLayout, Layout::Vmk);
    EXPECT_EQ(session->CurrentFilePath, Fixtures + "readings-sheetjs.vmk");
    EXPECT_EQ(session->test.ReadingCount, 39);
    EXPECT_EQ(times(8), (QStringList{"--:--", "09:05", "09:35", "--:--", "10:30", "09:45", "--:--",
                                     "11:00"}));
    EXPECT_EQ(session->test.RecordTable[38].Time.text(), u"11:31");
    EXPECT_FLOAT_EQ(session->test.RecordTable[38].Values[Value::Gauge1], 2.39f);
    EXPECT_EQ(session->derived.LevelCount(), 2);
}

TEST_F(ExcelImportTest, XlsxStringsInlineOrSharedAndOnlyTheFirstSheet) {
    const Sheet first{{T("序号"), T("荷载(kN)")}, {N(1), N(250), T("位移")}};
    for (bool inlineStrings : {false, true}) {
        const QString file = path(inlineStrings ? "inline.xlsx" : "shared.xlsx");
        writeXlsx(file, first, {inlineStrings, {{T("other sheet"), N(1), N(2), N(3)}}});
        const auto read = readWorkbook(file);
        ASSERT_TRUE(std::holds_alternative<Workbook>(read));
        const Workbook& book = std::get<Workbook>(read);
        EXPECT_EQ(book.columns, 3);
        EXPECT_EQ(book.rows.size(), 2u);
        EXPECT_EQ(book.text(0, 0), u"序号");
        EXPECT_EQ(book.text(1, 1), u"250");
        EXPECT_EQ(book.text(1, 2), u"位移");
        EXPECT_EQ(book.text(0, 2), QString()); // an empty cell
    }
}

// ---------------------------------------------------------------- refusals

TEST_F(ExcelImportTest, AWorkbookThatCannotBeReadChangesNothingAndSaysWhy) {
    writeXlsx(path("good.xlsx"), readingsSheet(false));
    QFile good(path("good.xlsx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray xlsx = good.readAll();
    QFile fixture(Fixtures + "readings-sheetjs.xls");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray xls = fixture.readAll();
    auto file = [&](const char* name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    writeXlsx(path("headings.xlsx"), {{T("序号"), T("荷载(kN)"), T("时间")}});
    // One stray cell in the sheet's last column and row: beyond the rows an import can use.
    {
        lxw_workbook* book = workbook_new(QFile::encodeName(path("far.xlsx")).constData());
        lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
        worksheet_write_number(ws, 1, 1, 200, nullptr);
        worksheet_write_number(ws, 1048575, 16383, 1, nullptr);
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    }

    const struct {
        QString file;
        const char* why;
    } cases[] = {
        {path("missing.xlsx"), "文件不存在"},
        {file("notes.xls", "load,time\n200,09:05\n"), "不是Excel工作簿（.xls、.xlsx）"},
        {file("empty.xlsx", {}), "不是Excel工作簿（.xls、.xlsx）"},
        {file("cut.xlsx", xlsx.left(xlsx.size() / 2)), "文件已损坏"},
        {file("cut.xls", xls.left(3000)), "文件已损坏"},
        {path("headings.xlsx"), "第一个工作表中没有读数"},
        {path("far.xlsx"), "工作表超过65536行"},
    };
    for (const auto& c : cases) {
        const QString name = QFileInfo(c.file).fileName();
        const QString message = QStringLiteral("无法导入“%1”：%2。当前数据未作改动。")
                                    .arg(name, QString::fromUtf8(c.why));
        const CommandResult out = import(c.file, message);
        EXPECT_FALSE(out.changed()) << name.toStdString();
        EXPECT_EQ(out.message.icon, Icon::Exclamation);
        expectUnchanged();
    }
    EXPECT_TRUE(asker.done());
}

// The fixture with the text length of one cell (reading 1's gauge 1#, the text "--") raised
// far past its record: the .xls library then reads some 116 KB beyond its buffer, which may
// fault or give whatever lies there. The program must go on either way; built with
// AddressSanitizer the over-read always stops the reader, and the import is refused.
TEST_F(ExcelImportTest, ACraftedXlsThatTripsTheLibraryLeavesTheProgramRunning) {
    QFile fixture(Fixtures + "readings-sheetjs.xls");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    ASSERT_EQ(bytes.mid(0x1001, 12), QByteArray::fromHex("04020d000700030010000200"));
    bytes[0x100c] = char(0xe3);
    QFile crafted(path("crafted.xls"));
    ASSERT_TRUE(crafted.open(QIODevice::WriteOnly));
    crafted.write(bytes);
    crafted.close();

    struct AnyMessage : ScriptedAsker {
        void tell(const QString& title, const QString& text, Icon icon) override { log << text; }
    } anyMessage;
    anyMessage.expectFile(ExcelImportTitle, crafted.fileName());
    const CommandResult out = importExcel(*session, anyMessage, nullptr);
    if (!out.changed()) expectUnchanged();
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(out.message.text, u"无法导入“crafted.xls”：文件已损坏。当前数据未作改动。");
#endif
}

// The .xls reader is a program beside the running one; without it an .xls is refused, and the
// message says that the reader is missing and what to do, not that the workbook cannot be
// opened ("文件无法打开" told the engineer the file was broken).
TEST_F(ExcelImportTest, WithoutItsReaderProgramAnXlsIsRefusedAndNothingChanges) {
    EXPECT_TRUE(QFileInfo(xlsReaderProgram()).isExecutable()) << xlsReaderProgram().toStdString();
    const QString notRunnable = path("reader-without-permission");
    {
        QFile file(notRunnable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    for (const auto& [reader, why] :
         {std::pair{path("missing-reader"), QStringLiteral("文件或文件夹不存在")},
          std::pair{notRunnable, QStringLiteral("没有权限")}}) {
        setXlsReaderProgram(reader);
        const QString message =
            QStringLiteral(
                "无法导入“readings-sheetjs.xls”：读取 .xls 工作簿的程序 %1 无法运行（%2）"
                "：请重新安装本程序，或用 Excel 或 WPS 把工作簿另存为 .xlsx 文件后再导入"
                "。当前数据未作改动。")
                .arg(QDir::toNativeSeparators(reader), why);
        const CommandResult out = import(Fixtures + "readings-sheetjs.xls", message);
        setXlsReaderProgram({});
        EXPECT_FALSE(out.changed());
        expectUnchanged();
    }
    EXPECT_TRUE(asker.done());
}

TEST_F(ExcelImportTest, ASheetLongerThanTheTableIsRefusedAndOneThatFillsItImported) {
    auto sheet = [](int readings) {
        Sheet rows{{T("序号"), T("荷载(kN)"), T("时间"), T("1#")}};
        rows.push_back({N(1), N(100), T("--:--")});
        for (int i = 2; i <= readings; ++i)
            rows.push_back({N(i), N(100), At(8 + i / 60 % 12, i % 60), N(0.01 * i)});
        return rows;
    };
    writeXlsx(path("long.xlsx"), sheet(3301));
    const QString refusal = QStringLiteral(
        "无法导入“long.xlsx”：有3301行读数，数据记录表最多3300行。当前数据未作改动。");
    import(path("long.xlsx"), refusal);
    expectUnchanged();

    writeXlsx(path("full.xlsx"), sheet(3300));
    ASSERT_TRUE(import(path("full.xlsx")).changed());
    EXPECT_EQ(session->test.ReadingCount, 3300);
    EXPECT_TRUE(session->test.RecordTable[3300].Time.is("11111"));
    EXPECT_FLOAT_EQ(session->test.RecordTable[3299].Values[Value::Gauge1], 33.0f);
    EXPECT_TRUE(asker.done());
}

// A load or reading that no single holds, or a text far longer than any number, refuses the
// import with the cell named; nothing reaches the test as infinity or 0.
TEST_F(ExcelImportTest, ANumberNoSingleHoldsIsRefusedWithItsCell) {
    const std::string longText(32767, '7'); // shared by every gauge cell of a full sheet
    const struct {
        int row; // of the sheet, counted from 0 (the headings)
        int col;
        Cell cell;
        const char* why;
    } cases[] = {
        {2, 1, N(1e39), "第3行B列的“1e+39”超出数值范围（最大约3.4E+38）"},
        {3, 4, N(-3.5e38), "第4行E列的“-3.5e+38”超出数值范围（最大约3.4E+38）"},
        // NaN is no number at all, whether a text or a number cell holds it.
        {5, 3, T("nan"), "第6行D列的“nan”不是位移 1#的数值"},
        {2, 3, N(std::nan("")), "第3行D列的“nan”不是位移 1#的数值"},
        {6, 6, T(" -Infinity"), "第7行G列的“-Infinity”超出数值范围（最大约3.4E+38）"},
        {2, 4, T("1000000000000000000000000000000000000000"),
         "第3行E列的“1000000000000000000000000000000000000000”超出数值范围（最大约3.4E+38）"},
        {2, 5, T(longText.c_str()), "第3行F列的文字超过64个字符"},
    };
    for (const auto& c : cases) {
        Sheet sheet = readingsSheet(false);
        sheet[c.row][c.col] = c.cell;
        writeXlsx(path("bad.xlsx"), sheet);
        const CommandResult out =
            import(path("bad.xlsx"), QStringLiteral("无法导入“bad.xlsx”：%1。当前数据未作改动。")
                                         .arg(QString::fromUtf8(c.why)));
        EXPECT_FALSE(out.changed()) << c.why;
        expectUnchanged();
    }

    // Thousands of cells showing one long text are refused at the first, before the grid takes
    // a copy for each of them.
    Sheet full{{T("序号"), T("荷载(kN)"), T("时间"), T("1#"), T("2#"), T("3#"), T("4#")}};
    for (int i = 1; i <= 3300; ++i)
        full.push_back({N(i), N(100), T("--:--"), T(longText.c_str()), T(longText.c_str()),
                        T(longText.c_str()), T(longText.c_str())});
    writeXlsx(path("long-texts.xlsx"), full);
    QElapsedTimer clock;
    clock.start();
    import(path("long-texts.xlsx"),
           QStringLiteral(
               "无法导入“long-texts.xlsx”：第2行D列的文字超过64个字符。当前数据未作改动。"));
    EXPECT_LT(clock.elapsed(), 2000);
    expectUnchanged();
    EXPECT_TRUE(asker.done());
}

// ---------------------------------------------------------------- what the record table holds

// The summary the program exports has six columns, its increments where the record table has
// its times and its minutes where it has gauges: the titles say it holds no readings, and the
// import names the first of them and the table they are of.
TEST_F(ExcelImportTest, TheProgramsOwnSummaryWorkbookIsRefusedByItsTitles) {
    const auto tested = readingsTest(8);
    const ExcelSheet summary = buildExcelSheet(*tested, ExcelTable::Summary, 1280);
    ASSERT_EQ(summary.rows.size(), 9u);
    const QString name = excelDefaultName(*tested, ExcelTable::Summary) + QStringLiteral(".xlsx");
    ASSERT_EQ(writeExcelWorkbook(path(name), summary), std::nullopt);

    const CommandResult out = import(
        path(name), QStringLiteral("无法导入“%1”：第1行C列的“本级位移(mm)”是汇总表的列标题：汇总表"
                                   "不能导入，只能导入竖向试验的数据记录表或原始数据表。当前数据未"
                                   "作改动。")
                        .arg(name));
    EXPECT_FALSE(out.changed());
    EXPECT_EQ(out.undo, UndoStep::None);
    EXPECT_EQ(out.message.icon, Icon::Exclamation);
    expectUnchanged();
    EXPECT_TRUE(asker.done());
}

// The columns are found by their titles, wherever they stand and however they are typed; a
// sheet whose titles do not say where its readings are is refused, never read by position.
TEST_F(ExcelImportTest, ColumnsAreFoundByTheirTitles) {
    const Sheet reordered{
        {T("时间"), T("位移2（mm）"), T("荷载(KN)"), T(" 1# "), T(""), T("实际间隔(min)")},
        {T("--:--"), T("--"), N(100), T("--")},
        {At(9, 5), N(0.25), N(100), N(0.5), Cell{}, N(5)},
        {At(9, 15), N(0.35), N(100), N(0.7), Cell{}, N(10)}};
    writeXlsx(path("typed.xlsx"), reordered);
    ASSERT_TRUE(import(path("typed.xlsx")).changed());
    const Session& s = *session;
    EXPECT_EQ(s.test.RecordLayout, Layout::Vmk);
    EXPECT_EQ(s.test.ChannelEnabled, (std::array<int, 12>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(times(4), (QStringList{"--:--", "09:05", "09:15", "11111"}));
    for (int r : {1, 2}) {
        EXPECT_FLOAT_EQ(s.test.RecordTable[r].Values[Value::Load], 100);
        EXPECT_FLOAT_EQ(s.test.RecordTable[r].Values[Value::Gauge1], r == 1 ? 0.5f : 0.7f);
        EXPECT_FLOAT_EQ(s.test.RecordTable[r].Values[Value::Gauge1 + 1], r == 1 ? 0.25f : 0.35f);
    }
    session = std::make_unique<Session>(before->duplicate());

    const struct {
        std::vector<Cell> titles;
        const char* why;
    } refused[] = {
        {{T("序号"), T("荷载(kN)"), T("时间"), T("沉降")},
         "第1行D列的“沉降”不是数据记录表的列标题"},
        {{T("荷载(kN)"), T("时间"), T("1#"), T("位移 1(mm)")},
         "第1行D列的“位移 1(mm)”与第1行C列的重复"},
        {{T("荷载(kN)"), T("时间"), T("1#"), Cell{}}, "第1行D列没有列标题"},
        {{T("荷载(kN)"), T("序号"), T("1#")}, "第1行没有“时间”的列标题"},
        {{T("时间"), T("1#"), T("2#")}, "第1行没有“荷载(kN)”的列标题"},
        {{T("荷载(kN)"), T("时间"), T("平均(mm)")}, "第1行没有位移的列标题（“位移 1(mm)”或“1#”）"},
        {{T("100"), T("09:05"), T("0.5")}, "第1行A列的“100”不是数据记录表的列标题"},
    };
    for (const auto& c : refused) {
        std::vector<Cell> reading{N(100), At(9, 5), N(0.5), N(0.5)};
        reading.resize(c.titles.size());
        writeXlsx(path("untitled.xlsx"), {c.titles, reading});
        const CommandResult out = import(
            path("untitled.xlsx"), QStringLiteral("无法导入“untitled.xlsx”：%1。当前数据未作改动。")
                                       .arg(QString::fromUtf8(c.why)));
        EXPECT_FALSE(out.changed()) << c.why;
        expectUnchanged();
    }
    EXPECT_TRUE(asker.done());
}

// Each cell is checked as the record grid's editor checks a typed one, save for a number's
// length, which only typing limits. "--" is no number: it is no reading on the first row of a
// level and an oil pressure of none, a gauge column of nothing else a gauge out of use; in a
// reading of a gauge in use, or as a load, it is refused, never taken as 0.
TEST_F(ExcelImportTest, EveryCellIsCheckedAsTheGridsEditorChecksIt) {
    constexpr int Time = 2, Gauge1 = 3; // of the sheet without oil pressure
    const struct {
        bool oil;
        int col;
        Cell cell;
        const char* why;
    } refused[] = {
        {false, Time, T("0-0.2"), "第4行C列的“0-0.2”不是 00:00 至 23:59 之间的时刻"},
        {false, Time, T("25:00"), "第4行C列的“25:00”不是 00:00 至 23:59 之间的时刻"},
        {false, Time, T("99:99"), "第4行C列的“99:99”不是 00:00 至 23:59 之间的时刻"},
        {false, Time, T("9:3O"), "第4行C列的“9:3O”不是 00:00 至 23:59 之间的时刻"},
        {false, Time, T("--"), "第4行C列的“--”不是 00:00 至 23:59 之间的时刻"},
        {false, Time, T("10:30abc"), "第4行C列的“10:30abc”不是 00:00 至 23:59 之间的时刻"},
        {false, Time, N(0.68), "第4行C列的“0.68”不是 00:00 至 23:59 之间的时刻"},
        {false, Time, Cell{}, "第4行C列没有 00:00 至 23:59 之间的时刻"},
        {false, Gauge1, N(10000), "第4行D列的“10000”超出位移 1#的范围（-9999 至 9999）"},
        {false, Gauge1 + 3, T("-10000.5"),
         "第4行G列的“-10000.5”超出位移 4#的范围（-9999 至 9999）"},
        {false, 1, N(100000000), "第4行B列的“100000000”超出荷载的范围（不大于 99999999）"},
        {false, 1, N(99999999),
         "第4行B列的“99999999”超出荷载的范围（不大于 99999999；“99999999”保存为 100000000）"},
        {true, 2, N(200), "第4行C列的“200”超出油压的范围（不大于 199）"},
        {true, Gauge1 + 1, N(100000), "第4行E列的“100000”超出位移 1#的范围（-99999 至 99999）"},
        {false, Gauge1, N(1e39), "第4行D列的“1e+39”超出数值范围（最大约3.4E+38）"},
        {false, Gauge1, T("--"), "第4行D列的“--”不是位移 1#的数值"},
        {false, Gauge1, T("读数"), "第4行D列的“读数”不是位移 1#的数值"},
        {false, Gauge1, Cell{}, "第4行D列没有位移 1#的数值"},
        {false, 1, T("--"), "第4行B列的“--”不是荷载的数值"},
        {true, 2, T("2.5 MPa"), "第4行C列的“2.5 MPa”不是油压的数值"},
    };
    for (const auto& c : refused) {
        Sheet sheet = readingsSheet(c.oil);
        sheet[3][std::size_t(c.col)] = c.cell;
        writeXlsx(path("bad.xlsx"), sheet);
        const CommandResult out =
            import(path("bad.xlsx"), QStringLiteral("无法导入“bad.xlsx”：%1。当前数据未作改动。")
                                         .arg(QString::fromUtf8(c.why)));
        EXPECT_FALSE(out.changed()) << c.why;
        expectUnchanged();
    }

    // Reading 3 (table row 2) takes the cell: its time, or the value `value` of the row.
    const struct {
        bool oil;
        int col;
        Cell cell;
        const char* time;
        int value;
        float number;
    } taken[] = {
        {false, Time, T("23:59"), "23:59", 0, 0},
        {false, Time, T("0:00"), "00:00", 0, 0},
        {false, Time, T("--:--"), "--:--", 0, 0},
        {false, Time, At(23, 59, 29), "23:59", 0, 0},
        {false, Gauge1, N(-9999), nullptr, Value::Gauge1, -9999},
        {false, Gauge1, N(1.0 / 3), nullptr, Value::Gauge1, float(1.0 / 3)}, // 17 characters
        {true, 2, T("--"), nullptr, Value::OilPressure, recordtable::NoOilPressure},
        {false, 1, N(12345678), nullptr, Value::Load, 12345678},
        {true, Gauge1 + 1, N(99999), nullptr, Value::Gauge1, 99999},
        {true, 2, N(199), nullptr, Value::OilPressure, 199},
    };
    for (const auto& c : taken) {
        Sheet sheet = readingsSheet(c.oil);
        sheet[3][std::size_t(c.col)] = c.cell;
        sheet[3].back() = Cell{}; // no mean of its own, which the cell taken would make wrong
        writeXlsx(path("good.xlsx"), sheet);
        ASSERT_TRUE(import(path("good.xlsx")).changed()) << c.col;
        const RecordRow& row = session->test.RecordTable[2];
        if (c.time)
            EXPECT_EQ(row.Time.text(), QString::fromUtf8(c.time));
        else
            EXPECT_FLOAT_EQ(row.Values[std::size_t(c.value)], c.number) << c.col;
        session = std::make_unique<Session>(before->duplicate());
    }
    EXPECT_TRUE(asker.done());
}

namespace {

// A cell of a crafted sheet: a text (inline), a number, or a formula whose result the workbook
// does not hold, as programs that write workbooks without computing them leave it.
struct CraftedCell {
    enum Kind { Text, Number, Formula } kind = Text;
    std::string text; // the text, the number's digits, or the formula
};

// The sheet as one part of its own; cell references in A1 form.
void writeCraftedXlsx(const QString& file, const std::vector<std::vector<CraftedCell>>& sheet) {
    std::string rows;
    for (std::size_t r = 0; r < sheet.size(); ++r) {
        rows += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (std::size_t c = 0; c < sheet[r].size(); ++c) {
            const CraftedCell& cell = sheet[r][c];
            const std::string ref = std::string(1, char('A' + c)) + std::to_string(r + 1);
            if (cell.kind == CraftedCell::Text)
                rows +=
                    "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + cell.text + "</t></is></c>";
            else if (cell.kind == CraftedCell::Number)
                rows += "<c r=\"" + ref + "\"><v>" + cell.text + "</v></c>";
            else
                rows += "<c r=\"" + ref + "\"><f>" + cell.text + "</f></c>";
        }
        rows += "</row>";
    }
    vrt::testsupport::writeWorkbookParts(
        file, {{"xl/workbook.xml", vrt::testsupport::CraftedWorkbookXml},
               {"xl/worksheets/sheet1.xml", vrt::testsupport::craftedSheetOf(rows)}});
}

// Two levels with oil pressure: number, load, oil, time, gauges 1# and 2#, as texts.
std::vector<std::vector<CraftedCell>> craftedReadings() {
    const auto t = [](const char* text) { return CraftedCell{CraftedCell::Text, text}; };
    const auto n = [](const char* digits) { return CraftedCell{CraftedCell::Number, digits}; };
    return {{t("序号"), t("荷载(kN)"), t("油压"), t("时间"), t("1#"), t("2#")},
            {n("1"), n("200"), t("--"), t("--:--"), t("--"), t("--")},
            {n("2"), n("200"), n("2.5"), t("09:05"), n("0.52"), n("0.5")},
            {n("3"), n("200"), n("2.5"), t("09:35"), n("0.61"), n("0.6")},
            {n("4"), n("400"), t("--"), t("--:--"), t("--"), t("--")},
            {n("5"), n("400"), n("5.1"), t("10:30"), n("1.25"), n("1.2")}};
}

} // namespace

// A formula whose result the workbook does not hold (a workbook written by a program that does
// not compute it) is no empty cell: the import names it as a formula without its value, wherever
// it stands, and says how to get the values in. It was refused as an empty cell, and in the oil
// column taken as no oil pressure, a gauge column of such formulas as a gauge out of use.
TEST_F(ExcelImportTest, AFormulaWithoutItsResultIsNamedAsSuch) {
    const std::string advice = "（工作簿中只有公式，没有它们的计算结果：请用 Excel 或 WPS 打开并"
                               "保存工作簿，计算结果即存入工作簿，再导入）";
    const CraftedCell formula{CraftedCell::Formula, "E3+0.09"};
    const struct {
        std::vector<std::pair<int, int>> cells; // sheet row and column made formulas
        std::string why;
    } cases[] = {
        {{{3, 4}}, "第4行E列是公式“=E3+0.09”，没有计算结果（应为位移 1#的数值）"},
        {{{3, 3}}, "第4行D列是公式“=E3+0.09”，没有计算结果（应为 00:00 至 23:59 之间的时刻）"},
        {{{3, 2}}, "第4行C列是公式“=E3+0.09”，没有计算结果（应为油压的数值）"},
        {{{3, 1}}, "第4行B列是公式“=E3+0.09”，没有计算结果（应为荷载的数值）"},
        // Every reading of gauge 2#: the gauge is in use.
        {{{2, 5}, {3, 5}, {5, 5}},
         "第3行F列是公式“=E3+0.09”，没有计算结果（应为位移 2#的数值）；第4行F列是公式“=E3+0.09”，"
         "没有计算结果（应为位移 2#的数值）；第6行F列是公式“=E3+0.09”，没有计算结果（应为位移 2#"
         "的数值）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto sheet = craftedReadings();
        for (const auto& [row, col] : c.cells) sheet[std::size_t(row)][std::size_t(col)] = formula;
        writeCraftedXlsx(path("formulas.xlsx"), sheet);
        const CommandResult out =
            import(path("formulas.xlsx"),
                   QStringLiteral("无法导入“formulas.xlsx”：%1%2。当前数据未作改动。")
                       .arg(QString::fromStdString(c.why), QString::fromStdString(advice)));
        EXPECT_FALSE(out.changed());
        expectUnchanged();
    }
    // A formula with its result is the result; the crafted sheet itself imports.
    writeCraftedXlsx(path("values.xlsx"), craftedReadings());
    ASSERT_TRUE(import(path("values.xlsx")).changed());
    EXPECT_FLOAT_EQ(session->test.RecordTable[2].Values[Value::Gauge1 + 1], 0.6f);
    EXPECT_TRUE(asker.done());
}

// The import computes each reading's mean from its readings of gauges 1# to 4#, as the record
// table does: a mean edited in the workbook is not taken, and the engineer is told which cells
// differ from their readings and what the readings give. Means as the program's sheets show them,
// rounded to the decimals of the sheet, pass without a word.
TEST_F(ExcelImportTest, MeansEditedInTheWorkbookAreNamedAndTheReadingsDecide) {
    Sheet sheet = readingsSheet(false);
    const int mean = 7;       // column H
    sheet[3][mean] = N(0.7);  // readings 0.61, 0.6, 0.58, 0.6: 0.5975
    sheet[6][mean] = N(1.3);  // readings 1.31, 1.3, 1.29, 1.33: 1.3075
    sheet[2][mean] = N(0.51); // 0.505 shown with two decimals: as the table shows it
    sheet[5][mean] = N(1.23); // 1.2275 likewise
    writeXlsx(path("means.xlsx"), sheet);
    const CommandResult out = import(
        path("means.xlsx"),
        QStringLiteral("工作簿中的平均值没有导入：导入按 1#～4# 的读数重新计算每个读数的平均值，"
                       "以下单元格的平均值与读数不符：第4行H列“0.7”（按读数为 0.60）；第7行H列"
                       "“1.3”（按读数为 1.31）。"));
    ASSERT_TRUE(out.changed());
    EXPECT_EQ(out.message.place, CommandMessage::Place::Box);
    EXPECT_EQ(out.message.icon, Icon::Exclamation);
    // The workbook of the readings alone, or with the means as computed, says nothing.
    session = std::make_unique<Session>(before->duplicate());
    writeXlsx(path("sound.xlsx"), readingsSheet(false));
    ASSERT_TRUE(import(path("sound.xlsx")).changed());
    EXPECT_TRUE(asker.done());
}

// A sheet of thousands of bad cells still gives a short message.
TEST_F(ExcelImportTest, ManyBadCellsAreCountedAfterTheFirstFew) {
    Sheet sheet{{T("序号"), T("荷载(kN)"), T("时间"), T("1#"), T("2#"), T("3#"), T("4#")}};
    for (int i = 1; i <= 3000; ++i)
        sheet.push_back({N(i), N(100), N(0.5), N(12000), N(0.1), N(0.1), N(0.1)});
    writeXlsx(path("many.xlsx"), sheet);
    const CommandResult out = import(
        path("many.xlsx"),
        QStringLiteral("无法导入“many.xlsx”：第2行D列的“12000”超出位移 1#的范围（-9999 至 "
                       "9999）；第3行C列的“0.5”不是 00:00 至 23:59 之间的时刻；第3行D列的“12000”"
                       "超出位移 1#的范围（-9999 至 9999）；另有5996个单元格也不能导入。当前数据"
                       "未作改动。"));
    EXPECT_FALSE(out.changed());
    expectUnchanged();
}

// The program's own record-table workbook of each layout imports with every reading as the test
// holds it, as far as the sheet shows it.
TEST_F(ExcelImportTest, TheProgramsOwnRecordTableWorkbookImports) {
    for (const char* file : {"slow-test.vrt", "old-format.vmk"}) {
        SCOPED_TRACE(file);
        ReadOutcome read = openRecordFile(Fixtures + file, *session, OpenEntry::ByName);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
        const Session& tested = *read.session;
        const ExcelSheet record = buildExcelSheet(tested, ExcelTable::Record, 1280);
        const QString name = excelDefaultName(tested, ExcelTable::Record) + QStringLiteral(".xlsx");
        ASSERT_EQ(writeExcelWorkbook(path(name), record), std::nullopt);

        ASSERT_TRUE(import(path(name)).changed());
        const bool oil = tested.test.RecordLayout == Layout::VrtOil;
        EXPECT_EQ(session->test.RecordLayout, oil ? Layout::VrtOil : Layout::Vmk);
        ASSERT_EQ(session->test.ReadingCount, tested.test.ReadingCount);
        ASSERT_EQ(record.rows.size(), std::size_t(tested.test.ReadingCount) + 1);
        const int time = oil ? 3 : 2;
        for (int r = 0; r < tested.test.ReadingCount; ++r) {
            const RecordRow& got = session->test.RecordTable[r];
            EXPECT_EQ(got.Time.text(), tested.test.RecordTable[r].Time.text()) << r;
            const QStringList& cells = record.rows[std::size_t(r) + 1];
            auto shown = [&](int col) { return float(toNumber(cells[col]).value_or(0)); };
            EXPECT_FLOAT_EQ(got.Values[Value::Load], shown(1)) << r;
            for (int k = 0; k < 4; ++k)
                EXPECT_FLOAT_EQ(got.Values[std::size_t(Value::Gauge1 + k)], shown(time + 1 + k))
                    << r;
        }
        session = std::make_unique<Session>(before->duplicate());
    }
    EXPECT_TRUE(asker.done());
}

// ---------------------------------------------------------------- the question before

TEST_F(ExcelImportTest, AModifiedTestIsSavedFirstOrKeptByChoice) {
    writeXlsx(path("P1.xlsx"), readingsSheet(false));
    const struct {
        Answer answer;
        bool saves;
        int saveCalls;
        bool imports;
    } cases[] = {
        {Answer::Cancel, true, 0, false},
        {Answer::Yes, false, 1, false}, // a save that failed: the test stays open
        {Answer::Yes, true, 1, true},
        {Answer::No, true, 0, true},
    };
    for (const auto& c : cases) {
        session = std::make_unique<Session>((*before).duplicate());
        session->DataModified = true;
        before->DataModified = true;
        ScriptedAsker script;
        script.expect(ImportSaveFirst, c.answer);
        if (c.imports) script.expectFile(ExcelImportTitle, path("P1.xlsx"));
        int calls = 0;
        const CommandResult out = importExcel(*session, script, [&] {
            ++calls;
            return c.saves;
        });
        EXPECT_TRUE(script.done());
        EXPECT_EQ(script.lastButtons, Buttons::YesNoCancel);
        EXPECT_EQ(calls, c.saveCalls);
        EXPECT_EQ(out.changed(), c.imports);
        EXPECT_TRUE(out.message.isEmpty());
        if (!c.imports) expectUnchanged();
    }

    // Without changes there is no question; a cancelled file choice changes nothing.
    session = std::make_unique<Session>((*before).duplicate());
    session->DataModified = false;
    before->DataModified = false;
    const CommandResult out = import(QString());
    EXPECT_FALSE(out.changed());
    EXPECT_TRUE(out.message.isEmpty());
    EXPECT_TRUE(asker.done());
    expectUnchanged();
}

} // namespace
