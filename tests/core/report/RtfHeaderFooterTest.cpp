// The RTF page header and footer groups of the exported report: when they are written, their
// tab stops and font, the placing of the parts and the escaping of the texts.
#include "core/report/RtfHeaderFooter.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// The baseline the tests vary: an RTF export with a file name and format 4, but no header or
// footer text yet. The text is 10466 - 1440 = 9026 wide, so the centre tab belongs at 4513 and the
// right tab at 9026.
RtfPageFacts exportingFacts() {
    RtfPageFacts f;
    f.exportFile = QStringLiteral("/tmp/report.rtf");
    f.exportFormat = 4;
    f.textLeft = 1440;
    f.textRight = 10466;
    f.fontName = QStringLiteral("Arial");
    f.fontSize = 10.5;
    return f;
}

const QString RtfPrefix = QStringLiteral("\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033 ");

} // namespace

TEST(RtfHeaderFooter, NothingWhenNotExportingToRtf) {
    RtfPageFacts f = exportingFacts();
    f.header = QStringLiteral("标题");
    // The header text stays set, so the cleared file name alone must account for the empty list.
    f.exportFile.clear();
    EXPECT_TRUE(rtfHeaderFooterGroups(f).isEmpty());
    f = exportingFacts();
    f.header = QStringLiteral("x");
    f.exportFormat = 3;
    // Format 4 is put back so that only the right edge can empty the list.
    EXPECT_TRUE(rtfHeaderFooterGroups(f).isEmpty());
    f.exportFormat = 4;
    f.textRight = 70000; // beyond RTF's 16-bit numbers
    EXPECT_TRUE(rtfHeaderFooterGroups(f).isEmpty());
}

TEST(RtfHeaderFooter, TabStopsFontAndOrderOfTheGroups) {
    RtfPageFacts f = exportingFacts();
    f.header = QStringLiteral("H");
    f.footer = QStringLiteral("F");
    f.bold = true;
    f.underline = true;
    const QString format = RtfPrefix + QStringLiteral("{\\fonttbl{\\f999 Arial;}}\\li0\\tqc\\tx4513"
                                                      "\\tqr\\tx9026\\f999\\fs21\\b\\ul");
    const QString footer =
        QStringLiteral("{\\footer{") + format + QStringLiteral(" F \\tab  \\tab \\par }}");
    const QString header =
        QStringLiteral("{\\header{") + format + QStringLiteral(" H \\tab  \\tab \\par }}");
    // Each group is expected twice, the footer ahead of the header; the list is compared whole, so
    // order and repetition both count.
    EXPECT_EQ(rtfHeaderFooterGroups(f), (QStringList{footer, header, footer, header}));

    // A half-way centre goes to the even neighbour; 11 points are 22 half-points.
    f.textRight = 10467;
    f.fontSize = 11;
    // A leftover bold or underline code would stand between the font size and the italic code and
    // break the match below.
    f.bold = f.underline = false;
    f.italic = true;
    // With no footer text its two groups drop out, leaving the header's pair.
    f.footer.clear();
    const QStringList groups = rtfHeaderFooterGroups(f);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups[0].contains(QStringLiteral("\\tqc\\tx4514\\tqr\\tx9027\\f999\\fs22\\i ")))
        << groups[0].toStdString();
}

TEST(RtfHeaderFooter, PartsGoToTheirTabsAndTextsAreEscaped) {
    // Bars split a text into left, centre and right parts, and a fourth part is dropped. "%d"
    // turns into a PAGE field. Characters are written as signed 16-bit numbers: 页 is 39029, so it
    // appears as 39029 - 65536 = -26507.
    const struct {
        const char16_t* text;
        const char16_t* placed;
    } cases[] = {
        {u"|Title|", u" \\tab Title \\tab "},
        {u"||Right", u" \\tab  \\tab Right"},
        {u"Left", u"Left \\tab  \\tab "},
        {u"a|b|c|d", u"a \\tab b \\tab c"},
        {u"第%d页", u"\\u31532?{\\field{\\*\\fldinst PAGE}}\\u-26507? \\tab  \\tab "},
        {u"C:\\x {{center}}", u"C:\\\\x \\{\\{center\\}\\} \\tab  \\tab "},
    };
    for (const auto& c : cases) {
        RtfPageFacts f = exportingFacts();
        f.footer = QString::fromUtf16(c.text);
        const QStringList groups = rtfHeaderFooterGroups(f);
        ASSERT_EQ(groups.size(), 2);
        const QString expected =
            QStringLiteral(" ") + QString::fromUtf16(c.placed) + QStringLiteral("\\par }}");
        EXPECT_TRUE(groups[0].endsWith(expected)) << groups[0].toStdString() << "\n"
                                                  << expected.toStdString();
    }
    EXPECT_EQ(rtfEscaped(QStringLiteral("宋体")), QStringLiteral("\\u23435?\\u20307?"));
}
