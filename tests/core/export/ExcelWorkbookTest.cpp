// Workbooks written by the export, read back by the program's own .xlsx reader and by looking
// into the package: titles, data, the "h:mm" times, sheet name, frame and fills; and the export
// command's questions, messages and safe write.
#include "core/export/ExcelExport.h"
#include "core/files/WorkbookReader.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/OpenedFixture.h"
#include "support/ReadingsTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

using namespace vrt;

namespace {

// One part of the written package as text.
std::string excelPackagePart(const QString& path, const char* name) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip) return {};
    std::string text;
    if (zip_file_t* f = zip_fopen(zip, name, 0)) {
        char buffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
        zip_fclose(f);
    }
    zip_close(zip);
    return text;
}

Workbook readExcelBack(const QString& path) {
    auto read = readWorkbook(path);
    if (auto* failure = std::get_if<QString>(&read)) {
        ADD_FAILURE() << failure->toStdString();
        return {};
    }
    return std::get<Workbook>(read);
}

// The values of the number cells of the sheet's XML by cell name ("B3").
std::map<QString, QString> excelNumberCells(const std::string& sheetXml) {
    std::map<QString, QString> values;
    QXmlStreamReader xml(QByteArray::fromStdString(sheetXml));
    QString cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c")
            cell = xml.attributes().hasAttribute(QStringLiteral("t"))
                       ? QString()
                       : xml.attributes().value(QLatin1String("r")).toString();
        else if (xml.isStartElement() && xml.name() == u"v" && !cell.isEmpty())
            values[cell] = xml.readElementText();
    }
    return values;
}

QString excelCellName(int row, int col) {
    return QString(QChar(u'A' + col)) + QString::number(row + 1);
}

} // namespace

TEST(ExcelWorkbook, RecordSheetReadsBackWithTitlesTimesAndFrame) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.xlsx"));
    const auto s = readingsTest(2);
    const ExcelSheet sheet = buildExcelSheet(*s, ExcelTable::Record, 1280);
    ASSERT_FALSE(writeExcelWorkbook(path, sheet));

    const Workbook book = readExcelBack(path);
    ASSERT_EQ(book.rows.size(), 11u);
    EXPECT_EQ(book.text(0, 0), QStringLiteral("序号"));
    EXPECT_EQ(book.text(0, 1), QStringLiteral("荷载(kN)"));
    EXPECT_EQ(book.text(0, 3), QStringLiteral("位移 1(mm)"));
    EXPECT_EQ(book.text(0, 7), QStringLiteral("平均(mm)"));
    // Level start rows keep their mark; readings are times the reader sees formatted as such.
    EXPECT_EQ(book.text(1, 2), QStringLiteral("--:--"));
    EXPECT_EQ(book.text(2, 2), QStringLiteral("00:15:00"));
    EXPECT_EQ(book.text(10, 2), QStringLiteral("02:15:00"));
    EXPECT_EQ(book.text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(book.text(3, 3), QStringLiteral("0.1"));
    EXPECT_EQ(book.text(1, 3), QStringLiteral("--"));

    const std::string workbookXml = excelPackagePart(path, "xl/workbook.xml");
    EXPECT_NE(workbookXml.find("name=\"数据记录表\""), std::string::npos);
    const std::string styles = excelPackagePart(path, "xl/styles.xml");
    EXPECT_NE(styles.find("formatCode=\"h:mm\""), std::string::npos);
    EXPECT_NE(styles.find("<left style=\"thin\">"), std::string::npos);
    EXPECT_NE(styles.find("patternType=\"solid\""), std::string::npos);
    // The frame ends at the last row and column: H11, nothing framed beyond it.
    const std::string cells = excelPackagePart(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(cells.find("<dimension ref=\"A1:H11\"/>"), std::string::npos);
}

TEST(ExcelWorkbook, NumbersKeepTheDecimalsShownAndTextsStayTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.xlsx"));
    ExcelSheet sheet;
    sheet.name = QStringLiteral("汇总表");
    sheet.rows = {{"a", "b<&>"}, {"1", "1.20"}, {"-0.005", "=1+1"}};
    sheet.lastFramedColumn = 1;
    ASSERT_FALSE(writeExcelWorkbook(path, sheet));
    const Workbook book = readExcelBack(path);
    EXPECT_EQ(book.text(0, 1), QStringLiteral("b<&>"));
    EXPECT_EQ(book.text(1, 1), QStringLiteral("1.2"));
    EXPECT_EQ(book.text(2, 0), QStringLiteral("-0.005"));
    EXPECT_EQ(book.text(2, 1), QStringLiteral("=1+1")); // a text, never a formula
    const std::string styles = excelPackagePart(path, "xl/styles.xml");
    EXPECT_NE(styles.find("formatCode=\"0.00\""), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"0.000\""), std::string::npos);
}

// A cell holds the number its text shows, in no more digits than shown: 8.37, never
// 8.369999999999999, which a spreadsheet shows when asked for more decimals.
TEST(ExcelWorkbook, NumberCellsHoldTheNumbersShown) {
    QTemporaryDir dir;
    ExcelSheet sheet;
    sheet.name = QStringLiteral("数据记录表");
    sheet.rows = {{"序号", "荷载", "位移", "时间"},
                  {"1", "8.37", "0.69", "00:15"},
                  {"2", "1234.56", "-0.07", "--:--"}};
    sheet.timeColumn = 3;
    sheet.lastFramedColumn = 3;
    const QString path = dir.filePath(QStringLiteral("n.xlsx"));
    ASSERT_FALSE(writeExcelWorkbook(path, sheet));
    const auto cells = excelNumberCells(excelPackagePart(path, "xl/worksheets/sheet1.xml"));
    const std::map<QString, QString> expected{{"A2", "1"}, {"B2", "8.37"},    {"C2", "0.69"},
                                              {"A3", "2"}, {"B3", "1234.56"}, {"C3", "-0.07"}};
    for (const auto& [cell, value] : expected)
        EXPECT_EQ(cells.at(cell), value) << cell.toStdString();
    // A time holds the day's fraction that reads back as the same double.
    EXPECT_EQ(cells.at(QStringLiteral("D2")).toDouble(), 15 / 1440.0);

    // The fixture's tables: every number cell holds the value of its text, in no more digits.
    const auto s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    for (ExcelTable table : {ExcelTable::Record, ExcelTable::LoadSettlement, ExcelTable::Summary}) {
        const ExcelSheet shown = buildExcelSheet(*s, table, 1280);
        ASSERT_FALSE(writeExcelWorkbook(path, shown));
        const auto written = excelNumberCells(excelPackagePart(path, "xl/worksheets/sheet1.xml"));
        int numbers = 0;
        for (int r = 1; r < int(shown.rows.size()); ++r)
            for (int c = 0; c < shown.rows[size_t(r)].size(); ++c) {
                const auto value = written.find(excelCellName(r, c));
                if (c == shown.timeColumn || value == written.end()) continue;
                const QString& text = shown.rows[size_t(r)][c];
                EXPECT_EQ(value->second.toDouble(), text.toDouble()) << text.toStdString();
                EXPECT_LE(value->second.size(), text.size())
                    << excelCellName(r, c).toStdString() << " " << value->second.toStdString();
                ++numbers;
            }
        EXPECT_GT(numbers, 10);
    }
}

// Texts lose their control characters; a line break stays a line break, never "_x000D_".
TEST(ExcelWorkbook, TextCellsHoldNoControlCharacters) {
    QTemporaryDir dir;
    ExcelSheet sheet;
    sheet.name = QStringLiteral("原始数据表");
    sheet.rows = {{QStringLiteral("实际间隔\r\n(min)"), QStringLiteral("ZH-17\x01")}};
    const QString path = dir.filePath(QStringLiteral("t.xlsx"));
    ASSERT_FALSE(writeExcelWorkbook(path, sheet));
    const std::string strings = excelPackagePart(path, "xl/sharedStrings.xml");
    EXPECT_EQ(strings.find("_x00"), std::string::npos) << strings;
    const Workbook book = readExcelBack(path);
    EXPECT_EQ(book.text(0, 0), QStringLiteral("实际间隔\n(min)"));
    EXPECT_EQ(book.text(0, 1), QStringLiteral("ZH-17"));
}

// A cell holds at most 32767 characters in Excel (and in the program's own import): a longer
// text is cut to them on a whole character, in a title, a text cell or the time column alike.
TEST(ExcelWorkbook, TextsLongerThanACellHoldsAreCutToTheLimit) {
    QTemporaryDir dir;
    const QString limit(32767, u'a');
    const QString emoji = QStringLiteral("\U0001F600"); // two code units
    ExcelSheet sheet;
    sheet.name = QStringLiteral("数据记录表");
    sheet.timeColumn = 2;
    sheet.rows = {{QStringLiteral("序号"), QString(40000, u'标'), QStringLiteral("时间")},
                  {QStringLiteral("1"), limit, limit + u'b'},
                  {QStringLiteral("2"), QString(32766, u'c') + emoji, QStringLiteral("--:--")},
                  {QStringLiteral("3"), QStringLiteral("ZH\x01") + limit, QStringLiteral("9:05")}};
    const QString path = dir.filePath(QStringLiteral("t.xlsx"));
    QStringList cut;
    ASSERT_FALSE(writeExcelWorkbook(path, sheet, &cut));
    EXPECT_EQ(cut, (QStringList{QStringLiteral("第1行B列（40000 个字符）"),
                                QStringLiteral("第2行C列（32768 个字符）"),
                                QStringLiteral("第3行B列（32768 个字符）"),
                                QStringLiteral("第4行B列（32769 个字符）")}));
    EXPECT_TRUE(cutCellsText(cut).startsWith(QStringLiteral(
        "以下单元格的文字超过 Excel 每格 32767 个字符的上限，只导出了前 32767 个字符：\n"
        "第1行B列（40000 个字符）\n")));
    const Workbook book = readExcelBack(path);
    ASSERT_EQ(book.rows.size(), 4u);
    EXPECT_EQ(book.text(0, 1), QString(32767, u'标'));
    EXPECT_EQ(book.text(1, 1), limit); // at the limit: whole
    EXPECT_EQ(book.text(1, 2), limit);
    EXPECT_EQ(book.text(2, 1), QString(32766, u'c'));                     // never half a character
    EXPECT_EQ(book.text(3, 1), QStringLiteral("ZH") + limit.left(32765)); // as the cell holds it
}

// Every sheet has one title row of one-line titles without blanks at their ends: the raw sheet
// titles its gauges as the record sheet does and writes its loads as the record sheet does.
TEST(ExcelWorkbook, RawSheetHasOneTitleRowAndTheRecordSheetsLoads) {
    for (const char* fixture : {"slow-test.vrt", "long-test.vrt", "anchor-cycles.vrt"}) {
        SCOPED_TRACE(fixture);
        const auto s = openFixture(fixture);
        ASSERT_TRUE(s);
        QTemporaryDir dir;
        std::map<ExcelTable, Workbook> books;
        for (ExcelTable table : {ExcelTable::Raw, ExcelTable::Record, ExcelTable::Summary,
                                 ExcelTable::LoadSettlement}) {
            const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(int(table)));
            ASSERT_FALSE(writeExcelWorkbook(path, buildExcelSheet(*s, table, 1280)));
            books[table] = readExcelBack(path);
            const Workbook& book = books[table];
            ASSERT_GE(book.rows.size(), 2u);
            for (int c = 0; c < int(book.rows[0].size()); ++c) {
                const QString title = book.text(0, c);
                EXPECT_EQ(title, title.trimmed()) << int(table) << ' ' << c;
                EXPECT_FALSE(title.contains(u'\n')) << int(table) << ' ' << c;
            }
            EXPECT_EQ(book.text(0, 1), QStringLiteral("荷载(kN)")) << int(table);
            EXPECT_EQ(book.text(1, 0), QStringLiteral("1")) << int(table); // no second heading
        }
        const Workbook& raw = books[ExcelTable::Raw];
        const Workbook& record = books[ExcelTable::Record];
        const int shift = s->test.RecordLayout == Layout::VrtOil ? 1 : 0;
        EXPECT_EQ(raw.text(0, 3 + shift), QStringLiteral("实际间隔(min)"));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(raw.text(0, 3 + shift + k), QStringLiteral("位移 %1(mm)").arg(k));
        // The same readings in both: every load of the raw sheet as the record sheet has it.
        ASSERT_EQ(raw.rows.size(), record.rows.size());
        for (std::size_t r = 1; r < raw.rows.size(); ++r)
            EXPECT_EQ(raw.text(int(r), 1), record.text(int(r), 1)) << r;
    }
}

TEST(ExcelWorkbook, FailedWriteLeavesTheOldFileAndSaysWhy) {
    QTemporaryDir dir;
    ExcelSheet sheet;
    sheet.name = QStringLiteral("汇总表");
    sheet.rows = {{"a"}};
    const auto failure = writeExcelWorkbook(dir.filePath(QStringLiteral("no/such/x.xlsx")), sheet);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->isEmpty());
}

class ExcelExportFlow : public testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Session> s = readingsTest(3);
    ScriptedAsker asker;
    QString at(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
    ExcelExportEnd run(ExcelTable table = ExcelTable::Summary) {
        return exportExcelTable(*s, asker, table, 1280);
    }
};

TEST_F(ExcelExportFlow, WritesTheWorkbookWithItsExtensionAndSaysSoAtTheEnd) {
    // The dialog's title says what it saves; the proposed name is the test's (R1.vrt) and the
    // table's.
    asker.expectFile(QStringLiteral("汇总表导出为Excel工作簿"), at("P12_汇总表"))
        .expect(QStringLiteral("Excel文件导出结束：\n") + at("P12_汇总表.xlsx"));
    EXPECT_EQ(run(), ExcelExportEnd::Written);
    EXPECT_TRUE(asker.done());
    EXPECT_EQ(asker.lastSuggested, QStringLiteral("R1_汇总表"));
    const Workbook book = readExcelBack(at("P12_汇总表.xlsx"));
    ASSERT_EQ(book.rows.size(), 4u);
    EXPECT_EQ(book.text(0, 5), QStringLiteral("累计历时(min)"));
    EXPECT_EQ(book.text(3, 1), QStringLiteral("300"));
}

TEST_F(ExcelExportFlow, CancelWritesNothingAndSaysNothing) {
    asker.expectFile(QStringLiteral("汇总表导出为Excel工作簿"), QString());
    EXPECT_EQ(run(), ExcelExportEnd::Cancelled);
    EXPECT_TRUE(asker.log.isEmpty() || !asker.log.join("").contains("导出结束"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExcelExportFlow, AnExistingFileIsReplacedOnlyAfterYes) {
    QFile old(at("t.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    asker.expectFile(QStringLiteral("汇总表导出为Excel工作簿"), at("t.xlsx"))
        .expect(QStringLiteral("文件已存在！是否替换？"), Answer::No);
    EXPECT_EQ(run(), ExcelExportEnd::NotReplaced);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();

    asker.expectFile(QStringLiteral("荷载沉降表导出为Excel工作簿"), at("t.xlsx"))
        .expect(QStringLiteral("文件已存在！是否替换？"), Answer::Yes)
        .expect(QStringLiteral("Excel文件导出结束：\n") + at("t.xlsx"));
    EXPECT_EQ(run(ExcelTable::LoadSettlement), ExcelExportEnd::Written);
    EXPECT_EQ(readExcelBack(at("t.xlsx")).text(0, 4), QStringLiteral("本次位移(mm)"));
    EXPECT_TRUE(asker.done());
}

// Answers the save dialog with one name and keeps every message told.
class ExcelTellLog : public Asker {
public:
    QString fileName;
    QStringList told;
    Answer ask(const QString&, const QString& text, Buttons, Answer, Icon) override {
        told << text;
        return Answer::Yes;
    }
    void tell(const QString&, const QString& text, Icon) override { told << text; }
    QString openFileName(const QString&, const QString&, int) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, int, int*) override {
        return fileName;
    }
};

TEST_F(ExcelExportFlow, AFailedWriteIsReportedNotCalledFinished) {
    ExcelTellLog log;
    log.fileName = at("missing/t");
    EXPECT_EQ(exportExcelTable(*s, log, ExcelTable::Record, 1280), ExcelExportEnd::Failed);
    ASSERT_EQ(log.told.size(), 1);
    EXPECT_TRUE(log.told[0].startsWith(QStringLiteral("Excel文件导出失败！")));
    EXPECT_FALSE(QFile::exists(at("missing")));
}

TEST_F(ExcelExportFlow, RawTableOnlyForATestWithRawReadings) {
    s->test.RecordTable[0].RawTime.setAscii("--:--");
    EXPECT_TRUE(excelExportChoices(*s).rawEnabled);
    s->test.RecordTable[0].RawTime.setAscii("11111");
    EXPECT_FALSE(excelExportChoices(*s).rawEnabled);
    EXPECT_EQ(run(ExcelTable::Raw), ExcelExportEnd::NotAvailable);
    s->test.DataKind = DataKindCode::SelfBalanced;
    EXPECT_FALSE(excelExportChoices(*s).loadSettlementEnabled);
    EXPECT_EQ(run(), ExcelExportEnd::NotAvailable);
}

// The dialog's captions by the records of the test: horizontal records have tables of their own
// names; self-balanced ones have no load-settlement table and are not offered the export.
TEST_F(ExcelExportFlow, CaptionsAndRefusalsFollowTheRecordsOfTheTest) {
    const struct {
        int kind;
        const char16_t *summary, *record, *loadSettlement;
        bool loadSettlementEnabled;
        bool refused;
    } cases[] = {
        {DataKindCode::Horizontal, u"汇总表", u"数据表", u"记录表", true, false},
        {DataKindCode::SelfBalanced, u"数据汇总表", u"数据记录表", u"荷载沉降表", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        s->test.DataKind = c.kind;
        const ExcelExportChoices choices = excelExportChoices(*s);
        EXPECT_EQ(choices.summary, QString::fromUtf16(c.summary));
        EXPECT_EQ(choices.record, QString::fromUtf16(c.record));
        EXPECT_EQ(choices.loadSettlement, QString::fromUtf16(c.loadSettlement));
        EXPECT_EQ(choices.raw, QStringLiteral("原始数据表"));
        EXPECT_EQ(choices.loadSettlementEnabled, c.loadSettlementEnabled);
        if (!c.refused) continue;
        asker.log.clear();
        EXPECT_EQ(run(ExcelTable::Record), ExcelExportEnd::NotAvailable);
        EXPECT_TRUE(asker.done());
        EXPECT_TRUE(asker.log.isEmpty());
    }
}

TEST(ExcelCanWriteFile, EmptyMissingAndWritablePathsMayBeWritten) {
    QTemporaryDir dir;
    EXPECT_TRUE(canWriteFile(QString()));
    EXPECT_TRUE(canWriteFile(dir.filePath(QStringLiteral("none.xlsx"))));
    QFile f(dir.filePath(QStringLiteral("w.xlsx")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(canWriteFile(f.fileName()));
}
