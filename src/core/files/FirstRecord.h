// Whether the first record of a file of level starts and readings is the file's own: one another
// file's record replaced starts the first level at a load none of its readings carries.
#pragma once

#include <QString>

#include <optional>

namespace vrt {

struct StoredTest;

// A first record that starts the first level at another load than every reading of that level
// carries: its load, the readings' and how many they are.
struct DisownedFirstStart {
    float start;
    int readings;
    float load;
};
std::optional<DisownedFirstStart> disownedFirstStart(const StoredTest& test);

// The line of a first record that starts the first level at a load other than the one every
// reading of that level carries (two readings at least; of a horizontal instrument's readings,
// the loading ones): "文件 … 的第 1 条记录…"; empty when it
// starts the level at their load, or the test is no test of level starts and readings.
QString firstLevelStartText(const QString& path, const StoredTest& test);

} // namespace vrt
