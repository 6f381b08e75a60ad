// Time marks of the logarithmic time axes, from the reading points of the level summary.
#include "core/model/Session.h"
#include "core/model/TimeCurves.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

namespace {

struct Level {
    float load;
    std::vector<int> minutes;
};

// Reading points of the given levels, in order, with MaxLoad the largest level load.
std::unique_ptr<Session> pointsOf(std::initializer_list<Level> levels, const char* unloadOption) {
    // The level's position is stored with each point, which keeps two levels of equal load apart,
    // such as the two at 100 in kLoadAndUnload.
    auto s = std::make_unique<Session>();
    // Field C of record 60 decides whether unloading levels may supply the main time marks.
    s->options.SettingsTable.setText(60, Field::C, QString::fromLatin1(unloadOption));
    int index = 0;
    for (const Level& level : levels) {
        for (int m : level.minutes)
            s->derived.ReadingPoints.push_back(
                {level.load, 0.1f * m, float(m), float(index), 0.1f * m});
        s->derived.MaxLoad = std::max(s->derived.MaxLoad, level.load);
        ++index;
    }
    return s;
}

// The load peaks at 200 and then falls. The longest level up to the peak lasts 60 minutes, but the
// longest one after it lasts 90, so the main marks show which side was used.
const std::initializer_list<Level> kLoadAndUnload = {
    {100, {5, 15, 30}},
    {200, {5, 15, 30, 60}},
    {100, {5, 15, 30, 60, 90}},
    {0, {5, 15}},
};

TEST(TimeMarks, TakeTheLongestLevelFromItsLastReadingBack) {
    struct Case {
        const char* name;
        std::initializer_list<Level> levels;
        const char* unloadOption;
        std::vector<int> ticks, unloadTicks;
        int maxMinutes, unloadMaxMinutes;
    };
    // With option "0" the main list comes from the 200 level: 60, 30, 15, 5. With "1" the
    // 90-minute level after the peak wins and both lists are equal. "1x" must act like "0", not
    // like its leading 1. A single level starting at point 0 must still give its first reading, 5.
    const Case cases[] = {
        {"three loading levels",
         {{100, {5, 15, 30}}, {200, {5, 15, 30, 60, 120}}, {300, {5, 15}}},
         "0",
         {120, 60, 30, 15, 5},
         {},
         120,
         0},
        {"unloading kept apart", kLoadAndUnload, "0", {60, 30, 15, 5}, {90, 60, 30, 15, 5}, 60, 90},
        {"unloading chosen", kLoadAndUnload, "1", {90, 60, 30, 15, 5}, {90, 60, 30, 15, 5}, 90, 90},
        {"option not a number counts as off",
         kLoadAndUnload,
         "1x",
         {60, 30, 15, 5},
         {90, 60, 30, 15, 5},
         60,
         90},
        {"first level reaches back to point 0", {{100, {5, 15, 30}}}, "0", {30, 15, 5}, {}, 30, 0},
        {"no reading points", {}, "1", {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = pointsOf(c.levels, c.unloadOption);
        BuildTimeMarks(*s);
        EXPECT_EQ(s->derived.TimeTicks, c.ticks);
        EXPECT_EQ(s->derived.TimeTickCount(), int(c.ticks.size()));
        EXPECT_EQ(s->derived.UnloadTimeTicks, c.unloadTicks);
        EXPECT_EQ(s->derived.TimeAxisMinutes, c.maxMinutes);
        EXPECT_EQ(s->derived.UnloadMaxElapsedMinutes, c.unloadMaxMinutes);
    }
}

// Goes through IndexLoadUnloadPoints, which has to leave the time marks built too. The 1200 and
// 150 readings show that the lists grow with the level.
TEST(TimeMarks, ListsHoldEveryReadingOfALongLevelAndNothingOfAnEarlierRun) {
    std::vector<int> longLevel, longUnload;
    for (int m = 1; m <= 1200; ++m) longLevel.push_back(m);
    for (int m = 1; m <= 150; ++m) longUnload.push_back(m);
    auto s = std::make_unique<Session>();
    for (int m : longLevel) s->derived.ReadingPoints.push_back({200, 0, float(m), 0, 0});
    for (int m : longUnload) s->derived.ReadingPoints.push_back({100, 0, float(m), 1, 0});
    // Set by hand because the points are not made by pointsOf; it marks the 200 level as the peak
    // and the 100 level after it as unloading.
    s->derived.MaxLoad = 200;
    IndexLoadUnloadPoints(*s);
    // An assertion that stops the test, because front() and back() on an empty list are undefined.
    ASSERT_EQ(s->derived.TimeTickCount(), 1200);
    EXPECT_EQ(s->derived.TimeTicks.front(), 1200);
    EXPECT_EQ(s->derived.TimeTicks.back(), 1);
    ASSERT_EQ(s->derived.UnloadTimeTickCount(), 150);
    EXPECT_EQ(s->derived.UnloadTimeTicks.front(), 150);

    // A shorter test afterwards leaves no entries of the longer one behind.
    s->derived.ReadingPoints = {{200, 0, 5, 0, 0}, {200, 0, 15, 0, 0}};
    // Second run on the same session, with MaxLoad still 200: the lists must be replaced, not
    // appended to, and the unloading list emptied although no unloading point remains to overwrite
    // it.
    IndexLoadUnloadPoints(*s);
    EXPECT_EQ(s->derived.TimeTicks, (std::vector<int>{15, 5}));
    EXPECT_TRUE(s->derived.UnloadTimeTicks.empty());
    EXPECT_EQ(s->derived.TimeAxisMinutes, 15);
}

} // namespace
