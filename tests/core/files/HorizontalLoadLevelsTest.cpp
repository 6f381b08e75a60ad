// The levels a horizontal test's loads show, over populations of loads as they are held: the
// new-test generator's cycles up to 10 kN off their level at any step, a controller's ±3 %, a
// residual load at the 0-kN level, levels of one reading; and numberings the loads contradict:
// levels of other sizes numbered 1 to 5 over and over, counters carried on.
#include "core/families/horizontal/HorizontalLoadLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>
#include <vector>

using namespace vrt;

namespace horizontal_load_levels_tests {

namespace {

using Levels = std::vector<std::vector<double>>;

std::vector<double> flat(const Levels& levels) {
    std::vector<double> out;
    for (const auto& level : levels) out.insert(out.end(), level.begin(), level.end());
    return out;
}

std::vector<bool> startsOf(const Levels& levels) {
    std::vector<bool> out;
    for (const auto& level : levels)
        for (std::size_t k = 0; k < level.size(); ++k) out.push_back(k == 0);
    return out;
}

// The readings cut into levels of `size` readings, whatever their loads (1 to 5 over and over
// for five).
Levels regrouped(const std::vector<double>& loads, std::size_t size) {
    Levels out;
    for (std::size_t k = 0; k < loads.size(); ++k) {
        if (k % size == 0) out.emplace_back();
        out.back().push_back(loads[k]);
    }
    return out;
}

// Levels from `first` steps up to `last` steps, `readings` each: the first reading at the level's
// load, the others as `held` draws them about it.
template <class Held> Levels ladder(double step, int first, int last, int readings, Held held) {
    Levels out;
    for (int k = first; k <= last; ++k) {
        auto& level = out.emplace_back();
        for (int j = 0; j < readings; ++j) level.push_back(j == 0 ? k * step : held(k * step));
    }
    return out;
}

} // namespace

TEST(HorizontalLoadLevels, NumbersOfSoundTestsStandAgainstTheirScatter) {
    // The generator's cycles at every step a new test can have, from 2 kN (20 kN in ten levels)
    // to 100 kN, first level of one and two steps; a controller's ±3 % on 5 kN steps up to
    // 100 kN, levels read four to seven times; many seeds.
    std::mt19937 random(20261230);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int seed = 0; seed < 400; ++seed) {
        for (const double step : {2.0, 10.0, 20.0, 30.0, 100.0})
            for (const int first : {1, 2}) {
                const Levels levels = ladder(step, first, 10, 5, [&](double load) {
                    return std::max(0.0, std::floor(21 * unit(random) + load - 10));
                });
                EXPECT_FALSE(loadsContradictLevels(levels, scaleOfLevels(levels, step), true))
                    << "generator, step " << step << " first " << first << " seed " << seed;
            }
        const int readings = 4 + seed % 4;
        const Levels held = ladder(5, 1, 20, readings, [&](double load) {
            return load * (1 + 0.06 * (unit(random) - 0.5));
        });
        EXPECT_FALSE(loadsContradictLevels(held, scaleOfLevels(held, 0), readings <= 5))
            << "controller, seed " << seed;
    }
}

TEST(HorizontalLoadLevels, NumbersOfNewTestsWithLoadsOfDecimalsStand) {
    // The generator's draws as loads with decimals take them: anywhere in the 21 kN about the
    // level, never below 0, a first level of one to three steps. Four draws a level tell a flat
    // scatter from one growing with the load only by chance: judged as growing, the 10-kN test's
    // lower levels seemed to hold their loads within 2 kN, and two draws 8 kN up with the next
    // level after them renumbered the program's own test.
    std::mt19937 random(20261231);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int seed = 0; seed < 1000; ++seed)
        for (const double step : {2.0, 5.0, 10.0, 20.0})
            for (const int first : {1, 2, 3}) {
                const Levels levels = ladder(step, first, 10, 5, [&](double load) {
                    return std::max(0.0, 21 * unit(random) + load - 10);
                });
                EXPECT_FALSE(loadsContradictLevels(levels, scaleOfLevels(levels, step), true))
                    << "step " << step << " first " << first << " seed " << seed;
            }
}

TEST(HorizontalLoadLevels, TheLoadsAloneGiveTheLevelsTheyHold) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto scattered = [&](double part) {
        return [&random, &unit, part](double load) {
            return load * (1 + 2 * part * (unit(random) - 0.5));
        };
    };
    for (int seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<Levels> plans;
        // 5 kN steps from a first level of two, exact and at ±3 %.
        plans.push_back(ladder(5, 2, 12, 5, [](double load) { return load; }));
        plans.push_back(ladder(5, 1, 12, 5, scattered(0.03)));
        plans.push_back(ladder(5, 2, 12, 4 + seed % 4, scattered(0.03)));
        // Twelve levels at ±2 % down to a 0-kN level reading a residual 1.2 kN.
        Levels unloading = ladder(20, 1, 9, 5, scattered(0.02));
        for (const double load : {120.0, 60.0, 0.0}) {
            auto& level = unloading.emplace_back();
            for (int j = 0; j < 5; ++j)
                level.push_back(load == 0 ? 1.2 + 0.1 * (unit(random) - 0.5)
                                          : load * (1 + 0.04 * (unit(random) - 0.5)));
        }
        plans.push_back(unloading);
        // Levels of one reading each.
        plans.push_back(ladder(30, 1, 8, 1, [](double load) { return load; }));
        for (const Levels& plan : plans) {
            const std::vector<double> loads = flat(plan);
            {
                const auto got = levelStartsOfLoads(loads, scaleOfLoads(loads, 0));
                if (got != startsOf(plan)) {
                    const auto sc = scaleOfLoads(loads, 0);
                    std::string t = "step " + std::to_string(sc.step) + " abs " +
                                    std::to_string(sc.absoluteNoise) + " rel " +
                                    std::to_string(sc.relativeNoise) + "\n";
                    auto want = startsOf(plan);
                    for (std::size_t i = 0; i < loads.size(); ++i)
                        t += std::to_string(loads[i]) + (want[i] ? " W" : "  ") +
                             (got[i] ? " G" : "  ") + "\n";
                    ADD_FAILURE() << t;
                }
            }
        }
    }
}

TEST(HorizontalLoadLevels, NumberingsTheLoadsContradictAreFound) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto controller = [&](double load) { return load * (1 + 0.04 * (unit(random) - 0.5)); };
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        // Levels of three, four, six or eight readings numbered 1 to 5 over and over.
        for (const int readings : {3, 4, 6, 8}) {
            const Levels plan = ladder(10, 1, 10, readings, controller);
            const std::vector<double> loads = flat(plan);
            const Levels fives = regrouped(loads, 5);
            EXPECT_TRUE(loadsContradictLevels(fives, scaleOfLevels(fives, 0), true)) << readings;
            EXPECT_EQ(levelStartsOfLoads(loads, scaleOfLoads(loads, 0)), startsOf(plan));
        }
        // A count carried on at one level: 120 kN numbered 6 to 10 after 100 kN's 1 to 5.
        Levels carried = ladder(20, 1, 6, 5, controller);
        carried[4].insert(carried[4].end(), carried[5].begin(), carried[5].end());
        carried.pop_back();
        EXPECT_TRUE(loadsContradictLevels(carried, scaleOfLevels(carried, 0), false));
        // A count over the whole test: one level of twelve levels' readings.
        const Levels whole{flat(ladder(20, 1, 12, 5, controller))};
        EXPECT_TRUE(loadsContradictLevels(whole, scaleOfLevels(whole, 0), false));
    }
}

TEST(HorizontalLoadLevels, AControllerHoldingEachLevelOffToEitherSideIsToldApart) {
    // Every reading but a level's first 1-3 % off its level, above or below at random: readings
    // of one level change by little or by twice the scatter, both within the step (5 kN steps to
    // 60 kN at ±3 %, 20 kN steps to 280 kN at ±2 %). Numbered right, numbered 1 to 5 over other
    // sizes, and without numbers.
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int seed = 0; seed < 100; ++seed)
        for (const auto& [step, last, part] : {std::tuple{5.0, 12, 0.03}, {20.0, 14, 0.02}})
            for (const int readings : {3, 4, 5, 6, 7}) {
                SCOPED_TRACE(testing::Message()
                             << "seed " << seed << " step " << step << " readings " << readings);
                const Levels plan = ladder(step, 1, last, readings, [&](double load) {
                    const double side = unit(random) < 0.5 ? -1 : 1;
                    return load * (1 + side * part * (1 + 2 * unit(random)) / 3);
                });
                EXPECT_FALSE(loadsContradictLevels(plan, scaleOfLevels(plan, step), false));
                const std::vector<double> loads = flat(plan);
                const Levels fives = regrouped(loads, 5);
                EXPECT_EQ(loadsContradictLevels(fives, scaleOfLevels(fives, step), false),
                          readings != 5);
                EXPECT_EQ(levelStartsOfLoads(loads, scaleOfLoads(loads, step)), startsOf(plan));
            }
}

TEST(HorizontalLoadLevels, ALoadDriftingByHalfAStepWithinItsLevelLeavesTheNumbersStanding) {
    // Levels of seven readings numbered 1 to 7 at 100 ... 280 kN; one held at 240 kN reads
    // 246 kN three times, then 234 kN three times (a controller's ±2.5 %): no level change.
    Levels levels = ladder(20, 5, 14, 7, [](double load) { return load; });
    levels[7] = {240, 246, 246, 246, 234, 234, 234};
    EXPECT_FALSE(loadsContradictLevels(levels, scaleOfLevels(levels, 0), false));
    // The same readings a whole step off, at 260 kN from the fourth on, are the next level's.
    levels[7] = {240, 241, 239, 260, 260, 259, 261};
    EXPECT_TRUE(loadsContradictLevels(levels, scaleOfLevels(levels, 0), false));
}

} // namespace horizontal_load_levels_tests
