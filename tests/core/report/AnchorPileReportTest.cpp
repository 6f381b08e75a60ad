// The printed anchor-pile uplift table: its rows (loads, times, gauges 5# to 12# as the header
// flags show them) and its pages, and the widths of the printed tables within the margins.
#include "core/report/AnchorPileReport.h"

#include "core/model/RecordTable.h"
#include "core/model/Session.h"
#include "core/model/Settings.h"
#include "core/report/LoadSettlementReport.h"
#include "core/report/PageSetup.h"
#include "core/report/ReportComposition.h"
#include "core/standards/StandardFacts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

// Checks the anchor-pile table from recorded readings to printed page. anchorPileTest fills a
// session's record table, GetAnchorPileRows turns that into rows of cell texts, and
// PrintAnchorPileTable lays a range of those rows out in a ReportDocument. The document logs its
// drawing calls as text, which anchorCells filters by table setting, so most layout checks compare
// strings; the width test looks at the frames on the pages instead. The last test runs the whole
// preview and counts its pages.
struct AnchorReading {
    const char* time;
    float load;
    float gauge; // every gauge of 5# to 12# reads this plus a hundredth per gauge number
};

// Readings go into consecutive rows from row 0, and their number becomes ReadingCount. An empty
// list gives a session with no readings, for a test that fills the rows and the count itself.
std::unique_ptr<Session> anchorPileTest(std::initializer_list<AnchorReading> readings) {
    auto s = std::make_unique<Session>();
    // The path marks the document as open: with an empty one GetAnchorPileRows returns no rows.
    s->CurrentFilePath = QStringLiteral("/data/P1.vrt");
    validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    int i = 0;
    for (const AnchorReading& r : readings) {
        RecordRow& row = s->test.RecordTable[i++];
        row.Time.setAscii(r.time);
        row.Values[Value::Load] = r.load;
        // Gauge numbers start at 1, so gauge 5# sits four places after Value::Gauge1. A reading of
        // 1.0 gives 1.05 there and 1.12 at gauge 12#, which lets a cell's text show which gauge it
        // came from.
        for (int g = 5; g <= 12; ++g) row.Values[Value::Gauge1 + g - 1] = r.gauge + 0.01f * g;
    }
    s->test.ReadingCount = i;
    return s;
}

// Returns what follows the setting's code in each matching call, in the order of the calls: row,
// column and value, so a span logged for row 1, column 4 reads "1 4 8". Quotes are dropped
// throughout. The space ending the prefix keeps code 1 from also matching 10.
QStringList anchorCells(const ReportDocument& doc, int code) {
    QStringList out;
    const QString prefix = QStringLiteral("table %1 ").arg(code);
    for (const QString& call : doc.calls())
        if (call.startsWith(prefix)) out << call.mid(prefix.size()).remove(QLatin1Char('"'));
    return out;
}

} // namespace

TEST(AnchorPileReport, RowsShowLoadsTimesAndTheGaugesTheHeaderFlagsShow) {
    auto s = anchorPileTest({{"--:--", 12.5f, 0}, {"08:30", 13.5f, 1.0f}, {"08:45", 13.5f, 1.5f}});
    setHeaderText(s->test.RecordTable, 23, Field::B, u"0");  // gauge 7# off
    setHeaderText(s->test.RecordTable, 24, Field::B, u"1 "); // gauge 8# on
    setHeaderText(s->test.RecordTable, 25, Field::B, u"");   // gauge 9#: blank shows it
    const AnchorPileRows rows = GetAnchorPileRows(*s);
    ASSERT_EQ(rows.size(), 3u);
    // A level start: its load, "--:--" and "--" in every gauge cell.
    EXPECT_EQ(rows[0][0], u"12"); // whole numbers round halves to even
    EXPECT_EQ(rows[0][1], u"--:--");
    for (int c = 2; c < 10; ++c) EXPECT_EQ(rows[0][c], u"--");
    // 13.5 goes up to 14 while 12.5 above goes down to 12; only the pair tells rounding to even
    // from rounding halves up or down.
    EXPECT_EQ(rows[1][0], u"14");
    EXPECT_EQ(rows[1][1], u"08:30");
    EXPECT_EQ(rows[1][2], u"1.05");
    // Cells 0 and 1 are load and time, so gauge g is in cell g - 3: cell 4 is the hidden 7#. A
    // hidden gauge keeps its cell, and those after it do not move up.
    EXPECT_EQ(rows[1][4], u"--");
    EXPECT_EQ(rows[1][5], u"1.08");
    EXPECT_EQ(rows[1][6], u"1.09");
    // Cell 9 is gauge 12#: 1.5 + 0.12.
    EXPECT_EQ(rows[2][9], u"1.62");
}

TEST(AnchorPileReport, LoadsFollowTheUnitTheLayoutAndTheMaximumLoad) {
    struct Case {
        bool inKn;
        const char16_t* mark;
        float area;
        int layout;
        bool fractions;
        // The decimals follow this maximum, not the row's own load: two at 999, one at 1000, none
        // at 10000, where 999.6 prints as "1000". The Vhn case prints whole numbers though its
        // maximum is only 500.
        float maxLoad;
        float load;
        const char16_t* shown;
    } cases[] = {
        {false, u"gg", 0.5f, Layout::Vrt, false, 500, 100, u"200"}, // instrument force per area
        {false, u"", 0.5f, Layout::Vrt, false, 500, 100, u"100"},   // no mark: no division
        {false, u"7K2A", 0, Layout::Vrt, false, 500, 100, u"--"},   // no plate area: missing
        {true, u"", 1, Layout::Vhn, true, 500, 12.34f, u"12"},
        {true, u"", 1, Layout::Vrt, true, 999, 12.345f, u"12.35"},
        {true, u"", 1, Layout::Vrt, true, 1000, 1234.56f, u"1234.6"},
        {true, u"", 1, Layout::Vrt, true, 10000, 999.6f, u"1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.shown).toStdString());
        // A new session for each case keeps the mark, area and layout of one case out of the next.
        auto s = anchorPileTest({{"08:00", c.load, 0}});
        s->test.LoadInKn = c.inKn;
        setHeaderText(s->test.RecordTable, 7, Field::A, c.mark);
        s->test.PlateArea = c.area;
        s->test.RecordLayout = c.layout;
        s->derived.LoadDecimalsEdited = c.fractions;
        s->derived.MaxLoad = c.maxLoad;
        EXPECT_EQ(GetAnchorPileRows(*s).at(0)[0], QString::fromUtf16(c.shown));
    }
}

TEST(AnchorPileReport, RowsEndAtTheEndMarkAndNeedAnOpenDocument) {
    auto s =
        anchorPileTest({{"08:00", 10, 0}, {"08:05", 10, 0}, {"11111", 0, 0}, {"08:10", 10, 0}});
    // Taken before the rows are built, to compare with the table afterwards.
    const RowTable before = s->test.RecordTable;
    s->test.ChannelEnabled.fill(0);
    // ReadingCount is 4, so it is the "11111" row that ends the rows here; the valid reading at
    // 08:10 after it is left out.
    EXPECT_EQ(GetAnchorPileRows(*s).size(), 2u);
    // Building reads the test only: no gauge switched on, nothing written back.
    EXPECT_EQ(s->test.ChannelEnabled, (std::array<int, 12>{}));
    EXPECT_TRUE(s->test.RecordTable == before);
    s->CurrentFilePath.clear();
    EXPECT_TRUE(GetAnchorPileRows(*s).empty());
}

TEST(AnchorPileReport, PageNumbersRowsUnderATwoRowHeadingOfTwelveColumns) {
    std::unique_ptr<Session> s = anchorPileTest({});
    // Four levels of ten rows with loads 100, 200, 300 and 400; rows 0, 10, 20 and 30 are the
    // level starts.
    for (int i = 0; i < 40; ++i) {
        RecordRow& row = s->test.RecordTable[i];
        row.Time.setAscii(i % 10 == 0 ? "--:--" : "09:00");
        row.Values[Value::Load] = 100.0f * (1 + i / 10);
    }
    s->test.ReadingCount = 40;
    s->options.SettingsTable.setText(50, Field::C, u"010000");
    s->options.SettingsTable.setText(63, Field::A, u"1");
    s->options.SettingsTable.setText(82, Field::A, u"1");
    s->options.SettingsTable.setText(83, Field::A, u"0");
    const AnchorPileRows rows = GetAnchorPileRows(*s);
    ReportDocument doc;
    doc.startDoc();
    // The two numbers are the first row's index, from 0, and the count of body rows.
    PrintAnchorPileTable(doc, *s, 25, 10, rows, false, QString());
    EXPECT_TRUE(doc.calls().contains(QStringLiteral("paragraph \"锚 桩 上 拔 数 据 记 录 表\"")));
    // Ten body rows and the two heading rows.
    EXPECT_EQ(anchorCells(doc, TableSetting::Rows), QStringList{"0 0 12"});
    EXPECT_EQ(anchorCells(doc, TableSetting::RowHeight), QStringList{"0 0 342"});
    EXPECT_EQ(anchorCells(doc, TableSetting::RowSpan),
              (QStringList{"1 1 2", "1 2 2", "1 3 2", "1 12 2"}));
    // The uplift heading covers columns 4 to 11, one for each gauge from 5# to 12#. Below it, in
    // row 2, the gauge number is the column plus one.
    EXPECT_EQ(anchorCells(doc, TableSetting::ColSpan), QStringList{"1 4 8"});
    const QStringList texts = anchorCells(doc, TableSetting::CellText);
    EXPECT_TRUE(texts.contains("1 4 上  拔  量 (mm)"));
    EXPECT_TRUE(texts.contains("2 4 位移5"));
    EXPECT_TRUE(texts.contains("2 11 位移12"));
    EXPECT_TRUE(texts.contains("1 12 备注"));
    // Sequence numbers 26 to 35 from rows 25 to 34; the remarks column stays empty.
    EXPECT_TRUE(texts.contains("3 1 26"));
    // Body rows start at table row 3, which holds row 25 of the readings: third level, load 300.
    EXPECT_TRUE(texts.contains("3 2 300"));
    EXPECT_TRUE(texts.contains("12 1 35"));
    EXPECT_TRUE(texts.contains("12 3 09:00"));
    for (const QString& t : texts) EXPECT_FALSE(t.startsWith("3 12 ")) << t.toStdString();
    QStringList boxes;
    for (const QString& call : doc.calls())
        if (call.startsWith(QStringLiteral("textBox"))) boxes << call;
    EXPECT_EQ(boxes, (QStringList{"textBox 1500 14978 2000 1000 \"试   验:\"",
                                  "textBox 7000 14978 2000 1000 \"校   核:\"",
                                  "textBox 7000 15000 2000 1000 \"\""}));

    // A page past the rows built prints none: no numbered empty rows.
    ReportDocument past;
    past.startDoc();
    // Rows 30 to 54 are asked for but only 40 were built, so ten are left, again twelve with the
    // heading.
    PrintAnchorPileTable(past, *s, 30, 25, rows, false, QString());
    EXPECT_EQ(anchorCells(past, TableSetting::Rows), QStringList{"0 0 12"});
}

TEST(AnchorPileReport, HeadingNamesTheTestPileOrTheTestPointUnderEveryStandard) {
    // The anchor piles hold a pile or plate test's reaction: an anchor standard made the
    // heading say "试验编号".
    const struct {
        int code, type;
        bool kn;
        const char* label;
    } cases[] = {
        {5, TestType::Compression, true, "试桩编号: P1"},
        {24, TestType::AnchorSingleCycle, true, "试桩编号: P1"},
        {24, TestType::AnchorSingleCycle, false, "  试点编号: P1"},
        {2, TestType::Plate, false, "  试点编号: P1"},
    };
    // The second and third cases differ only in the load unit, and the label changes with it: kN
    // names the test pile, otherwise the test point.
    for (const auto& c : cases) {
        std::unique_ptr<Session> s = anchorPileTest({{"--:--", 100, 0}});
        setHeaderText(s->test.RecordTable, 8, Field::A, u"P1");
        s->test.StandardCode = c.code;
        s->test.TestTypeCode = c.type;
        s->test.LoadInKn = c.kn;
        ReportDocument doc;
        doc.startDoc();
        PrintAnchorPileTable(doc, *s, 0, 1, GetAnchorPileRows(*s), false, QString());
        const QStringList heading = doc.calls().filter(QStringLiteral("工程名称:"));
        // Must stop the test on failure, since the lines below index heading[0].
        ASSERT_EQ(heading.size(), 1) << c.code;
        EXPECT_TRUE(heading[0].contains(QString::fromUtf8(c.label))) << heading[0].toStdString();
        EXPECT_FALSE(heading[0].contains(QStringLiteral("试验编号"))) << c.code;
    }
}

TEST(AnchorPileReport, TablesStayWithinThePrintableWidth) {
    auto s = anchorPileTest({{"08:00", 100, 1}, {"08:05", 100, 2}});
    // The load-settlement columns share the record rows with the anchor readings but have fields
    // and a row count of their own, so one session feeds both tables.
    for (int k = 0; k < 2; ++k) {
        s->test.RecordTable[k].LsTime.setAscii(k == 0 ? "0" : "5");
        s->test.RecordTable[k].Values[Value::LsLoad] = 100;
    }
    s->test.LsRowCount = 2;
    for (const char16_t* increase : {u"0", u"10", u"100"}) {
        SCOPED_TRACE(QString::fromUtf16(increase).toStdString());
        SettingsRecords& settings = s->options.SettingsTable;
        settings.setText(43, Field::B, increase);
        settings.setText(44, Field::B, increase);
        for (int table = 0; table < 2; ++table) {
            ReportDocument doc;
            doc.startDoc();
            // Set before printing, because the table is laid out within these margins and the
            // bounds below are read back from the document.
            SetMargins(doc, settings, 1440, 1440, 1440, 1440);
            if (table == 0)
                PrintAnchorPileTable(doc, *s, 0, 2, GetAnchorPileRows(*s), false, QString());
            else
                PrintLoadSettlementTable(doc, *s, 0, 2, GetLoadSettlementRows(*s), false,
                                         QString());
            int frames = 0;
            for (const ReportPage& page : doc.pages())
                for (const ReportItem& item : page.items) {
                    if (item.kind != ReportItem::Kind::Frame) continue;
                    ++frames;
                    // Half a unit of slack on either side allows for rounding in the column
                    // widths.
                    EXPECT_GE(item.box.left(), doc.marginLeft() - 0.5);
                    EXPECT_LE(item.box.right(), doc.pageWidth() - doc.marginRight() + 0.5);
                }
            // Without a frame the checks in the loop would never run and the test would pass on an
            // empty page.
            EXPECT_GT(frames, 0);
        }
    }
}

TEST(AnchorPileReport, PreviewPrintsTheSectionsEachKindOfTestHas) {
    auto s = anchorPileTest({{"--:--", 100, 0}, {"08:00", 100, 1}});
    // Thirty load-settlement rows against two anchor readings: the first table needs a second
    // page, the other does not.
    for (int k = 0; k < 30; ++k) {
        s->test.RecordTable[k].LsTime.setAscii(k % 10 == 0 ? "0" : "5");
        s->test.RecordTable[k].Values[Value::LsLoad] = 100;
    }
    s->test.LsRowCount = 30;
    SettingsRecords& settings = s->options.SettingsTable;
    // The page counts below depend on these section switches: records 5 and 6 stay on while these
    // are off.
    for (int record : {0, 1, 2, 3, 4, 8, 9, 16}) settings.setText(record, Field::B, u"0");
    settings.setText(5, Field::B, u"1");
    settings.setText(6, Field::B, u"1");
    settings.setText(63, Field::A, u"0");
    struct Case {
        int kind;
        int pages;
    } cases[] = {
        {DataKindCode::Ordinary, 3}, // 30 load-settlement rows on two pages, 2 readings on one
        // A horizontal test has no anchor-pile table, and its own record table in the
        // load-settlement table's place has no rows here: no page.
        {DataKindCode::Horizontal, 0},
        // A self-balanced test prints its converted data there, on a page of its own, and has
        // no load-settlement table.
        {DataKindCode::SelfBalanced, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The session is shared by the cases and only its kind changes; the document and page
        // numbering are new each time, so pages do not add up.
        s->test.DataKind = c.kind;
        ReportDocument doc;
        PageNumbering numbering;
        BuildPreview(doc, *s, {}, numbering);
        EXPECT_EQ(doc.pageCount(), c.pages);
    }
}
