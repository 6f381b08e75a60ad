// The inner margins of the Word and RTF tables' cells: full where every line the composition
// kept on one line stays one in a word processor's substitute for 宋体, narrowed where a line
// needs more of its cell (a narrowed table's "-0.70" broke in two in LibreOffice).
#include "core/export/WordCellMargins.h"
#include "core/export/DocxWriter.h"
#include "core/export/RtfWriter.h"
#include "core/export/WordExport.h"
#include "core/platform/ReportDocument.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

SinkTable oneCell(const QString& text, double width, double points) {
    SinkTable t;
    t.rows = t.cols = 1;
    t.rowHeights = {500};
    t.colWidths = {width};
    t.text = {text};
    t.colSpan = t.rowSpan = {1};
    t.align = {0};
    t.style.size = points;
    return t;
}

EncodedPicture noPicture(const DisplayList&) {
    return {};
}

} // namespace

TEST(WordCellMargins, ALineKeptOnOneLineKeepsItInTheSubstituteFace) {
    struct Case {
        const char* name;
        QString text;
        double width, points;
        bool narrowed;
    };
    const Case cases[] = {
        {"a number in a narrowed column", QStringLiteral("-0.70"), 570, 9.5, true},
        {"the same number in a wide column", QStringLiteral("-0.70"), 1000, 9.5, false},
        {"a heading's last line", QStringLiteral("本级\n位移\n(mm)"), 570, 9.5, true},
        {"Chinese words, as wide in every face", QStringLiteral("累计\n历时"), 570, 10.5, false},
        // The composition let the word processor break it: it breaks in any face.
        {"a text the cell breaks anyway", QStringLiteral("某某建设工程质量检测有限公司"), 570, 10.5,
         false},
        {"no text", QString(), 300, 10.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SinkTable t = oneCell(c.text, c.width, c.points);
        const int margin = wordCellMargin(t, cellOwners(t));
        EXPECT_EQ(margin < WordCellMargin, c.narrowed) << margin;
        EXPECT_GE(margin, 0);
        if (!c.narrowed) continue;
        for (const QString& line : c.text.split(QLatin1Char('\n'))) {
            EXPECT_LE(substituteTextWidth(line, c.points) + 2 * margin, c.width)
                << line.toStdString();
        }
    }
    // DejaVu Sans sets "-0.70" 2.59 em wide, 492 twips at 9.5 points: more than the 490 a
    // 570 column leaves inside its full margins.
    EXPECT_GT(substituteTextWidth(QStringLiteral("-0.70"), 9.5), 490);
}

TEST(WordCellMargins, BothWritersGiveTheNarrowedTableItsMargins) {
    for (const double width : {570.0, 1000.0}) {
        SCOPED_TRACE(width);
        ReportDocument doc;
        DocxWriter docx(noPicture);
        RtfWriter rtf(noPicture);
        for (SinkFlow* writer : std::initializer_list<SinkFlow*>{&docx, &rtf}) {
            doc.setSink(writer);
            doc.startDoc();
            doc.setFontSize(9.5);
            doc.startTable();
            doc.tableSet(TableSetting::Rows, QStringLiteral("1"));
            doc.tableSet(TableSetting::Cols, QStringLiteral("2"));
            doc.tableSet(TableSetting::ColWidth, QString::number(width));
            doc.tableSet(TableSetting::CellText, 1, 1, QStringLiteral("-0.70"));
            doc.tableSet(TableSetting::CellText, 1, 2, QStringLiteral("-8.84"));
            doc.endTable();
            doc.endDoc();
            doc.setSink(nullptr);
        }
        const QString xml = QString::fromUtf8(docx.documentXml(documentPageSetupOf(doc)));
        const QRegularExpressionMatch own =
            QRegularExpression(QStringLiteral("<w:tblPr>.*<w:tblCellMar><w:left w:w=\"(\\d+)\".*"
                                              "</w:tblPr>"))
                .match(xml);
        const QRegularExpressionMatch gap =
            QRegularExpression(QStringLiteral("\\\\trgaph(\\d+)"))
                .match(QString::fromLatin1(rtf.document(documentPageSetupOf(doc))));
        ASSERT_TRUE(gap.hasMatch());
        if (width < 1000) {
            ASSERT_TRUE(own.hasMatch());
            EXPECT_LT(own.captured(1).toInt(), WordCellMargin);
            EXPECT_EQ(own.captured(1), gap.captured(1));
        } else {
            EXPECT_FALSE(own.hasMatch()); // the style's margins
            EXPECT_EQ(gap.captured(1).toInt(), WordCellMargin);
        }
    }
}

// A line no margin keeps on one line in the substitute face, with the space a word processor
// puts between Chinese and Latin characters, goes into smaller type in both writers: the
// anchor-pile table's fitted "位移10" and the single-cycle table's "上表1" took two lines in
// LibreOffice and the page's last row went onto a page of its own.
TEST(WordCellMargins, ALineNoMarginKeepsGoesIntoSmallerType) {
    struct Case {
        const char* name;
        QString text;
        double width, points;
        bool fitted, smaller;
    };
    const Case cases[] = {
        {"a fitted heading of Chinese and digits", QStringLiteral("位移10"), 602, 9.5, true, true},
        {"a heading at the table's size", QStringLiteral("上表1"), 605, 10.5, false, true},
        {"the same heading in a wider column", QStringLiteral("上表1"), 700, 10.5, false, false},
        {"Chinese alone", QStringLiteral("位移"), 602, 9.5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SinkTable t = oneCell(c.text, c.width, c.points);
        if (c.fitted) t.fontSize = {c.points};
        const WordCellFit fit = wordCellFit(t, cellOwners(t));
        EXPECT_EQ(fit.isSmaller(0), c.smaller);
        const double points = fit.isSmaller(0) ? fit.ownPoints(t, 0) : c.points;
        EXPECT_LE(wordLineWidth(c.text, points) + 2 * std::max(fit.margin, WordCellRule) +
                      WordCellSlack,
                  c.width);
        if (!c.smaller) continue;
        EXPECT_LT(points, c.points);
        // Both writers set the cell's text at that size.
        DocxWriter docx(noPicture);
        RtfWriter rtf(noPicture);
        for (SinkFlow* writer : std::initializer_list<SinkFlow*>{&docx, &rtf}) writer->table(t);
        const QString halfPoints = QString::number(qRound(points * 2));
        EXPECT_TRUE(QString::fromUtf8(docx.documentXml(DocumentPageSetup{}))
                        .contains(QStringLiteral("<w:sz w:val=\"%1\"/>").arg(halfPoints)));
        EXPECT_TRUE(QString::fromLatin1(rtf.document(DocumentPageSetup{}))
                        .contains(QStringLiteral("\\fs%1 ").arg(halfPoints)));
    }
}
