// The flow both document writers serialize (where the sections of the chart pages begin and end)
// and the RTF document written from it: code page and escapes, tables and their cell edges,
// charts in their cells, header and footer, and the chart pages' 1 cm margins in the DOCX and
// the RTF of the single and the batch export.
#include "core/export/RtfWriter.h"
#include "core/export/BatchComposition.h"
#include "core/export/WordExport.h"
#include "core/export/WordRunningTexts.h"
#include "core/files/SaveFile.h"

#include "support/OpenedFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

EncodedPicture rtfFakePng(const DisplayList&) {
    // A PNG header of 40 by 30 pixels, enough for the picture's extent.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x28\0\0\0\x1e", 24);
    return {png + QByteArray(8, '\x01'), QStringLiteral("png")};
}

// The text an RTF reader shows: \uN? as its character, escaped symbols as themselves, control
// words and group braces dropped.
QString rtfDecodedText(const QByteArray& rtf) {
    QString out;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\n' || c == '\r') continue;
        if (c != '\\') {
            out += QLatin1Char(c);
            continue;
        }
        if (i + 1 < rtf.size() && QByteArray("\\{}").contains(rtf[i + 1])) {
            out += QLatin1Char(rtf[++i]);
            continue;
        }
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        const qsizetype digits = j;
        if (j < rtf.size() && rtf[j] == '-') ++j;
        while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
        if (word == "u" && j > digits) {
            out += QChar(static_cast<char16_t>(rtf.mid(digits, j - digits).toInt()));
            if (j < rtf.size() && rtf[j] == '?') ++j; // the fallback character
        } else if (j < rtf.size() && rtf[j] == ' ') {
            ++j; // the delimiter belongs to the control word
        }
        i = j - 1;
    }
    return out;
}

// Braces balance outside escapes, never closing more than was opened.
bool rtfBracesBalance(const QByteArray& rtf) {
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

// The right cell edges of every table row, in document order.
std::vector<std::vector<int>> rtfRowEdges(const QByteArray& rtf) {
    std::vector<std::vector<int>> rows;
    const QString text = QString::fromLatin1(rtf);
    static const QRegularExpression cellx(QStringLiteral("\\\\cellx(-?\\d+)"));
    for (const QString& row : text.split(QStringLiteral("\\trowd")).mid(1)) {
        std::vector<int> edges;
        // The row's format line, then the line of its cells' definitions.
        const QString defs = row.section(QLatin1Char('\n'), 1, 1);
        for (const QRegularExpressionMatch& m : cellx.globalMatch(defs))
            edges.push_back(m.captured(1).toInt());
        rows.push_back(edges);
    }
    return rows;
}

// The fixture's report composed into an RTF writer, with the settings changed as given.
struct RtfFixtureReport {
    std::unique_ptr<Session> s;
    ReportDocument doc;
    RtfWriter writer{rtfFakePng};
    QByteArray rtf;
    explicit RtfFixtureReport(const std::vector<std::pair<int, const char16_t*>>& b = {}) {
        s = openFixture("slow-test.vrt");
        if (!s) return;
        for (const auto& [record, value] : b)
            s->options.SettingsTable.setText(record, Field::B, value);
        doc.setSink(&writer);
        composeExportDocument(doc, *s, {}, wordExportPrinters(*s));
        doc.setSink(nullptr);
        rtf = writer.document(documentPageSetupOf(doc));
    }
};

// Sections of a WordprocessingML body: each section's top and bottom margins and its tables.
struct DocxSectionSeen {
    int top = 0, bottom = 0, tables = 0;
};
std::vector<DocxSectionSeen> docxSections(const QByteArray& xml) {
    std::vector<DocxSectionSeen> sections(1);
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.qualifiedName() == u"w:tbl") ++sections.back().tables;
        if (r.qualifiedName() == u"w:pgMar") {
            sections.back().top = r.attributes().value(QLatin1String("w:top")).toInt();
            sections.back().bottom = r.attributes().value(QLatin1String("w:bottom")).toInt();
            sections.emplace_back();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    sections.pop_back(); // nothing follows the body's own section
    return sections;
}

} // namespace

TEST(SinkFlowSections, APageOfItsOwnMarginsIsASectionFromItsBreakToTheNext) {
    // P paragraph, B page break, M 567-twip margins for the page; in the result S(a>b) ends a
    // section of margins a and starts one of b ("c" the composed margins).
    struct Case {
        const char* what;
        const char* calls;
        const char* blocks;
        bool endsOwn;
    } cases[] = {
        {"table pages, a chart page, table pages again", "PBMPBP", "P S(c>567) P S(567>c) P",
         false},
        {"the document begins with two chart pages", "MPBMP", "P S(567>567) P", true},
        {"a page already begun keeps its margins: no break is made", "PMP", "P P", false},
        {"the same margins twice on one page: one section", "PBMMP", "P S(c>567) P", true},
        {"an ordinary break stays a break", "PBP", "P B P", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SinkFlow flow(rtfFakePng);
        for (const char* op = c.calls; *op; ++op) {
            if (*op == 'P') flow.paragraph(QStringLiteral("x"), {});
            if (*op == 'B') flow.pageBreak();
            if (*op == 'M') flow.pageMargins(567, 567);
        }
        QStringList seen;
        const auto margins = [](const FlowMargins& m) {
            return m.top ? QString::number(*m.top) : QStringLiteral("c");
        };
        for (const FlowBlock& b : flow.blocks()) {
            if (b.kind == FlowBlock::Kind::Paragraph) seen << QStringLiteral("P");
            if (b.kind == FlowBlock::Kind::PageBreak) seen << QStringLiteral("B");
            if (b.kind == FlowBlock::Kind::SectionEnd)
                seen << QStringLiteral("S(%1>%2)").arg(margins(b.ending), margins(b.next));
        }
        EXPECT_EQ(seen.join(' '), QString::fromLatin1(c.blocks));
        EXPECT_EQ(flow.lastSection().top.has_value(), c.endsOwn);
    }
}

TEST(RtfWriter, FixtureReportIsChineseRtfOfAsciiBytesWithTheComposedTables) {
    RtfFixtureReport report;
    ASSERT_TRUE(report.s);
    const QByteArray& rtf = report.rtf;
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936")) << rtf.left(60).constData();
    EXPECT_TRUE(rtfBracesBalance(rtf));
    EXPECT_FALSE(std::any_of(rtf.begin(), rtf.end(), [](char c) { return c & 0x80; }));
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset134 \\u23435?\\u20307?;}")); // 宋体
    const QString text = rtfDecodedText(rtf);
    EXPECT_TRUE(text.contains(QStringLiteral("单桩竖向抗压静载试验")))
        << text.left(400).toStdString();

    // Every row's cell edges are the composed column widths added up, table by table.
    std::vector<std::vector<int>> expected;
    ASSERT_GT(report.writer.tableCount(), 0);
    for (const FlowTable& t : report.writer.tables())
        for (int r = 0; r < t.table.rows; ++r) {
            std::vector<int> edges;
            double right = 0;
            for (double w : t.table.colWidths) edges.push_back(qRound(right += w));
            expected.push_back(edges);
        }
    EXPECT_EQ(rtfRowEdges(rtf), expected);
}

// The check a written RTF passes before its export is called done.
TEST(RtfWriter, DocumentCheckPassesWholeDocumentsOnly) {
    RtfFixtureReport report;
    ASSERT_TRUE(report.s);
    EXPECT_FALSE(rtfDocumentProblem(report.rtf));
    const struct {
        QByteArray rtf;
        bool whole;
    } cases[] = {
        {"{\\rtf1 a \\{ b \\} c \\\\}\n", true},
        {"{\\rtf1 {a}", false},           // a group left open
        {"{\\rtf1 a\\}", false},          // an escaped brace closes nothing
        {"{\\rtf1 a}}", false},           // more closed than opened
        {"{\\rtf1 a}{b}", false},         // text after the document
        {"{\\rtf1 ZH-17\x01}", false},    // a control character
        {"{\\rtf1 \xe6\xa1\xa9}", false}, // bytes of a code page
        {"<html></html>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(!rtfDocumentProblem(c.rtf), c.whole) << c.rtf.constData();
}

TEST(RtfWriter, ChartGoesIntoTheRowAndCellItWasDrawnOverWithItsMerges) {
    ReportDocument doc;
    RtfWriter writer(rtfFakePng);
    doc.setSink(&writer);
    doc.startDoc();
    doc.startTable();
    doc.tableSet(TableSetting::Rows, QStringLiteral("3"));
    doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
    doc.tableSet(TableSetting::RowHeight, 2, 0, QStringLiteral("6000"));
    doc.tableSet(TableSetting::ColWidth, QStringLiteral("4000"));
    doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("{Q-s} 曲线"));
    doc.tableSet(TableSetting::ColSpan, 1, 1, QStringLiteral("2"));
    doc.tableSet(TableSetting::RowSpan, 2, 1, QStringLiteral("2"));
    const double top = doc.position().y;
    doc.endTable();
    doc.drawChart(DisplayList({DrawCall{DrawCall::Kind::Line, 0, 0, 1, 1}}),
                  doc.marginLeft() + 4200, top + 500, 40, 40);
    doc.endDoc();
    const QByteArray rtf = writer.document(documentPageSetupOf(doc));
    // Each row: its format line, then the line of its cells' definitions.
    const QList<QByteArray> lines = rtf.split('\n');
    QList<QByteArray> defs;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith("\\trowd")) defs << lines[i + 1];
    ASSERT_EQ(defs.size(), 3);
    EXPECT_TRUE(defs[0].contains("\\clmgf")) << defs[0].constData();
    EXPECT_TRUE(defs[0].contains("\\clmrg"));
    EXPECT_TRUE(defs[1].contains("\\clvmgf")) << defs[1].constData();
    EXPECT_TRUE(defs[2].contains("\\clvmrg"));
    EXPECT_TRUE(rtf.contains("\\{Q-s\\} \\u26354?\\u32447?")); // braces escaped, 曲线 as \u

    // The chart: in row 2, after the first cell's end and before the second's.
    const qsizetype row2 = rtf.indexOf("\\trowd", rtf.indexOf("\\row\n"));
    const qsizetype row2End = rtf.indexOf("\\row\n", row2);
    const qsizetype firstCell = rtf.indexOf("\\cell\n", row2);
    const qsizetype pict = rtf.indexOf("{\\pict\\pngblip\\picw40\\pich30");
    ASSERT_GT(pict, 0);
    EXPECT_GT(pict, firstCell);
    EXPECT_LT(pict, rtf.indexOf("\\cell\n", firstCell + 1));
    EXPECT_LT(pict, row2End);
    // 40 % of the chart surface.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\picwgoal%1\\pichgoal%2")
                                 .arg(qRound(ChartSurfaceWidth * 0.4))
                                 .arg(qRound(ChartSurfaceHeight * 0.4))
                                 .toLatin1()));
    EXPECT_EQ(writer.pictureCount(), 1);
}

TEST(RtfWriter, BothWritersMarkTheHeadingRowsToRepeat) {
    ReportDocument doc;
    RtfWriter rtf(rtfFakePng);
    DocxWriter docx(rtfFakePng);
    for (SinkFlow* writer : std::initializer_list<SinkFlow*>{&rtf, &docx}) {
        doc.setSink(writer);
        doc.startDoc();
        doc.startTable();
        doc.tableSet(TableSetting::Rows, QStringLiteral("4"));
        doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
        doc.tableSet(TableSetting::HeadingRows, QStringLiteral("2"));
        doc.endTable();
        doc.endDoc();
    }
    QList<QByteArray> rows;
    for (const QByteArray& line : rtf.document(documentPageSetupOf(doc)).split('\n'))
        if (line.startsWith("\\trowd")) rows << line;
    ASSERT_EQ(rows.size(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(rows[r].contains("\\trhdr"), r < 2) << r;
    const QList<QByteArray> trs = docx.documentXml(documentPageSetupOf(doc)).split('<');
    int marked = 0, row = -1;
    for (const QByteArray& tag : trs) {
        if (tag.startsWith("w:tr>")) ++row;
        if (tag.startsWith("w:tblHeader/>")) {
            EXPECT_LT(row, 2);
            ++marked;
        }
    }
    EXPECT_EQ(row, 3);
    EXPECT_EQ(marked, 2);
}

// Rows the composition keeps with what follows the table begin a new page in both documents,
// under the table's heading row, rather than leaving what follows alone on the next page.
TEST(RtfWriter, BothWritersBreakBeforeTheRowsKeptWithTheTablesEnd) {
    ReportDocument doc;
    RtfWriter rtf(rtfFakePng);
    DocxWriter docx(rtfFakePng);
    for (SinkFlow* writer : std::initializer_list<SinkFlow*>{&rtf, &docx}) {
        doc.setSink(writer);
        doc.startDoc();
        doc.startTable();
        doc.tableSet(TableSetting::Rows, QStringLiteral("30"));
        doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
        doc.tableSet(TableSetting::HeadingRows, QStringLiteral("1"));
        doc.tableSet(TableSetting::RowHeight, QStringLiteral("400"));
        doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("Heading"));
        for (int r = 2; r <= 30; ++r)
            doc.tableSet(TableSetting::CellText, r, 1, QStringLiteral("row%1").arg(r));
        // Thirty rows of 400 twips end far below 5000: the last two start the next page.
        doc.keepTableEndAbove(5000);
        doc.endTable();
        doc.paragraph(QStringLiteral("after"));
        doc.endDoc();
    }
    const auto expectBreakBeforeRow29 = [](const QByteArray& text, const char* pageBreak) {
        const qsizetype row28 = text.indexOf("row28"), row29 = text.indexOf("row29");
        const qsizetype at = text.indexOf(pageBreak, row28);
        EXPECT_GT(at, row28) << pageBreak;
        EXPECT_LT(at, row29) << pageBreak;
        EXPECT_EQ(text.count("Heading"), 2) << pageBreak;
        EXPECT_GT(text.lastIndexOf("Heading"), at) << pageBreak;
    };
    expectBreakBeforeRow29(rtf.document(documentPageSetupOf(doc)), "\\pagebb");
    const QByteArray xml = docx.documentXml(documentPageSetupOf(doc));
    expectBreakBeforeRow29(xml, "<w:pageBreakBefore/>");
    EXPECT_EQ(xml.count("<w:tbl>"), 2);

    // A table whose end stands high enough is written whole.
    ReportDocument whole;
    RtfWriter plain(rtfFakePng);
    whole.setSink(&plain);
    whole.startDoc();
    whole.startTable();
    whole.tableSet(TableSetting::Rows, QStringLiteral("3"));
    whole.tableSet(TableSetting::Cols, QStringLiteral("1"));
    whole.keepTableEndAbove(14000);
    whole.endTable();
    whole.endDoc();
    EXPECT_FALSE(plain.document(documentPageSetupOf(whole)).contains("\\page"));
}

TEST(RtfWriter, BothWritersKeepAFittedCellsSizeAndLinePitch) {
    // A cell of 3000 by 580 twips cannot hold 200 characters at 10.5 points: they are cut
    // at 6 points, three lines 165 twips apart. The cell beside it keeps its size, on the lines
    // the page wraps it to (13, 13, 13 and 1 characters).
    ReportDocument doc;
    RtfWriter rtf(rtfFakePng);
    DocxWriter docx(rtfFakePng);
    for (SinkFlow* writer : std::initializer_list<SinkFlow*>{&rtf, &docx}) {
        doc.setSink(writer);
        doc.startDoc();
        doc.startTable();
        doc.tableSet(TableSetting::Rows, QStringLiteral("1"));
        doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
        doc.tableSet(TableSetting::ColWidth, QStringLiteral("3000"));
        doc.tableSet(TableSetting::RowHeight, QStringLiteral("580"));
        doc.tableSet(TableSetting::FitText, 1, 1, QStringLiteral("1"));
        doc.tableSet(TableSetting::CellText, 1, 1, QString(200, QChar(0x6865)));
        doc.tableSet(TableSetting::CellText, 1, 2, QString(40, QChar(0x6865)));
        doc.endTable();
        doc.endDoc();
    }
    const QByteArray r = rtf.document(documentPageSetupOf(doc));
    EXPECT_TRUE(r.contains("\\sl-165\\slmult0\\ql {\\f0\\fs12 "));
    EXPECT_EQ(r.count("\\line "), 2 + 3);
    EXPECT_EQ(r.count("\\fs12"), 1);
    const QByteArray x = docx.documentXml(documentPageSetupOf(doc));
    EXPECT_TRUE(x.contains("<w:spacing w:line=\"165\" w:lineRule=\"exact\"/>"));
    EXPECT_EQ(x.count("<w:sz w:val=\"12\"/>"), 3);
    EXPECT_EQ(x.count("<w:br/>"), 2 + 3);
    EXPECT_TRUE(x.contains(QStringLiteral("\u2026</w:t>").toUtf8()));
    const QByteArray line = QString(13, QChar(0x6865)).toUtf8();
    EXPECT_EQ(x.count(">" + line + "</w:t>"), 3);
}

TEST(RtfWriter, PictureKindsAndTheirData) {
    const QByteArray placeable = QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(18, '\0') +
                                 QByteArray("\x01\x00\x09\x00", 4);
    struct Case {
        QByteArray bytes;
        const char* kind;
        const char* starts; // empty: RTF cannot carry it
        const char* data;
    } cases[] = {
        {placeable, "WMF", "{\\pict\\wmetafile8\\picw2540\\pich1270", "01000900"},
        {QByteArray("\x01\x00\x00\x00", 4), "emf", "{\\pict\\emfblip\\picw2540", "01000000"},
        {QByteArray("\xFF\xD8\xFF", 3), "jpg", "{\\pict\\jpegblip\\picw96\\pich48", "ffd8ff"},
        {QByteArray("BM") + QByteArray(12, '\0') + "\x28", "bmp", "{\\pict\\dibitmap0", "28"},
        {QByteArray("GIF89a"), "gif", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString group = rtfPictureGroup(c.bytes, QString::fromLatin1(c.kind), 1440, 720);
        if (!*c.starts) {
            EXPECT_TRUE(group.isEmpty());
            continue;
        }
        EXPECT_TRUE(group.startsWith(QLatin1String(c.starts))) << group.toStdString();
        EXPECT_TRUE(group.contains(QStringLiteral("\\picwgoal1440\\pichgoal720")));
        // The data alone: the placeable header and the bitmap file header are taken off.
        EXPECT_EQ(group.section(QLatin1Char('\n'), 1).remove(QLatin1Char('\n')).chopped(1),
                  QLatin1String(c.data));
    }
}

TEST(RtfWriter, HeaderFooterAndSignatureLineAsTheSettingsAskForThem) {
    RtfWriter writer(rtfFakePng);
    writer.paragraph(QStringLiteral("正文"), {});
    struct Case {
        int code;
        bool signatures;
        bool header, footer, signature;
    } cases[] = {
        {0, false, false, false, false}, {1, false, false, true, false},
        {2, false, true, false, false},  {3, true, true, true, true},
        {0, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DocumentPageSetup setup;
        setup.header = QStringLiteral("|试验报告|");
        setup.footer = QStringLiteral("||第%d页");
        setup.headerFooterCode = c.code;
        if (c.signatures) setup.signatures = DocumentSignatureLine{};
        const QByteArray rtf = writer.document(setup);
        EXPECT_TRUE(rtfBracesBalance(rtf));
        EXPECT_EQ(rtf.count("{\\header"), c.header ? 1 : 0);
        EXPECT_EQ(rtf.count("{\\footer"), c.footer ? 1 : 0);
        // The header's title centred, the footer's page number a field.
        EXPECT_EQ(rtf.contains("\\tab {\\f0\\fs22 \\u-29739?\\u-25972?"), c.header);
        EXPECT_EQ(rtf.contains("{\\field{\\*\\fldinst PAGE}}"), (c.code & 1) != 0);
        const qsizetype footer = rtf.indexOf("{\\footer");
        const qsizetype signature = rtf.indexOf("\\u-29739? { }{ }\\u-25972?\\u-230?"); // 试   验：
        EXPECT_EQ(signature > footer && footer >= 0, c.signature);
    }
}

// The header and footer groups of an RTF document in order: footer or header, each paragraph's
// exact line height (-1 for one of the reader's choosing) and text as a reader shows it, the
// fields as "%d" (page) and "%n" (count of pages).
struct RtfRunningGroup {
    bool footer = false;
    std::vector<int> heights;
    QStringList texts;
};
std::vector<RtfRunningGroup> rtfRunningGroups(const QByteArray& rtf) {
    std::vector<RtfRunningGroup> groups;
    static const QRegularExpression start(QStringLiteral("\\{\\\\(header|footer)[^a-z]"));
    static const QRegularExpression par(QStringLiteral("\\\\par(?![a-z])"));
    static const QRegularExpression exact(QStringLiteral("\\\\sl-(\\d+)\\\\slmult0"));
    const QString text = QString::fromLatin1(rtf);
    for (auto m = start.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch at = m.next();
        qsizetype end = at.capturedStart();
        for (int depth = 0; end < text.size(); ++end) {
            if (text[end] == u'\\')
                ++end; // an escaped brace or backslash
            else if (text[end] == u'{')
                ++depth;
            else if (text[end] == u'}' && --depth == 0)
                break;
        }
        RtfRunningGroup g;
        g.footer = at.captured(1) == QStringLiteral("footer");
        const QStringList paragraphs =
            text.mid(at.capturedEnd(), end - at.capturedEnd()).split(par);
        for (qsizetype i = 0; i + 1 < paragraphs.size(); ++i) {
            const QRegularExpressionMatch h = exact.match(paragraphs[i]);
            g.heights.push_back(h.hasMatch() ? h.captured(1).toInt() : -1);
            // The fields as the running texts write them.
            QString p = paragraphs[i];
            p.replace(QStringLiteral("{\\field{\\*\\fldinst PAGE}}"), QStringLiteral("%d"))
                .replace(QStringLiteral("{\\field{\\*\\fldinst NUMPAGES}}"), QStringLiteral("%n"));
            g.texts << rtfDecodedText(p.toLatin1());
        }
        groups.push_back(g);
    }
    return groups;
}

// The RTF's header and footer take the heights the Word document's take and the composition
// counts (wordRunningHeight), so that the word processor leaves the body the composed height:
// each line of a running text a paragraph of an exact height, broken as the printed page
// breaks it, the page number's label a 12-point line, an empty one a point high. A full-length
// text not centred went as one paragraph the reader broke and spaced itself, three lines and
// more where the composition counted two.
TEST(RtfWriter, RunningTextsTakeTheHeightsTheCompositionCounts) {
    const QString full = (QStringLiteral("检测单位：某某建设工程质量检测有限公司").repeated(3) +
                          QStringLiteral("检测报告"))
                             .left(60);
    const QString parts = QStringLiteral("某某建设工程质量检测有限公司第一检测室|地址：某某市某"
                                         "某区某某路一百二十八号检测|电话：零一二三四五六七八九");
    struct Case {
        const char* name;
        int code;
        QString header, footer;
        int labelAt; // -1 no report number, else the label's place (46 C)
    };
    const Case cases[] = {
        {"header only, one line", 2, QStringLiteral("试验报告"), {}, -1},
        {"footer only, wrapped", 1, {}, full, -1},
        {"both wrapped, label under", 3, full, full, 2},
        {"both centred, label over", 3, QLatin1Char('|') + full + QLatin1Char('|'),
         QLatin1Char('|') + full + QLatin1Char('|'), 4},
        {"three parts, label under", 3, parts, parts, 0},
        {"header only, label under an empty footer", 2, full, {}, 1},
        {"neither, label over", 0, {}, {}, 3},
        {"page number in the footer", 1, {}, QStringLiteral("检测单位||第%d页"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPageSetup setup;
        setup.left = 1800 + 90 * 20; // a widened side margin
        setup.header = c.header;
        setup.footer = c.footer;
        setup.headerFooterCode = c.code;
        if (c.labelAt >= 0)
            setup.pageNumber = DocumentPageNumber{QStringLiteral("第 %d 页 共 %n 页"), c.labelAt};
        RtfWriter writer(rtfFakePng);
        writer.paragraph(QStringLiteral("表"), {});
        writer.pageBreak();
        writer.pageNumbers(true, 1);
        writer.paragraph(QStringLiteral("曲线"), {});
        const QByteArray rtf = writer.document(setup);
        ASSERT_TRUE(rtfBracesBalance(rtf));
        const std::vector<RtfRunningGroup> groups = rtfRunningGroups(rtf);
        // With the report's number every section names both, or it took the one before it.
        const bool header = setup.pageNumber || setup.printsHeader();
        const bool footer = setup.pageNumber || setup.printsFooter();
        ASSERT_EQ(groups.size(), 2 * ((header ? 1 : 0) + (footer ? 1 : 0))); // two sections
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const RtfRunningGroup& g = groups[i];
            // The first section is not numbered; without the report's number the one pair of
            // groups carries the running texts' "%d".
            const bool numbered = !setup.pageNumber || i >= groups.size() / 2;
            SCOPED_TRACE(testing::Message() << (g.footer ? "footer " : "header ") << numbered);
            int height = 0;
            for (const int h : g.heights) {
                EXPECT_GE(h, 0) << "a line of the reader's height";
                height += h;
            }
            EXPECT_EQ(height, qRound(wordRunningHeight(setup, g.footer, numbered)));
            // The text's lines as the printed page breaks them, the label's line apart.
            const bool printed = g.footer ? setup.printsFooter() : setup.printsHeader();
            const WordRunningText lines = wordRunningText(
                setup, printed ? setup.runningText(g.footer ? setup.footer : setup.header, numbered)
                               : QString());
            QStringList expected;
            for (const QString& line : lines.lines) expected << QString(line).remove(u'|');
            const bool labelled =
                numbered && setup.pageNumber && setup.pageNumber->atTop() != g.footer;
            if (expected.isEmpty() && !labelled) expected << QString(); // the point-high one
            QStringList texts = g.texts;
            EXPECT_EQ(
                texts.removeIf([](const QString& t) { return t.contains(QStringLiteral("%n")); }),
                labelled ? 1 : 0);
            EXPECT_EQ(texts, expected);
        }
    }
}

TEST(ChartPageMargins, ChartPagesAreSectionsOfOneCentimetreTopAndBottomInBothDocuments) {
    // The summary table, then the Q-s, s-lgQ and s-lgt pages.
    const std::vector<std::pair<int, const char16_t*>> b = {
        {0, u"0"},  {1, u"1"},  {5, u"0"},  {6, u"0"}, {7, u"0"}, {8, u"0"}, {9, u"0"},
        {16, u"0"}, {58, u"0"}, {68, u"0"}, {2, u"1"}, {3, u"1"}, {4, u"1"}};
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    for (const auto& [record, value] : b) s->options.SettingsTable.setText(record, Field::B, value);
    ReportDocument doc;
    DocxWriter docx(rtfFakePng);
    doc.setSink(&docx);
    composeExportDocument(doc, *s, {}, wordExportPrinters(*s));
    const DocumentPageSetup setup = documentPageSetupOf(doc);
    ASSERT_NE(qRound(setup.top), 567);
    const std::vector<DocxSectionSeen> sections = docxSections(docx.documentXml(setup));
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].top, qRound(setup.top));
    EXPECT_EQ(sections[0].bottom, qRound(setup.bottom));
    EXPECT_EQ(sections[0].tables, 1);
    for (std::size_t i = 1; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].top, 567) << i;
        EXPECT_EQ(sections[i].bottom, 567) << i;
        EXPECT_EQ(sections[i].tables, 1) << i;
    }

    RtfFixtureReport report(b);
    ASSERT_TRUE(report.s);
    const QString rtf = QString::fromLatin1(report.rtf);
    EXPECT_EQ(rtf.count(QStringLiteral("\\sect\\sectd")), 3);
    EXPECT_EQ(rtf.count(QStringLiteral("\\margtsxn567\\margbsxn567")), 3);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\margtsxn%1\\margbsxn%2")
                                 .arg(qRound(setup.top))
                                 .arg(qRound(setup.bottom))));
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\page\\par"))); // the sections make the pages
}

TEST(ChartPageMargins, BatchChartPagesEndBeforeTheNextFilesTables) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("A-01.vrt"));
    const QString b = dir.filePath(QStringLiteral("B-02.vrt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), a));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VRT_FIXTURES "/files/slow-test.vrt"), b));
    std::unique_ptr<Session> caller = openFixture("slow-test.vrt");
    ASSERT_TRUE(caller);
    SettingsRecords& settings = caller->options.SettingsTable;
    for (int record : {0, 1, 3, 4, 5, 6, 7, 8, 9, 11, 16, 58, 68, 75})
        settings.setText(record, Field::B, u"0");
    settings.setText(1, Field::B, u"1");
    settings.setText(2, Field::B, u"1");
    settings.setText(73, Field::A, u"0");
    ReportDocument doc;
    DocxWriter docx(rtfFakePng);
    doc.setSink(&docx);
    const ExportedBatch batch = composeBatchDocument(doc, *caller, {a, b});
    ASSERT_EQ(batch.files.size(), 2u);
    const DocumentPageSetup setup = documentPageSetupOf(doc);
    const std::vector<DocxSectionSeen> sections = docxSections(docx.documentXml(setup));
    // Each file: its summary table with the composed margins, then its Q-s page of 1 cm.
    ASSERT_EQ(sections.size(), 4u);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const int top = i % 2 ? 567 : qRound(setup.top);
        EXPECT_EQ(sections[i].top, top) << i;
        EXPECT_EQ(sections[i].tables, 1) << i;
    }
}

TEST(RtfWriter, LinesAreLineShapesOfTheirPageMovedWithTheSectionsTopMargin) {
    ReportDocument doc;
    RtfWriter writer(rtfFakePng);
    doc.setSink(&writer);
    doc.startDoc();
    doc.paragraph(QStringLiteral("表"));
    doc.newPage();
    doc.documentPageMargins(567, 567);
    doc.paragraph(QStringLiteral("曲线"));
    doc.line(3000, 2000, 3000, 9000); // a side, drawn downwards
    doc.line(9000, 9000, 3000, 9000); // the foot, drawn leftwards
    doc.endDoc();
    const DocumentPageSetup setup = documentPageSetupOf(doc);
    const QByteArray rtf = writer.document(setup);
    EXPECT_EQ(rtf.count("{\\sp{\\sn shapeType}{\\sv 20}}"), 2);
    // Composed for the page's own top margin: 567 instead of the document's.
    const int shift = 567 - qRound(setup.top);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\shpleft3000\\shptop%1\\shpright3000\\shpbottom%2")
                                 .arg(2000 + shift)
                                 .arg(9000 + shift)
                                 .toLatin1()));
    EXPECT_TRUE(rtf.contains("{\\sp{\\sn fFlipH}{\\sv 1}}")); // the foot runs right to left
    // Both in one paragraph, after the page's own section began.
    EXPECT_GT(rtf.indexOf("\\shp"), rtf.indexOf("\\sect"));
    EXPECT_TRUE(rtfBracesBalance(rtf));
}

// LibreOffice widens each blank of a run of blanks in an RTF by a sixth of an em: the heading
// line aligned by blanks ("试桩编号: S-128#" … "检测日期") took two lines and pushed the page's
// last row onto a page of its own. Every blank after a blank stands in a group of its own, and
// the text keeps every blank.
TEST(RtfWriter, RunsOfBlanksStayBlanksOfTheirWidth) {
    RtfWriter rtf([](const DisplayList&) { return EncodedPicture{}; });
    const QString line = QStringLiteral("试桩编号: S-128#      检测日期: 2026-11-20\t  x");
    rtf.paragraph(line, SinkTextStyle{});
    const QString doc = QString::fromLatin1(rtf.document(DocumentPageSetup{}));
    const qsizetype at = doc.indexOf(QStringLiteral("S-128#"));
    ASSERT_GE(at, 0);
    const QString text = doc.mid(at, doc.indexOf(QStringLiteral("\\par"), at) - at);
    EXPECT_FALSE(text.contains(QStringLiteral("  "))) << text.toStdString();
    QString read = text;
    read.replace(QStringLiteral("{ }"), QStringLiteral(" "));
    EXPECT_TRUE(read.contains(QStringLiteral("S-128#      \\u")));
    EXPECT_TRUE(read.contains(QStringLiteral("\\tab   x")));
}
