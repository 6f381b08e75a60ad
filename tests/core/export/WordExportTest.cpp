// The Word export: document naming, progress percentages, the written document (a zip whose
// XML parts parse, tables and pictures in place), its failures and the ".doc" fallback, and the
// byte-level helpers (RTF code page, placeable metafile size, office program search).
#include "core/export/WordExport.h"
#include "core/export/PlaceableWmf.h"
#include "core/export/RtfCodePage.h"
#include "core/model/Header.h"
#include "core/platform/Asker.h"
#include "core/platform/ReportDocument.h"
#include "core/report/PrintInfoState.h"
#include "core/report/SettingsCatalogue.h"

#include "support/ControlCharacterTexts.h"
#include "support/DocxEntries.h"
#include "support/OpenedFixture.h"

#include "support/FakeWordTools.h"
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

using namespace vrt;

namespace {

// The zip opens and every XML part parses; the parts' names are returned.
QStringList expectValidDocx(const QString& path) {
    const auto parts = ::testsupport::readDocxEntries(path);
    // An unreadable archive and one without parts both come back empty. The check doesn't stop the
    // function, so the needed names below are reported as missing too.
    EXPECT_FALSE(parts.empty()) << path.toStdString();
    QStringList names;
    for (const auto& [name, bytes] : parts) {
        names << name;
        // Relationship parts (.rels) are XML under another suffix and are parsed as well. Entries
        // such as pictures are not XML and only have their names collected.
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) xml.readNext();
        // atEnd() also turns true at the first syntax error, so the loop ends on a broken part
        // too. Only hasError() tells that apart from a part read to its end.
        EXPECT_FALSE(xml.hasError())
            << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    // A part can be well-formed and still be of no use if the package lacks its content types,
    // relationships or main document. Each absent name is reported by itself, not just the first.
    for (const char* needed : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                               "word/_rels/document.xml.rels", "word/styles.xml"})
        EXPECT_TRUE(names.contains(QLatin1String(needed))) << needed;
    return names;
}

using ::testsupport::fakeChartPicture;
using ::testsupport::fakeWordTools;

// One drawing call makes a chart that isn't empty. The tests using it look at where the picture
// lands and how large it is, not at what it shows.
DisplayList oneLineChart() {
    return DisplayList({DrawCall{DrawCall::Kind::Line, 0, 0, 100, 100}});
}

} // namespace

// The name typed wins over the entry chosen: a path ending in .docx, .doc or .rtf, in any case, is
// kept, so "/out/a.doc" stays .doc with the .docx entry. Any other ending counts as part of the
// name and gets a suffix appended, not replaced: "report.txt" becomes "report.txt.docx".
TEST(WordExportNaming, SuffixCompletedByTheChosenEntry) {
    struct Case {
        const char* chosen;
        bool doc;
        const char* path;
    } cases[] = {
        {"/out/pile12", false, "/out/pile12.docx"},
        {"/out/pile12", true, "/out/pile12.doc"},
        {"/out/report.txt", false, "/out/report.txt.docx"},
        {"/out/REPORT.DOCX", false, "/out/REPORT.DOCX"},
        {"/out/a.doc", false, "/out/a.doc"},
        {"/out/a.Doc", true, "/out/a.Doc"},
        {"/out/a.rtf", false, "/out/a.rtf"},
        {"/out/a.RTF", true, "/out/a.RTF"},
        {"/out/a.rtf.txt", false, "/out/a.rtf.txt.docx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordDocumentPath(QString::fromUtf8(c.chosen), c.doc), QString::fromUtf8(c.path))
            << c.chosen;
    // The bar in the pattern matters: "*.doc" alone would also be found in "*.docx", and the check
    // for an absent .doc entry would fail on the .docx one.
    EXPECT_FALSE(wordExportFilter(false).contains(QLatin1String("*.doc|")));
    EXPECT_TRUE(wordExportFilter(true).contains(QStringLiteral("Word 97-2003 文档(*.doc)|*.doc|")));
}

// Both callbacks only record, so the exact list of texts proves two things at once: which
// percentages appear, and that a call which changes nothing shows nothing.
TEST(WordExportProgress, MilestonesStepsAndEnd) {
    QStringList shown;
    std::vector<bool> locks;
    ExportProgress p([&](const QString& t) { shown << t; }, [&](bool l) { locks.push_back(l); });
    p.begin(); // no label: stays off
    p.set(50);
    p.end(true);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(locks.empty());

    // The same object is used again after the run without a label. Once it has one, begin() shows
    // 0% and takes the lock.
    p.setLabel(WordExportLabel);
    p.begin();
    p.set(16);
    p.set(10); // never lowers
    // The table phase starts at 30% and ends at 92%. 7 - 3 = 4 steps are expected, so each is
    // worth 62 / 4 = 15.5: 45.5, 61, 76.5 and 92, shown as 46, 61, 76 and 92. The fifth step and
    // the set(92) after it add no text.
    p.tables(3, 7);
    for (int i = 0; i < 5; ++i) p.step(); // one more than expected: stops at 92
    p.set(92);
    p.end(true);
    EXPECT_EQ(shown,
              (QStringList{"导出Word 0%", "导出Word 16%", "导出Word 30%", "导出Word 46%",
                           "导出Word 61%", "导出Word 76%", "导出Word 92%", "导出Word 100%"}));
    // One lock and one release for the labelled run. The run without a label must not add a pair,
    // or the list would have four entries.
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));

    shown.clear();
    p.setLabel(WordExportLabel);
    p.begin();
    // With both counts equal there is nothing to divide the 62 points by, hence the fixed step:
    // 30, 33, 36 and so on. The 21st of the 25 steps would pass 92 and is held there.
    p.tables(2, 2); // no chart tables: 3 a step
    for (int i = 0; i < 25; ++i) p.step();
    p.end(false);
    // Guards the indexes below, from the front and from the back. A shorter list would be read out
    // of bounds.
    ASSERT_GE(shown.size(), 5);
    EXPECT_EQ(shown[2], "导出Word 33%");
    EXPECT_EQ(shown[3], "导出Word 36%");
    EXPECT_EQ(shown[shown.size() - 2], "导出Word 92%");
    EXPECT_EQ(shown.back(), "导出Word"); // failed: the label alone
    EXPECT_FALSE(p.active());
}

TEST(WordExportRtf, CodePageFixExamples) {
    struct Case {
        QByteArray in, out;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1252\\deflang1033 x}", "{\\rtf1\\ansi\\ansicpg936\\deflang2052 x}"},
        {"\\'41", "\\u65?"},
        {"\\'a3\\'ac", "\\u-244?"},                       // the full-width comma U+FF0C
        {"\\'cb\\'ce", "\\u23435?"},                      // 宋, one character from two escapes
        {"\\'cb\\'ce \\'cc\\'e5", "\\u23435? \\u20307?"}, // a blank breaks the run
        {"\\'4g", "\\'4g"},                               // not hexadecimal: copied
        {"ab\\'4", "ab\\'4"},                             // cut off by the end
        {"\\'81", "\\'81"},                               // no character: written back
        {"{\\fonttbl{\\f0 \\'cb\\'ce\\'cc\\'e5 \\{ \\ansicpg1252;}}\\'41",
         "{\\fonttbl{\\f0 \\'cb\\'ce\\'cc\\'e5 \\{ \\ansicpg1252;}}\\u65?"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixRtfCodePage(c.in), c.out) << c.in.constData();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a~out.rtf"));
    // A returned value means failure, so false here says that a missing file is not treated as an
    // error.
    EXPECT_FALSE(fixRtfCodePageFile(path)); // missing: left alone
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansicpg1252 \\'41}");
    // Closing writes out the buffered bytes, so the function, which opens the file by its path,
    // finds the whole text. The same object can then be opened again for reading.
    f.close();
    EXPECT_FALSE(fixRtfCodePageFile(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The return value is the same for a missing file and a converted one. Only the content shows
    // that the file was rewritten in place.
    EXPECT_EQ(f.readAll(), QByteArray("{\\rtf1\\ansicpg936 \\u65?}"));
}

TEST(WordExportPictures, PlaceableMetafileSize) {
    // Builds a placeable header by hand: the key in the first four bytes, the bounds from byte 6
    // and the units per inch at byte 14, with zeros elsewhere. The size parameter allows for a
    // truncated file.
    const auto header = [](int left, int top, int right, int bottom, int perInch, int size = 40) {
        QByteArray b(size, '\0');
        b.replace(0, 4, QByteArray("\xD7\xCD\xC6\x9A", 4));
        // Writes 16 bits, low byte first, as the format stores them. Masking also works for
        // negative bounds: -500 is stored as its two's complement and has to be read back as a
        // signed number.
        const auto put = [&b](int at, int v) {
            b[at] = char(v & 0xff);
            b[at + 1] = char((v >> 8) & 0xff);
        };
        put(6, left), put(8, top), put(10, right), put(12, bottom), put(14, perInch);
        return b;
    };
    // Sizes are in hundredths of a millimetre, 2540 to the inch: 1000 / 1440 * 2540 = 1763.9,
    // rounded to 1764, and 500 gives 882.
    EXPECT_EQ(placeableWmfSize(header(0, 0, 1000, 500, 1440)), QSize(1764, 882));
    EXPECT_EQ(placeableWmfSize(header(0, 0, 1000, 500, 1000)), QSize(2540, 1270));
    // Zero units per inch would be a division by zero. It is taken as 1440, so the result equals
    // the first one.
    EXPECT_EQ(placeableWmfSize(header(0, 0, 1000, 500, 0)), QSize(1764, 882));
    // The size is the difference of the bounds, 500 - (-500) = 1000, so an origin off zero changes
    // nothing. Bounds read as unsigned would fail here.
    EXPECT_EQ(placeableWmfSize(header(-500, -250, 500, 250, 1440)), QSize(1764, 882));
    EXPECT_FALSE(placeableWmfSize(header(10, 0, 10, 500, 1440)));      // no width
    // All the fields set above end at byte 16 and would fit into 29 bytes. The length is checked
    // all the same, before the values are used.
    EXPECT_FALSE(placeableWmfSize(header(0, 0, 1000, 500, 1440, 29))); // too short
    // Differs from the first accepted header in one byte, so the refusal can only come from the
    // key.
    QByteArray wrongKey = header(0, 0, 1000, 500, 1440);
    wrongKey[0] = 0;
    EXPECT_FALSE(placeableWmfSize(wrongKey));
}

TEST(WordExportOffice, FindsLibreOfficeBeforeWps) {
    QStringList there;
    // Captured by reference: each new list given to "there" changes what the search finds. The
    // result doesn't depend on the programs installed on the machine running the test.
    const auto exists = [&there](const QString& p) { return there.contains(p); };
    EXPECT_EQ(findOfficeProgram(QStringLiteral("/a:/b"), exists).kind, OfficeProgram::Kind::None);
    there = {QStringLiteral("/b/wps"), QStringLiteral("/b/soffice")};
    // Both programs stand in the same folder and WPS is listed first, so neither the folder order
    // nor the list order explains the choice of LibreOffice.
    OfficeProgram found = findOfficeProgram(QStringLiteral("/a:/b"), exists);
    EXPECT_EQ(found.kind, OfficeProgram::Kind::LibreOffice);
    EXPECT_EQ(found.path, "/b/soffice");
    EXPECT_TRUE(found.converts());
    there = {QStringLiteral("/a/wps")};
    found = findOfficeProgram(QStringLiteral("/a:/b"), exists);
    EXPECT_EQ(found.kind, OfficeProgram::Kind::Wps);
    EXPECT_FALSE(found.converts()); // WPS has no headless conversion

    const QStringList args =
        conversionArguments(QStringLiteral("/w/a b.docx"), QStringLiteral("doc"),
                            QStringLiteral("/w/out"), QStringLiteral("/w/profile"));
    // LibreOffice takes its profile folder as a file URL, not as a plain path. With a profile of
    // its own the conversion doesn't get handed to an instance the user already has open, which
    // would share the default profile.
    EXPECT_EQ(args.first(), "-env:UserInstallation=file:///w/profile");
    EXPECT_TRUE(args.contains(QStringLiteral("--headless")));
    EXPECT_EQ(args.last(), "/w/a b.docx"); // one argument, blanks and all: no shell
}

TEST(WordExportDocx, ChartsGoIntoTheCellTheyWereDrawnOver) {
    ReportDocument doc;
    DocxWriter writer(fakeChartPicture);
    doc.setSink(&writer);
    doc.startDoc();
    doc.paragraph(QStringLiteral("曲线"));
    doc.startTable();
    doc.tableSet(TableSetting::Rows, QStringLiteral("2"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
    // Row 2 is made tall enough for a chart 500 below the table's top to fall into it. The second
    // chart, at 9000, lies beyond the 6000 of this row.
    doc.tableSet(TableSetting::RowHeight, 2, 0, QStringLiteral("6000"));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("4000"));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("Q-s 曲线"));
    doc.tableSet(TableSetting::ColSpan, 1, 1, QStringLiteral("2"));
    // Taken while the table is still open, so that both chart positions count from the table's
    // top.
    const double tableTop = doc.position().y;
    doc.endTable();
    // Over cell (2, 2), then below the table.
    doc.drawChart(oneLineChart(), doc.marginLeft() + 4200, tableTop + 500, 40, 40);
    doc.drawChart(oneLineChart(), doc.marginLeft(), tableTop + 9000, 40, 40);
    doc.endDoc();
    // An empty picture is how an encoder reports failure. The writer is called directly here,
    // without a ReportDocument, and must note the failure and not count a picture.
    DocxWriter failing([](const DisplayList&) { return EncodedPicture{}; });
    failing.chart(oneLineChart(), 0, QRectF(0, 0, 100, 100));
    EXPECT_EQ(failing.pictureCount(), 0);
    EXPECT_EQ(failing.failures().size(), 1);

    const QString xml = QString::fromUtf8(writer.documentXml(documentPageSetupOf(doc)));
    const qsizetype tableEnd = xml.indexOf(QLatin1String("</w:tbl>"));
    // Searches backwards from the end of the table, which gives its last cell. Row 1 has a single
    // cell spanning both columns, so the last one is (2, 2).
    const qsizetype lastCell = xml.lastIndexOf(QLatin1String("<w:tc>"), tableEnd);
    // Pictures are numbered in the order they are drawn, so number 1 is the chart over the cell
    // and number 2 the one below the table.
    const qsizetype first = xml.indexOf(QLatin1String("r:embed=\"rIdImg1\""));
    const qsizetype second = xml.indexOf(QLatin1String("r:embed=\"rIdImg2\""));
    EXPECT_GT(first, lastCell); // in the last cell of the table
    EXPECT_LT(first, tableEnd);
    EXPECT_GT(second, tableEnd); // its own paragraph after the table
    EXPECT_TRUE(xml.contains(QLatin1String("<w:gridSpan w:val=\"2\"/>")));
    // 40 % of the chart surface's width, in EMU.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("cx=\"%1\"").arg(qRound64(ChartSurfaceWidth * 0.4 * 635))));
    EXPECT_EQ(writer.tableCount(), 1);
}

TEST(WordExportDocx, DocumentReadAgainAndWrittenOnKeepsOneEnd) {
    ReportDocument doc;
    DocxWriter writer(fakeChartPicture);
    doc.setSink(&writer);
    doc.startDoc();
    doc.paragraph(QStringLiteral("第一段"));
    doc.startTable();
    doc.tableSet(TableSetting::Rows, QStringLiteral("1"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("1"));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("单元格"));
    doc.endTable();
    doc.endDoc();
    const DocumentPageSetup setup = documentPageSetupOf(doc);
    // Reading the document must not close the writer's own text. If the section and body ends were
    // added to it for good, the second read would differ from the first, and a paragraph written
    // later would land behind the end.
    const QByteArray first = writer.documentXml(setup);
    EXPECT_EQ(writer.documentXml(setup), first);
    // Goes straight to the writer, as the ReportDocument has already been ended.
    writer.paragraph(QStringLiteral("后来的段落"), SinkTextStyle{});
    const QString xml = QString::fromUtf8(writer.documentXml(setup));
    EXPECT_EQ(xml.count(QLatin1String("<?xml")), 1);
    // A leftover end from one of the earlier reads would show as a second section. The order
    // checks below then prove that the late paragraph stands after the table and ahead of this one
    // section.
    EXPECT_EQ(xml.count(QLatin1String("<w:sectPr>")), 1);
    EXPECT_TRUE(xml.endsWith(QLatin1String("</w:sectPr></w:body></w:document>")));
    const qsizetype cell = xml.indexOf(QStringLiteral("单元格"));
    EXPECT_GT(cell, xml.indexOf(QStringLiteral("第一段")));
    EXPECT_GT(xml.indexOf(QStringLiteral("后来的段落")), cell);
    EXPECT_LT(xml.indexOf(QStringLiteral("后来的段落")), xml.indexOf(QLatin1String("<w:sectPr>")));
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

TEST(WordExportDocx, FixtureReportIsAValidDocumentWrittenFromAFreshFolder) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    s->options.SettingsTable.setText(50, Field::C, u"1111111");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pile12.docx"));
    WordReportOutcome first, second;
    // writeWordReport() returns the failure text, or nothing if the document was written, so
    // ASSERT_FALSE means success here and in the tests below. It is given no progress to report
    // to.
    ASSERT_FALSE(writeWordReport(*s, path, fakeWordTools(), nullptr, &first));
    EXPECT_EQ(first.written, path);
    EXPECT_GT(first.tables, 0);
    const QStringList names = expectValidDocx(path);
    EXPECT_TRUE(names.contains(QStringLiteral("word/footer1.xml")));
    // The signature labels stand under the tables, not in the footer of every page as well.
    const QByteArray footer = ::testsupport::readDocxEntries(path)["word/footer1.xml"];
    EXPECT_FALSE(QString::fromUtf8(footer).contains(QStringLiteral("试   验")));
    EXPECT_TRUE(QString::fromUtf8(::testsupport::readDocxEntries(path)["word/document.xml"])
                    .contains(QStringLiteral("试   验:")));
    // The East Asian font of every text is the document default.
    EXPECT_TRUE(QString::fromUtf8(::testsupport::readDocxEntries(path)["word/styles.xml"])
                    .contains(QStringLiteral("w:eastAsia=\"宋体\"")));
    EXPECT_FALSE(QDir(first.workFolder).exists()); // the working folder goes with the export
    // Same path again: at this level an existing .docx is replaced without a question, which is
    // left to exportWordReport(). The work folder must still be a new one, although the first is
    // already gone.
    ASSERT_FALSE(writeWordReport(*s, path, fakeWordTools(), nullptr, &second));
    EXPECT_NE(first.workFolder, second.workFolder);
}

// Control characters in the header texts (a damaged item, a file read in another layout) are
// left out of both documents: the DOCX parts parse and the RTF holds text characters only.
TEST(WordExportDocx, ControlCharactersOfHeaderTextsAreLeftOutOfTheDocuments) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    ::testsupport::putControlCharactersIntoHeaderTexts(*s);
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("zh.docx"));
    ASSERT_FALSE(writeWordReport(*s, docx, fakeWordTools(), nullptr, nullptr));
    expectValidDocx(docx);
    auto parts = ::testsupport::readDocxEntries(docx);
    // The closing tag belongs to the searched text: it shows that nothing is left between the last
    // character of the name and the end of its run.
    EXPECT_TRUE(parts["word/document.xml"].contains("ZH-17</w:t>"));
    EXPECT_TRUE(QString::fromUtf8(parts["word/header1.xml"]).contains(QStringLiteral("桩基检测")));

    const QString rtf = dir.filePath(QStringLiteral("zh.rtf"));
    ASSERT_FALSE(writeWordReport(*s, rtf, fakeWordTools(), nullptr, nullptr));
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("ZH-17"));
    // Where char is signed, bytes from 0x80 up are negative and would pass as less than 0x20. The
    // cast keeps them out. Line ends and tabs are allowed, as they are ordinary in RTF source.
    EXPECT_FALSE(std::any_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t';
    }));
}

TEST(WordExportDocx, UserDefinedCharactersAndTabsOfTheProjectNameReachTheDocuments) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    // A rare name character of the code page's user-defined area 0xAAA1 and a tab.
    const QString name = QStringLiteral("张\uE000\t大厦");
    // Checked because a name that was not stored would make the searches below fail for a reason
    // that has nothing to do with the writers.
    ASSERT_TRUE(storeProjectName(*s, name));
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("name.docx"));
    ASSERT_FALSE(writeWordReport(*s, docx, fakeWordTools(), nullptr, nullptr));
    expectValidDocx(docx);
    auto parts = ::testsupport::readDocxEntries(docx);
    EXPECT_TRUE(QString::fromUtf8(parts["word/document.xml"]).contains(name));

    const QString rtf = dir.filePath(QStringLiteral("name.rtf"));
    ASSERT_FALSE(writeWordReport(*s, rtf, fakeWordTools(), nullptr, nullptr));
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The private-use character U+E000 is 57344, written as 57344 - 65536 = -8192. The tab becomes
    // the control word \tab, and the blank behind it only ends that word and is no part of the
    // name.
    EXPECT_TRUE(file.readAll().contains("\\u24352?\\u-8192?\\tab \\u22823?\\u21414?"));
}

TEST(WordExportDocx, FailuresNameThePathAndLeaveTheOldDocumentWhole) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/a.docx"));
    // The folder is not created on the way. The message has to carry the full path in the
    // platform's own spelling, as the user would recognise it.
    const auto failure = writeWordReport(*s, missingFolder, fakeWordTools(), nullptr, nullptr);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->contains(QDir::toNativeSeparators(missingFolder)))
        << failure->toStdString();

    // ".doc" without a converter: written as .docx beside it and announced with that name...
    const QString doc = dir.filePath(QStringLiteral("a.doc"));
    WordReportOutcome outcome;
    // Falling back counts as success. The outcome tells the caller that the file has another name
    // than the one asked for.
    ASSERT_FALSE(writeWordReport(*s, doc, fakeWordTools(), nullptr, &outcome));
    EXPECT_EQ(outcome.written, dir.filePath(QStringLiteral("a.docx")));
    EXPECT_TRUE(outcome.fallback.contains(QDir::toNativeSeparators(outcome.written)));
    EXPECT_FALSE(QFile::exists(doc));
    // ...but never over a document that is there: the old one stays as it was.
    QFile old(doc);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old document");
    old.close();
    // Depends on the order of the steps: a.docx is left from the write above and a.doc has just
    // been created, so this call meets both. It has to end in a failure, with a.doc unchanged.
    EXPECT_TRUE(writeWordReport(*s, doc, fakeWordTools(), nullptr, nullptr));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old document"));
}

TEST(WordExportCommand, DialogReplaceQuestionAndClosingMessage) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    // Reduced curves of the single-cycle set chosen in the print settings: exported whole, so
    // the closing message names nothing left out.
    s->options.SettingsTable.setText(Setting::PrintReducedCurves, u"1");
    s->options.SettingsTable.setText(Setting::PrintQsCurve, u"1");
    s->options.SettingsTable.setText(Setting::PrintHorizontalSingleCycleCurves, u"1");
    s->options.PrintOverride[1] = true;
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("report.txt"));
    QStringList shown;
    ExportProgress progress([&](const QString& t) { shown << t; });

    ScriptedAsker cancel;
    cancel.expectFile(QStringLiteral("导出 Word 文档"), QString());
    // The end is reached before the progress begins, so not a single text may have been shown, not
    // even 0%.
    EXPECT_EQ(exportWordReport(*s, cancel, fakeWordTools(), progress), WordExportEnd::Cancelled);
    EXPECT_TRUE(shown.isEmpty());

    // The script sets the order as well: the file dialog first, then the closing message with the
    // completed name, "report.txt.docx".
    ScriptedAsker asker;
    asker.expectFile(QStringLiteral("导出 Word 文档"), chosen);
    asker.expect(QStringLiteral("Word文档导出结束：\n") +
                 QDir::toNativeSeparators(chosen + QStringLiteral(".docx")));
    EXPECT_EQ(exportWordReport(*s, asker, fakeWordTools(), progress), WordExportEnd::Written);
    EXPECT_TRUE(asker.done());
    // Only the last two texts are compared, as the percentages before them depend on the report.
    // 100% must come before the closing text, or the status band would end on a number.
    EXPECT_EQ(shown.mid(shown.size() - 2),
              (QStringList{"导出Word 100%",
                           "导出Word完成：" +
                               QDir::toNativeSeparators(chosen + QStringLiteral(".docx"))}));
    expectValidDocx(chosen + QStringLiteral(".docx"));

    ScriptedAsker keep;
    // The same "report.txt" is chosen again, and no file of that name exists. The question comes
    // up because the completed path, "report.txt.docx", was written just above, so the check has
    // to follow the completion of the name.
    keep.expectFile(QStringLiteral("导出 Word 文档"), chosen);
    keep.expect(QStringLiteral("文件已存在！是否替换？"), Answer::No);
    EXPECT_EQ(exportWordReport(*s, keep, fakeWordTools(), progress), WordExportEnd::NotReplaced);

    // No section and no curve chosen: the print command's message, and no document written
    // (it reported an empty document as exported).
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 9, 16})
        s->options.SettingsTable.setText(record, Field::B, u"0");
    const QString empty = dir.filePath(QStringLiteral("empty.docx"));
    ScriptedAsker nothing;
    nothing.expectFile(QStringLiteral("导出 Word 文档"), empty);
    nothing.expect(QStringLiteral("没有需要打印的文件！"));
    EXPECT_EQ(exportWordReport(*s, nothing, fakeWordTools(), progress),
              WordExportEnd::NothingToPrint);
    EXPECT_TRUE(nothing.done());
    EXPECT_EQ(nothing.log.last(), QStringLiteral("提示: 没有需要打印的文件！"));
    EXPECT_EQ(nothing.lastIcon, Icon::Stop);
    // The message alone would not prove it: the file must not have been created before the
    // sections were found to be empty.
    EXPECT_FALSE(QFile::exists(empty));
}

// A document written without pictures it should hold is no plain success: the closing message
// names each one, the status band says how many are missing, and the export ends as written
// without them, in DOCX and RTF alike. A picture in the document is never named.
TEST(WordExportCommand, PicturesLeftOutMakeTheExportPartial) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    WordExportTools tools = fakeWordTools();
    // Counts the encoder's calls across exports, as the lambda holds it by reference. It has to go
    // back to zero before each export: carried on, it would already be past 2 and no chart would
    // fail.
    int encoded = 0;
    // The second chart cannot be encoded.
    tools.encoder = [&encoded](const DisplayList& chart) {
        return ++encoded == 2 ? EncodedPicture{} : fakeChartPicture(chart);
    };
    for (const char* name : {"report.docx", "report.rtf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        // The chart left out, as the document's writer names it.
        encoded = 0;
        WordReportOutcome written;
        // A path of its own keeps the export below from finding its file already there, which
        // would bring up the replace question that the script doesn't expect.
        ASSERT_FALSE(writeWordReport(*s, dir.filePath(QStringLiteral("first-") + name), tools,
                                     nullptr, &written));
        ASSERT_EQ(written.failures.size(), 1) << written.failures.join(u'\n').toStdString();
        const QString line = written.failures[0];
        EXPECT_TRUE(line.startsWith(QStringLiteral("插图失败：第 "))) << line.toStdString();
        // Three charts were encoded: the first and third are in the document, and the second is
        // the one failure.
        EXPECT_EQ(written.pictures, 2);

        encoded = 0;
        QStringList shown;
        ExportProgress progress([&](const QString& t) { shown << t; });
        ScriptedAsker asker;
        asker.expectFile(QStringLiteral("导出 Word 文档"), path);
        // The expected line is taken from the first write, not spelled out. This works because
        // both exports leave out the same chart, the second one.
        asker.expect(QStringLiteral("Word文档导出结束：\n") + QDir::toNativeSeparators(path) +
                     QStringLiteral("\n\n以下图片没有放入文档：\n") + line);
        EXPECT_EQ(exportWordReport(*s, asker, tools, progress),
                  WordExportEnd::WrittenWithoutPictures);
        EXPECT_TRUE(asker.done());
        EXPECT_EQ(asker.lastIcon, Icon::Exclamation);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), QStringLiteral("导出Word完成，但有 1 张图没有放入文档：") +
                                    QDir::toNativeSeparators(path));
    }
}

// The header's and footer's centre and right tab stops stand at the middle and the end of the
// text width, whatever the side margins: at the base margins and at the sides' limit, on one
// side or shared.
TEST(WordExportDocx, HeaderAndFooterTabStopsFollowTheTextWidth) {
    // Margin increases are in points, 20 twips each. The base text width is 9026 twips with the
    // centre at 4513. An increase of 30 on one side takes away 600: 8426 and 4213.
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    settings.setText(Setting::PrintPageHeader, u"1");
    settings.setText(Setting::PageHeaderCentred, u"1");
    settings.setText(Setting::PageHeaderText, u"某某工程");
    settings.setText(Setting::PrintPageFooter, u"1");
    settings.setText(Setting::PageFooterCentred, u"1");
    settings.setText(Setting::PageFooterText, u"页脚文字");
    struct Case {
        int left, right; // increases of the side margins
        int centre, end; // the tab stops, twips from the left margin
    };
    // The expected 5426 is 9026 - 3600, which is 180 points in all. The two middle cases thus hold
    // for a limit of 180, and another limit needs new numbers there. Halving it gives the same
    // total shared between the sides.
    const int half = MaxLeftRightIncrease / 2;
    const Case cases[] = {{0, 0, 4513, 9026},
                          {half, half, 2713, 5426},
                          {MaxLeftRightIncrease, 0, 2713, 5426},
                          {0, 30, 4213, 8426}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << '/' << c.right);
        settings.setText(Setting::LeftMargin, QString::number(c.left));
        settings.setText(Setting::RightMargin, QString::number(c.right));
        const QString path = dir.filePath(QStringLiteral("tabs.docx"));
        ASSERT_FALSE(writeWordReport(*s, path, fakeWordTools(), nullptr, nullptr));
        auto parts = ::testsupport::readDocxEntries(path);
        // Both stops are searched as one string, so they must follow each other directly, centre
        // before right, with no other stop between them.
        const QString tabs = QStringLiteral("<w:tab w:val=\"center\" w:pos=\"%1\"/>"
                                            "<w:tab w:val=\"right\" w:pos=\"%2\"/>")
                                 .arg(c.centre)
                                 .arg(c.end);
        const QString document = QString::fromUtf8(parts["word/document.xml"]);
        // Confirms that the margins themselves reached the page setup: 1440 twips plus 20 for each
        // point, so 30 on the right gives 2040. Without this, right tab stops could go with wrong
        // margins.
        EXPECT_TRUE(document.contains(QStringLiteral("w:left=\"%1\"").arg(1440 + 20 * c.left)));
        EXPECT_TRUE(document.contains(QStringLiteral("w:right=\"%1\"").arg(1440 + 20 * c.right)));
        for (const char* part : {"word/header1.xml", "word/footer1.xml"}) {
            const QString xml = QString::fromUtf8(parts[part]);
            EXPECT_TRUE(xml.contains(tabs)) << part << '\n' << xml.toStdString();
        }
    }
}
