// The workbook's parts straight from the writer, before any package is made: number cells hold
// the shortest decimal of their value as written, texts go to the shared strings escaped, and
// cell names run past column Z.
#include "core/export/XlsxParts.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Feeds cells to the workbook writer row by row, finishes it and searches the XML parts it
// returns, looked up by their path in the package. One test covers how numbers are written, the
// other shared texts, merged cells, escaping and column names.
QByteArray partNamed(const std::vector<std::pair<const char*, QByteArray>>& parts,
                     const char* name) {
    for (const auto& [n, xml] : parts)
        if (qstrcmp(n, name) == 0) return xml;
    // This records a failure without stopping the test; the empty part returned then fails the
    // searches made in it.
    ADD_FAILURE() << "no part " << name;
    return {};
}

} // namespace

TEST(XlsxParts, NumberCellsAreWrittenOnceAsTheShortestDecimalOfTheirValue) {
    // The sum 0.1 + 0.2 needs all 17 digits, because a shorter decimal would read back as another
    // double.
    struct Case {
        double value;
        const char* written;
    } const cases[] = {
        {8.37, "8.37"},
        {1234.56, "1234.56"},
        {-0.07, "-0.07"},
        {1, "1"},
        {0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {15 / 1440.0, "0.010416666666666666"},
        {-12345.678, "-12345.678"},
    };
    XlsxParts parts;
    XlsxCellStyle framed;
    framed.framed = true;
    framed.numberFormat = QStringLiteral("0.00");
    parts.startRow(0);
    int column = 0;
    for (const Case& c : cases) parts.number(column++, c.value, framed);
    const QByteArray sheet =
        partNamed(parts.finish(QStringLiteral("表"), column), "xl/worksheets/sheet1.xml");
    column = 0;
    for (const Case& c : cases) {
        // All cells share one style, which has index 1. Its two-decimal format affects display
        // only: -12345.678 keeps its third decimal in the value.
        const QByteArray cell =
            "<c r=\"" + xlsxCellName(0, column++) + "\" s=\"1\"><v>" + c.written + "</v></c>";
        EXPECT_TRUE(sheet.contains(cell)) << cell.constData() << "\n" << sheet.constData();
        // Compared exactly on purpose: the text must read back as the very same double.
        EXPECT_EQ(QByteArray(c.written).toDouble(), c.value) << c.written;
    }
    // Eight cases fill columns A to H.
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:H1\"/>")) << sheet.constData();
}

TEST(XlsxParts, TextsAreSharedAndEscapedAndCellNamesPassColumnZ) {
    const std::pair<int, const char*> names[] = {
        {0, "A1"}, {25, "Z1"}, {26, "AA1"}, {701, "ZZ1"}, {702, "AAA1"}};
    // Columns count from 0 and the letters have no zero digit: 26 + 676 = 702 names are used up by
    // ZZ at 701, so 702 starts at AAA.
    for (const auto& [column, name] : names) EXPECT_EQ(xlsxCellName(0, column), name);

    XlsxParts parts;
    const XlsxCellStyle plain;
    parts.startRow(0);
    parts.text(0, QStringLiteral("a<b & \"c\""), plain);
    parts.text(1, QStringLiteral(" 荷载 "), plain);
    parts.startRow(1);
    parts.text(0, QStringLiteral("a<b & \"c\""), plain);
    parts.merge(0, 0, 0, 1);
    const auto all = parts.finish(QStringLiteral("A&B"), 2);
    const QByteArray strings = partNamed(all, "xl/sharedStrings.xml");
    // Three cells use a text, but two of them hold the same one.
    EXPECT_TRUE(strings.contains("count=\"3\" uniqueCount=\"2\"")) << strings.constData();
    EXPECT_TRUE(strings.contains("<si><t>a&lt;b &amp; &quot;c&quot;</t></si>"));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t xml:space=\"preserve\"> 荷载 </t>").toUtf8()));
    const QByteArray sheet = partNamed(all, "xl/worksheets/sheet1.xml");
    // Index 0 is the text first stored for A1, used again here.
    EXPECT_TRUE(sheet.contains("<c r=\"A2\" t=\"s\"><v>0</v></c>")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A1:B1\"/>"));
    EXPECT_TRUE(partNamed(all, "xl/workbook.xml").contains("name=\"A&amp;B\""));
}
