// A horizontal test's own texts (project name, pile number, date, sizes, the chart marks' labels)
// through the open, the screen and a save, in each of the family's four record layouts: a text
// that decodes stays as the file holds it, byte for byte; a damaged one shows empty, is named in
// the open's notice, and goes back into the file as it was unless the engineer fills it in.
#include "core/files/OpenFile.h"
#include "core/files/ProjectInfo.h"
#include "core/files/SaveFile.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace horizontal_header_texts_tests {

using namespace vrt::testsupport;

namespace {

// Where a layout keeps a text: the byte offset in the file and the field's width.
struct FieldSpan {
    qsizetype at;
    int width;
};

// The layouts, with the place of each item in their records, counted here from the record
// layouts: a 311-byte record has its fields A (20 bytes) at 82 and C (60) at 122, a 267-byte
// one at 70 and 110; a 116-byte row keeps its text (40) at 76, a 112-byte one at 72. A file of
// 112-byte rows is saved in 116-byte rows.
struct LayoutCase {
    const char* fixture;
    int recordSize;
    int fieldA, fieldC; // 0: the rows' own text
    int rowText;
    bool savedAsRows = false;
};
constexpr LayoutCase Layouts[] = {
    {"horizontal-pairs.vwy", 311, 82, 122, 0},
    {"horizontal-old-pairs.vwy", 267, 70, 110, 0},
    {"horizontal-rows.vwy", 116, 0, 0, 76},
    {"horizontal-old-rows.vwy", 112, 0, 0, 72, true},
};
constexpr LayoutCase SavedRows{"", 116, 0, 0, 76};

// The items, by their row of the test's texts, their record and field in the files of pairs,
// and the name the notice gives them. The project name of a file of pairs is kept in record 7 C.
struct TextItem {
    int row;
    int pairRecord;
    char pairField;
    const char16_t* name;
};
constexpr TextItem Items[] = {
    {0, 7, 'C', u"工程名称"},
    {1, 8, 'A', u"试桩编号"},
    {2, 9, 'A', u"检测日期"},
    {3, 10, 'A', u"桩径"},
    {4, 11, 'A', u"桩长"},
    {20, 22, 'C', u"第一拐点标记内容"},
    {21, 23, 'C', u"第二拐点标记内容"},
};

FieldSpan spanOf(const LayoutCase& layout, const TextItem& item) {
    if (layout.rowText != 0) return {qsizetype(item.row) * layout.recordSize + layout.rowText, 40};
    const bool a = item.pairField == 'A';
    return {qsizetype(item.pairRecord) * layout.recordSize + (a ? layout.fieldA : layout.fieldC),
            a ? 20 : 60};
}

QByteArray withText(QByteArray file, FieldSpan span, const QByteArray& text) {
    file.replace(span.at, span.width, text.leftJustified(span.width, ' ', true));
    return file;
}

struct TextCase {
    const char* what;
    QByteArray bytes; // at most 20, the width of the narrowest field
    bool damaged;
    // A text whose only fault is control characters: its readable part, shown and saved.
    QByteArray readable = {};
};
const TextCase TextCases[] = {
    {"user-defined characters", encodeGbk(u"张") + "\xAA\xA1\xAF\xFE\xF8\xA1\xFE\xFE\xA1\x40",
     false},
    {"tab", QByteArray("A\t") + encodeGbk(u"李工"), false},
    {"bytes that do not decode", QByteArray("AB\xFF\xA0"), true},
    {"control character", QByteArray("ok\x07") + encodeGbk(u"工"), false,
     QByteArray("ok") + encodeGbk(u"工")},
    {"Chinese and bytes that do not decode", encodeGbk(u"工程") + "\x81\x7F", true},
};

ReadOutcome openFile(const QString& path) {
    ReadOutcome read = openDataFileByName(path);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
    return read;
}

QString rowText(const Session& s, int row) {
    return s.test.RecordTableSP[std::size_t(row)].Text2.text();
}

class HorizontalHeaderTexts : public testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(HorizontalHeaderTexts, EveryTextKeepsItsBytesThroughOpenAndSaveInEveryLayout) {
    for (const LayoutCase& layout : Layouts) {
        QByteArray fixture = dataFileBytes(Fixtures + QString::fromLatin1(layout.fixture));
        ASSERT_FALSE(fixture.isEmpty()) << layout.fixture;
        // A file of 311-byte pairs shows the name of its project item (record 0 C) first: blank,
        // the name in record 7 C is the one shown.
        if (layout.recordSize == 311) fixture = withText(fixture, {122, 60}, "");
        for (const TextItem& item : Items) {
            for (const TextCase& c : TextCases) {
                SCOPED_TRACE(testing::Message()
                             << layout.fixture << ", "
                             << QString::fromUtf16(item.name).toStdString() << ", " << c.what);
                const FieldSpan span = spanOf(layout, item);
                const QByteArray file = withText(fixture, span, c.bytes);
                writeDataFileBytes(path("in.vwy"), file);
                ReadOutcome opened = openFile(path("in.vwy"));
                ASSERT_TRUE(opened.session);
                Session& s = *opened.session;

                const bool cleaned = !c.readable.isEmpty();
                const QString shown = c.damaged ? QString()
                                      : cleaned ? decodeGbk(c.readable)
                                                : decodeGbk(c.bytes).trimmed();
                EXPECT_EQ(rowText(s, item.row), shown);
                for (const QString& caption : opened.panel.captions)
                    EXPECT_FALSE(caption.contains(QChar::ReplacementCharacter))
                        << caption.toStdString();
                EXPECT_EQ(opened.notice().contains(QString::fromUtf16(item.name)),
                          c.damaged || cleaned)
                    << opened.notice().toStdString();

                ASSERT_EQ(saveTestAs(s, path("saved.vwy")), std::nullopt);
                const QByteArray saved = dataFileBytes(path("saved.vwy"));
                const FieldSpan savedSpan = layout.savedAsRows ? spanOf(SavedRows, item) : span;
                EXPECT_EQ(saved.mid(savedSpan.at, savedSpan.width),
                          cleaned ? c.readable.leftJustified(savedSpan.width, ' ')
                                  : file.mid(span.at, span.width));

                ReadOutcome again = openFile(path("saved.vwy"));
                ASSERT_TRUE(again.session);
                EXPECT_EQ(rowText(*again.session, item.row), shown);
            }
        }
    }
}

// The project name and the mark labels of a file of pairs lie in fields of 60 bytes: a longer
// text than the row's 40 shows cut there, and a save keeps it whole while the text is left as it
// is.
TEST_F(HorizontalHeaderTexts, ALongTextOfAFileOfPairsIsSavedWhole) {
    const QByteArray name = encodeGbk(u"某某市第一人民医院门诊综合楼桩基工程水平静载试验"); // 48
    ASSERT_GT(name.size(), 40);
    for (const LayoutCase& layout : {Layouts[0], Layouts[1]}) {
        QByteArray fixture = dataFileBytes(Fixtures + QString::fromLatin1(layout.fixture));
        if (layout.recordSize == 311) fixture = withText(fixture, {122, 60}, "");
        for (const TextItem& item : {Items[0], Items[5], Items[6]}) {
            SCOPED_TRACE(testing::Message() << layout.fixture << ", row " << item.row);
            const FieldSpan span = spanOf(layout, item);
            const QByteArray file = withText(fixture, span, name);
            writeDataFileBytes(path("in.vwy"), file);
            ReadOutcome opened = openFile(path("in.vwy"));
            ASSERT_TRUE(opened.session);
            EXPECT_EQ(encodeGbk(rowText(*opened.session, item.row)), name.left(40));
            EXPECT_EQ(opened.notice(), u""_qs);
            ASSERT_EQ(saveTestAs(*opened.session, path("saved.vwy")), std::nullopt);
            // A Chinese name in a file of 311-byte pairs moves into the project item, which
            // holds it whole (60 bytes) as the program's files do.
            if (layout.recordSize == 311 && item.row == 0) {
                ReadOutcome again = openFile(path("saved.vwy"));
                ASSERT_TRUE(again.session);
                EXPECT_EQ(ProjectName(*again.session), decodeGbk(name));
            } else {
                EXPECT_EQ(dataFileBytes(path("saved.vwy")).mid(span.at, span.width),
                          file.mid(span.at, span.width));
            }
        }
    }
}

TEST_F(HorizontalHeaderTexts, ADamagedTextTheEngineerFillsInIsSavedAsEntered) {
    for (const LayoutCase& layout : Layouts) {
        SCOPED_TRACE(layout.fixture);
        const QByteArray damaged("AB\xFF\xA0");
        QByteArray file = dataFileBytes(Fixtures + QString::fromLatin1(layout.fixture));
        const FieldSpan number = spanOf(layout, Items[1]), date = spanOf(layout, Items[2]);
        file = withText(withText(file, number, damaged), date, damaged);
        writeDataFileBytes(path("in.vwy"), file);
        ReadOutcome opened = openFile(path("in.vwy"));
        ASSERT_TRUE(opened.session);
        Session& s = *opened.session;

        // The engineer types a pile number and leaves the date, shown empty, as it is.
        ProjectInfoForm form = loadProjectInfo(s, QDate(2026, 1, 5));
        ProjectInfoEntries entries = form.entries;
        entries.rows[3] = u"3#"_qs;
        ScriptedAsker asker;
        confirmProjectInfo(s, entries, form.entries, asker, path("settings.dat"), [](Session&) {});
        EXPECT_EQ(rowText(s, 1), u"3#");

        ASSERT_EQ(saveTestAs(s, path("saved.vwy")), std::nullopt);
        const QByteArray saved = dataFileBytes(path("saved.vwy"));
        const LayoutCase& savedLayout = layout.savedAsRows ? SavedRows : layout;
        const FieldSpan savedNumber = spanOf(savedLayout, Items[1]);
        const FieldSpan savedDate = spanOf(savedLayout, Items[2]);
        EXPECT_EQ(saved.mid(savedNumber.at, savedNumber.width),
                  QByteArray("3#").leftJustified(number.width));
        EXPECT_EQ(saved.mid(savedDate.at, savedDate.width), file.mid(date.at, date.width));
    }
}

} // namespace horizontal_header_texts_tests
