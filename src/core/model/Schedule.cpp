// Reading-interval schedule: the fixed schedules of the catalogued standards as data, and the
// intervals of the other standards taken from the test header.
#include "model/Schedule.h"

#include "base/VbNumber.h"
#include "model/StandardCodes.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace vrt {

namespace {

// A single code or an inclusive range of codes.
struct CodeRange {
    constexpr CodeRange(int code) : first(code), last(code) {}
    constexpr CodeRange(int from, int to) : first(from), last(to) {}
    int first;
    int last;
};

struct ScheduleRow {
    ReadSchedule schedule;
    std::vector<CodeRange> codes;
};

// clang-format off
const std::vector<ScheduleRow>& scheduleRows() {
    static const std::vector<ScheduleRow> rows{
        {{{5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5}},
         {0, 22, 24, 38, 42, 44, 72, 77, {95, 97}, 99, 100, 111, 149, {180, 184}, {190, 194},
          {244, 246}, 288, 404}},
        {{{5, 5, 5, 15, 15, 15, 30}, {15, 15, 30, 30, 30, 30, 30}},
         {1, 31, 33, {69, 71}, 115, 123, 160, 175}},
        {{{10, 10, 10, 15, 15, 30, 30}, {15, 15, 30, 30, 30, 30, 30}},
         {2, 17, 32, 172}},
        {{{10, 10, 10, 10, 10, 10, 10}, {10, 10, 10, 10, 10, 10, 10}},
         {3, 58, 102, 119, 168, 173, 284, 291}},
        {{{5, 10, 15, 15, 15, 15, 15}, {5, 10, 15, 30, 30, 30, 30}},
         {4, 7, 34, 50, 83, 139, 153, 154, 164, 174}},
        {{{5, 10, 15, 15, 15, 30, 30}, {15, 15, 30, 30, 30, 30, 30}},
         {5, 8, 13, 18, 47, 61, 64, 65, 80, 82, 84, 85, 93, 140, {145, 147}, 151, 152, 166, 177,
          178, 203, 260, 286, 400, 403}},
        {{{30, 30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30, 30}},
         {6, 59, 122, 261, 262}},
        {{{5, 5, 10, 15, 15, 15, 30}, {5, 10, 15, 30, 30, 30, 30}},
         {10, 12, 81, 158}},
        {{{5, 10, 15, 15, 15, 15, 15}, {5, 10, 15, 15, 15, 15, 15}},
         {11, 118}},
        {{{5, 5, 10, 20, 20, 20, 20}, {20, 20, 20, 20, 20, 20, 20}},
         {14, 73, 74, 138, 407}},
        {{{5, 5, 5, 15, 15, 15, 30}, {5, 5, 5, 15, 15, 15, 30}},
         {15, 150, 171, 179, 405, 406}},
        {{{10, 10, 10, 15, 15, 30, 30}, {30, 30, 30, 30, 30, 30, 30}},
         {16, 120, 248}},
        {{{15, 15, 30, 30, 30, 30, 30}, {15, 15, 30, 30, 30, 30, 30}},
         {19}},
        {{{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}},
         {20, 21, 105, 106, 113, 114, 116, 117, {124, 135}, {205, 234}, 238, 239, 242,
          {264, 280}, 290, 292, 294}},
        {{{2, 3, 5, 20, 30, 30, 30}, {2, 3, 5, 20, 30, 30, 30}},
         {23, 30}},
        {{{2, 3, 5, 20, 30, 30, 30}, {2, 3, 5, 5, 5, 5, 5}},
         {25, 27, 36, 40}},
        {{{1, 5, 4, 5, 15, 30, 30}, {1, 5, 4, 5, 15, 30, 30}},
         {26}},
        {{{2, 3, 5, 10, 10, 10, 10}, {2, 3, 5, 10, 10, 10, 10}},
         {28, 29, 188, 189}},
        {{{5, 10, 15, 15, 15, 30, 30}, {5, 10, 15, 30, 30, 30, 30}},
         {35, 45, 51, 52, 63}},
        {{{5, 5, 10, 10, 10, 10, 10}, {5, 5, 10, 10, 10, 10, 10}},
         {37, 236}},
        {{{5, 10, 15, 30, 30, 30, 30}, {5, 5, 5, 5, 5, 5, 5}},
         {39}},
        {{{2, 3, 5, 5, 5, 5, 5}, {2, 3, 5, 5, 5, 5, 5}},
         {41, 66, {195, 201}, 285}},
        {{{2, 3, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5}},
         {43, 235, 237}},
        {{{10, 10, 10, 10, 10, 10, 10}, {5, 10, 15, 30, 30, 30, 30}},
         {46}},
        {{{15, 15, 15, 15, 30, 30, 30}, {15, 15, 15, 15, 30, 30, 30}},
         {48}},
        {{{5, 5, 5, 15, 15, 15, 15}, {5, 10, 15, 15, 15, 15, 15}},
         {53}},
        {{{5, 10, 15, 15, 15, 30, 30}, {10, 10, 10, 10, 10, 10, 10}},
         {54}},
        {{{10, 10, 10, 10, 10, 10, 10}, {5, 10, 10, 10, 10, 10, 10}},
         {55, 56}},
        {{{10, 10, 10, 15, 15, 30, 30}, {10, 20, 30, 60, 60, 60, 60}},
         {57}},
        {{{5, 10, 15, 15, 15, 30, 30}, {15, 15, 30, 60, 60, 60, 60}},
         {60, 176, 263}},
        {{{4, 4, 4, 4, 4, 4, 4}, {2, 2, 2, 2, 2, 2, 2}},
         {62, 76, 144, 157, 159, 165, 170, 402}},
        {{{1, 2, 2, 5, 5, 5, 5}, {1, 2, 2, 5, 5, 5, 5}},
         {67, 94, 107, 185, 202}},
        {{{10, 10, 10, 15, 15, 30, 30}, {15, 15, 15, 15, 15, 15, 15}},
         {68, 297}},
        {{{5, 10, 15, 30, 30, 30, 30}, {5, 10, 15, 30, 30, 30, 30}},
         {75, 78}},
        {{{5, 10, 15, 15, 15, 30, 30}, {30, 30, 30, 30, 30, 30, 30}},
         {79}},
        {{{10, 10, 20, 20, 20, 20, 20}, {5, 10, 15, 30, 30, 30, 30}},
         {86}},
        {{{5, 5, 10, 10, 15, 15, 30}, {15, 15, 30, 30, 30, 30, 30}},
         {87}},
        {{{1, 2, 2, 5, 10, 10, 10}, {10, 10, 10, 10, 10, 10, 10}},
         {88, 90, 121}},
        {{{10, 10, 10, 15, 15, 30, 30}, {10, 10, 10, 10, 10, 10, 10}},
         {89}},
        {{{5, 5, 5, 15, 30, 30, 30}, {5, 5, 5, 15, 30, 30, 30}},
         {91, 92}},
        {{{1, 4, 5, 5, 5, 5, 5}, {1, 1, 1, 1, 1, 1, 1}},
         {98, 247}},
        {{{5, 5, 10, 10, 15, 15, 30}, {15, 15, 15, 15, 15, 15, 15}},
         {103, 136}},
        {{{15, 15, 15, 15, 15, 15, 15}, {15, 15, 15, 15, 15, 15, 15}},
         {104}},
        {{{1, 1, 3, 5, 5, 5, 5}, {1, 1, 1, 1, 1, 1, 1}},
         {108}},
        {{{2, 3, 5, 20, 30, 30, 30}, {5, 5, 5, 5, 5, 5, 5}},
         {109, 110, 243}},
        {{{5, 5, 5, 5, 5, 5, 5}, {1, 1, 1, 1, 1, 1, 1}},
         {112}},
        {{{5, 10, 15, 15, 15, 30, 30}, {10, 20, 30, 30, 30, 30, 30}},
         {137}},
        {{{2, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2, 2}},
         {141, 142}},
        {{{1, 4, 5, 5, 5, 5, 5}, {1, 4, 5, 5, 5, 5, 5}},
         {148}},
        {{{1, 2, 2, 5, 5, 10, 10}, {10, 10, 10, 10, 10, 10, 10}},
         {155}},
        {{{15, 15, 15, 15, 15, 15, 15}, {10, 10, 10, 10, 10, 10, 10}},
         {156}},
        {{{5, 10, 15, 15, 15, 15, 15}, {5, 10, 15, 15, 15, 30, 30}},
         {161, 401}},
        {{{5, 5, 5, 5, 5, 5, 15}, {10, 10, 10, 10, 10, 10, 10}},
         {162}},
        {{{1, 9, 5, 15, 15, 15, 15}, {10, 10, 10, 10, 10, 10, 10}},
         {163}},
        {{{10, 10, 10, 15, 15, 30, 30}, {30, 150, 150, 150, 150, 150, 150}},
         {167}},
        {{{5, 5, 5, 15, 15, 15, 30}, {15, 15, 30, 120, 120, 120, 120}},
         {169}},
        {{{5, 5, 5, 5, 5, 5, 15}, {5, 5, 5, 5, 5, 5, 15}},
         {186}},
        {{{5, 5, 5, 5, 5, 5, 5}, {5, 5, 10, 10, 10, 10, 10}},
         {187}},
        {{{1, 1, 3, 5, 15, 15, 15}, {1, 1, 3, 5, 15, 15, 15}},
         {204}},
        {{{1, 1, 1, 1, 1, 5, 5}, {1, 1, 1, 1, 1, 1, 1}},
         {240, 241}},
        {{{5, 5, 5, 15, 30, 30, 30}, {5, 5, 5, 5, 5, 5, 5}},
         {249, 250}},
        {{{5, 5, 5, 15, 30, 30, 30}, {15, 15, 30, 30, 30, 30, 30}},
         {251, 287}},
        {{{5, 5, 5, 5, 5, 5, 10}, {5, 5, 20, 20, 20, 20, 20}},
         {252}},
        {{{3, 2, 2, 3, 5, 5, 5}, {3, 2, 2, 3, 5, 5, 5}},
         {253}},
        {{{1, 4, 5, 5, 15, 15, 15}, {1, 1, 1, 1, 1, 1, 1}},
         {281}},
        {{{5, 5, 5, 15, 15, 15, 30}, {5, 5, 5, 5, 5, 5, 5}},
         {282, 283}},
        {{{5, 5, 5, 15, 15, 15, 30}, {1, 1, 1, 1, 1, 1, 1}},
         {289, 293}},
        {{{2, 3, 5, 5, 15, 15, 15}, {2, 2, 2, 2, 2, 2, 2}},
         {295, 296}},
        {{{5, 5, 5, 5, 5, 5, 5}, {5, 5, 15, 15, 15, 15, 15}},
         {408}},
        {{{2, 2, 4, 7, 30, 15, 20}, {30, 30, 60, 600, 600, 600, 600}},
         {409}},
    };
    return rows;
}
// clang-format on

// Row of the schedule table for each code from 0 up to the largest catalogued one; -1 where a
// code has none.
const std::vector<int>& rowOfCode() {
    static const std::vector<int> index = [] {
        const auto& rows = scheduleRows();
        int largest = 0;
        for (const ScheduleRow& r : rows)
            for (const CodeRange& c : r.codes) largest = std::max(largest, c.last);
        std::vector<int> result(static_cast<std::size_t>(largest) + 1, -1);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const CodeRange& c : rows[i].codes)
                for (int code = c.first; code <= c.last; ++code)
                    result[static_cast<std::size_t>(code)] = static_cast<int>(i);
        return result;
    }();
    return index;
}

// The interval an item holds; an item that is no 16-bit whole number is set to "1" first.
int repairedInterval(RowTable& table, int row) {
    if (const auto value = headerNumber(table, row, Field::A))
        if (const auto whole = toInt16(*value)) return *whole;
    setHeaderText(table, row, Field::A, u"1");
    return 1;
}

void readFromHeader(Session& s) {
    for (int k = 0; k < 6; ++k) {
        s.test.LoadReadIntervals[k] =
            repairedInterval(s.test.RecordTable, LoadIntervalsFirstRow + k);
        s.test.UnloadReadIntervals[k] =
            repairedInterval(s.test.RecordTable, UnloadIntervalsFirstRow + k);
    }
    s.test.LoadReadIntervals[6] = s.test.LoadReadIntervals[5];
    s.test.UnloadReadIntervals[6] = s.test.UnloadReadIntervals[5];
}

void mirrorToHeader(Session& s) {
    for (int k = 0; k < 6; ++k) {
        setHeaderText(s.test.RecordTable, LoadIntervalsFirstRow + k, Field::A,
                      QString::number(s.test.LoadReadIntervals[k]));
        setHeaderText(s.test.RecordTable, UnloadIntervalsFirstRow + k, Field::A,
                      QString::number(s.test.UnloadReadIntervals[k]));
    }
}

} // namespace

std::optional<ReadSchedule> fixedReadSchedule(int standardCode) {
    const auto& index = rowOfCode();
    if (standardCode < 0 || standardCode >= static_cast<int>(index.size())) return std::nullopt;
    const int row = index[static_cast<std::size_t>(standardCode)];
    if (row < 0) return std::nullopt;
    return scheduleRows()[static_cast<std::size_t>(row)].schedule;
}

void timeset(Session& s) {
    const auto fixed = isCustomStandard(s.test.StandardCode)
                           ? std::nullopt
                           : fixedReadSchedule(s.test.StandardCode);
    if (fixed) {
        s.test.LoadReadIntervals = fixed->load;
        s.test.UnloadReadIntervals = fixed->unload;
    } else {
        // The header holds the schedule the test was made with. A code the catalogue gives no
        // fixed schedule takes it from there as the custom standards do, so that its readings
        // are never timed by the lists a previous test or operation left behind.
        readFromHeader(s);
    }
    mirrorToHeader(s);
}

} // namespace vrt
