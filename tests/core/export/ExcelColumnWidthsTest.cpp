// The column widths of the written workbooks, read back from the package: every table of every
// family's data files has room for its headings and cells, joined headings share their
// columns, a long text stops at the widest column, and the worksheet keeps the schema's order.
#include "core/export/ExcelExport.h"
#include "core/family/Family.h"
#include "core/files/WorkbookReader.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"
#include "support/DocxEntries.h"
#include "support/FixtureFiles.h"
#include "support/OpenedFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace vrt;

// Named, so that the test units built together keep their helpers apart.
namespace columnwidths {

// The worksheet part of the package at `path`.
std::string sheetPart(const QString& path) {
    return testsupport::readDocxEntries(path)[QStringLiteral("xl/worksheets/sheet1.xml")]
        .toStdString();
}

struct SheetLayout {
    std::map<int, double> widths; // by column from 0
    QStringList children;         // the worksheet's elements in order
};

SheetLayout sheetLayout(const std::string& xml) {
    SheetLayout layout;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (++depth == 2) layout.children << reader.name().toString();
            if (reader.name() == u"col") {
                const auto a = reader.attributes();
                const int min = a.value(QLatin1String("min")).toInt();
                const int max = a.value(QLatin1String("max")).toInt();
                for (int c = min; c <= max; ++c)
                    layout.widths[c - 1] = a.value(QLatin1String("width")).toDouble();
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return layout;
}

// The worksheet's elements stand in the order the schema gives them.
void expectSchemaOrder(const QStringList& children) {
    static const QStringList order = {"sheetPr",   "dimension",   "sheetViews", "sheetFormatPr",
                                      "cols",      "sheetData",   "mergeCells", "pageMargins",
                                      "pageSetup", "headerFooter"};
    int at = -1;
    for (const QString& child : children) {
        const int place = int(order.indexOf(child));
        ASSERT_GE(place, 0) << child.toStdString();
        EXPECT_GT(place, at) << child.toStdString()
                             << " out of order: " << children.join(u' ').toStdString();
        at = place;
    }
    EXPECT_TRUE(children.contains(QStringLiteral("cols"))) << children.join(u' ').toStdString();
}

// A text's widest line in digits, counted plainly: a character of the East Asian blocks as two
// digits, any other as one.
double plainWidth(const QString& text) {
    double widest = 0;
    for (const QString& line : text.split(u'\n')) {
        double width = 0;
        for (const char32_t c : line.toUcs4()) width += c >= 0x2E80 ? 2 : 1;
        widest = std::max(widest, width);
    }
    return widest;
}

// Excel's padding of a column, 5 pixels of a 7-pixel digit, and the columns a sheet gets
// without widths of its own.
constexpr double Padding = 5.0 / 7.0;
constexpr double DefaultWidth = 8.43 + Padding;

// Every column whose widest text needs more than the default column has at least its room; the
// widest column set is 60.
void expectRoomForTexts(const Workbook& book, const SheetLayout& layout, const std::string& what,
                        int* widerThanDefault) {
    for (int c = 0; c < book.columns; ++c) {
        double needed = 0;
        QString widest;
        for (size_t r = 0; r < book.rows.size(); ++r) {
            const QString text = book.text(int(r), c);
            if (plainWidth(text) > needed) needed = plainWidth(text), widest = text;
        }
        ASSERT_TRUE(layout.widths.count(c)) << what << " column " << c << " has no width";
        const double width = layout.widths.at(c);
        EXPECT_LE(width, 60) << what << " column " << c;
        if (needed + Padding <= DefaultWidth) continue;
        ++*widerThanDefault;
        EXPECT_GE(width, std::min(needed + Padding, 60.0))
            << what << " column " << c << " \"" << widest.toStdString() << "\"";
    }
}

} // namespace columnwidths

TEST(ExcelColumnWidths, EveryTableOfEveryFamilysFilesHasRoomForItsHeadingsAndCells) {
    using namespace columnwidths;
    QTemporaryDir dir;
    std::set<FamilyId> exported;
    int workbooks = 0, widerThanDefault = 0;
    // Every data file as it is, and the ordinary test as the uplift test it has no file of.
    struct Case {
        QString file;
        int code = 0, testType = 0; // 0: as the file has them
    };
    std::vector<Case> cases = {{QStringLiteral("slow-test.vrt"), 13, TestType::Uplift}};
    for (const QString& file : QDir(Fixtures).entryList(
             {"*.vrt", "*.vmk", "*.vhn", "*.vwy", "*.zph"}, QDir::Files, QDir::Name))
        cases.push_back({file});
    for (const Case& c : cases) {
        const QString name = c.file + (c.code ? QStringLiteral(" as code %1").arg(c.code) : "");
        const std::unique_ptr<Session> s = openFixture(c.file.toUtf8().constData());
        if (!s) continue;
        if (c.code != 0) {
            s->test.StandardCode = c.code;
            s->test.TestTypeCode = c.testType;
            recompute(*s);
        }
        for (const ExcelTable table : {ExcelTable::Record, ExcelTable::LoadSettlement,
                                       ExcelTable::Summary, ExcelTable::Raw}) {
            if (excelExportRefusal(*s, table) != ExcelRefusal::None) continue;
            if (table == ExcelTable::LoadSettlement &&
                !excelExportChoices(*s).loadSettlementEnabled)
                continue;
            const std::string what = name.toStdString() + " table " + std::to_string(int(table));
            const QString path = dir.filePath(QStringLiteral("w%1.xlsx").arg(workbooks++));
            const auto failure = writeExcelWorkbook(path, buildExcelSheet(*s, table, 1280));
            ASSERT_FALSE(failure) << what << ": " << failure->toStdString();
            auto read = readWorkbook(path);
            ASSERT_TRUE(std::holds_alternative<Workbook>(read))
                << what << ": " << std::get<QString>(read).toStdString();
            const SheetLayout layout = sheetLayout(sheetPart(path));
            expectSchemaOrder(layout.children);
            expectRoomForTexts(std::get<Workbook>(read), layout, what, &widerThanDefault);
            exported.insert(familyOf(s->test).id);
        }
    }
    for (const Family* family : families()) {
        if (!family->records.excelExport) continue;
        EXPECT_TRUE(exported.count(family->id)) << "no workbook of family " << int(family->id);
    }
    // The headings wider than the default ("位移 1(mm)", "本级历时(min)") are among them.
    EXPECT_GT(widerThanDefault, 0);
}

TEST(ExcelColumnWidths, JoinedHeadingsShareTheirColumnsAndLongTextsStopAtTheWidest) {
    using namespace columnwidths;
    QTemporaryDir dir;
    const QString joined = QStringLiteral("水平位移加载上下表读数差与转角(mm)"); // 34 digits
    const QString lines = QStringLiteral("第一行\n第二行较长的一行文字(kN)");
    ExcelSheet sheet;
    sheet.name = QStringLiteral("表");
    sheet.headingRows = 1;
    sheet.rows = {{joined, "", "", "序号", "Q", lines},
                  {"1", "2", "3", "12345678901234.56", QString(200, u'x'), "a"}};
    sheet.merges = {{0, 0, 0, 2}};
    sheet.lastFramedColumn = 5;
    const QString path = dir.filePath(QStringLiteral("j.xlsx"));
    ASSERT_FALSE(writeExcelWorkbook(path, sheet));
    ASSERT_TRUE(std::holds_alternative<Workbook>(readWorkbook(path)));
    const std::string xml = sheetPart(path);
    const SheetLayout layout = sheetLayout(xml);
    expectSchemaOrder(layout.children);
    ASSERT_EQ(layout.widths.size(), 6u);
    const auto& w = layout.widths;
    // The joined heading over A to C: room in the three together, none forced to hold it alone.
    EXPECT_GE(w.at(0) + w.at(1) + w.at(2), plainWidth(joined) + Padding);
    for (int c = 0; c < 3; ++c) EXPECT_LT(w.at(c), plainWidth(joined)) << c;
    // A long number has its digits' room.
    EXPECT_NEAR(w.at(3), 18 + Padding, 1.5) << "the number's 17 characters";
    EXPECT_EQ(w.at(4), 60) << "the 200 letters stop at the widest column";
    // A text of lines: its widest line.
    EXPECT_GE(w.at(5), plainWidth(QStringLiteral("第二行较长的一行文字(kN)")) + Padding);
    EXPECT_LT(w.at(5), 2 * plainWidth(QStringLiteral("第二行较长的一行文字(kN)")));
    EXPECT_NE(xml.find("<mergeCell ref=\"A1:C1\"/>"), std::string::npos);
}
