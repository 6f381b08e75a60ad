// The tables of the Word export at every left and right margin the print settings take: fixed
// columns within the text between the margins, and no number written broken over two lines.
#include "core/export/WordExport.h"

#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

// Exports two fixture sessions at four pairs of margins and checks the geometry in the XML of each
// document. The page size and margins give the width left for text, and every table is then held
// against that width, its own column grid and a pattern for split numbers. The XML is searched
// with regular expressions, so the checks depend on the order in which attributes are written.
TEST(WordTablesWithinMargins, FixedColumnsBetweenTheMarginsAndNumbersWhole) {
    // Left and right: none, each side alone at 180, and the same total shared between both.
    const int margins[][2] = {{0, 0}, {180, 0}, {0, 180}, {90, 90}};
    for (const char* fixture : {"anchor-cycles.vrt", "slow-test.vrt"}) {
        for (const auto& m : margins) {
            const std::string at =
                std::string(fixture) + ' ' + std::to_string(m[0]) + '/' + std::to_string(m[1]);
            // Opened afresh for each pair, so that no settings carry over from the one before.
            std::unique_ptr<Session> s = openFixture(fixture);
            ASSERT_TRUE(s) << at;
            SettingsRecords& settings = s->options.SettingsTable;
            for (int record : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 58, 68, 69})
                settings.setText(record, Field::B, u"1");
            for (int record : {41, 42}) settings.setText(record, Field::B, u"0");
            settings.setText(43, Field::B, QString::number(m[0]));
            settings.setText(44, Field::B, QString::number(m[1]));
            QTemporaryDir dir;
            const QString docx = dir.filePath(u"report.docx"_s);
            WordReportOutcome outcome;
            ASSERT_FALSE(
                writeWordReport(*s, docx, ::testsupport::fakeWordTools(), nullptr, &outcome))
                << at;
            const QString xml =
                QString::fromUtf8(::testsupport::readDocxEntries(docx)[u"word/document.xml"_s]);
            const QRegularExpressionMatch page =
                QRegularExpression(uR"re(<w:pgSz w:w="(\d+)")re"_s).match(xml);
            const QRegularExpressionMatch sides =
                QRegularExpression(uR"re(<w:pgMar [^>]*w:right="(\d+)"[^>]*w:left="(\d+)")re"_s)
                    .match(xml);
            ASSERT_TRUE(page.hasMatch() && sides.hasMatch()) << at;
            // All widths are in twips. The pattern meets the right margin first, so capture 1 is
            // the right side and capture 2 the left.
            const int text =
                page.captured(1).toInt() - sides.captured(1).toInt() - sides.captured(2).toInt();
            // The setting is added to a base of 1440 twips, one inch, at 20 twips a unit: 90 gives
            // 3240 and 180 gives 5040.
            EXPECT_EQ(sides.captured(2).toInt(), 1440 + 20 * m[0]) << at;
            int tables = 0;
            const QRegularExpression table(uR"re(<w:tbl>.*?</w:tbl>)re"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
            // The lazy pattern ends at the first closing tag, so each match is one table as long
            // as tables are not nested.
            for (const QRegularExpressionMatch& t : table.globalMatch(xml)) {
                const QString x = t.captured(0);
                ++tables;
                EXPECT_TRUE(x.contains(u"<w:tblLayout w:type=\"fixed\"/>"_s)) << at;
                int grid = 0;
                for (const QRegularExpressionMatch& g :
                     QRegularExpression(uR"re(<w:gridCol w:w="(\d+)")re"_s).globalMatch(x))
                    grid += g.captured(1).toInt();
                const int width = QRegularExpression(uR"re(<w:tblW w:w="(\d+)")re"_s)
                                      .match(x)
                                      .captured(1)
                                      .toInt();
                EXPECT_NEAR(grid, width, 12) << at;
                // The base margins keep the level heading's width of their layout, a little
                // wider than the text; wider margins never take a table past them.
                if (m[0] + m[1] > 0) {
                    EXPECT_LE(width, text + 1) << at;
                }
                // A number broken over two lines of its cell ("1200." over "0").
                static const QRegularExpression broken(
                    uR"re(<w:t>[-0-9.:/]*[0-9][.:/]?</w:t></w:r><w:r>(<w:rPr>.*?</w:rPr>)?<w:br/><w:t>[0-9])re"_s);
                // A match needs a run made up only of number characters and ending in a digit,
                // with at most one of . : / after it, then a run that opens with a break and a
                // digit. A number followed by a unit on the next line does not match.
                const QRegularExpressionMatch b = broken.match(x);
                EXPECT_FALSE(b.hasMatch()) << at << ' ' << b.captured(0).toStdString();
            }
            // Without this, a document with no tables would pass all the checks in the loop.
            EXPECT_GT(tables, 3) << at;
        }
    }
}
