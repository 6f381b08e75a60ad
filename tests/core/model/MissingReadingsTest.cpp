// Loads and gauge readings that are no finite number (NaN or infinity stored in a file): missing
// values that stay out of the settlement mean, the level walk, the load-settlement reading list
// and the level summary, and that saving writes back as they were read.
#include "core/files/SaveFile.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/LsReadings.h"
#include "core/model/Session.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

using namespace vrt;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct TestTable {
    TestTable() : s(std::make_unique<Session>()) {
        s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
        s->test.RecordLayout = Layout::Vrt;
        validateSettings(s->options.SettingsTable);
        s->options.SettingsTable.setText(60, Field::A, u"0");
        s->test.StandardCode = 5; // loading intervals 5, 10, 15 ...
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    TestTable& row(const char* time, float load, std::array<float, 4> gauges = {}) {
        RecordRow& r = s->test.RecordTable[n++];
        r.Time.setAscii(time);
        r.Values[Value::Load] = load;
        for (int i = 0; i < 4; ++i) r.Values[Value::Gauge1 + i] = gauges[i];
        s->test.ReadingCount = n;
        s->test.RecordTable[n].Time.setAscii(ReadingEndMark);
        return *this;
    }
    struct LsRow {
        QString minutes;
        float load;
        std::optional<float> displacement; // none: no finite number
        bool operator==(const LsRow&) const = default;
    };
    std::vector<LsRow> lsRows() const {
        std::vector<LsRow> out;
        for (int r = 0; r < s->test.LsRowCount; ++r) {
            const RecordRow& row = s->test.RecordTable[r];
            const float d = row.Values[Value::LsDisplacement];
            out.push_back({row.LsTime.text(), row.Values[Value::LsLoad],
                           std::isfinite(d) ? std::optional<float>(d) : std::nullopt});
        }
        return out;
    }
    std::unique_ptr<Session> s;
    int n = 0;
};

void PrintTo(const TestTable::LsRow& r, std::ostream* out) {
    *out << '{' << r.minutes.toStdString() << ", " << r.load << ", ";
    if (r.displacement)
        *out << *r.displacement;
    else
        *out << "none";
    *out << '}';
}

TEST(MissingReadings, AGaugeWithoutAReadingStaysOutOfTheMean) {
    const std::array<int, 4> all{1, 1, 1, 1};
    RecordRow row;
    const struct {
        std::array<float, 4> gauges;
        std::optional<float> settlement;
    } cases[] = {
        {{1, NaN, 1.2f, Inf}, 1.10f},
        {{-Inf, 2, NaN, NaN}, 2.00f},
        {{1, 2, 3, 4}, 2.50f},
        {{NaN, NaN, -Inf, Inf}, std::nullopt},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) row.Values[Value::Gauge1 + i] = c.gauges[i];
        EXPECT_EQ(readingSettlement(row, all, 5), c.settlement) << c.gauges[0] << c.gauges[1];
    }
    EXPECT_EQ(readingSettlement(row, {0, 0, 0, 0}, 5), std::nullopt); // no gauge in use
}

// A reading without any gauge reading keeps its row and its minutes without a displacement, so
// that the reading after it keeps its own; a level whose load is missing is left out with its
// readings, and the level after it loads from the level before. The readings themselves stay as
// stored.
TEST(MissingReadings, TheWalkAndTheSummaryLeaveMissingLoadsAndReadingsOut) {
    TestTable t;
    t.row("--:--", 100)
        .row("08:00", 100, {1, NaN, 1.2f, Inf})
        .row("08:05", 100, {NaN, NaN, NaN, NaN})
        .row("08:15", 100, {1.3f, 1.3f, 1.3f, 1.3f})
        .row("--:--", NaN)
        .row("09:00", NaN, {5, 5, 5, 5})
        .row("09:05", NaN, {6, 6, 6, 6})
        .row("--:--", 200)
        .row("10:00", 200, {2, 2, 2, 2})
        .row("10:05", 200, {2.5f, 2.5f, 2.5f, 2.5f});
    walkLevels(*t.s);
    CalcLevelSummary(*t.s);
    EXPECT_EQ(t.lsRows(), (std::vector<TestTable::LsRow>{{"0", 100, 1.10f},
                                                         {"5", 100, std::nullopt},
                                                         {"15", 100, 1.30f},
                                                         {"0", 200, 2.00f},
                                                         {"5", 200, 2.50f}}));
    const Session& s = *t.s;
    ASSERT_EQ(s.derived.LevelCount(), 1);
    EXPECT_EQ(s.derived.LevelSummary[0].Load, 100);
    EXPECT_FLOAT_EQ(s.derived.LevelSummary[0].CumulativeSettlement, 1.30f);
    EXPECT_EQ(s.derived.LevelSummary[1].Load, 200);
    EXPECT_EQ(s.derived.LevelSummary[0].Duration, 15);
    EXPECT_FLOAT_EQ(s.derived.LevelSummary[1].LevelSettlement, 1.20f);
    EXPECT_EQ(s.derived.MaxLoad, 200);
    EXPECT_EQ(s.derived.ReadingPoints.size(), 2u); // none for the reading without a displacement
    EXPECT_EQ(s.test.ReadingCount, 10);
    EXPECT_TRUE(std::isnan(s.test.RecordTable[4].Values[Value::Load]));
    EXPECT_TRUE(std::isnan(s.test.RecordTable[2].Values[Value::Gauge1]));
}

// Load-settlement rows of a test without readings, as a file holds them: a row whose load or
// displacement is missing is passed over, by the summary and by the reading list alike.
TEST(MissingReadings, LoadSettlementRowsWithMissingValuesArePassedOver) {
    TestTable t;
    const struct {
        const char* minutes;
        float load;
        float displacement;
    } rows[] = {{"0", 100, 1.0f}, {"5", 100, NaN},  {"10", 100, 1.5f},
                {"0", NaN, 2.0f}, {"0", 200, 2.5f}, {"5", 200, 3.0f}};
    int r = 0;
    for (const auto& row : rows) {
        RecordRow& ls = t.s->test.RecordTable[r++];
        ls.LsTime.setAscii(row.minutes);
        ls.Values[Value::LsLoad] = row.load;
        ls.Values[Value::LsDisplacement] = row.displacement;
    }
    t.s->test.RecordTable[r].LsTime.setAscii(LsEndMark);
    t.s->test.LsRowCount = r;
    CalcLevelSummary(*t.s);
    const Session& s = *t.s;
    ASSERT_EQ(s.derived.LevelCount(), 1);
    EXPECT_EQ(s.derived.LevelSummary[0].Load, 100);
    EXPECT_FLOAT_EQ(s.derived.LevelSummary[0].CumulativeSettlement, 1.5f);
    EXPECT_EQ(s.derived.LevelSummary[1].Load, 200);
    EXPECT_FLOAT_EQ(s.derived.LevelSummary[1].LevelSettlement, 1.5f);
    EXPECT_FLOAT_EQ(s.derived.MaxDisplacement, 3.0f);
    for (const ReadingPoint& p : s.derived.ReadingPoints)
        EXPECT_TRUE(std::isfinite(p.Displacement));

    const std::vector<LsReading> list = lsReadings(s.test.RecordTable, r - 1);
    std::vector<std::pair<int, int>> rowsAndLevels;
    for (const LsReading& reading : list) rowsAndLevels.push_back({reading.Row, reading.Level});
    EXPECT_EQ(rowsAndLevels, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {4, 1}, {5, 1}}));
}

// Missing values are written back bit for bit, never as 0.
TEST(MissingReadings, SavingKeepsTheStoredBytes) {
    TestTable t;
    const float payload = std::bit_cast<float>(std::uint32_t(0x7fc01234)); // a NaN of its own
    t.row("--:--", 100).row("08:00", 100, {payload, 1, -Inf, 2}).row("08:05", Inf, {1, 1, 1, 1});
    walkLevels(*t.s);
    CalcLevelSummary(*t.s);
    const QByteArray bytes = recordBytes(*t.s, SaveLayout::Vrt, lastSavedRow(*t.s));
    // Row n starts at n x 311; Time takes 5 bytes, then the 18 singles of Values.
    auto single = [&](int row, int value) {
        std::uint32_t bits;
        std::memcpy(&bits, bytes.constData() + row * 311 + 5 + value * 4, 4);
        return bits;
    };
    EXPECT_EQ(single(1, Value::Gauge1), 0x7fc01234u);
    EXPECT_EQ(single(1, Value::Gauge1 + 2), std::bit_cast<std::uint32_t>(-Inf));
    EXPECT_EQ(single(2, Value::Load), std::bit_cast<std::uint32_t>(Inf));
}

} // namespace
