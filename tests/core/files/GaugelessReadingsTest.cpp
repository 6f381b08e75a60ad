// A reading none of whose gauges in use has a usable reading (no number, an infinity, past any a
// gauge gives): it keeps its time in its level, its displacement shows "--" and stays out of the
// means, and its level is held as long as its readings say, on the screen, in the report, in the
// workbook and in the batch results alike.
#include "core/export/ExcelSheets.h"
#include "core/export/XlsxWorkbook.h"
#include "core/files/BatchResults.h"
#include "core/model/BatchResultRow.h"
#include "core/platform/ReportDocument.h"
#include "core/report/SummaryTablePrint.h"
#include "core/tables/LoadSettlementTable.h"
#include "support/DamagedFixture.h"
#include "support/GridTexts.h"
#include "support/QtPrinters.h"
#include "support/RecordedTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

using namespace vrt;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
const QString Vertical = QStringLiteral("slow-test.vrt");
const QString GaugelessOutcome =
    QStringLiteral("这些读数保留其时间，各级历时照常计算；其位移显示为“--”，不计入平均值，"
                   "所在级的位移取该级最后一个有位移的读数。");

std::vector<QStringList> body(const GridModel& grid) {
    std::vector<QStringList> rows = gridTexts(grid);
    rows.erase(rows.begin(), rows.begin() + std::min<std::size_t>(2, rows.size()));
    return rows;
}

// Column `col` of every row.
QStringList column(const std::vector<QStringList>& rows, int col) {
    QStringList out;
    for (const QStringList& row : rows) out << row.value(col);
    return out;
}

QStringList column(const RecordedTable& t, int firstRow, int rows, int col) {
    QStringList out;
    for (int r = firstRow; r < firstRow + rows; ++r) out << t.cell(r, col);
    return out;
}

// What each output states of the levels' durations: the summary on screen (the level's and the
// cumulative minutes), the printed summary, the workbook's summary sheet and the batch results'
// total duration, a list each.
struct Durations {
    QStringList screen, screenCumulative, printed, printedCumulative, workbook;
    std::optional<double> batchTotal;
    bool operator==(const Durations&) const = default;
};

void PrintTo(const Durations& d, std::ostream* out) {
    *out << d.screen.join(u' ').toStdString() << " / "
         << d.screenCumulative.join(u' ').toStdString() << " | "
         << d.printed.join(u' ').toStdString() << " / "
         << d.printedCumulative.join(u' ').toStdString() << " | "
         << d.workbook.join(u' ').toStdString() << " | " << (d.batchTotal ? *d.batchTotal : -1.0);
}

Durations durationsOf(Session& s) {
    Durations d;
    const std::vector<QStringList> summary = body(familyTable(s, 3));
    d.screen = column(summary, 4);
    d.screenCumulative = column(summary, 5);
    ReportDocument doc;
    PrintSummaryTable(doc, s, QString());
    const RecordedTable printed = recordedTables(doc).at(0);
    // The printed table's level rows follow its three rows of test data and its heading row, a
    // column to the right of the screen's.
    const int levels = int(summary.size());
    d.printed = column(printed, 4, levels, 5);
    d.printedCumulative = column(printed, 4, levels, 6);
    const ExcelSheet sheet = buildExcelSheet(s, ExcelTable::Summary, 1920);
    for (std::size_t r = std::size_t(sheet.headingRows); r < sheet.rows.size(); ++r)
        d.workbook << sheet.rows[r].value(4);
    s.batch.BatchResults.assign(1, BatchResultRow{});
    s.batch.BatchIndex = 0;
    s.options.SettingsTable.setText(74, Field::A, u"1");
    fillBatchResultsRow(s);
    d.batchTotal = s.batch.BatchResults[0].TotalDuration;
    return d;
}

std::function<void(Session&)> noGauges(std::vector<int> records, float value) {
    return [records, value](Session& s) {
        for (const int r : records)
            for (int g = 0; g < 4; ++g) s.test.RecordTable[r].Values[Value::Gauge1 + g] = value;
    };
}

class GaugelessReadings : public testing::Test {
protected:
    QTemporaryDir dir;
    int n = 0;
};

// Records 5 (the last reading of level 1), 7 (the first of level 2), 13 (inside level 3), and 7
// to 9 (all of level 2 but its last), timed by the reading schedule and by the clock: each level
// is held as long as in the sound file, every output says so, and the load-settlement table keeps
// the reading's row at its minutes with "--" for its displacement.
TEST_F(GaugelessReadings, KeepTheirTimeAndTheirLevelsDuration) {
    const struct {
        std::vector<int> records;
        float value;
        std::vector<int> lsRows; // the load-settlement rows that show "--"
        // The level settlements and cumulative settlements of the summary.
        QStringList settlements, cumulative;
        const char* named; // the records the notice names
    } cases[] = {
        {{4}, NaN, {3}, {"0.69", "0.72", "-0.21"}, {"0.69", "1.41", "1.20"}, "第 5 条记录"},
        {{6}, Inf, {4}, {"0.73", "0.68", "-0.21"}, {"0.73", "1.41", "1.20"}, "第 7 条记录"},
        {{12}, 1e30f, {9}, {"0.73", "0.68", "-0.21"}, {"0.73", "1.41", "1.20"}, "第 13 条记录"},
        {{6, 7, 8},
         -Inf,
         {4, 5, 6},
         {"0.73", "0.68", "-0.21"},
         {"0.73", "1.41", "1.20"},
         "第 7、8、9 条记录"},
    };
    for (const bool clock : {false, true}) {
        const auto settings = [clock](SettingsRecords& t) {
            t.setText(Setting::ClockWalk, clock ? u"1" : u"0");
        };
        ReopenedFile sound =
            openWithSettings(QStringLiteral(VRT_FIXTURES "/files/") + Vertical, settings);
        ASSERT_TRUE(sound.session);
        const Durations held = durationsOf(*sound.session);
        ASSERT_EQ(held.screen, (QStringList{"30", "30", "60"}));
        const std::vector<LoadSettlementRowTexts> soundRows =
            loadSettlementRowTexts(*sound.session);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (clock ? "by the clock, " : "by the schedule, ")
                                            << "record " << c.records.front() + 1);
            ReopenedFile opened =
                reopenedDamaged(dir, Vertical, QStringLiteral("gaugeless-%1.vrt").arg(++n),
                                noGauges(c.records, c.value), settings);
            ASSERT_TRUE(opened.session);
            // The notice names their values, as many as the reading's gauges (the load-settlement
            // rows the readings give are no values of the file), then says what becomes of them.
            const QStringList lines = opened.notice.split(u'\n');
            ASSERT_EQ(lines.size(), 2) << opened.notice.toStdString();
            EXPECT_TRUE(lines[0].contains(QStringLiteral("中有 %1 个").arg(4 * c.records.size())))
                << lines[0].toStdString();
            EXPECT_TRUE(
                opened.notice.endsWith(QStringLiteral("文件 %1 中%2的读数没有一个可用的位移读数：")
                                           .arg(opened.path, QString::fromUtf8(c.named)) +
                                       GaugelessOutcome))
                << opened.notice.toStdString();
            EXPECT_EQ(durationsOf(*opened.session), held);
            const std::vector<QStringList> summary = body(familyTable(*opened.session, 3));
            EXPECT_EQ(column(summary, 2), c.settlements);
            EXPECT_EQ(column(summary, 3), c.cumulative);
            // The time-settlement points of the other readings keep their minutes; the reading
            // without a displacement is none.
            const auto points = [](const Session& s) {
                std::vector<std::tuple<float, float, float>> out;
                for (const ReadingPoint& p : s.derived.ReadingPoints)
                    out.emplace_back(p.Level, p.ElapsedMinutes, p.Displacement);
                return out;
            };
            std::vector<std::tuple<float, float, float>> expected;
            int row = -1;
            for (const auto& point : points(*sound.session)) {
                // Points stand for the rows after each level's first, in order.
                do ++row;
                while (soundRows[std::size_t(row)].minutes == u"0");
                if (std::find(c.lsRows.begin(), c.lsRows.end(), row) == c.lsRows.end())
                    expected.push_back(point);
            }
            EXPECT_EQ(points(*opened.session), expected);

            const std::vector<LoadSettlementRowTexts> rows =
                loadSettlementRowTexts(*opened.session);
            EXPECT_EQ(rows.size(), soundRows.size());
            for (std::size_t r = 0; r < std::min(rows.size(), soundRows.size()); ++r) {
                SCOPED_TRACE(r);
                EXPECT_EQ(rows[r].minutes, soundRows[r].minutes);
                EXPECT_EQ(rows[r].load, soundRows[r].load);
                const bool gaugeless =
                    std::find(c.lsRows.begin(), c.lsRows.end(), int(r)) != c.lsRows.end();
                if (gaugeless) {
                    EXPECT_EQ(rows[r].displacement, u"--");
                    continue;
                }
                EXPECT_EQ(rows[r].displacement, soundRows[r].displacement);
                // Later in the same level the change since the level began is the sound file's;
                // the change since the row before is none just after the reading without one.
                const int first = c.lsRows.front();
                if (int(r) > first && rows[r].level == rows[std::size_t(first)].level) {
                    EXPECT_EQ(rows[r].sinceLevel, soundRows[r].sinceLevel);
                    if (std::find(c.lsRows.begin(), c.lsRows.end(), int(r) - 1) != c.lsRows.end())
                        EXPECT_EQ(rows[r].sinceRow, u"--");
                    else
                        EXPECT_EQ(rows[r].sinceRow, soundRows[r].sinceRow);
                }
            }
        }
    }
}

} // namespace

// The other families time their levels on their own: a self-balanced test by its reading
// schedule, a horizontal one by its cycles' clock times. A reading of the first without a mean in
// any group (record 13, the last of level 3, and record 15, the first of level 4) and a cycle of
// the second without any gauge reading (row 5, the last of level 1) leave every level held as
// long, and the self-balanced notice says what becomes of its readings.
TEST_F(GaugelessReadings, KeepTheirLevelsDurationInEveryFamily) {
    const auto durations = [](const std::vector<LevelSummaryRow>& levels) {
        std::vector<std::pair<double, double>> out;
        for (const LevelSummaryRow& l : levels) out.emplace_back(l.Duration, l.CumulativeDuration);
        return out;
    };
    {
        const QString fixture = QStringLiteral("selfbalanced-converted.zph");
        ReopenedFile sound = openWithSettings(QStringLiteral(VRT_FIXTURES "/files/") + fixture, {});
        ReopenedFile opened =
            reopenedDamaged(dir, fixture, QStringLiteral("gaugeless.zph"), [](Session& s) {
                for (const int r : {12, 14})
                    for (int g = 0; g < 8; ++g)
                        s.test.RecordTable[r].Values[Value::Gauge1 + g] = Inf;
            });
        ASSERT_TRUE(sound.session && opened.session);
        const DerivedResults& was = sound.session->derived;
        const DerivedResults& now = opened.session->derived;
        EXPECT_EQ(durations(now.LevelSummary), durations(was.LevelSummary));
        EXPECT_EQ(durations(now.UpwardLevelSummary), durations(was.UpwardLevelSummary));
        EXPECT_EQ(durations(now.PileTopLevelSummary), durations(was.PileTopLevelSummary));
        EXPECT_FLOAT_EQ(float(now.LevelSummary[2].CumulativeSettlement), 2.47f);
        EXPECT_FLOAT_EQ(float(now.LevelSummary[3].CumulativeSettlement), 3.83f);
        EXPECT_TRUE(opened.notice.endsWith(
            QStringLiteral("文件 %1 中第 13、15 条记录的读数没有一个可用的位移读数：")
                .arg(opened.path) +
            GaugelessOutcome))
            << opened.notice.toStdString();
    }
    {
        const QString fixture = QStringLiteral("horizontal-maintained.vwy");
        ReopenedFile sound = openWithSettings(QStringLiteral(VRT_FIXTURES "/files/") + fixture, {});
        ReopenedFile opened =
            reopenedDamaged(dir, fixture, QStringLiteral("gaugeless.vwy"), [](Session& s) {
                for (float& g : s.test.RecordTableSP[4].Gauges) g = NaN;
            });
        ASSERT_TRUE(sound.session && opened.session);
        const std::vector<QStringList> was = body(familyTable(*sound.session, 3));
        const std::vector<QStringList> now = body(familyTable(*opened.session, 3));
        ASSERT_EQ(now.size(), was.size());
        for (std::size_t r = 0; r < now.size(); ++r) EXPECT_EQ(now[r].value(2), was[r].value(2));
        EXPECT_TRUE(opened.notice.endsWith(
            QStringLiteral("文件 %1 中第 5 条记录的读数没有一个可用的位移读数：").arg(opened.path) +
            GaugelessOutcome))
            << opened.notice.toStdString();
        EXPECT_EQ(sound.notice, QString());
    }
}
