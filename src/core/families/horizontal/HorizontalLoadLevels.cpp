// The levels a horizontal test's loads show: a level moves the load by about a step and stays
// there, while a held load scatters by less than a step and returns. The scatter is measured on
// the test itself, so that a controller's ±3 % and the new-test generator's ±10 kN are told from
// a level change alike.
#include "core/families/horizontal/HorizontalLoadLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vrt {

namespace {

// A load this many times the typical change between neighbouring readings of a level away from
// its level is beyond what the scatter reaches: a controller's ±3 % changes a load by at most 6 %
// from one reading to the next, about 3.4 times its typical change, and uniform scatter of any
// width alike. Numbers of the file's give way only to loads beyond that reach.
constexpr double ScatterReach = 4;
// Most of a level's later readings this far from its earlier ones are at another load even where
// some reading of theirs lies among the earlier ones: twice the reach of any scatter.
constexpr double FarReach = 2 * ScatterReach;
// What a level costs, in squared scatters: a level of one reading a step apart costs many more
// (16 at four scatters), while a split of one level's scatter gains a few; the clusters of one
// level that a split leaves are joined again by the step.
constexpr double LevelCost = 6;
// The least scatter a load is measured with, as a part of the step: exact loads still tell a
// step from a tenth of one.
constexpr double LeastScatter = 0.05;
// The longest run a level is looked for in: as many readings as a level is read at most (half
// hourly for two days stays below it); a load held longer is two runs, which the joins make one.
constexpr std::size_t LongestRun = 100;
// Relative scatter is measured on loads above this part of the largest: the 0-kN level's small
// residual loads would make any change look large.
constexpr double RelativeFloor = 0.02;
// A file's own step is taken where it lies within this factor of the step its loads show.
constexpr double FileStepAgreement = 2;
// A change this many times the typical change between neighbouring readings is a level change
// where most readings hold their level.
constexpr double StepOverScatter = 4;
// "Stays there": the reading that leaves its level and the next two are looked at together.
constexpr std::size_t StayWindow = 3;
// A move "by about a step": three quarters of one, as a controller's scatter leaves it at least.
constexpr double AboutAStep = 0.75;

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(mid));
    return (lower + upper) / 2;
}

std::vector<double> finiteOf(const std::vector<double>& values) {
    std::vector<double> out;
    for (const double v : values)
        if (std::isfinite(v)) out.push_back(v);
    return out;
}

double largestMagnitude(const std::vector<std::vector<double>>& levels) {
    double most = 0;
    for (const auto& level : levels)
        for (const double v : level)
            if (std::isfinite(v)) most = std::max(most, std::fabs(v));
    return most;
}

// The typical change between neighbouring readings, in kN and as a part of the load, over the
// pairs of `pairs`.
void measureScatter(const std::vector<std::pair<double, double>>& pairs, double largest,
                    LoadScale& scale) {
    std::vector<double> absolute, relative;
    for (const auto& [a, b] : pairs) {
        const double change = std::fabs(a - b);
        absolute.push_back(change);
        const double size = std::max(std::fabs(a), std::fabs(b));
        if (size > RelativeFloor * largest) relative.push_back(change / size);
    }
    scale.absoluteNoise = medianOf(absolute);
    scale.relativeNoise = medianOf(relative);
}

// The file's step where it agrees with the loads' (within a factor of two), else the loads'; the
// file's alone where the loads show none.
double agreedStep(double loadsStep, double fileStep) {
    const bool fileHasOne = std::isfinite(fileStep) && fileStep > 0;
    if (!(loadsStep > 0)) return fileHasOne ? fileStep : 0;
    if (fileHasOne && fileStep <= FileStepAgreement * loadsStep &&
        loadsStep <= FileStepAgreement * fileStep)
        return fileStep;
    return loadsStep;
}

// The typical level change among the changes between neighbouring readings `loads`: those well
// beyond the typical change, in kN and in proportion to the load (where most readings hold
// their level, the typical change is the scatter, which a controller's grows with the load), or,
// where they are not the fewer (a level is read once or twice), every change there is.
double stepOfLoads(const std::vector<double>& loads) {
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t k = 1; k < loads.size(); ++k) pairs.emplace_back(loads[k - 1], loads[k]);
    LoadScale typical;
    double largest = 0;
    for (const double v : loads) largest = std::max(largest, std::fabs(v));
    measureScatter(pairs, largest, typical);
    std::vector<double> large, positive;
    for (const auto& [a, b] : pairs) {
        const double c = std::fabs(a - b);
        const double size = std::max(std::fabs(a), std::fabs(b));
        if (c > StepOverScatter * std::max(typical.absoluteNoise, typical.relativeNoise * size))
            large.push_back(c);
        if (c > 0) positive.push_back(c);
    }
    if (!large.empty() && 2 * large.size() <= pairs.size()) return medianOf(large);
    return medianOf(positive);
}

} // namespace

double LoadScale::scatterAt(double held) const {
    return std::max({relativeNoise * std::fabs(held), absoluteNoise / 4, LeastScatter * step});
}

double LoadScale::tolerance(double held, double reach) const {
    const double scatter = std::max(absoluteNoise, relativeNoise * std::fabs(held));
    return std::max(step / 2, reach * scatter);
}

LoadScale scaleOfLevels(const std::vector<std::vector<double>>& levels, double fileStep) {
    LoadScale scale;
    std::vector<std::pair<double, double>> within;
    std::vector<double> heldLoads, all;
    for (const auto& level : levels) {
        const std::vector<double> finite = finiteOf(level);
        for (std::size_t k = 1; k < finite.size(); ++k)
            within.emplace_back(finite[k - 1], finite[k]);
        all.insert(all.end(), finite.begin(), finite.end());
        if (!finite.empty()) heldLoads.push_back(medianOf(finite));
    }
    measureScatter(within, largestMagnitude(levels), scale);
    // The typical level change the readings show, whatever the levels (a numbering that cuts
    // levels of three readings into fives makes levels two steps apart); else the typical change
    // between neighbouring levels that change the load at all (a level read again at its load
    // changes nothing).
    double step = stepOfLoads(all);
    if (!(step > 0)) {
        std::vector<double> changes;
        for (std::size_t k = 1; k < heldLoads.size(); ++k)
            if (const double c = std::fabs(heldLoads[k] - heldLoads[k - 1]); c > 0)
                changes.push_back(c);
        step = medianOf(changes);
    }
    scale.step = agreedStep(step, fileStep);
    return scale;
}

LoadScale scaleOfLoads(const std::vector<double>& loads, double fileStep) {
    LoadScale scale;
    const std::vector<double> finite = finiteOf(loads);
    scale.step = agreedStep(stepOfLoads(finite), fileStep);
    // The scatter from the changes below half the step: those that leave no level.
    std::vector<std::pair<double, double>> within;
    for (std::size_t k = 1; k < finite.size(); ++k)
        if (std::fabs(finite[k] - finite[k - 1]) < scale.step / 2)
            within.emplace_back(finite[k - 1], finite[k]);
    measureScatter(within, largestMagnitude({finite}), scale);
    return scale;
}

std::vector<bool> levelStartsOfLoads(const std::vector<double>& loads, const LoadScale& scale) {
    const std::size_t n = loads.size();
    std::vector<bool> starts(n, false);
    if (n == 0) return starts;
    starts[0] = true;
    std::vector<std::size_t> at; // the readings that hold a load
    for (std::size_t k = 0; k < n; ++k)
        if (std::isfinite(loads[k])) at.push_back(k);
    const std::size_t m = at.size();
    if (m < 2 || !(scale.step > 0)) return starts;
    // The levels are the runs of readings that hold their loads best: each reading's distance
    // from its level's mean counts in scatters, and each level costs as much as a reading
    // LevelCost scatters off. A step apart is many scatters, so that a level of one reading
    // stands as its own, while a reading at the top of its level's scatter stays in it.
    std::vector<double> sum(m + 1, 0), squares(m + 1, 0);
    for (std::size_t k = 0; k < m; ++k) {
        const double x = loads[at[k]];
        sum[k + 1] = sum[k] + x;
        squares[k + 1] = squares[k] + x * x;
    }
    const auto cost = [&](std::size_t from, std::size_t to) {
        const double count = double(to - from);
        const double mean = (sum[to] - sum[from]) / count;
        const double spread = std::max(0.0, squares[to] - squares[from] - mean * mean * count);
        const double scatter = scale.scatterAt(mean);
        return spread / (scatter * scatter);
    };
    std::vector<double> best(m + 1, std::numeric_limits<double>::infinity());
    std::vector<std::size_t> from(m + 1, 0);
    best[0] = 0;
    for (std::size_t to = 1; to <= m; ++to)
        for (std::size_t first = to > LongestRun ? to - LongestRun : 0; first < to; ++first) {
            const double total = best[first] + cost(first, to) + LevelCost;
            if (total < best[to]) best[to] = total, from[to] = first;
        }
    std::vector<std::size_t> firsts; // of each level, among the readings with a load
    for (std::size_t to = m; to > 0; to = from[to]) firsts.insert(firsts.begin(), from[to]);
    const auto meanOf = [&](std::size_t level) {
        const std::size_t to = level + 1 < firsts.size() ? firsts[level + 1] : m;
        return (sum[to] - sum[firsts[level]]) / double(to - firsts[level]);
    };
    // Joins neighbouring levels, the nearest first, while `oneLevel` takes levels `k - 1` and `k`
    // for one.
    const auto join = [&](auto oneLevel) {
        while (firsts.size() > 1) {
            std::size_t closest = 1;
            for (std::size_t k = 2; k < firsts.size(); ++k)
                if (std::fabs(meanOf(k) - meanOf(k - 1)) <
                    std::fabs(meanOf(closest) - meanOf(closest - 1)))
                    closest = k;
            if (!oneLevel(closest)) break;
            firsts.erase(firsts.begin() + std::ptrdiff_t(closest));
        }
    };
    // Neighbouring levels less than half a step apart are one: a level moves the load by about a
    // step, and a held load may scatter in two clusters.
    join([&](std::size_t k) { return std::fabs(meanOf(k) - meanOf(k - 1)) < scale.step / 2; });
    // Two neighbours less than about a step apart that lie as many steps from the level before
    // them (or after them) are one level read in two clusters at the ends of its scatter; the
    // step is the one the levels' own changes show best.
    std::vector<double> changes;
    for (std::size_t k = 1; k < firsts.size(); ++k)
        if (const double c = std::fabs(meanOf(k) - meanOf(k - 1));
            c > scale.step / 2 && c < 1.5 * scale.step)
            changes.push_back(c);
    const double rung = changes.empty() ? scale.step : medianOf(changes);
    join([&](std::size_t k) {
        const double a = meanOf(k - 1), b = meanOf(k);
        if (!(std::fabs(a - b) < AboutAStep * rung)) return false;
        const double beside = k >= 2 ? meanOf(k - 2) : k + 1 < firsts.size() ? meanOf(k + 1) : a;
        return std::lround((a - beside) / rung) == std::lround((b - beside) / rung);
    });
    for (const std::size_t first : firsts) starts[at[first]] = true;
    // Readings without a load before the first with one belong to the first level.
    starts[0] = true;
    if (at.front() != 0) starts[at.front()] = false;
    return starts;
}

namespace {

// What a run of readings spans: its least and largest load and the two loads in its middle (one
// and the same for an odd count).
struct Spread {
    double low = 0, high = 0, lowerMiddle = 0, upperMiddle = 0;
    // Its median, the middle load nearer `held` where two share the middle: a reading that
    // moves is not the level's until most of those after it moved too.
    double medianTowards(double held) const {
        return std::fabs(lowerMiddle - held) <= std::fabs(upperMiddle - held) ? lowerMiddle
                                                                              : upperMiddle;
    }
    double median() const { return (lowerMiddle + upperMiddle) / 2; }
};

Spread spreadOfSorted(const std::vector<double>& sorted) {
    const std::size_t mid = sorted.size() / 2;
    return {sorted.front(), sorted.back(), sorted[sorted.size() % 2 == 1 ? mid : mid - 1],
            sorted[mid]};
}

// Whether `rest` lies off `held` (the median of the readings `head`, sorted) beyond the
// scatter: every reading of it apart from every reading of the head, or most of it so far off
// that no scatter reaches. The sign of the move, 0 where it does not.
int movedOff(const std::vector<double>& head, double held, const Spread& rest,
             const LoadScale& scale) {
    const double tolerance = scale.tolerance(held, ScatterReach);
    if (rest.low - head.back() > tolerance) return 1;
    if (head.front() - rest.high > tolerance) return -1;
    // Most of them moved, some lying among the earlier readings: by about a whole step, as a
    // controller's load drifts by half a step and more within a level held at 200 kN on 20 kN
    // steps.
    const double moved = rest.medianTowards(held) - held;
    if (std::fabs(moved) > std::max(AboutAStep * scale.step, scale.tolerance(held, FarReach)))
        return moved > 0 ? 1 : -1;
    return 0;
}

// The spread of the readings from each reading on to the end of `finite`, built from the end so
// that a level of thousands of readings costs a sorted insertion a reading.
std::vector<Spread> spreadsOfTails(const std::vector<double>& finite) {
    std::vector<Spread> out(finite.size());
    std::vector<double> sorted;
    for (std::size_t k = finite.size(); k-- > 0;) {
        sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), finite[k]), finite[k]);
        out[k] = spreadOfSorted(sorted);
    }
    return out;
}

} // namespace

bool loadsContradictLevels(const std::vector<std::vector<double>>& levels, const LoadScale& scale,
                           bool reloaded) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::vector<double> finite = finiteOf(levels[i]);
        if (finite.size() < 2) continue;
        // The next level's first readings tell whether a level's last readings stay where they
        // moved to: a level ending a reading late starts its next at that load.
        std::vector<double> next;
        if (i + 1 < levels.size()) next = finiteOf(levels[i + 1]);
        const std::vector<Spread> tails = spreadsOfTails(finite);
        // The rest of the level from reading k on, with the next level's first `extra` readings.
        const auto extended = [&](std::size_t k, std::size_t extra) {
            std::vector<double> rest(finite.begin() + std::ptrdiff_t(k), finite.end());
            rest.insert(rest.end(), next.begin(),
                        next.begin() + std::ptrdiff_t(std::min(extra, next.size())));
            std::sort(rest.begin(), rest.end());
            return spreadOfSorted(rest);
        };
        std::vector<double> head;
        for (std::size_t k = 1; k < finite.size(); ++k) {
            head.insert(std::upper_bound(head.begin(), head.end(), finite[k - 1]), finite[k - 1]);
            const std::size_t mid = head.size() / 2;
            const double held = head.size() % 2 == 1 ? head[mid] : (head[mid - 1] + head[mid]) / 2;
            const int moved = movedOff(head, held, tails[k], scale);
            if (moved == 0) continue;
            const std::size_t own = finite.size() - k;
            if (reloaded) {
                // Cycles reloaded to their level may be read at another load; the numbers are
                // off only where the next level begins at the load they moved to.
                if (next.empty()) continue;
                const double there = tails[k].median();
                if (movedOff(head, held, extended(k, 1), scale) == moved &&
                    !(std::fabs(next.front() - there) > scale.tolerance(there, ScatterReach)))
                    return true;
                continue;
            }
            if (own >= StayWindow || next.empty()) return true;
            if (movedOff(head, held, extended(k, StayWindow - own), scale) == moved) return true;
        }
    }
    return false;
}

} // namespace vrt
