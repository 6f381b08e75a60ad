// The printed load-settlement table: its rows and increments, and its pages (heading, column
// widths, load cells merged by level, signature block) as recorded by the report document.
#include "core/report/LoadSettlementReport.h"

#include "core/model/Header.h"
#include "core/model/RecordTable.h"
#include "core/report/ReportComposition.h"
#include "core/tables/LevelTableFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string_view>

using namespace vrt;
using namespace vrt::leveltests;

namespace {

Texts lsReportCells(const LoadSettlementRowTexts& row) {
    return {row.load, row.minutes, row.displacement, row.sinceRow, row.sinceLevel};
}

// The calls of one table setting code ("table 41 3 1 \"2\"" gives "3 1 2" for RowSpan).
QStringList lsReportSettings(const ReportDocument& doc, int code) {
    QStringList out;
    const QString prefix = QStringLiteral("table %1 ").arg(code);
    for (const QString& call : doc.calls())
        if (call.startsWith(prefix)) out << call.mid(prefix.size()).remove(QLatin1Char('"'));
    return out;
}

ReportDocument lsReportPage(const Session& s, int first, int count) {
    ReportDocument doc;
    doc.startDoc();
    PrintLoadSettlementTable(doc, s, first, count, GetLoadSettlementRows(s), false, QString());
    return doc;
}

} // namespace

TEST(LoadSettlementReport, IncrementsAreTakenBetweenTheDisplacementsAsPrinted) {
    // A level of 2.50, 2.75 and 3.01 mm at 0, 5 and 15 minutes after a row of 2.10 mm.
    auto s = lsTest({{"0", 100, 1.80f},
                     {"30", 100, 2.10f},
                     {"0", 200, 2.50f},
                     {"5", 200, 2.75f},
                     {"15", 200, 3.01f}});
    const LoadSettlementReportRows rows = GetLoadSettlementRows(*s);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(lsReportCells(rows[0]), (Texts{"100", "0", "1.80", "1.80", "1.80"}));
    EXPECT_EQ(lsReportCells(rows[1]), (Texts{"100", "30", "2.10", "0.30", "2.10"}));
    EXPECT_EQ(lsReportCells(rows[2]), (Texts{"200", "0", "2.50", "0.40", "0.40"}));
    EXPECT_EQ(lsReportCells(rows[3]), (Texts{"200", "5", "2.75", "0.25", "0.65"}));
    EXPECT_EQ(lsReportCells(rows[4]), (Texts{"200", "15", "3.01", "0.26", "0.91"}));
    EXPECT_EQ(rows[1].level, 0);
    EXPECT_EQ(rows[2].level, 1);

    // On rock the displacements and increments carry three decimals; the loads do not change.
    s->test.StandardCode = 90;
    EXPECT_EQ(lsReportCells(GetLoadSettlementRows(*s)[3]),
              (Texts{"200", "5", "2.750", "0.250", "0.650"}));
}

TEST(LoadSettlementReport, RowsEndAtTheEndMarkAndUnreadableValuesPrintAsMissing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto s = lsTest({{"0", 100, 0.5f},
                     {"5", nan, 0.8f},
                     {"10", 100, 0.9f},
                     {"99999", 0, 0},
                     {"5", 100, 1.0f},
                     {"10", 100, 1.1f}});
    const LoadSettlementReportRows rows = GetLoadSettlementRows(*s);
    // Three rows are built and printed, not six of which three are empty.
    ASSERT_EQ(rows.size(), 3u);
    // A load that cannot be read prints "--", never a made-up "1".
    EXPECT_EQ(rows[1].load, u"--");
    s->test.LsRowCount = 0;
    EXPECT_TRUE(GetLoadSettlementRows(*s).empty());
}

TEST(LoadSettlementReport, PageHasTitleHeadingFiveColumnsAndTwoHeadRows) {
    auto s = lsTest({{"0", 100, 0.5f}, {"5", 100, 0.8f}, {"0", 200, 1.2f}});
    setHeaderText(s->test.RecordTable, 13, Field::A, u"单桩竖向抗压静载试验");
    storeProjectName(*s, u"工程");
    setHeaderText(s->test.RecordTable, 8, Field::A, u"S1");
    setHeaderText(s->test.RecordTable, 9, Field::A, u"2024-05-01");
    const ReportDocument doc = lsReportPage(*s, 0, 3);
    const QStringList& calls = doc.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("paragraph \"单桩竖向抗压静载试验荷载沉降表\"")));
    // A project name of 2 characters gets 31 blanks, a number of 2 characters 10.
    EXPECT_TRUE(calls.contains(QStringLiteral("paragraph \"工程名称:工程") + QString(31, u' ') +
                               QStringLiteral("试桩编号: S1") + QString(10, u' ') +
                               QStringLiteral("检测日期: 2024-05-01\"")));
    EXPECT_EQ(lsReportSettings(doc, TableSetting::Cols), QStringList{"0 0 5"});
    EXPECT_EQ(lsReportSettings(doc, TableSetting::Rows), QStringList{"0 0 5"});
    EXPECT_EQ(lsReportSettings(doc, TableSetting::ColWidth), QStringList{"0 0 1800"});
    EXPECT_EQ(lsReportSettings(doc, TableSetting::RowHeight), QStringList{"0 0 400"});
    const QStringList texts = lsReportSettings(doc, TableSetting::CellText);
    EXPECT_EQ(texts.mid(0, 5), (QStringList{"1 1 荷 载 (kN)", "1 2 时 间 (min)", "1 3 位 移 (mm)",
                                            "1 4 本次位移 (mm)", "1 5 本级位移 (mm)"}));
    EXPECT_EQ(texts.mid(5, 5),
              (QStringList{"3 1 100", "3 2 0", "3 3 0.50", "3 4 0.50", "3 5 0.50"}));
    EXPECT_EQ(texts.last(), QStringLiteral("5 5 0.40"));

    // A plate test in kPa: the unit of the load head and the label of the number.
    s->test.LoadInKn = false;
    const ReportDocument plate = lsReportPage(*s, 0, 3);
    EXPECT_TRUE(lsReportSettings(plate, TableSetting::CellText).contains("1 1 荷 载 (kPa)"));
    EXPECT_TRUE(std::any_of(plate.calls().begin(), plate.calls().end(), [](const QString& c) {
        return c.contains(QStringLiteral("试点编号: S1"));
    }));
}

TEST(LoadSettlementReport, LoadCellsMergeByLevelAndAreCutAtThePageEnds) {
    // Two levels of the same load, then a level of one row.
    auto s = lsTest({{"0", 100, 0.1f},
                     {"5", 100, 0.2f},
                     {"0", 100, 0.3f},
                     {"5", 100, 0.4f},
                     {"10", 100, 0.5f},
                     {"0", 200, 0.9f}});
    const QStringList spans = lsReportSettings(lsReportPage(*s, 0, 6), TableSetting::RowSpan);
    // The five head cells span two rows; then one span per level.
    EXPECT_EQ(spans.mid(5), (QStringList{"3 1 2", "5 1 3", "8 1 1"}));
    // A page from row 1 to row 3: the first level's rest, and the second level cut at the end.
    EXPECT_EQ(lsReportSettings(lsReportPage(*s, 1, 3), TableSetting::RowSpan).mid(5),
              (QStringList{"3 1 1", "4 1 2"}));
}

TEST(LoadSettlementReport, EmptyPageMarginsFormatAndSignatures) {
    auto s = lsTest({{"0", 100, 0.5f}});
    SettingsRecords& settings = s->options.SettingsTable;
    struct Case {
        const char16_t *left, *right, *format, *signatures;
        QString width, height;
        QStringList boxes;
    } cases[] = {
        {u"0",
         u"0",
         u"0",
         u"000100",
         "1800",
         "400",
         {"textBox 1500 14200 2000 1000 \"试   验:\"", "textBox 7000 14200 2000 1000 \"校   核:\"",
          "textBox 7000 15000 2000 1000 \"\""}},
        {u"5",
         u"5",
         u"1",
         u"000100",
         "1760",
         "342",
         // The labels move with the table between the wider margins.
         {"textBox 1596.531541 14978 2000 1000 \"试   验:\"",
          "textBox 6977.303273 14978 2000 1000 \"校   核:\"",
          "textBox 6977.303273 15000 2000 1000 \"\""}},
        {u"x",
         u"0",
         u"0",
         u"001000",
         "1800",
         "400",
         {"textBox 2000 15200 2000 1000 \"\"", "textBox 7000 15200 2000 1000 \"\"",
          "textBox 7000 15000 2000 1000 \"\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.signatures).toStdString());
        settings.setText(43, Field::B, c.left);
        settings.setText(44, Field::B, c.right);
        settings.setText(63, Field::A, c.format);
        settings.setText(50, Field::C, c.signatures);
        settings.setText(82, Field::A, u"1");
        settings.setText(83, Field::A, u"0");
        const ReportDocument doc = lsReportPage(*s, 0, 0);
        EXPECT_EQ(lsReportSettings(doc, TableSetting::Rows), QStringList{"0 0 2"});
        EXPECT_EQ(lsReportSettings(doc, TableSetting::ColWidth), QStringList{"0 0 " + c.width});
        EXPECT_EQ(lsReportSettings(doc, TableSetting::RowHeight), QStringList{"0 0 " + c.height});
        QStringList boxes;
        for (const QString& call : doc.calls())
            if (call.startsWith(QStringLiteral("textBox"))) boxes << call;
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST(LoadSettlementReport, BuildingAndPrintingLeaveTheTestAsItWas) {
    auto s = lsTest({{"0", 100, 0.5f}, {"x", 100, 0.7f}});
    s->test.LoadInKn = false;
    s->test.ChannelEnabled.fill(0);
    const RowTable before = s->test.RecordTable;
    const ReportDocument doc = lsReportPage(*s, 0, 2);
    EXPECT_TRUE(s->test.RecordTable == before);
    EXPECT_FALSE(s->test.LoadInKn);
    EXPECT_EQ(s->test.ChannelEnabled, (std::array<int, 12>{}));
}

TEST(LoadSettlementReport, PagesOfTheSectionEndAboveTheirSignatureBlock) {
    auto s = lsTest({});
    for (int k = 0; k < 60; ++k) {
        RecordRow& r = s->test.RecordTable[k];
        r.LsTime.setAscii(k % 7 == 0 ? "0" : "30");
        r.Values[Value::LsLoad] = 100.0f * (1 + k / 7);
        r.Values[Value::LsDisplacement] = 0.1f * k;
    }
    s->test.LsRowCount = 60;
    // A name long enough to put the number and the date on a second line.
    storeProjectName(*s, QString(24, QChar(0x540D)));
    SettingsRecords& settings = s->options.SettingsTable;
    // Only this section.
    for (int other : {0, 1, 2, 3, 4, 5, 8, 9, 16}) settings.setText(other, Field::B, u"0");
    settings.setText(6, Field::B, u"1");
    settings.setText(50, Field::C, u"000100");
    settings.setText(82, Field::A, u"0");
    settings.setText(83, Field::A, u"0");
    for (const char16_t* format : {u"0", u"1"}) {
        SCOPED_TRACE(QString::fromUtf16(format).toStdString());
        settings.setText(63, Field::A, format);
        const double signatureTop = format == std::u16string_view(u"0") ? 14200 : 15200;
        ReportDocument doc;
        PageNumbering numbering;
        BuildPreview(doc, *s, {}, numbering);
        // 25 rows a page in format one, 32 in format two.
        EXPECT_EQ(doc.pageCount(), format == std::u16string_view(u"0") ? 3 : 2);
        for (const ReportPage& page : doc.pages()) {
            double tableBottom = 0;
            for (const ReportItem& item : page.items)
                if (item.kind == ReportItem::Kind::Frame)
                    tableBottom = std::max(tableBottom, item.box.bottom());
            EXPECT_GT(tableBottom, 0);
            EXPECT_LT(tableBottom, signatureTop);
        }
    }
}

// Two margin increases that together exceed what the print settings take: the one they would not
// take counts as 0 for the columns as it does for the page, which keeps the other.
TEST(LoadSettlementReport, ColumnsNarrowOnlyByTheMarginsTaken) {
    auto s = lsTest({{"0", 100, 0.5f}});
    SettingsRecords& settings = s->options.SettingsTable;
    const char16_t* cases[][3] = {{u"180", u"180", u"1080"},
                                  {u"180", u"0", u"1080"},
                                  {u"90", u"90", u"1080"},
                                  {u"0", u"0", u"1800"}};
    for (const auto& c : cases) {
        settings.setText(43, Field::B, c[0]);
        settings.setText(44, Field::B, c[1]);
        const ReportDocument doc = lsReportPage(*s, 0, 0);
        EXPECT_EQ(lsReportSettings(doc, TableSetting::ColWidth),
                  QStringList{u"0 0 "_qs + QString::fromUtf16(c[2])})
            << QString::fromUtf16(c[0]).toStdString();
    }
}
