// The reading counts of inserted levels: one table by standard code for a new level (loaded
// and unloaded), one per test category for a loading level.
#include "core/standards/LevelReadings.h"

#include "core/base/VbNumber.h"

#include <QString>
#include <iterator>
#include <vector>

namespace vrt {

namespace {

// A range of standard codes, both ends included.
struct CodeRange {
    int first;
    int last;
    CodeRange(int code) : first(code), last(code) {} // NOLINT: a single code reads as a range
    CodeRange(int a, int b) : first(a), last(b) {}
};

struct NewLevelCounts {
    int loaded;
    int unloaded;
    std::vector<int> codes;
};

// clang-format off
const NewLevelCounts NewLevelTable[] = {
    {2, 2, {76, 141, 142}},
    {2, 7, {6, 16, 79, 80, 82, 83, 84}},
    {3, 3, {72, 75}},
    {3, 4, {59, 77}},
    {3, 5, {4, 86}},
    {3, 6, {11, 53, 118}},
    {3, 7, {34, 46}},
    {4, 4, {3, 58, 88, 102, 119}},
    {4, 5, {66, 67, 95, 113}},
    {4, 7, {10, 54}},
    {4, 8, {1, 2, 5, 13, 17, 18, 19, 32, 33, 47, 64, 69, 70, 71, 85, 87, 93, 115, 140, 145, 146,
            147}},
    {4, 9, {63}},
    {4, 10, {14, 73, 74}},
    {5, 5, {0}},
    {5, 7, {7, 48}},
    {5, 8, {65}},
    {5, 9, {12, 78, 81, 103, 104}},
    {5, 10, {92}},
    {5, 13, {68}},
    {7, 19, {89, 90}},
};
// clang-format on
const NewLevelCounts DefaultNewLevel{4, 6, {}};

struct LoadingCount {
    int count;
    std::vector<CodeRange> codes;
};

struct CategoryList {
    int defaultCount;
    std::vector<LoadingCount> rows;
};

// clang-format off
const CategoryList LoadingLists[] = {
    // 0 plate or foundation
    {7, {{2, {141, 142, 291}},
         {3, {6, 59, 122, 261}},
         {4, {3, 102, 119, 168, 173}},
         {5, {58}},
         {6, {68, 79}},
         {8, {2, 32, 57, 63, 120, 167, 172, 176, 248}},
         {9, {16, 17, 71, 136, 156, 175}},
         {13, {155}}}},
    // 1 vertical compression pile
    {7, {{4, {72}},
         {5, {48, 75, 78, 86}},
         {6, {4, 7, 11, 14, 34, 47, 73, 74, 91, 92, 138, 139, 153, 161, 164, 174, 249, 250,
              251}},
         {8, {5, 8, 35, 60, 64, 65, 69, 85, 88, 89, 90, 137, 146, 151, 177, 260}},
         {9, {1, 12, 18, 33, 87, 103, 104, 123, 150}},
         {10, {252}},
         {13, {0, 149}}}},
    // 2 self-balanced
    {7, {{6, {50, 83}},
         {8, {45, 61, 80, 82, 84, 286}},
         {9, {31}}}},
    // 3 anchor multi-cycle
    {3, {{1, {94, 95, 96, 98, 99, {106, 114}, 116, 117, {124, 135}, 148, 162, 163, 180, 181,
              {185, 202}, {205, 247}}},
         {2, {100, 105}},
         {4, {20, 21, {23, 30}, 36, 37, 55, 56}},
         {5, {22, 39, 41, 43, 44}},
         {7, {38, 40, 42, 97, 182, 183, 184}},
         {8, {66, 67}}}},
    // 4 horizontal multi-cycle
    {1, {{5, {77, 253, 288}},
         {6, {145}},
         {8, {93, 166, 203}},
         {9, {158, 160, 171}}}},
    // 5 uplift
    {7, {{6, {118, 140, 154, 287}},
         {8, {13, 147, 152, 178}},
         {9, {81, 115, 169}}}},
};
// clang-format on

bool names(const std::vector<int>& codes, int code) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}

bool names(const std::vector<CodeRange>& codes, int code) {
    for (const CodeRange& r : codes)
        if (code >= r.first && code <= r.last) return true;
    return false;
}

} // namespace

int readingsForNewLevel(int standardCode, QStringView load) {
    const NewLevelCounts* counts = &DefaultNewLevel;
    for (const NewLevelCounts& row : NewLevelTable)
        if (names(row.codes, standardCode)) counts = &row;
    const std::optional<double> value = toNumber(load);
    return !value || *value == 0 ? counts->unloaded : counts->loaded;
}

int readingsPerLoadingLevel(int standardCode, int testType) {
    if (testType < 0 || testType >= int(std::size(LoadingLists))) return 1;
    const CategoryList& list = LoadingLists[testType];
    for (const LoadingCount& row : list.rows)
        if (names(row.codes, standardCode)) return row.count;
    return list.defaultCount;
}

} // namespace vrt
