// Crafted .xlsx workbooks, zipped part by part here: what the reader refuses, how quickly, and
// within how much memory; each is read in a child process so that a reader out of bounds fails
// the test instead of ending the test program.
#include "core/files/WorkbookReader.h"
#include "support/CraftedWorkbook.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <map>
#include <string>

using namespace vrt;

namespace {

using Parts = vrt::testsupport::WorkbookParts;
using vrt::testsupport::writeWorkbookParts;
const std::string& WorkbookXml = vrt::testsupport::CraftedWorkbookXml;

std::string sheetOf(const std::string& rows) {
    return vrt::testsupport::craftedSheetOf(rows);
}

std::string stringsOf(const std::string& items) {
    return R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + items +
           "</sst>";
}

// How a read in a child process went: its verdict, time and peak memory.
struct ChildRead {
    std::string verdict; // the refusal, "read" with the sheet's size, or how the child ended
    double seconds = 0;
    long peakMegabytes = 0;
};

ChildRead readInChild(const QString& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {"no pipe"};
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
#if !defined(__SANITIZE_ADDRESS__)
        // A reader that materialises what it is pointed at fails here, not on the machine.
        const rlim_t limit = rlim_t(3) << 30;
        const rlimit bound{limit, limit};
        setrlimit(RLIMIT_AS, &bound);
#endif
        const auto read = readWorkbook(path);
        std::string verdict;
        if (const QString* why = std::get_if<QString>(&read))
            verdict = why->toStdString();
        else
            verdict = "read " + std::to_string(std::get<vrt::Workbook>(read).rows.size()) + "x" +
                      std::to_string(std::get<vrt::Workbook>(read).columns);
        [[maybe_unused]] const auto written = write(pipeEnds[1], verdict.data(), verdict.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string verdict;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        verdict.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ChildRead out;
    out.seconds = clock.nsecsElapsed() / 1e9;
    out.peakMegabytes = usage.ru_maxrss / 1024;
    out.verdict = WIFEXITED(status) && WEXITSTATUS(status) == 0
                      ? verdict
                      : "child ended by signal " + std::to_string(WTERMSIG(status));
    return out;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Each workbook is small on disk and large, deep or long once read; each is refused at once
// with what was too large, never read into memory whole.
TEST(WorkbookReader, CraftedWorkbooksAreRefusedQuicklyAndWithinBoundedMemory) {
    QTemporaryDir dir;
    const std::string megabyte(1 << 20, 'x');
    std::string manyCells;
    for (int r = 1; r <= 100; ++r) {
        manyCells += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < 30; ++c)
            manyCells += "<c r=\"" + std::string(1, char('A' + c % 26)) +
                         (c >= 26 ? std::string("A") : std::string()) + std::to_string(r) +
                         "\" t=\"s\"><v>0</v></c>";
        manyCells += "</row>";
    }
    const std::string hugeText(24u << 20, 'y'); // beyond what a part may unpack to
    const std::string nested = repeated("<r>", 200000) + repeated("</r>", 200000);
    const struct {
        const char* name;
        Parts parts;
        const char* why;
    } cases[] = {
        {"shared-megabyte",
         {{"xl/workbook.xml", WorkbookXml},
          {"xl/sharedStrings.xml", stringsOf("<si><t>" + megabyte + "</t></si>")},
          {"xl/worksheets/sheet1.xml", sheetOf(manyCells)}},
         "单元格文字超过32767个字符"},
        {"inline-megabyte",
         {{"xl/workbook.xml", WorkbookXml},
          {"xl/worksheets/sheet1.xml", sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                                               megabyte + "</t></is></c></row>")}},
         "单元格文字超过32767个字符"},
        {"huge-string",
         {{"xl/workbook.xml", WorkbookXml},
          {"xl/sharedStrings.xml", stringsOf("<si><t>" + hugeText + "</t></si>")},
          {"xl/worksheets/sheet1.xml", sheetOf("")}},
         "工作簿的一个部件解压后超过16MB"},
        {"long-format",
         {{"xl/workbook.xml", WorkbookXml},
          {"xl/styles.xml", "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"" +
                                std::string(100000, '0') + "\"/></numFmts></styleSheet>"},
          {"xl/worksheets/sheet1.xml", sheetOf("")}},
         "数字格式超过255个字符"},
        {"deep-sheet",
         {{"xl/workbook.xml", WorkbookXml}, {"xl/worksheets/sheet1.xml", sheetOf(nested)}},
         "工作簿的XML嵌套超过64层"},
        {"deep-strings",
         {{"xl/workbook.xml", WorkbookXml},
          {"xl/sharedStrings.xml", stringsOf("<si>" + nested + "</si>")},
          {"xl/worksheets/sheet1.xml", sheetOf("")}},
         "工作簿的XML嵌套超过64层"},
        {"far-row",
         {{"xl/workbook.xml", WorkbookXml},
          {"xl/worksheets/sheet1.xml",
           sheetOf("<row r=\"70000\"><c r=\"A70000\"><v>1</v></c></row>")}},
         "工作表超过65536行"},
        {"far-column",
         {{"xl/workbook.xml", WorkbookXml},
          {"xl/worksheets/sheet1.xml", sheetOf("<row r=\"1\"><c r=\"JA1\"><v>1</v></c></row>")}},
         "工作表超过256列"},
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".xlsx");
        writeWorkbookParts(file, c.parts);
        const ChildRead read = readInChild(file);
        EXPECT_EQ(read.verdict, c.why) << c.name;
        EXPECT_LT(read.seconds, 2.0) << c.name;
        EXPECT_LT(read.peakMegabytes, 600) << c.name;
    }
}

// What the bounds leave alone: a cell of the longest text a cell may hold, shared by many
// cells, and a sheet as wide and as long as the import can use.
TEST(WorkbookReader, TextsAndSheetsWithinTheBoundsAreRead) {
    QTemporaryDir dir;
    const QString file = dir.filePath("edge.xlsx");
    std::string rows;
    for (int r = 1; r <= 3; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                "\" t=\"s\"><v>0</v></c><c r=\"B" + std::to_string(r) + "\"><v>1.5</v></c></row>";
    rows += "<row r=\"65536\"><c r=\"IV65536\"><v>2</v></c></row>";
    writeWorkbookParts(file, {{"xl/workbook.xml", WorkbookXml},
                              {"xl/sharedStrings.xml",
                               stringsOf("<si><t>" + std::string(32767, 'z') + "</t></si>")},
                              {"xl/worksheets/sheet1.xml", sheetOf(rows)}});
    EXPECT_EQ(readInChild(file).verdict, "工作表过大"); // 65536 x 256 cells: no grid that large
    const auto read = [&] {
        std::string small = rows.substr(0, rows.find("<row r=\"65536\""));
        small += "<row r=\"3301\"><c r=\"P3301\"><v>2</v></c></row>";
        writeWorkbookParts(file, {{"xl/workbook.xml", WorkbookXml},
                                  {"xl/sharedStrings.xml",
                                   stringsOf("<si><t>" + std::string(32767, 'z') + "</t></si>")},
                                  {"xl/worksheets/sheet1.xml", sheetOf(small)}});
        return readWorkbook(file);
    }();
    ASSERT_TRUE(std::holds_alternative<vrt::Workbook>(read));
    const vrt::Workbook& book = std::get<vrt::Workbook>(read);
    EXPECT_EQ(book.rows.size(), 3301u);
    EXPECT_EQ(book.columns, 16);
    EXPECT_EQ(book.text(2, 0).size(), 32767);
    EXPECT_EQ(book.text(2, 1), u"1.5");
    EXPECT_EQ(book.text(3300, 15), u"2");
    // The text is held once, however many cells show it.
    EXPECT_EQ(book.text(0, 0).constData(), book.text(2, 0).constData());
}

} // namespace
