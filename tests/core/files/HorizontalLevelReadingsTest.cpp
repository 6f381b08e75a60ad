// Horizontal tests whose levels are read another number of times than five (a maintained-load
// test read four times a level, a slow test read until stable six or seven times): files written
// byte by byte in each of the four layouts, with and without cycle numbers, open with every level
// apart, and a save and reopen keeps them.
#include "core/families/horizontal/HorizontalCharts.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/files/SaveFile.h"
#include "core/model/HorizontalSummary.h"
#include "core/platform/GridModel.h"
#include "core/tables/TableContext.h"
#include "support/DataFileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

using namespace vrt;

namespace horizontal_level_readings_tests {

namespace {

using namespace vrt::testsupport;

struct Level {
    float load;
    int readings;
};

// The lower gauges' reading under load at reading j of level i, the last of a level being the
// level's Y0: 0.8 mm more each level, 0.05 mm more each reading.
float lowerReading(int level, int j, int readings) {
    return 0.8f * float(level + 1) - 0.05f * float(readings - 1 - j);
}

enum class FileKind { Pairs311, Pairs267, Rows116, Rows112 };

void putFloat(QByteArray& b, qsizetype at, float v) {
    std::memcpy(b.data() + at, &v, 4);
}
void putText(QByteArray& b, qsizetype at, const char* text) {
    std::memcpy(b.data() + at, text, std::strlen(text));
}

struct Reading {
    QByteArray time;
    float load;
    int cycle;
    float lower;
};

std::vector<Reading> readingsOf(const std::vector<Level>& levels) {
    std::vector<Reading> out;
    int minutes = 8 * 60;
    for (int i = 0; i < int(levels.size()); ++i)
        for (int j = 0; j < levels[std::size_t(i)].readings; ++j) {
            minutes += 15;
            out.push_back({QStringLiteral("%1:%2")
                               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                               .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                               .toLatin1(),
                           levels[std::size_t(i)].load, j + 1,
                           lowerReading(i, j, levels[std::size_t(i)].readings)});
        }
    return out;
}

// The file's bytes at the offsets of each layout. `numbered` writes each reading's count in its
// level as its cycle; without it the cycle fields hold 0. `secondTime` is what the second record
// of a 267-byte pair carries as its time (not read).
QByteArray fileBytes(FileKind kind, const std::vector<Level>& levels, bool numbered, int code,
                     const char* secondTime = nullptr) {
    const std::vector<Reading> rows = readingsOf(levels);
    const int n = int(rows.size());
    const auto cycleOf = [numbered](const Reading& r) { return numbered ? r.cycle : 0; };
    switch (kind) {
    case FileKind::Pairs311: {
        const int records = std::max(2 * n + 10, 80);
        QByteArray b(qsizetype(records) * 311, '\0');
        const auto at = [](int r, int field) { return qsizetype(r) * 311 + field; };
        constexpr int Values = 5, ItemA = 82, ItemC = 122;
        for (int k = 0; k < n; ++k)
            for (int half = 0; half < 2; ++half) {
                const int r = 2 * k + half;
                putText(b, at(r, 0), rows[std::size_t(k)].time.constData());
                putFloat(b, at(r, Values), rows[std::size_t(k)].load);
                // Upper gauges 1# 2#, lower 3# 4#; the second record's are the unloading ones.
                const float lower = rows[std::size_t(k)].lower * (half == 0 ? 1.0f : 0.25f);
                for (int g = 0; g < 4; ++g)
                    putFloat(b, at(r, Values + 4 * (2 + g)), g < 2 ? 2 * lower : lower);
                putFloat(b, at(r, Values + 4 * 13), float(cycleOf(rows[std::size_t(k)])));
            }
        for (int r = 2 * n; r < records; ++r) putText(b, at(r, 0), "11111");
        putText(b, at(0, ItemA), "1"); // rows written as pairs
        for (int item = 31; item <= 34; ++item) putText(b, at(item, ItemA), "1");
        // Padded with blanks, as the program writes its texts.
        putText(b, at(69, ItemC), QByteArray::number(code).leftJustified(60, ' ').constData());
        return b;
    }
    case FileKind::Pairs267: {
        const int records = std::max(2 * n + 10, 80);
        QByteArray b(qsizetype(records) * 267, '\0');
        const auto at = [](int r, int field) { return qsizetype(r) * 267 + field; };
        constexpr int Values = 5, ItemA = 70;
        for (int k = 0; k < n; ++k)
            for (int half = 0; half < 2; ++half) {
                const int r = 2 * k + half;
                const QByteArray time = rows[std::size_t(k)].time;
                putText(b, at(r, 0), half == 0 || !secondTime ? time.constData() : secondTime);
                const float lower = rows[std::size_t(k)].lower * (half == 0 ? 1.0f : 0.25f);
                if (half == 0) putFloat(b, at(r, Values), rows[std::size_t(k)].load);
                for (int g = 0; g < 4; ++g)
                    putFloat(b, at(r, Values + 4 * (1 + g)), g < 2 ? 2 * lower : lower);
                // The cycle less 1.
                if (half == 0 && numbered)
                    putFloat(b, at(r, Values + 4 * 12), float(rows[std::size_t(k)].cycle - 1));
            }
        for (int r = 2 * n; r < records; ++r) putText(b, at(r, 0), "11111");
        for (int item = 31; item <= 34; ++item) putText(b, at(item, ItemA), "1");
        return b;
    }
    case FileKind::Rows116:
    case FileKind::Rows112:
        break;
    }
    const bool oil = kind == FileKind::Rows116;
    const int size = oil ? 116 : 112, cycleAt = oil ? 18 : 14;
    QByteArray b(qsizetype(3000) * size, '\0');
    for (int r = 0; r < 3000; ++r) {
        const qsizetype at = qsizetype(r) * size;
        if (r >= n) {
            putFloat(b, at + 10, 99999); // an empty row
            continue;
        }
        const Reading& row = rows[std::size_t(r)];
        putText(b, at, row.time.constData());
        putFloat(b, at + 10, row.load);
        const std::int16_t cycle = std::int16_t(cycleOf(row));
        std::memcpy(b.data() + at + cycleAt, &cycle, 2);
        for (int g = 0; g < 8; ++g) {
            const float lower = row.lower * (g < 4 ? 1.0f : 0.25f);
            putFloat(b, at + cycleAt + 2 + 4 * g, g % 4 < 2 ? 2 * lower : lower);
        }
    }
    return b;
}

// The load at displacement d between the levels' points (Y0, load), from the origin up to the
// first.
std::optional<float> modelLoadAt(const std::vector<Level>& levels, double d) {
    double y0 = 0, h0 = 0;
    for (int i = 0; i < int(levels.size()); ++i) {
        const double y = std::round(100 * lowerReading(i, levels[std::size_t(i)].readings - 1,
                                                       levels[std::size_t(i)].readings)) /
                         100;
        const double h = levels[std::size_t(i)].load;
        if (y == d) return float(h);
        if (y0 < d && d < y) return float(h0 + (d - y0) * (h - h0) / (y - y0));
        y0 = y;
        h0 = h;
    }
    return std::nullopt;
}

// What the open must give, from the levels alone.
void expectLevels(const Session& s, const std::vector<Level>& levels) {
    const std::vector<HorizontalLevelRow>& summary = s.derived.LevelSummarySP;
    ASSERT_EQ(summary.size(), levels.size());
    int row = 0;
    GridModel cyclic;
    buildHorizontalCycleTable(s, TableContext{}, cyclic);
    for (int i = 0; i < int(levels.size()); ++i) {
        const Level& level = levels[std::size_t(i)];
        SCOPED_TRACE(testing::Message() << "level " << i + 1);
        EXPECT_EQ(summary[std::size_t(i)].Load, level.load);
        EXPECT_EQ(summary[std::size_t(i)].LowerLoading,
                  QString::number(lowerReading(i, level.readings - 1, level.readings), 'f', 2));
        for (int j = 0; j < level.readings; ++j, ++row) {
            EXPECT_EQ(s.test.RecordTableSP[std::size_t(row)].Cycle, j + 1) << "row " << row;
            // The cyclic table: the level's load on each of its readings, counted from 1.
            EXPECT_EQ(cyclic.text(row + 2, 1), QString::number(level.load)) << "row " << row;
            EXPECT_EQ(cyclic.text(row + 2, 3), QString::number(j + 1)) << "row " << row;
            EXPECT_EQ(cyclic.text(row + 2, 5),
                      QString::number(lowerReading(i, j, level.readings), 'f', 2))
                << "row " << row;
        }
    }
    EXPECT_EQ(s.test.RowCountSP, row);
    for (const double d : {6.0, 10.0}) {
        const std::optional<float> expected = modelLoadAt(levels, d);
        const std::optional<float> found = horizontalLoadAt(summary, float(d));
        ASSERT_EQ(found.has_value(), expected.has_value()) << d << " mm";
        if (expected) {
            EXPECT_NEAR(*found, *expected, 0.01) << d << " mm";
        }
    }
}

} // namespace

TEST(HorizontalLevelReadings, LevelsReadAnyNumberOfTimesOpenApartInEveryLayoutAndSaveSo) {
    const struct {
        const char* what;
        int code;
        std::vector<Level> levels;
    } tests[] = {
        {"slow test read five, six and seven times",
         93,
         {{30, 5}, {60, 5}, {90, 6}, {120, 6}, {150, 7}, {180, 7}, {90, 6}, {0, 6}}},
        {"maintained load read four times",
         93,
         {{30, 4},
          {60, 4},
          {90, 4},
          {120, 4},
          {150, 4},
          {180, 4},
          {210, 4},
          {240, 4},
          {150, 4},
          {0, 4}}},
        {"cyclic test of four to seven cycles",
         62,
         {{40, 4}, {80, 6}, {120, 7}, {160, 6}, {200, 4}, {240, 7}, {280, 7}}},
    };
    QTemporaryDir dir;
    for (const auto& t : tests)
        for (const FileKind kind :
             {FileKind::Pairs311, FileKind::Pairs267, FileKind::Rows116, FileKind::Rows112})
            for (const bool numbered : {true, false}) {
                SCOPED_TRACE(testing::Message() << t.what << ", layout " << int(kind)
                                                << (numbered ? ", numbered" : ", no cycles"));
                const QString path =
                    writeDataFileBytes(dir.filePath(QStringLiteral("levels.vwy")),
                                       fileBytes(kind, t.levels, numbered, t.code));
                ReadOutcome read = openDataFileByName(path);
                ASSERT_EQ(read.outcome, OpenOutcome::Opened);
                // Numbers of the file's are kept; without them, the load changes tell the levels,
                // and the open's notice says so (and nothing else).
                EXPECT_EQ(read.notice().isEmpty(), numbered) << read.notice().toStdString();
                if (!numbered) {
                    EXPECT_TRUE(read.notice().contains(u"按荷载的变化"))
                        << read.notice().toStdString();
                }
                if (kind == FileKind::Pairs311) {
                    EXPECT_EQ(read.session->test.StandardCode, t.code);
                }
                expectLevels(*read.session, t.levels);

                // Saved in its layout and opened again: the same levels, the numbers now the
                // file's.
                const QString saved = dir.filePath(QStringLiteral("saved.vwy"));
                ASSERT_EQ(saveTestAs(*read.session, saved), std::nullopt);
                ReadOutcome again = openDataFileByName(saved);
                ASSERT_EQ(again.outcome, OpenOutcome::Opened);
                EXPECT_EQ(again.notice(), QString());
                expectLevels(*again.session, t.levels);
            }
}

TEST(HorizontalLevelReadings, RowsNothingTellsApartAreNumberedOneToFiveAndSaidSo) {
    // One load throughout and no cycle numbers: only the cyclic test's numbering is left.
    const std::vector<Level> levels = {{50, 12}};
    QTemporaryDir dir;
    for (const FileKind kind :
         {FileKind::Pairs311, FileKind::Pairs267, FileKind::Rows116, FileKind::Rows112}) {
        SCOPED_TRACE(int(kind));
        const QString path = writeDataFileBytes(dir.filePath(QStringLiteral("one-load.vwy")),
                                                fileBytes(kind, levels, false, 62));
        ReadOutcome read = openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        const StoredTest& test = read.session->test;
        ASSERT_EQ(test.RowCountSP, 12);
        for (int r = 0; r < 12; ++r) EXPECT_EQ(test.RecordTableSP[std::size_t(r)].Cycle, r % 5 + 1);
        EXPECT_TRUE(read.notice().contains(u"1、2、3、4、5")) << read.notice().toStdString();
        EXPECT_FALSE(read.session->DataModified);
    }
}

TEST(HorizontalLevelReadings, SecondRecordsOf267BytePairsCarryAnyTimeWithoutADoubt) {
    const std::vector<Level> levels = {{40, 5}, {80, 6}, {120, 4}};
    QTemporaryDir dir;
    for (const char* second : {"     ", "--:--", "23:59", "abcde", "\0\0\0\0\0"}) {
        SCOPED_TRACE(second);
        const QString path =
            writeDataFileBytes(dir.filePath(QStringLiteral("second.vwy")),
                               fileBytes(FileKind::Pairs267, levels, true, 62, second));
        ReadOutcome read = openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        EXPECT_EQ(read.notice(), QString());
        EXPECT_EQ(read.session->test.HorizontalFileLayout, HorizontalFileLayout::OldPairs);
        expectLevels(*read.session, levels);
    }
    // Readings of another kind of 267-byte file, one a record, are still told.
    for (const char* other : {"old-format.vmk", "integer-loads.vhn", "selfbalanced-old.zph"}) {
        SCOPED_TRACE(other);
        const QString path = writeDataFileBytes(
            dir.filePath(QStringLiteral("renamed.vwy")),
            dataFileBytes(QStringLiteral(VRT_FIXTURES "/files/") + QString::fromLatin1(other)));
        ReadOutcome read = openDataFileByName(path);
        ASSERT_EQ(read.outcome, OpenOutcome::Opened);
        EXPECT_TRUE(read.notice().contains(u"的记录不像 .vwy 格式的记录（每条 267 字节）"))
            << read.notice().toStdString();
    }
}

} // namespace horizontal_level_readings_tests
