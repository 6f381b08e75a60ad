// The heading of the printed record tables and the signature block after a table.
#include "core/report/TableBlocks.h"

#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/report/PageSetup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Only records 8 and 9 and the project name are filled. Test type, load unit and data kind keep
// their defaults, which give the 试桩 label and the vertical heading; a test that needs another kind
// changes the returned session.
Session headedSession(const QString& project, const QString& number, const QString& date) {
    Session s;
    storeProjectName(s, project);
    setHeaderText(s.test.RecordTable, 8, Field::A, number);
    setHeaderText(s.test.RecordTable, 9, Field::A, date);
    return s;
}

// Keeps the recorded calls in drawing order and drops the paragraphs. Boxes and pictures match by
// prefix because arguments follow the name, newPage by the whole line; keeping newPage makes an
// unexpected one fail an exact comparison of the list.
QStringList blockBoxes(const ReportDocument& doc) {
    QStringList boxes;
    for (const QString& call : doc.calls())
        if (call.startsWith(QStringLiteral("textBox")) ||
            call.startsWith(QStringLiteral("drawPicture")) || call == QStringLiteral("newPage"))
            boxes << call;
    return boxes;
}

} // namespace

// One record is changed step by step, so each check builds on the one before. LoadInKn is still
// false when the type becomes 3 and then 6, which shows that these types decide the label before
// the load unit does.
TEST(TableBlocks, NumberLabelFollowsTestTypeAndLoadUnit) {
    StoredTest t;
    EXPECT_EQ(NumberLabel(t), QStringLiteral("试桩编号: "));
    t.LoadInKn = false;
    EXPECT_EQ(NumberLabel(t), QStringLiteral("试点编号: "));
    t.TestTypeCode = 3;
    EXPECT_EQ(NumberLabel(t), QStringLiteral("试验编号: "));
    t.TestTypeCode = 6;
    EXPECT_EQ(NumberLabel(t), QStringLiteral("试验编号: "));
}

TEST(TableBlocks, HeadingLineBreaksAtEighteenCharactersAndFillsWithBlanks) {
    // Ten characters, the longest date that still gets the wider filler of the two-line heading.
    const QString date = QStringLiteral("2024-05-01");
    // 17 characters: one line, one blank after the name; a number of 3 gets 8 blanks.
    Session s17 = headedSession(QString(17, QChar(0x540D)), QStringLiteral("A12"), date);
    // The second argument is false for the preview and true for the export. The blanks fit 35 - 2n
    // after a name of n characters (17 leaves 1) and 14 - 2m after a number of m (3 leaves 8),
    // never below zero: a number of 8 would give -2 and gets none.
    EXPECT_EQ(tableHeadingText(s17, false),
              QStringLiteral("工程名称:") + QString(17, QChar(0x540D)) +
                  QStringLiteral(" 试桩编号: A12") + QString(8, QLatin1Char(' ')) +
                  QStringLiteral("检测日期: ") + date);
    // An empty name: 35 blanks; a number of 8 characters: none after it.
    Session empty = headedSession(QString(), QStringLiteral("12345678"), date);
    EXPECT_EQ(tableHeadingText(empty, false),
              QStringLiteral("工程名称:") + QString(35, QLatin1Char(' ')) +
                  QStringLiteral("试桩编号: 12345678检测日期: ") + date);
    // 18 characters: two lines; the filler is 82 - 2m in the preview, 60 - 2m in the export,
    // and 72 - 2m or 50 - 2m with a date of more than ten characters.
    const QString name18(18, QChar(0x540D));
    // Here m is the number's length, 3 for A12: 82 - 6 = 76, 60 - 6 = 54, and with the date of 12
    // characters 72 - 6 = 66 and 50 - 6 = 44.
    struct Case {
        QString date;
        bool exporting;
        int blanks;
    } cases[] = {{date, false, 76},
                 {date, true, 54},
                 {QStringLiteral("2024-05-01 9"), false, 66},
                 {QStringLiteral("2024-05-01 9"), true, 44}};
    for (const Case& c : cases) {
        Session s = headedSession(name18, QStringLiteral("A12"), c.date);
        EXPECT_EQ(tableHeadingText(s, c.exporting),
                  QStringLiteral("工程名称:") + name18 + QStringLiteral("\r\n试桩编号: A12") +
                      QString(c.blanks, QLatin1Char(' ')) + QStringLiteral("检测日期: ") + c.date);
    }
}

TEST(TableBlocks, HorizontalHeadingTakesItsOwnTableRowsSaveAnAnchorDate) {
    // The ordinary header rows get values that differ from the horizontal ones set below, so the
    // heading shows which source each part was read from.
    Session s =
        headedSession(QStringLiteral("竖向"), QStringLiteral("A12"), QStringLiteral("2024-05-01"));
    s.test.DataKind = DataKindCode::Horizontal;
    s.test.RecordTableSP[0].Text2.setText(u"水平");
    s.test.RecordTableSP[1].Text2.setText(u"H2");
    s.test.RecordTableSP[2].Text2.setText(u"2026-01-02");
    // The blanks follow the one-line rule for the horizontal texts: 35 - 2 * 2 = 31 after 水平 and
    // 14 - 2 * 2 = 10 after H2.
    const QString start = QStringLiteral("工程名称:水平") + QString(31, QLatin1Char(' ')) +
                          QStringLiteral("试桩编号: H2") + QString(10, QLatin1Char(' ')) +
                          QStringLiteral("检测日期: ");
    EXPECT_EQ(tableHeadingText(s, false), start + QStringLiteral("2026-01-02"));
    // With type 6 the project and number still come from the horizontal rows, but the date comes
    // from record 9 and the label turns to 试验. The expected text is edited in a copy, as replace
    // works in place.
    s.test.TestTypeCode = 6;
    EXPECT_EQ(tableHeadingText(s, false),
              QString(start).replace(QStringLiteral("试桩"), QStringLiteral("试验")) +
                  QStringLiteral("2024-05-01"));
}

TEST(TableBlocks, SignatureBlockPlacesLabelsPicturesAndClosingBox) {
    QTemporaryDir folder;
    // No image reader in the core: a sizer that knows the one file written here.
    ReportDocument::setPictureSizer([](const QString& path) -> std::optional<QSizeF> {
        if (!QFile::exists(path)) return std::nullopt;
        return QSizeF(900, 450);
    });
    QFile tester(QDir(folder.path()).filePath(TesterPicture));
    ASSERT_TRUE(tester.open(QIODevice::WriteOnly));
    tester.write("x");
    tester.close();

    // The switches are read by position: the first governs the record table, as only it is on in
    // the first two cases, and the third governs the summary, as only it is off in the last. A
    // switch that is off leaves empty boxes and no pictures, even with both picture settings on. A
    // picture setting moves its label 500 to the left (2000 to 1500, 7000 to 6500), and the
    // checker's label moves even though its file does not exist.
    struct Case {
        const char16_t *switches, *format, *testerPicture, *checkerPicture;
        SignedTable table;
        QStringList boxes;
    } cases[] = {
        {u"1000000",
         u"0",
         u"1",
         u"0",
         SignedTable::Record,
         {QStringLiteral("textBox 1500 14200 2000 1000 \"试   验:\""),
          QStringLiteral("drawPicture 3000 14300 \"%1\"").arg(tester.fileName()),
          QStringLiteral("textBox 7000 14200 2000 1000 \"校   核:\""),
          QStringLiteral("textBox 7000 15000 2000 1000 \"\"")}},
        {u"1000000",
         u"1",
         u"0",
         u"1",
         SignedTable::Record,
         // Format two: the labels' line ends at the bottom margin (15200 crossed the footer).
         {QStringLiteral("textBox 2000 14978 2000 1000 \"试   验:\""),
          QStringLiteral("textBox 6500 14978 2000 1000 \"校   核:\""), // no checker's picture file
          QStringLiteral("textBox 7000 15000 2000 1000 \"\"")}},
        {u"0010000",
         u"0",
         u"1",
         u"1",
         SignedTable::Record,
         {QStringLiteral("textBox 2000 14200 2000 1000 \"\""),
          QStringLiteral("textBox 7000 14200 2000 1000 \"\""),
          QStringLiteral("textBox 7000 15000 2000 1000 \"\"")}},
        {u"1101111",
         u"0",
         u"0",
         u"0",
         SignedTable::Summary,
         {QStringLiteral("textBox 2000 15200 2000 1000 \"\""),
          QStringLiteral("textBox 7000 15200 2000 1000 \"\""),
          QStringLiteral("textBox 7000 15000 2000 1000 \"\"")}},
    };
    for (const Case& c : cases) {
        SettingsRecords settings;
        settings.setText(50, Field::C, c.switches);
        // Record 63 is what selects format two in these cases; the format argument passed below
        // stays One throughout.
        settings.setText(63, Field::A, c.format);
        settings.setText(82, Field::A, c.testerPicture);
        settings.setText(83, Field::A, c.checkerPicture);
        ReportDocument doc;
        doc.startDoc();
        doc.paragraph(QStringLiteral("表"));
        PrintSignatureBlock(doc, settings, c.table, RecordFormat::One, folder.path());
        EXPECT_EQ(blockBoxes(doc), c.boxes);
    }
    ReportDocument::setPictureSizer({});
}

TEST(TableBlocks, SignatureBlockAfterATableEndingTooLowOpensANewPage) {
    SettingsRecords settings;
    settings.setText(50, Field::C, u"1111111");
    settings.setText(63, Field::A, u"0");
    settings.setText(82, Field::A, u"0");
    settings.setText(83, Field::A, u"0");
    ReportDocument doc;
    doc.startDoc();
    for (int i = 0; i < 41; ++i) // 41 lines of 315 twips end at 14355, below 14200
        doc.paragraph(QStringLiteral("行"));
    // Rules out that the lines broke the page themselves, so the second page counted below can
    // only come from the signature block.
    ASSERT_EQ(doc.pageCount(), 1);
    PrintSignatureBlock(doc, settings, SignedTable::Record, RecordFormat::One, QString());
    EXPECT_EQ(doc.pageCount(), 2);
    for (const ReportItem& item : doc.pages()[0].items)
        EXPECT_NE(item.text, QStringLiteral("试   验:"));
}

// At every left and right margin the print settings take, the labels stand between the margins
// (so at or right of a table's left edge: the widest table starts at the left margin) and end
// before the right one; at the base margins they keep their places.
TEST(TableBlocks, SignatureLabelsMoveWithTheMargins) {
    // Left and right additions in points. Every pair after the first adds up to 180, so the labels
    // get the same reduced width at different places on the page.
    const int margins[][2] = {{0, 0}, {180, 0}, {0, 180}, {90, 90}, {60, 120}};
    for (const SignedTable table : {SignedTable::Record, SignedTable::SelfBalancedRecord}) {
        for (const auto& m : margins) {
            SettingsRecords settings;
            settings.setText(50, Field::C, u"1111111");
            settings.setText(63, Field::A, u"0");
            settings.setText(82, Field::A, u"0");
            settings.setText(83, Field::A, u"0");
            for (int record : {41, 42}) settings.setText(record, Field::B, u"0");
            settings.setText(43, Field::B, QString::number(m[0]));
            settings.setText(44, Field::B, QString::number(m[1]));
            ReportDocument doc;
            // Read before SetMargins changes them: they are the base that the settings are added
            // to, and left is needed again for the checks below.
            const double left = doc.marginLeft(), right = doc.marginRight();
            SetMargins(doc, settings, doc.marginTop(), doc.marginBottom(), left, right);
            // Margins are kept in twips, 20 to a point: an addition of 180 moves the left margin
            // by 3600.
            ASSERT_EQ(doc.marginLeft(), left + 20 * m[0]);
            doc.startDoc();
            doc.paragraph(QStringLiteral("表"));
            PrintSignatureBlock(doc, settings, table, RecordFormat::One, QString());
            const std::string at = std::to_string(m[0]) + '/' + std::to_string(m[1]);
            const QList<double> base = table == SignedTable::Record ? QList<double>({2000, 7000})
                                                                    : QList<double>({1100, 7500});
            // The self-balanced labels stand a little left of the base margin, under the wider
            // table; wider margins take them no further out.
            const double overhang = std::max(0.0, left - base.front());
            QList<double> places;
            for (const ReportItem& item : doc.pages().back().items) {
                // Only the two labels contain three blanks in a row; this skips the table's
                // paragraph and the empty closing box.
                if (!item.text.contains(QStringLiteral("   "))) continue;
                places << item.box.left();
                EXPECT_GE(item.box.left(), doc.marginLeft() - overhang) << at;
                // The measured text has to end before the right margin, not the box around it,
                // which may be wider than its label.
                EXPECT_LE(item.box.left() + reportTextWidth(item.text, item.fontSize),
                          doc.pageWidth() - doc.marginRight())
                    << at;
            }
            // Without this count the checks in the loop would pass unnoticed if no label had been
            // found.
            ASSERT_EQ(places.size(), 2) << at;
            // No addition is negative, so a sum of zero means that both margins are at their base.
            if (m[0] + m[1] == 0) {
                EXPECT_EQ(places, base);
            }
        }
    }
}
