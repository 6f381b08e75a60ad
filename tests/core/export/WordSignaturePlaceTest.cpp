// Where the Word and RTF documents put the signature labels: under each table, as the printed
// pages have them, and nowhere else (not in the footer of every page as well).
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "support/DocxEntries.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

WordExportTools signaturePlaceTools() {
    return ::testsupport::fakeWordTools();
}

int testerLabels(const QString& text) {
    return int(text.count(u"试   验:") + text.count(u"试   验："));
}

// The fixture with only the given tables on (settings records 0-16, field B), every one signed.
std::unique_ptr<Session> signedTables(const char* file, std::initializer_list<int> sections) {
    std::unique_ptr<Session> s = openFixture(file);
    if (!s) return s;
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) settings.setText(record, Field::B, u"0");
    for (int record : sections) settings.setText(record, Field::B, u"1");
    settings.setText(Setting::SignatureLines, u"1111111");
    return s;
}

} // namespace

TEST(WordSignaturePlace, LabelsStandOnceUnderEachTableAndNotInTheFooter) {
    // The record and the load-settlement tables.
    std::unique_ptr<Session> s = signedTables("slow-test.vrt", {0, 6});
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    const QString docx = dir.filePath(u"pile.docx"_qs);
    ASSERT_FALSE(writeWordReport(*s, docx, signaturePlaceTools(), nullptr, nullptr));
    auto parts = ::testsupport::readDocxEntries(docx);
    EXPECT_EQ(testerLabels(QString::fromUtf8(parts["word/document.xml"])), 2);
    EXPECT_EQ(testerLabels(QString::fromUtf8(parts["word/footer1.xml"])), 0);

    const QString rtf = dir.filePath(u"pile.rtf"_qs);
    ASSERT_FALSE(writeWordReport(*s, rtf, signaturePlaceTools(), nullptr, nullptr));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The RTF writes every character outside ASCII as \uN? in signed 16 bits.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(u"\\u-29739? { }{ }\\u-25972?"), 2);
}

// A table that ends at a page's foot keeps its last row with the signature labels after it, so
// that the labels never begin the next page alone: every paragraph of that row is kept with the
// next, in the Word document and in the RTF alike.
TEST(WordSignaturePlace, EachTablesLastRowKeepsTheLabelsOnItsPage) {
    // The record and the raw-data tables.
    std::unique_ptr<Session> s = signedTables("plate-rebound.vrt", {0, 8});
    ASSERT_TRUE(s);
    QTemporaryDir dir;
    const QString docx = dir.filePath(u"plate.docx"_qs);
    ASSERT_FALSE(writeWordReport(*s, docx, signaturePlaceTools(), nullptr, nullptr));
    const QString body = QString::fromUtf8(::testsupport::readDocxEntries(docx)["word/document.xml"]);
    int labels = 0;
    for (qsizetype at = body.indexOf(u"试   验"); at >= 0;
         at = body.indexOf(u"试   验", at + 1), ++labels) {
        const qsizetype tableEnd = body.lastIndexOf(u"</w:tbl>", at);
        ASSERT_GE(tableEnd, 0);
        const qsizetype rowStart = body.lastIndexOf(u"<w:tr>", tableEnd);
        const QString row = body.mid(rowStart, tableEnd - rowStart);
        EXPECT_GT(row.count(u"<w:keepNext/>"), 0);
        // Every paragraph of the row (each opens its properties with the mark).
        EXPECT_EQ(row.count(u"<w:keepNext/>"), row.count(u"<w:p>"));
        // Only the last row is kept with what follows: a long table still runs over pages.
        const qsizetype before = body.lastIndexOf(u"<w:tr>", rowStart - 1);
        EXPECT_FALSE(body.mid(before, rowStart - before).contains(u"<w:keepNext/>"));
    }
    EXPECT_EQ(labels, 2);

    const QString rtf = dir.filePath(u"plate.rtf"_qs);
    ASSERT_FALSE(writeWordReport(*s, rtf, signaturePlaceTools(), nullptr, nullptr));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    int rtfLabels = 0;
    for (qsizetype at = text.indexOf(u"\\u-29739? { }{ }\\u-25972?"); at >= 0;
         at = text.indexOf(u"\\u-29739? { }{ }\\u-25972?", at + 1), ++rtfLabels) {
        const qsizetype rowEnd = text.lastIndexOf(u"\\row", at);
        const qsizetype rowStart = text.lastIndexOf(u"\\trowd", rowEnd);
        ASSERT_GE(rowStart, 0);
        const QString row = text.mid(rowStart, rowEnd - rowStart);
        EXPECT_GT(row.count(u"\\keepn"), 0);
        EXPECT_EQ(row.count(u"\\keepn"), row.count(u"\\cell\n"));
        const qsizetype before = text.lastIndexOf(u"\\trowd", rowStart - 1);
        EXPECT_FALSE(text.mid(before, rowStart - before).contains(u"\\keepn"));
    }
    EXPECT_EQ(rtfLabels, 2);
}

// With every section on, the running header and footer printed and every table signed, no
// table of any family leaves its labels to begin the next page alone: the composition never
// puts a page break between a table's end and its labels (the table's last rows go on with
// them instead).
TEST(WordSignaturePlace, NoTableOfAnyFamilyBreaksThePageBeforeItsLabels) {
    for (const char* file :
         {"plate-rebound.vrt", "anchor-cycles.vrt", "slow-test.vrt", "selfbalanced-311.zph",
          "selfbalanced-oil.zph", "selfbalanced-code61.zph", "horizontal-rows.vwy"}) {
        SCOPED_TRACE(file);
        std::unique_ptr<Session> s = openFixture(file);
        ASSERT_TRUE(s);
        SettingsRecords& settings = s->options.SettingsTable;
        for (int record = 0; record <= 16; ++record) settings.setText(record, Field::B, u"1");
        settings.setText(Setting::SignatureLines, u"1111111");
        settings.setText(Setting::PrintPageHeader, u"1");
        settings.setText(Setting::PrintPageFooter, u"1");
        settings.setText(Setting::PageHeaderText, u"江南岩土检测有限公司");
        settings.setText(Setting::PageFooterText, u"报告编号 JN-2026-118");
        settings.setText(Setting::NumberedPages, u"0");
        QTemporaryDir dir;
        const QString docx = dir.filePath(u"all.docx"_qs);
        ASSERT_FALSE(writeWordReport(*s, docx, signaturePlaceTools(), nullptr, nullptr));
        const QString body =
            QString::fromUtf8(::testsupport::readDocxEntries(docx)["word/document.xml"]);
        int labels = 0;
        for (qsizetype at = body.indexOf(u"试   验"); at >= 0;
             at = body.indexOf(u"试   验", at + 1)) {
            const qsizetype tableEnd = body.lastIndexOf(u"</w:tbl>", at);
            const QString between = body.mid(tableEnd, at - tableEnd);
            // The labels of a chart page or of a page without a table follow another's.
            if (tableEnd < 0 || between.contains(u"<w:drawing") || between.contains(u"试   验"))
                continue;
            ++labels;
            EXPECT_FALSE(between.contains(u"w:pageBreakBefore"))
                << "labels alone after the table ending at " << tableEnd;
        }
        EXPECT_GT(labels, 0);
    }
}
