// Page breaks of the Word and RTF documents leave no page empty: a break is a point-high
// paragraph that begins the next page (never a line of the page before that a full table sends
// onward), nothing stands between a table and the break after it, and an empty placeholder of the
// painted page (a signature left out, the box that closes a page) is no paragraph at all.
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

// The body's top-level elements in order: "T" a table, "B" a page break, "S" a section's end,
// "E" a paragraph with no text, "P" one with text.
QString bodyShape(const QString& xml) {
    QString shape;
    static const QRegularExpression element(u"<(/?)w:(tbl|p)\\b[^>]*?(/?)>"_s);
    int depth = 0;
    qsizetype start = 0;
    for (auto it = element.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(3) == u"/") {
            if (depth == 0) shape += u'E';
            continue;
        }
        if (m.captured(1).isEmpty()) {
            if (depth++ == 0) start = m.capturedStart();
            continue;
        }
        if (--depth != 0) continue;
        const QString el = xml.mid(start, m.capturedEnd() - start);
        if (m.captured(2) == u"tbl")
            shape += u'T';
        else if (el.contains(u"<w:sectPr>"_s))
            shape += u'S';
        else if (el.contains(u"<w:pageBreakBefore/>"_s))
            shape += u'B';
        else
            shape += el.contains(u"<w:t"_s) ? u'P' : u'E';
    }
    return shape;
}

} // namespace

TEST(WordPageBreaks, NoPageIsLeftEmptyAfterATableThatFillsItsPage) {
    // The plate test's record, raw-data and anchor-pile tables end low on their last page, so
    // that their signature blocks (off) open a page: it held only empty placeholders, and the
    // break paragraphs themselves spilled onto pages of their own.
    std::unique_ptr<Session> s = openFixture("plate-rebound.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 5, 6, 8, 16}) settings.setText(record, Field::B, u"1");
    for (int record : {7, 9, 11, 58}) settings.setText(record, Field::B, u"0");
    settings.setText(Setting::SignatureLines, u"0000000");
    QTemporaryDir dir;
    const QString docx = dir.filePath(u"plate.docx"_s);
    ASSERT_FALSE(writeWordReport(*s, docx, ::testsupport::fakeWordTools(), nullptr, nullptr));
    const QString xml =
        QString::fromUtf8(::testsupport::readDocxEntries(docx)[u"word/document.xml"_s]);
    EXPECT_FALSE(xml.contains(u"w:type=\"page\""_s));
    const QString shape = bodyShape(xml);
    ASSERT_GE(shape.count(u'T'), 4) << shape.toStdString();
    ASSERT_GE(shape.count(u'B') + shape.count(u'S'), 4) << shape.toStdString();
    // No empty line, and no break, with nothing but empty lines before the next break.
    EXPECT_FALSE(shape.contains(QRegularExpression(u"[BS]E*[BS]"_s))) << shape.toStdString();
    EXPECT_FALSE(shape.contains(QRegularExpression(u"TE+[BS]"_s))) << shape.toStdString();

    const QString rtf = dir.filePath(u"plate.rtf"_s);
    ASSERT_FALSE(writeWordReport(*s, rtf, ::testsupport::fakeWordTools(), nullptr, nullptr));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(text.contains(QRegularExpression(u"\\\\page(?!bb)"_s)));
    EXPECT_GE(text.count(u"\\pagebb"_s), 3);
    // A table's last row runs straight into the break or the text after it.
    EXPECT_FALSE(text.contains(QRegularExpression(
        u"\\\\row\\n\\\\pard\\\\plain\\\\sl-20\\\\slmult0\\\\fs2\\\\par\\n\\\\pard\\\\plain\\\\pagebb"_s)));
}

TEST(WordPageBreaks, ALongTableIsWrittenAsOneTableAComposedPage) {
    // One table of thousands of rows took a word processor minutes to lay out (LibreOffice: five
    // minutes for one full test), the same rows as one table a page seconds. Each piece begins
    // with the heading rows, fits the page it stands on, and the body rows go on in order with
    // none lost or written twice.
    std::unique_ptr<Session> s = openFixture("long-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) settings.setText(record, Field::B, u"0");
    settings.setText(0, Field::B, u"1");
    QTemporaryDir dir;
    const QString docx = dir.filePath(u"long.docx"_s);
    ASSERT_FALSE(writeWordReport(*s, docx, ::testsupport::fakeWordTools(), nullptr, nullptr));
    const QString xml =
        QString::fromUtf8(::testsupport::readDocxEntries(docx)[u"word/document.xml"_s]);
    static const QRegularExpression pageHeight(u"<w:pgSz w:w=\"\\d+\" w:h=\"(\\d+)\"/>"_s),
        margins(u"<w:pgMar w:top=\"(\\d+)\" w:right=\"\\d+\" w:bottom=\"(\\d+)\""_s),
        rowHeight(u"<w:trHeight w:val=\"(\\d+)\""_s),
        firstCell(u"^<w:tc><w:p>(?:<w:pPr>.*?</w:pPr>)?<w:r><w:t>(\\d+)<"_s);
    const QRegularExpressionMatch h = pageHeight.match(xml), m = margins.match(xml);
    ASSERT_TRUE(h.hasMatch() && m.hasMatch());
    const int room = h.captured(1).toInt() - m.captured(1).toInt() - m.captured(2).toInt();

    const QStringList pieces = xml.split(u"<w:tbl>"_s).mid(1);
    ASSERT_GE(pieces.size(), 3) << "about 120 rows run over three pages at least";
    int expected = 1;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList rows = pieces[p].split(u"<w:tr>"_s).mid(1);
        ASSERT_GT(rows.size(), 2);
        EXPECT_TRUE(rows[0].contains(u"<w:tblHeader/>"_s) && rows[1].contains(u"<w:tblHeader/>"_s));
        EXPECT_EQ(pieces[p].count(u"<w:tblHeader/>"_s), 2);
        int height = 0;
        for (const QString& row : rows) height += rowHeight.match(row).captured(1).toInt();
        EXPECT_LE(height, room);
        for (qsizetype r = 2; r < rows.size(); ++r) {
            const QString cells = rows[r].mid(rows[r].indexOf(u"</w:trPr>"_s) + 9);
            const QRegularExpressionMatch number = firstCell.match(cells);
            ASSERT_TRUE(number.hasMatch()) << cells.left(200).toStdString();
            EXPECT_EQ(number.captured(1).toInt(), expected++);
        }
    }
    EXPECT_EQ(expected - 1, s->test.ReadingCount);

    // The RTF document breaks its rows at the same places, under the heading rows each time.
    const QString rtf = dir.filePath(u"long.rtf"_s);
    ASSERT_FALSE(writeWordReport(*s, rtf, ::testsupport::fakeWordTools(), nullptr, nullptr));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_EQ(text.count(u"\\trhdr"_s), 2 * pieces.size());
}
