// Where the Word and RTF documents put the signature labels: under each table, as the printed
// pages have them, and nowhere else (not in the footer of every page as well).
#include "core/export/WordExport.h"
#include "core/model/Settings.h"
#include "support/DocxParts.h"
#include "support/FakeWordTools.h"
#include "support/OpenedFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;
using namespace Qt::Literals::StringLiterals;

namespace {

WordExportTools signaturePlaceTools() {
    return testsupport::fakeWordTools();
}

int testerLabels(const QString& text) {
    return int(text.count(u"试   验:") + text.count(u"试   验："));
}

} // namespace

TEST(WordSignaturePlace, LabelsStandOnceUnderEachTableAndNotInTheFooter) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ASSERT_TRUE(s);
    SettingsRecords& settings = s->options.SettingsTable;
    for (int record : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) settings.setText(record, Field::B, u"0");
    settings.setText(0, Field::B, u"1"); // record table
    settings.setText(6, Field::B, u"1"); // load-settlement table
    settings.setText(Setting::SignatureLines, u"1111111");
    QTemporaryDir dir;
    const QString docx = dir.filePath(u"pile.docx"_qs);
    ASSERT_FALSE(writeWordReport(*s, docx, signaturePlaceTools(), nullptr, nullptr));
    auto parts = testsupport::readDocxParts(docx);
    EXPECT_EQ(testerLabels(QString::fromUtf8(parts["word/document.xml"])), 2);
    EXPECT_EQ(testerLabels(QString::fromUtf8(parts["word/footer1.xml"])), 0);

    const QString rtf = dir.filePath(u"pile.rtf"_qs);
    ASSERT_FALSE(writeWordReport(*s, rtf, signaturePlaceTools(), nullptr, nullptr));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The RTF writes every character outside ASCII as \uN? in signed 16 bits.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(u"\\u-29739?   \\u-25972?"), 2);
}
