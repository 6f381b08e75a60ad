// The Word export's chart pages read back from the written document: which table, row and cell
// each chart went into, by the reduced-curve and per-curve settings, and the size of the charts
// stacked one above the other.
#include "core/export/DocxWriter.h"
#include "core/export/WordExport.h"
#include "core/report/ExportComposition.h"

#include "support/OpenedFixture.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <array>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A picture in a cell: its number in the document and its size in EMU.
struct ChartPageCellPicture {
    int image = 0;
    qint64 cx = 0, cy = 0;
};
using ChartPageRow = std::vector<std::vector<ChartPageCellPicture>>;
using ChartPageTable = std::vector<ChartPageRow>;

// The document's tables, rows and cells with the pictures each cell holds.
std::vector<ChartPageTable> chartPageTables(const QByteArray& xml) {
    std::vector<ChartPageTable> tables;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const QStringView name = r.qualifiedName();
        if (name == u"w:tbl")
            tables.emplace_back();
        else if (name == u"w:tr" && !tables.empty())
            tables.back().emplace_back();
        else if (name == u"w:tc" && !tables.empty() && !tables.back().empty())
            tables.back().back().emplace_back();
        else if (name == u"wp:extent" && !tables.empty() && !tables.back().empty() &&
                 !tables.back().back().empty())
            tables.back().back().back().push_back(
                {0, r.attributes().value(QLatin1String("cx")).toLongLong(),
                 r.attributes().value(QLatin1String("cy")).toLongLong()});
        else if (name == u"a:blip" && !tables.empty() && !tables.back().empty() &&
                 !tables.back().back().empty() && !tables.back().back().back().empty())
            tables.back().back().back().back().image =
                r.attributes().value(QLatin1String("r:embed")).mid(6).toInt();
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return tables;
}

// "(table, row, cell)" of every picture in a table cell, in document order, from 1.
QStringList chartCells(const std::vector<ChartPageTable>& tables) {
    QStringList cells;
    for (std::size_t t = 0; t < tables.size(); ++t)
        for (std::size_t r = 0; r < tables[t].size(); ++r)
            for (std::size_t c = 0; c < tables[t][r].size(); ++c)
                for (std::size_t k = 0; k < tables[t][r][c].size(); ++k)
                    cells << QStringLiteral("(%1,%2,%3)").arg(t + 1).arg(r + 1).arg(c + 1);
    return cells;
}

struct ChartPageRun {
    QByteArray xml;
    std::vector<ChartPageTable> tables;
    ExportedReport report;
    int pictures = 0;
};

// The export document of the fixture with the settings given, every table section off unless
// the summary (1 B) is named.
ChartPageRun composeChartPages(const std::vector<std::pair<int, const char16_t*>>& b,
                               const char16_t* a78 = u"0", const char* fixture = "slow-test.vrt") {
    ChartPageRun run;
    std::unique_ptr<Session> s = openFixture(fixture);
    if (!s) return run;
    // The single-cycle set as these pages switch it: the engineer's choice in the print settings.
    s->options.PrintOverride = {true, true};
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 58, 68, 69, 76, 77})
        settings.setText(record, Field::B, u"0");
    settings.setText(78, Field::A, a78);
    for (const auto& [record, value] : b) settings.setText(record, Field::B, value);
    ReportDocument doc;
    DocxWriter writer([](const DisplayList&) {
        return EncodedPicture{QByteArray("\x89PNG\r\n\x1a\n fake", 14), QStringLiteral("png")};
    });
    doc.setSink(&writer);
    run.report = composeExportDocument(doc, *s, {}, wordExportPrinters(*s));
    doc.setSink(nullptr);
    run.xml = writer.documentXml(documentPageSetupOf(doc));
    run.tables = chartPageTables(run.xml);
    run.pictures = writer.pictureCount();
    return run;
}

} // namespace

TEST(WordChartPages, PerCurvePagesPutEachChartIntoItsOwnTable) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char16_t*>> b;
        QStringList cells;
    };
    const Case cases[] = {
        {"Q-s and s-lgt, no table section: tables 1 and 2, row 3",
         {{9, u"0"}, {2, u"1"}, {3, u"1"}},
         {"(1,3,1)", "(2,3,1)"}},
        {"the summary table ahead: the chart pages are tables 2 and 3",
         {{9, u"0"}, {1, u"1"}, {2, u"1"}, {3, u"1"}},
         {"(2,3,1)", "(3,3,1)"}},
        {"Q-s, s-lgQ and s-lgt in the report's order",
         {{9, u"0"}, {2, u"1"}, {3, u"1"}, {4, u"1"}},
         {"(1,3,1)", "(2,3,1)", "(3,3,1)"}},
        {"s-lgQ needs 58 B off", {{9, u"0"}, {4, u"1"}, {58, u"1"}}, {}},
        {"every curve off: no page", {{9, u"0"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartPageRun run = composeChartPages(c.b);
        EXPECT_EQ(chartCells(run.tables), c.cells);
        EXPECT_EQ(run.pictures, c.cells.size());
    }
}

TEST(WordChartPages, ReducedCurvePageCellsByChartCombination) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char16_t*>> b;
        QStringList cells;
    };
    const Case cases[] = {
        {"code 1: one chart in (3, 1)", {{9, u"1"}, {3, u"1"}}, {"(1,3,1)"}},
        {"code 2: Q-s, s-lgQ above, s-lgt below; (4, 2) stays empty",
         {{9, u"1"}, {2, u"1"}, {3, u"1"}, {4, u"1"}},
         {"(1,3,1)", "(1,3,2)", "(1,4,1)"}},
        {"code 3: Q-s and s-lgt one above the other",
         {{9, u"1"}, {2, u"1"}, {3, u"1"}},
         {"(1,3,1)", "(1,4,1)"}},
        {"code 5 after the summary table: the page is table 2",
         {{9, u"1"}, {1, u"1"}, {3, u"1"}, {4, u"1"}},
         {"(2,3,1)", "(2,4,1)"}},
        {"code 0: no page", {{9, u"1"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartPageRun run = composeChartPages(c.b);
        EXPECT_EQ(chartCells(run.tables), c.cells);
        EXPECT_EQ(run.pictures, c.cells.size());
    }
}

// A self-balanced test's reduced page carries its four charts, the converted curve among them.
TEST(WordChartPages, ASelfBalancedReducedPageCarriesItsFourCharts) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    s->test.DataKind = DataKindCode::SelfBalanced;
    s->options.PrintOverride = {true, true};
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 5, 6, 8, 16, 58, 68, 69, 76, 77})
        settings.setText(record, Field::B, u"0");
    for (int record : {2, 3, 4, 7, 9}) settings.setText(record, Field::B, u"1");
    ReportDocument doc;
    DocxWriter writer([](const DisplayList&) {
        return EncodedPicture{QByteArray("\x89PNG\r\n\x1a\n fake", 14), QStringLiteral("png")};
    });
    doc.setSink(&writer);
    const ExportPrinters printers = wordExportPrinters(*s);
    composeExportDocument(doc, *s, {}, printers);
    doc.setSink(nullptr);
    ASSERT_TRUE(printers.notes);
    EXPECT_TRUE(printers.notes().isEmpty()) << printers.notes().join(u' ').toStdString();
    EXPECT_EQ(writer.pictureCount(), 4);
}

TEST(WordChartPages, HorizontalReducedPagesPutTheirChartsIntoTheirCells) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char16_t*>> b;
        const char* fixture;
        QStringList cells;
    };
    const Case cases[] = {
        {"single-cycle, one chart",
         {{9, u"1"}, {58, u"1"}, {76, u"1"}},
         "slow-test.vrt",
         {"(1,3,1)"}},
        {"single-cycle, two one above the other",
         {{9, u"1"}, {58, u"1"}, {2, u"1"}, {77, u"1"}},
         "slow-test.vrt",
         {"(1,3,1)", "(1,4,1)"}},
        {"single-cycle, three: two above, one below",
         {{9, u"1"}, {58, u"1"}, {2, u"1"}, {3, u"1"}, {77, u"1"}},
         "slow-test.vrt",
         {"(1,3,1)", "(1,3,2)", "(1,4,1)"}},
        {"single-cycle, four two by two",
         {{9, u"1"}, {58, u"1"}, {2, u"1"}, {3, u"1"}, {76, u"1"}, {77, u"1"}},
         "slow-test.vrt",
         {"(1,3,1)", "(1,3,2)", "(1,4,1)", "(1,4,2)"}},
        {"multi-cycle, H-t-Y0 alone", {{9, u"1"}, {2, u"1"}}, "horizontal-rows.vwy", {"(1,3,1)"}},
        {"multi-cycle, both one above the other",
         {{9, u"1"}, {2, u"1"}, {4, u"1"}},
         "horizontal-rows.vwy",
         {"(1,3,1)", "(1,4,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartPageRun run = composeChartPages(c.b, u"0", c.fixture);
        EXPECT_EQ(chartCells(run.tables), c.cells);
        EXPECT_EQ(run.pictures, c.cells.size());
    }
}

TEST(WordChartPages, SummaryAndCurvesPagePutsTwoChartsSideBySideInItsFrame) {
    // Two charts with the level table (78 A): the heading's information table, then the frame
    // of two cells with a chart each, then the level table, which holds no picture.
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char16_t*>> b;
        int frameTable;
    };
    const Case cases[] = {
        {"code 3 alone: information table, frame", {{9, u"1"}, {2, u"1"}, {3, u"1"}}, 2},
        {"code 5 after the summary table", {{9, u"1"}, {1, u"1"}, {3, u"1"}, {4, u"1"}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartPageRun run = composeChartPages(c.b, u"1");
        const QString frame = QString::number(c.frameTable);
        EXPECT_EQ(chartCells(run.tables),
                  (QStringList{"(" + frame + ",1,1)", "(" + frame + ",1,2)"}));
        ASSERT_GT(run.tables.size(), static_cast<std::size_t>(c.frameTable));
        // The level table follows: one row per level and its heading rows.
        EXPECT_GT(run.tables[c.frameTable].size(), 3u);
        // The frame around the chart row and the level table: two sides at the frame table's
        // edges (two cells of 4550 twips) and a foot, anchored after the level table.
        static const QRegularExpression line(
            QStringLiteral("<v:line [^>]*from=\"([-0-9.]+)pt,([-0-9.]+)pt\" to=\"([-0-9.]+)pt,"
                           "([-0-9.]+)pt\""));
        std::vector<std::array<double, 4>> lines;
        for (auto it = line.globalMatch(QString::fromUtf8(run.xml)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            lines.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NEAR(lines[1][0] - lines[0][0], 9100 / 20.0, 0.01);
        EXPECT_EQ(lines[0][1], lines[1][1]);               // one top for both sides, no top line
        EXPECT_EQ(lines[2][1], lines[2][3]);               // the foot is level
        EXPECT_GT(lines[2][1], lines[0][1] + 4920 / 20.0); // below the chart row
        EXPECT_GT(run.xml.indexOf("<v:line"), run.xml.lastIndexOf("<w:tbl>"));
        // Placed from their paragraph after the level table, so that they follow the table.
        EXPECT_EQ(run.xml.count("mso-position-vertical-relative:text"), 3);
        EXPECT_LE(lines[2][1], 0); // the foot no lower than the paragraph's top
    }
    // One chart or three never take this page (codes 1 and 2 keep their layouts).
    EXPECT_EQ(chartCells(composeChartPages({{9, u"1"}, {3, u"1"}}, u"1").tables),
              QStringList{"(1,3,1)"});
}

TEST(WordChartPages, StackedChartsTakeTheirFixedSizeAndNoOtherPictureChanges) {
    // Q-s and s-lgQ one above the other: 8.57 cm by 9.94 cm (242.9595 by 281.799 points).
    const ChartPageRun stacked = composeChartPages({{9, u"1"}, {2, u"1"}, {4, u"1"}});
    ASSERT_EQ(chartCells(stacked.tables), (QStringList{"(1,3,1)", "(1,4,1)"}));
    for (int row : {2, 3}) {
        const ChartPageCellPicture& p = stacked.tables[0][row][0][0];
        EXPECT_NEAR(p.cx, 242.9595 * 12700, 700);
        EXPECT_NEAR(p.cy, 281.799 * 12700, 700);
    }
    // One chart alone keeps the proportions of its reduced drawing.
    const ChartPageRun single = composeChartPages({{9, u"1"}, {2, u"1"}});
    ASSERT_EQ(chartCells(single.tables), QStringList{"(1,3,1)"});
    const ChartPageCellPicture& one = single.tables[0][2][0][0];
    EXPECT_NEAR(static_cast<double>(one.cx) / one.cy,
                (ChartSurfaceWidth * 0.33) / (ChartSurfaceHeight * 0.38), 0.01);
}

TEST(WordChartPages, HeadingWithTheLevelTableTakesTheChartsIntoItsFrameTable) {
    // The simple summary (68 B) puts the level table between the heading rows and the chart
    // frames; the document keeps them as tables of their own, the charts in the last one.
    const ChartPageRun perCurve = composeChartPages({{9, u"0"}, {2, u"1"}, {68, u"1"}});
    ASSERT_EQ(perCurve.tables.size(), 2u);
    const QStringList cells = chartCells(perCurve.tables);
    ASSERT_EQ(cells.size(), 1);
    // The level table's last row is the frame: row 3 without, 4 with increments (69 B).
    EXPECT_EQ(cells[0], QStringLiteral("(2,%1,1)").arg(perCurve.tables[1].size()));
    const ChartPageRun reduced =
        composeChartPages({{9, u"1"}, {2, u"1"}, {3, u"1"}, {4, u"1"}, {68, u"1"}});
    EXPECT_EQ(chartCells(reduced.tables), (QStringList{"(3,1,1)", "(3,1,2)", "(3,2,1)"}));
}

TEST(WordChartPages, SingleCycleCurvePagesTakeTheirCharts) {
    // The single-cycle set's H-△Y0/△H and lgH-lgY pages: a heading and its chart each, in the
    // frame cell of its own page, and nothing named as not exported.
    const ChartPageRun run = composeChartPages({{9, u"0"}, {58, u"1"}, {76, u"1"}, {77, u"1"}});
    EXPECT_EQ(chartCells(run.tables), (QStringList{"(1,3,1)", "(2,3,1)"}));
}
