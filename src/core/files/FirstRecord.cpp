// The first record of a file judged against the readings of the level it starts.
#include "core/files/FirstRecord.h"

#include "core/family/Family.h"
#include "core/family/FamilyRecords.h"
#include "core/model/BlankRecords.h"
#include "core/model/RecordTable.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <cmath>

namespace vrt {

std::optional<DisownedFirstStart> disownedFirstStart(const StoredTest& test) {
    // Records of readings other than one a record (pairs, rows) start no level the readings
    // after them tell.
    const RowTable& rows = test.RecordTable;
    const FamilyRecords& family = familyOf(test).records;
    if (family.recordsNotOneReadingEach && family.recordsNotOneReadingEach(test))
        return std::nullopt;
    // The first level alone is read, to its end: no search for the readings' end mark first.
    const int end = std::clamp(
        family.recordsRead ? family.recordsRead(test) : test.ReadingCount, 0, RowTable::RowCount);
    // A first record that holds no reading (a misread load) starts no level: the level walks
    // pass over it.
    if (end < 3 || !rows[0].Time.is(LevelStartMark) || isBlankRecord(rows[0])) return std::nullopt;
    const float start = rows[0].Values[Value::Load];
    int readings = 0;
    float load = 0;
    int r = 1;
    for (; r < end && !rows[r].Time.is(LevelStartMark) && !rows[r].Time.is(ReadingEndMark); ++r) {
        if (isBlankRecord(rows[r])) continue;
        const float own = rows[r].Values[Value::Load];
        // An instrument's unloading readings carry no load.
        if (own == 0 && family.unloadingReadingsAtNoLoad) continue;
        // Readings of measured loads differ among themselves: nothing to judge the start by.
        if (!std::isfinite(own) || (readings > 0 && own != load)) return std::nullopt;
        load = own;
        ++readings;
    }
    if (readings < 2 || !std::isfinite(start) || start == load) return std::nullopt;
    // A level started at 0 kN whose readings hold what the jack keeps at no load (a residual of
    // less than half the next level's load) is the test's own start.
    if (start == 0 && r < end && rows[r].Time.is(LevelStartMark) &&
        std::abs(load) < std::abs(rows[r].Values[Value::Load]) / 2)
        return std::nullopt;
    return DisownedFirstStart{start, readings, load};
}

QString firstLevelStartText(const QString& path, const StoredTest& test) {
    const std::optional<DisownedFirstStart> disowned = disownedFirstStart(test);
    if (!disowned) return {};
    return QStringLiteral("文件 %1 的第 1 条记录（第 1 级的开始）荷载为 %2，而该级的 %3 个读数的"
                          "荷载都是 %4（第 1 条记录可能是另一个文件的记录，其表头项目也可能不是"
                          "此文件的）：第 1 级按第 1 条记录的荷载计算。请检查文件是否完好。")
        .arg(path)
        .arg(double(disowned->start), 0, 'g', 7)
        .arg(disowned->readings)
        .arg(double(disowned->load), 0, 'g', 7);
}

} // namespace vrt
