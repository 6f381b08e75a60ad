// The Word document's tables: what their cells share stands once in a table style, and every
// cell still shows what the composition gave it (the style and the cell's own properties read
// together, as a word processor reads them); a full test's cells stay small.
#include "core/base/ClockText.h"
#include "core/export/DocxWriter.h"
#include "core/export/OfficeConverter.h"
#include "core/export/WordExport.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/ReportDocument.h"

#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace vrt;

namespace {

// Builds Word documents from tables and reads the XML back as a word processor would resolve it.
// The styles part becomes a map from style id to look; a walk through the document part then
// starts each cell from its table's look and lets the cell's own properties replace it. Two tests
// lay small tables out through a report document whose sink is the DOCX writer, and compare the
// resolved cells. The last one writes a whole report to disk, bounds the XML bytes per cell and
// resolves all its cells the same way.
EncodedPicture tableStylesFakePng(const DisplayList& chart) {
    return ::testsupport::fakeChartPicture(chart);
}

// What a table style gives its cells.
struct StyledLook {
    QString align;
    bool bold = false;
    // Zero means the style gives no size; shownCells then falls back to 21.
    int halfPoints = 0;
    QString vAlign;
    QString border; // the top border's kind
    // Stays -1 when the style sets no left cell margin, which keeps that apart from a margin of 0.
    int cellMargin = -1;
};

// A cell as a word processor shows it: its table style under its own properties.
struct ShownCell {
    QString text;
    QString align;
    bool bold = false;
    int halfPoints = 0;
    QString vAlign;
    QString border;
    int cellMargin = -1;
    int gridSpan = 1;
};

// Maps each table style's id to what it gives. Other kinds of style are passed over, and if an
// element occurs twice within one style the later value wins.
std::map<QString, StyledLook> tableStylesOf(const QByteArray& styles) {
    std::map<QString, StyledLook> looks;
    QXmlStreamReader r(styles);
    // Also the state of the walk: it is filled only between the start and the end of a table
    // style, so an empty id means that the current element belongs to no table style.
    QString id;
    StyledLook look;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        // Reads the element the reader stands on, so it must be called before the reader moves on.
        // A missing attribute gives an empty string.
        const auto val = [&] { return r.attributes().value(QLatin1String("w:val")).toString(); };
        if (r.isStartElement()) {
            if (name == u"w:style" && r.attributes().value(QLatin1String("w:type")) == u"table") {
                id = r.attributes().value(QLatin1String("w:styleId")).toString();
                look = {};
            } else if (id.isEmpty()) {
                continue;
            } else if (name == u"w:jc") {
                look.align = val();
            } else if (name == u"w:b") {
                // A bare w:b element has no w:val and still means bold, so only an explicit "0"
                // turns it off.
                look.bold = val() != u"0";
            } else if (name == u"w:sz") {
                look.halfPoints = val().toInt();
            } else if (name == u"w:vAlign") {
                look.vAlign = val();
            } else if (name == u"w:top") {
                look.border = val();
            } else if (name == u"w:left" && r.attributes().hasAttribute(QLatin1String("w:w"))) {
                // Borders have a w:left as well, but without a w:w attribute; the attribute picks
                // out the cell margin.
                look.cellMargin = r.attributes().value(QLatin1String("w:w")).toInt();
            }
        } else if (r.isEndElement() && name == u"w:style" && !id.isEmpty()) {
            // The look is stored only when its style closes, and clearing the id keeps whatever
            // follows from being added to it.
            looks[id] = look;
            id.clear();
        }
    }
    // Malformed XML also ends the loop, so without this check a cut-off part would pass for a
    // complete one with fewer styles.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return looks;
}

// Every cell of every table, in order, with what the document's defaults (10.5 points, left,
// not bold), its table's style and its own properties make of it.
std::vector<ShownCell> shownCells(const QByteArray& document, const QByteArray& styles) {
    const std::map<QString, StyledLook> looks = tableStylesOf(styles);
    std::vector<ShownCell> cells;
    QXmlStreamReader r(document);
    // Stays in force until the next w:tblStyle, so the walk relies on each table naming its style
    // ahead of its first cell.
    StyledLook table;
    // Only a cell's first paragraph is read. The run flag is needed because a paragraph's own
    // properties can hold w:b and w:sz for the paragraph mark, which say nothing about the text
    // shown.
    bool inCell = false, firstParagraph = false, inRun = false;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        const auto val = [&] { return r.attributes().value(QLatin1String("w:val")).toString(); };
        if (r.isStartElement()) {
            if (name == u"w:tblStyle") {
                const auto found = looks.find(val());
                EXPECT_NE(found, looks.end()) << "no table style " << val().toStdString();
                // An unknown style has already failed the expectation above; the empty look lets
                // the walk go on without reading past the end of the map.
                table = found == looks.end() ? StyledLook{} : found->second;
            } else if (name == u"w:tc") {
                inCell = firstParagraph = true;
                cells.push_back({});
                ShownCell& c = cells.back();
                c.align = table.align.isEmpty() ? QStringLiteral("left") : table.align;
                c.bold = table.bold;
                // Sizes count half points, so the default of 10.5 points is 21.
                c.halfPoints = table.halfPoints ? table.halfPoints : 21;
                c.vAlign = table.vAlign.isEmpty() ? QStringLiteral("top") : table.vAlign;
                c.border = table.border;
                c.cellMargin = table.cellMargin;
            } else if (!inCell || !firstParagraph) {
                // Cell properties such as w:vAlign and w:gridSpan come before the first paragraph,
                // so they still get past this test.
                continue;
            } else if (name == u"w:r") {
                inRun = true;
            } else if (name == u"w:jc") {
                cells.back().align = val();
            } else if (name == u"w:vAlign") {
                cells.back().vAlign = val();
            } else if (name == u"w:gridSpan") {
                cells.back().gridSpan = val().toInt();
            } else if (inRun && name == u"w:b") {
                cells.back().bold = val() != u"0";
            } else if (inRun && name == u"w:sz") {
                // With several runs in the paragraph the last one's size and boldness stand for
                // the cell, while their texts are joined.
                cells.back().halfPoints = val().toInt();
            } else if (name == u"w:t") {
                // This moves the reader to the end of the w:t element, so the element's name and
                // attributes must not be used after it. Line breaks between texts leave no trace
                // in the result.
                cells.back().text += r.readElementText();
            }
        } else if (r.isEndElement()) {
            if (name == u"w:tc") inCell = false;
            if (name == u"w:p") firstParagraph = false;
            if (name == u"w:r") inRun = false;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return cells;
}

// Lays a table out through a DOCX writer.
struct StyledTableRun {
    ReportDocument doc;
    DocxWriter writer{tableStylesFakePng};
    StyledTableRun() {
        doc.setSink(&writer);
        doc.startDoc();
    }
    // Ends the document, so it is called once, after the last table.
    std::vector<ShownCell> cells() {
        doc.endDoc();
        // The styles once the tables are written.
        const QByteArray document = writer.documentXml(documentPageSetupOf(doc));
        return shownCells(document, writer.stylesXml());
    }
};

TEST(WordTableStyles, EveryCellShowsItsAlignmentFontAndFrameThroughItsTableStyle) {
    StyledTableRun run;
    ReportDocument& doc = run.doc;
    // 9 points are expected back as 18 half points. Font size and boldness are set before the
    // table starts, and the second table changes both.
    doc.setFontSize(9);
    doc.setBold(true);
    doc.startTable();
    doc.tableSet(TableSetting::Rows, QStringLiteral("2"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("3"));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("1500"));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("400"));
    // Without a row and column the setting is for the whole table; the next two lines then change
    // single cells, counted from 1. Hence "12.50" is expected left, "--" right and the other four
    // centred.
    doc.tableSet(TableSetting::Align, QString::number(ReportAlign::Centre));
    doc.tableSet(TableSetting::Align, 1, 2, QString::number(ReportAlign::Left));
    doc.tableSet(TableSetting::Align, 2, 3, QString::number(ReportAlign::Right));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("荷载 Q"));
    doc.tableSet(TableSetting::CellText, 1, 2, QStringLiteral("12.50"));
    doc.tableSet(TableSetting::CellText, 1, 3, QStringLiteral("  两格"));
    doc.tableSet(TableSetting::CellText, 2, 1, QStringLiteral("a&b"));
    doc.tableSet(TableSetting::CellText, 2, 2, QStringLiteral("0.35"));
    doc.tableSet(TableSetting::CellText, 2, 3, QStringLiteral("--"));
    doc.endTable();
    // A second table in another look: plain, not bold, without rules.
    doc.setFontSize(10.5);
    doc.setBold(false);
    doc.startTable();
    doc.tableSet(TableSetting::Rows, QStringLiteral("1"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("2000"));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("左"));
    doc.tableSet(TableSetting::ColSpan, 1, 1, QStringLiteral("2"));
    doc.endTable();
    const std::vector<ShownCell> cells = run.cells();
    // Six cells from the first table and one from the second, whose two columns are spanned by a
    // single cell. The check is fatal because the loop and the indexes below rely on the count.
    ASSERT_EQ(cells.size(), 7u);
    const struct {
        const char* text;
        const char* align;
        bool bold;
        int halfPoints;
    } expected[] = {{"荷载 Q", "center", true, 18}, {"12.50", "left", true, 18},
                    {"  两格", "center", true, 18}, {"a&b", "center", true, 18},
                    {"0.35", "center", true, 18},   {"--", "right", true, 18},
                    {"左", "left", false, 21}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(cells[i].align, QLatin1String(expected[i].align));
        EXPECT_EQ(cells[i].bold, expected[i].bold);
        EXPECT_EQ(cells[i].halfPoints, expected[i].halfPoints);
        EXPECT_EQ(cells[i].vAlign, QLatin1String("center"));
        // Nothing in this test sets the margin or the vertical alignment, so both come from the
        // writer. The margin is read from styles alone, which proves that the style carries it.
        EXPECT_EQ(cells[i].cellMargin, 40);
    }
    EXPECT_EQ(cells[0].border, QLatin1String("single"));
    EXPECT_EQ(cells[6].gridSpan, 2);
    // Leading blanks are kept as typed.
    const QByteArray xml = run.writer.documentXml(documentPageSetupOf(run.doc));
    EXPECT_TRUE(xml.contains("<w:t xml:space=\"preserve\">  两格</w:t>"));
    EXPECT_TRUE(xml.contains("<w:t>0.35</w:t>"));
}

TEST(WordTableStyles, AFittedCellKeepsItsOwnSizeUnderItsTablesStyle) {
    StyledTableRun run;
    ReportDocument& doc = run.doc;
    doc.startTable();
    doc.tableSet(TableSetting::Rows, QStringLiteral("1"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("3000"));
    doc.tableSet(TableSetting::RowHeight, QStringLiteral("580"));
    doc.tableSet(TableSetting::FitText, 1, 1, QStringLiteral("1"));
    // Two hundred characters cannot fit this cell at the default size. Only this cell has FitText,
    // so its neighbour must keep the 21 half points while this one goes down to 12, which is 6
    // points.
    doc.tableSet(TableSetting::CellText, 1, 1, QString(200, QChar(0x6865)));
    doc.tableSet(TableSetting::CellText, 1, 2, QStringLiteral("x"));
    doc.endTable();
    const std::vector<ShownCell> cells = run.cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].halfPoints, 12); // shrunk to fit
    EXPECT_EQ(cells[1].halfPoints, 21);
}

// A compression test of 100 levels and 3300 readings, computed as after an open.
std::unique_ptr<Session> tableStylesFullTest() {
    auto s = std::make_unique<Session>();
    s->CurrentFilePath = QStringLiteral("/data/full.vrt");
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    int row = 0;
    for (int level = 0; level < 100; ++level) {
        const float load = level < 60 ? 100.0f * (level + 1) : 100.0f * (160 - level);
        // Each level opens with a row that holds only a load and this placeholder time. With its
        // 32 readings that makes 33 rows, and 100 levels give the 3300 rows.
        s->test.RecordTable[row].Time.setAscii("--:--");
        s->test.RecordTable[row++].Values[0] = load;
        for (int j = 0; j < 32; ++j, ++row) {
            RecordRow& r = s->test.RecordTable[row];
            // Times follow the row number, 7 minutes a row. Since the level's opening row uses up
            // a number as well, the step from one level's last reading to the next level's first
            // is 14 minutes.
            r.Time.setText(MinutesToTime(row * 7));
            r.RawTime = r.Time;
            r.Values[0] = r.Raw[0] = load;
            for (int g = 2; g <= 5; ++g) r.Values[g] = 0.01f * row + 0.003f * g;
        }
    }
    // The counts, like the rows and settings, have to be in place before recompute works on them.
    s->test.ReadingCount = s->test.RawRowCount = row;
    SettingsRecords& settings = s->options.SettingsTable;
    for (Setting on :
         {Setting::PrintRecordTable, Setting::PrintLoadSettlementTable, Setting::PrintSummaryTable,
          Setting::PrintRawDataTable, Setting::PrintAnchorPileTable, Setting::PrintEquipmentTable,
          Setting::PrintQsCurve, Setting::PrintSlgqCurve, Setting::PrintSlgtCurve})
        settings.setText(on, u"1");
    recompute(*s);
    return s;
}

TEST(WordTableStyles, AFullTestWithEverySectionTakesUnderEightyBytesACell) {
    auto s = tableStylesFullTest();
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("full.docx"));
    WordExportTools tools;
    tools.encoder = tableStylesFakePng;
    WordReportOutcome outcome;
    ASSERT_FALSE(writeWordReport(*s, path, tools, nullptr, &outcome));
    auto parts = ::testsupport::readDocxEntries(path);
    const QByteArray& xml = parts[QStringLiteral("word/document.xml")];
    // The closing bracket in the search text keeps w:tcPr elements out of the count.
    const qsizetype cells = xml.count("<w:tc>");
    // Fatal, since the count is the divisor below. The whole part is divided by it, headings and
    // row markup included, so the bound means something only with very many cells.
    ASSERT_GT(cells, 90000); // the record and raw-data tables of 3300 readings
    EXPECT_LT(static_cast<double>(xml.size()) / static_cast<double>(cells), 80.0)
        << xml.size() << " bytes for " << cells << " cells";
    // The cells still read through their styles: every table names one that styles.xml holds.
    const std::vector<ShownCell> shown = shownCells(xml, parts[QStringLiteral("word/styles.xml")]);
    EXPECT_EQ(static_cast<qsizetype>(shown.size()), cells);
    // A cell with no vertical alignment from its style or itself would read "top", so "center"
    // shows that one of them supplied it. Stopping at the first miss avoids tens of thousands of
    // messages.
    for (const ShownCell& c : shown) ASSERT_EQ(c.vAlign, QLatin1String("center"));
    // The styles' size and alignment win in Word's older modes too.
    EXPECT_TRUE(parts[QStringLiteral("word/settings.xml")].contains(
        "<w:compatSetting w:name=\"overrideTableStyleFontSizeAndJustification\" "
        "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"1\"/>"));
    // Its ".doc" conversion is given no less time than the same document had when its cells
    // were three times larger (21 minutes; LibreOffice takes no less for the smaller XML).
    EXPECT_GE(conversionTimeLimitMs(documentTextBytes(path)), 21 * 60000);
}

} // namespace
