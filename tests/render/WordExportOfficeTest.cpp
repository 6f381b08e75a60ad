// The Word export's documents as an office program reads them: a report chart embedded as an
// enhanced metafile of the chart surface's size, and (when LibreOffice is installed) a
// document with a chart in a table cell converted to PDF and to ".doc", and a report whose header
// texts hold control characters converted to PDF. Set VRT_WORD_PDF_DIR to keep the PDF for a
// look.
#include "core/export/PlaceableWmf.h"
#include "core/export/WordExport.h"
#include "core/report/LoadSettlementReport.h"
#include "core/report/ReportComposition.h"
#include "core/reportcharts/ReportCharts.h"
#include "render/Metafile.h"
#include "render/ReportPainter.h"
#include "render/WordPictures.h"
#include "support/PdfText.h"

#include "support/ControlCharacterTexts.h"
#include "support/DocxEntries.h"
#include "support/OfficeTests.h"
#include "support/OpenedFixture.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

// Checks the Word export from the outside. One test reads the header of an encoded chart directly;
// the others write a document, let LibreOffice convert it and read the result with the poppler
// tools, and they are skipped where LibreOffice is not installed. Each session is opened fresh and
// its section switches are set before writing, since the report is composed from them. The
// converter's profile stays in the temporary folder, while the documents go to the folder that may
// be kept. The last test also looks into the document's XML before converting it.
TEST(WordExportOffice, ReportChartIsAnEnhancedMetafileOfTheChartSurface) {
    officetests::officeTestApp();
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ChartCanvas canvas;
    ASSERT_TRUE(drawReportChart(*s, QStringLiteral("qs"), canvas));
    const EncodedPicture picture = encodeChartForWord(canvas.displayList());
    EXPECT_EQ(picture.kind, "emf");
    // The frame is read from bytes 24 to 39, so the length has to be asserted first.
    ASSERT_GT(picture.bytes.size(), 100);
    // The frame (hundredths of a millimetre, inclusive) is the chart surface the placeable
    // metafile of the chart files gives: 13000 by 13650 twips at 1440 an inch.
    const auto frame = [&](int i) {
        // In an enhanced metafile header the frame follows the record type, the record size and
        // the 16 bytes of bounds. Indexes 0 to 3 are left, top, right and bottom, stored
        // little-endian whatever the host.
        return qFromLittleEndian<int32_t>(picture.bytes.data() + 24 + 4 * i);
    };
    // A metafile without a readable size becomes QSize(), which is -1 by -1 and fails the next
    // check.
    const QSize wmf = placeableWmfSize(chartMetafile(canvas.displayList())).value_or(QSize());
    // 13000 / 1440 * 2540 is 22930.6 and 13650 / 1440 * 2540 is 24077.1, rounded to whole
    // hundredths of a millimetre.
    EXPECT_EQ(wmf, QSize(22931, 24077));
    // Both edges belong to the frame, hence the one added: 0 to 22930 is 22931 wide.
    EXPECT_EQ(QSize(frame(2) - frame(0) + 1, frame(3) - frame(1) + 1), wmf);
}

TEST(WordExportOffice, LibreOfficeReadsTheDocumentWithItsChartInItsCell) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ChartCanvas canvas;
    ASSERT_TRUE(drawReportChart(*s, QStringLiteral("qs"), canvas));

    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    ReportDocument doc;
    DocxWriter writer(encodeChartForWord);
    // The writer is attached before startDoc so that it receives the document from its beginning.
    doc.setSink(&writer);
    doc.startDoc();
    doc.setFontSize(16);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(QStringLiteral("单桩竖向抗压静载试验曲线"));
    doc.setFontSize(10.5);
    doc.setAlignment(ReportAlign::Left);
    doc.startTable();
    doc.tableSet(TableSetting::Rows, QStringLiteral("2"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("1"));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("8000"));
    // Row 2 gets its height but no text, which leaves room for the chart under the caption in row
    // 1.
    doc.tableSet(TableSetting::RowHeight, 2, 0, QStringLiteral("9000"));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("Q-s 曲线"));
    // Read while the table is still open; the chart is then placed relative to this height and the
    // left margin, not to where the document stands after endTable.
    const double top = doc.position().y;
    doc.endTable();
    doc.drawChart(canvas.displayList(), doc.marginLeft() + 100, top + 400, 50, 50);
    doc.endDoc();
    ASSERT_EQ(writer.pictureCount(), 1);
    const QString docx = QDir(folder).filePath(QStringLiteral("chart-cell.docx"));
    // save and writeWordReport return something that tests true on failure, hence ASSERT_FALSE.
    ASSERT_FALSE(writer.save(docx, documentPageSetupOf(doc), dir.path()));

    const ConversionResult pdf = convertDocument(office, docx, QStringLiteral("pdf"), folder,
                                                 dir.filePath(QStringLiteral("profile")));
    ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    const QString info = officetests::toolOutput(QStringLiteral("pdfinfo"), {pdf.output});
    // The line break in the pattern keeps a count such as 12 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    const QString text = officetests::toolOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.output, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("单桩竖向抗压静载试验曲线")));
    EXPECT_TRUE(text.contains(QStringLiteral("Q-s 曲线")));
    // The chart's own axis title, drawn inside the picture, reads back from the page.
    EXPECT_TRUE(text.contains(QStringLiteral("Q(kN)")) || text.contains(QStringLiteral("kN")))
        << text.toStdString();
    const QString png = QDir(folder).filePath(QStringLiteral("chart-cell"));
    officetests::toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"),
                                                         QStringLiteral("-png"), pdf.output, png});
    // pdftoppm adds the page number to the name it is given.
    EXPECT_TRUE(QFile::exists(png + QStringLiteral("-1.png")));

    // ".doc" through the same program: a Word 97-2003 (OLE) file.
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    tools.office = office;
    const QString target = QDir(folder).filePath(QStringLiteral("report.doc"));
    WordReportOutcome outcome;
    ASSERT_FALSE(writeWordReport(*s, target, tools, nullptr, &outcome));
    // An empty fallback means the report was written in the format asked for; the signature below
    // confirms it from the file itself.
    EXPECT_TRUE(outcome.fallback.isEmpty()) << outcome.fallback.toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The start of the OLE compound file signature. A .docx saved under this name would begin with
    // the zip mark PK instead.
    EXPECT_EQ(written.read(4), QByteArray("\xD0\xCF\x11\xE0", 4));
}

TEST(WordExportOffice, DocumentHasThePagesOfThePrintedReport) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    struct Case {
        const char* name;
        const char16_t* reduced;  // 9 B
        const char16_t* together; // 78 A
    };
    const Case cases[] = {
        {"pages-per-curve", u"0", u"0"},
        {"reduced-stacked", u"1", u"0"},
        {"summary-and-curves", u"1", u"1"},
    };
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    tools.office = office;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so that no switch carries over from the case before.
        std::unique_ptr<Session> s = openFixture("slow-test.vrt");
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record : {0, 5, 6, 7, 8, 11, 16, 58, 68, 69})
            settings.setText(record, Field::B, u"0");
        for (int record : {1, 2, 4}) settings.setText(record, Field::B, u"1");
        // Record 3 is set opposite to record 9: it is on in the first case and off in the two with
        // reduced curves.
        settings.setText(3, Field::B, c.reduced[0] == u'1' ? u"0" : u"1");
        settings.setText(9, Field::B, c.reduced);
        settings.setText(78, Field::A, c.together);

        ReportDocument printed;
        composeReport(printed, *s);
        const QString ours = QDir(folder).filePath(QString::fromLatin1(c.name) + u".pdf"_s);
        ASSERT_TRUE(writeReportPdf(printed, ours).isEmpty());

        const QString docx = QDir(folder).filePath(QString::fromLatin1(c.name) + u".docx"_s);
        WordReportOutcome outcome;
        ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, &outcome));
        // LibreOffice names its output after the input, so converting into the same folder would
        // overwrite the printed PDF of that name. The subfolder keeps the two apart.
        const ConversionResult pdf =
            convertDocument(office, docx, QStringLiteral("pdf"), QDir(folder).filePath(u"lo"_s),
                            dir.filePath(QStringLiteral("profile")));
        ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
        // Only the number of pages is compared; the two layouts may differ within a page.
        EXPECT_EQ(pdftext::pdfPages(pdf.output).size(), pdftext::pdfPages(ours).size());
    }
}

TEST(WordExportOffice, ADocumentWithControlCharactersInEveryHeaderTextOpens) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ::testsupport::putControlCharactersIntoHeaderTexts(*s);
    // The tables, the equipment page and the header and footer; the curve pages add nothing here.
    for (int record : {2, 3, 4, 9}) s->options.SettingsTable.setText(record, Field::B, u"0");
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    tools.office = office;
    const QString docx = QDir(folder).filePath(QStringLiteral("control-characters.docx"));
    ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, nullptr));

    // XML 1.0 does not allow most control characters, even as references, so one left in the
    // document would keep it from opening. A conversion without failure is therefore the main
    // check.
    const ConversionResult pdf = convertDocument(office, docx, QStringLiteral("pdf"), folder,
                                                 dir.filePath(QStringLiteral("profile")));
    ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    const QString text =
        officetests::toolOutput(QStringLiteral("pdftotext"), {pdf.output, QStringLiteral("-")});
    // Found as one unbroken piece, so nothing was left standing between its characters. Only the
    // start of the text is printed on failure.
    EXPECT_TRUE(text.contains(QStringLiteral("ZH-17"))) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("桩基检测")));
}

// The tokens of a data line of the load-settlement table (load when its cell is centred on
// the line, minutes and three displacements); none for any other line.
QStringList loadSettlementLine(const QString& line) {
    // Takes "120" and "-0.21" but not "1." or "08:35", so heading and title lines drop out. Being
    // static, it is compiled once.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QStringList tokens = line.split(u' ', Qt::SkipEmptyParts);
    // Five tokens with the load, four without it. Callers count from the end, where both forms
    // agree: size - 4 is the minutes and size - 3 the first displacement.
    if (tokens.size() < 4 || tokens.size() > 5) return {};
    for (const QString& t : tokens)
        if (!number.match(t).hasMatch()) return {};
    return tokens;
}

TEST(WordExportOffice, LongTablesShowTheirHeadingAndTheLevelLoadOnEveryPage) {
    officetests::officeTestApp();
    const OfficeProgram office = findOfficeProgram();
    if (!office.converts()) GTEST_SKIP() << "LibreOffice is not installed";
    std::unique_ptr<Session> s = openFixture("long-test.vrt");
    ASSERT_TRUE(s);
    // The record table and the load-settlement table alone, some 120 and 110 rows.
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {1, 2, 3, 4, 5, 7, 8, 9, 16}) settings.setText(record, Field::B, u"0");
    // Only these two stay on among the records set here, so the pages looked at below belong to
    // one table or the other.
    for (int record : {0, 6}) settings.setText(record, Field::B, u"1");
    QTemporaryDir dir;
    const QString folder = officetests::keptFolder(dir);
    WordExportTools tools;
    tools.encoder = encodeChartForWord;
    const QString docx = QDir(folder).filePath(u"long-tables.docx"_s);
    ASSERT_FALSE(writeWordReport(*s, docx, tools, nullptr, nullptr));

    // The tables are written a page at a time, each piece under the two heading rows, marked
    // repeated, and only those.
    const QString xml = QString::fromUtf8(::testsupport::readDocxEntries(docx)["word/document.xml"]);
    // The part before the first tag is dropped, so each entry starts with a table's own content.
    // The rows are split in the same way.
    const QStringList tables = xml.split(u"<w:tbl>"_s).mid(1);
    // Two tables of at least two pieces each.
    ASSERT_GE(tables.size(), 4);
    for (const QString& table : tables) {
        const QStringList rows = table.split(u"<w:tr>"_s).mid(1);
        // There has to be a data row below the two headings, and the indexes used next need both
        // of those.
        ASSERT_GT(rows.size(), 2);
        EXPECT_TRUE(rows[0].contains(u"<w:tblHeader/>"_s));
        EXPECT_TRUE(rows[1].contains(u"<w:tblHeader/>"_s));
        EXPECT_EQ(table.count(u"<w:tblHeader/>"_s), 2);
    }

    const ConversionResult pdf =
        convertDocument(office, docx, QStringLiteral("pdf"), QDir(folder).filePath(u"lo"_s),
                        dir.filePath(QStringLiteral("profile")));
    ASSERT_TRUE(pdf.failure.isEmpty()) << pdf.failure.toStdString();
    const QStringList pages = pdftext::pdfPages(pdf.output);
    int loadSettlement = -1;
    // Blanks are taken out before the search because a title set with spaced characters may read
    // back with blanks between them.
    for (int p = 0; p < pages.size() && loadSettlement < 0; ++p)
        if (QString(pages[p]).remove(u' ').contains(u"荷载沉降表"_s)) loadSettlement = p;
    // Page indexes start at 0, so 2 is the third page. A title that was not found leaves -1 and
    // fails here as well.
    ASSERT_GE(loadSettlement, 2) << "the record table runs over two pages at least";

    // Page 2 of the record table opens with its heading, not with its title.
    const QString second = QString(pages[1]).remove(u' ');
    EXPECT_FALSE(second.contains(u"数据记录表"_s));
    for (const QString& heading : {u"序号"_s, u"位移(mm)"_s, u"平均位移(mm)"_s, u"位移1"_s})
        EXPECT_TRUE(second.contains(heading)) << heading.toStdString();

    // A level that runs onto a page shows its load there, beside its rows on the page.
    const LoadSettlementReportRows rows = GetLoadSettlementRows(*s);
    int runOn = 0;
    for (int p = loadSettlement + 1; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList lines = pages[p].split(u'\n');
        // Skips the title and heading lines down to the first data line; a page without one fails
        // the assertion that follows.
        qsizetype first = 0;
        while (first < lines.size() && loadSettlementLine(lines[first]).isEmpty()) ++first;
        ASSERT_LT(first, lines.size());
        const QStringList opening = loadSettlementLine(lines[first]);
        const QString minutes = opening[opening.size() - 4];
        // Minute 0 opens a level, so this page starts with a new level and nothing runs on from
        // the page before.
        if (minutes == u"0") continue;
        // Minutes repeat from level to level, so the displacement is compared too in order to find
        // the row, and through it the load expected on this page.
        const auto level = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
            return row.minutes == minutes && row.displacement == opening[opening.size() - 3];
        });
        ASSERT_NE(level, rows.end());
        ++runOn;
        bool shown = false;
        for (qsizetype i = first; i < lines.size(); ++i) {
            const QStringList tokens = loadSettlementLine(lines[i]);
            // The next minute 0 begins another level, whose load must not count for this one. The
            // first line cannot stop the loop, since its minutes were checked above.
            if (!tokens.isEmpty() && tokens[tokens.size() - 4] == u"0") break;
            // The raw line is split here because a load centred between two rows stands on a line
            // of its own, for which loadSettlementLine gives nothing. Whole tokens are compared,
            // so 400 is not found in 1400.
            shown = shown || lines[i].split(u' ', Qt::SkipEmptyParts).contains(level->load);
        }
        EXPECT_TRUE(shown) << level->load.toStdString() << '\n' << pages[p].toStdString();
    }
    EXPECT_GT(runOn, 0) << "no level runs onto a page: the test shows nothing";
}
