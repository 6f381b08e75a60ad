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
// Relative scatter is measured on loads above this part of the largest.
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
// The typical change between neighbouring readings is the mean of the smaller changes, this part
// of them: a reading a controller holds 2-3 % off its level on either side changes by little or
// by twice that, and a median lands in either cluster, while a level change among them counts
// nothing.
constexpr double TypicalPart = 0.8;
// ... times this, which makes it the median change of a uniform scatter, as the reach counts it.
constexpr double TypicalScale = 1.2;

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

double typicalChangeOf(std::vector<double> changes) {
    if (changes.empty()) return 0;
    std::sort(changes.begin(), changes.end());
    const std::size_t kept =
        std::max<std::size_t>(1, std::size_t(std::ceil(TypicalPart * double(changes.size()))));
    double sum = 0;
    for (std::size_t k = 0; k < kept; ++k) sum += changes[k];
    return TypicalScale * sum / double(kept);
}

// The typical change between neighbouring readings over `bySize` (each a pair's load and its
// change), in kN and as a part of the load: a controller's scatter grows with the load it holds,
// the new-test generator's is the same at every load, and a few pairs do not tell one from the
// other, so that a load is judged by the larger of the two. Loads below a part of the largest are
// left out of the relative one: the 0-kN level's residual load would make any change look large.
void measureChanges(const std::vector<std::pair<double, double>>& bySize, LoadScale& scale) {
    double largest = 0;
    for (const auto& pair : bySize) largest = std::max(largest, pair.first);
    std::vector<double> absolute, relative;
    for (const auto& [size, change] : bySize) {
        absolute.push_back(change);
        if (size > RelativeFloor * largest) relative.push_back(change / size);
    }
    scale.absoluteNoise = typicalChangeOf(absolute);
    scale.relativeNoise = typicalChangeOf(relative);
}

// The same over pairs of neighbouring loads.
void measureScatter(const std::vector<std::pair<double, double>>& pairs, LoadScale& scale) {
    std::vector<std::pair<double, double>> bySize;
    for (const auto& [a, b] : pairs)
        bySize.emplace_back(std::max(std::fabs(a), std::fabs(b)), std::fabs(a - b));
    measureChanges(bySize, scale);
}

// A reading's distance off the line through its neighbours, times this, is its change from one
// neighbour: the second difference of independent scatter is about 1.4 times the first.
constexpr double SecondDifferenceScale = 0.7;

// The scatter of readings of which no level is known: from the changes between neighbouring
// readings, or, where that is less, from how far each reading lies off the line through its two
// neighbours (a level of one reading each changes every reading by a step, but in a line).
void measureScatterOfSequence(const std::vector<double>& finite, LoadScale& scale) {
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t k = 1; k < finite.size(); ++k) pairs.emplace_back(finite[k - 1], finite[k]);
    measureScatter(pairs, scale);
    if (finite.size() < 3) return;
    std::vector<std::pair<double, double>> bends;
    std::vector<double> loads;
    for (std::size_t k = 1; k + 1 < finite.size(); ++k) {
        const double size =
            std::max({std::fabs(finite[k - 1]), std::fabs(finite[k]), std::fabs(finite[k + 1])});
        bends.emplace_back(size, SecondDifferenceScale *
                                     std::fabs(finite[k + 1] - 2 * finite[k] + finite[k - 1]));
        loads.push_back(size);
    }
    LoadScale bent;
    measureChanges(bends, bent);
    const double middle = medianOf(loads);
    if (bent.noiseAt(middle) < scale.noiseAt(middle)) {
        scale.absoluteNoise = bent.absoluteNoise;
        scale.relativeNoise = bent.relativeNoise;
    }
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
    measureScatter(pairs, typical);
    std::vector<double> large, positive;
    for (const auto& [a, b] : pairs) {
        const double c = std::fabs(a - b);
        const double size = std::max(std::fabs(a), std::fabs(b));
        if (c > StepOverScatter * typical.noiseAt(size)) large.push_back(c);
        if (c > 0) positive.push_back(c);
    }
    if (!large.empty() && 2 * large.size() <= pairs.size()) return medianOf(large);
    return medianOf(positive);
}

// The runs of the readings `finite` that hold their loads best: each reading's distance from its
// run's mean counts in scatters, and each run costs as much as a reading LevelCost scatters off.
// A step apart is many scatters, so that a level of one reading stands as its own, while a
// reading at the top of its level's scatter stays in it. The first reading of each run.
std::vector<std::size_t> bestRunsOf(const std::vector<double>& finite, const LoadScale& scale,
                                    std::vector<double>& sum) {
    const std::size_t m = finite.size();
    sum.assign(m + 1, 0);
    std::vector<double> squares(m + 1, 0);
    for (std::size_t k = 0; k < m; ++k) {
        sum[k + 1] = sum[k] + finite[k];
        squares[k + 1] = squares[k] + finite[k] * finite[k];
    }
    std::vector<double> best(m + 1, std::numeric_limits<double>::infinity());
    std::vector<std::size_t> from(m + 1, 0);
    std::vector<double> leastBefore(LongestRun + 1);
    best[0] = 0;
    for (std::size_t to = 1; to <= m; ++to) {
        const std::size_t longest = to > LongestRun ? to - LongestRun : 0;
        // No run in reach scatters more than its largest load does, and a run's spread only grows
        // as it reaches back: once a run's spread, with the least cost of the readings before any
        // run reaching further, costs more than the best way found, so does every longer run.
        double largest = 0, least = std::numeric_limits<double>::infinity();
        for (std::size_t k = longest; k < to; ++k) {
            largest = std::max(largest, std::fabs(finite[k]));
            least = std::min(least, best[k]);
            leastBefore[k - longest] = least;
        }
        const double widest = scale.scatterAt(largest);
        // From the shortest run back, the longest of equal cost winning.
        for (std::size_t first = to; first-- > longest;) {
            const double count = double(to - first);
            const double mean = (sum[to] - sum[first]) / count;
            const double spread = std::max(0.0, squares[to] - squares[first] - mean * mean * count);
            const double scatter = scale.scatterAt(mean);
            const double total = best[first] + spread / (scatter * scatter) + LevelCost;
            if (total <= best[to]) best[to] = total, from[to] = first;
            if (first > longest &&
                leastBefore[first - 1 - longest] + spread / (widest * widest) + LevelCost >
                    best[to])
                break;
        }
    }
    std::vector<std::size_t> firsts;
    for (std::size_t to = m; to > 0; to = from[to]) firsts.insert(firsts.begin(), from[to]);
    return firsts;
}

// A change between neighbouring runs this many times the scatter of the difference of their
// means is a level change.
constexpr double SignificantChange = 3;

// The typical change between neighbouring runs of `finite` that hold their loads best, among the
// changes their scatter does not make; 0 where there is none.
double stepOfRuns(const std::vector<double>& finite, const LoadScale& scale) {
    std::vector<double> sum;
    const std::vector<std::size_t> firsts = bestRunsOf(finite, scale, sum);
    std::vector<double> changes;
    for (std::size_t k = 1; k < firsts.size(); ++k) {
        const std::size_t to = k + 1 < firsts.size() ? firsts[k + 1] : finite.size();
        const double n1 = double(firsts[k] - firsts[k - 1]), n2 = double(to - firsts[k]);
        const double m1 = (sum[firsts[k]] - sum[firsts[k - 1]]) / n1;
        const double m2 = (sum[to] - sum[firsts[k]]) / n2;
        const double error = scale.scatterAt((m1 + m2) / 2) * std::sqrt(1 / n1 + 1 / n2);
        if (std::fabs(m2 - m1) > SignificantChange * error) changes.push_back(std::fabs(m2 - m1));
    }
    return medianOf(changes);
}

// The scale of the loads `finite`, and where the levels it finds start: the scatter of the
// sequence gives the step, and the pairs inside the levels that scale finds give the scatter.
LoadScale scaleAndLevelsOfLoads(const std::vector<double>& finite, double fileStep,
                                std::vector<bool>& starts);

} // namespace

double LoadScale::noiseAt(double held) const {
    return std::max(absoluteNoise, relativeNoise * std::fabs(held));
}

double LoadScale::scatterAt(double held) const {
    return std::max(noiseAt(held), LeastScatter * step);
}

double LoadScale::tolerance(double held, double reach) const {
    return std::max(step / 2, reach * noiseAt(held));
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
    // The scatter of the pairs that neither the numbers nor the loads' own levels part.
    std::vector<bool> starts;
    const LoadScale ofLoads = scaleAndLevelsOfLoads(all, fileStep, starts);
    {
        within.clear();
        std::size_t k = 0;
        for (const auto& level : levels) {
            const std::vector<double> finite = finiteOf(level);
            for (std::size_t j = 0; j < finite.size(); ++j, ++k)
                if (j > 0 && !starts[k]) within.emplace_back(finite[j - 1], finite[j]);
        }
    }
    measureScatter(within, scale);
    // The typical level change the readings show, whatever the levels (a numbering that cuts
    // levels of three readings into fives makes levels two steps apart); else the typical change
    // between neighbouring levels that change the load at all (a level read again at its load
    // changes nothing).
    double step = ofLoads.step;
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
    std::vector<bool> starts;
    return scaleAndLevelsOfLoads(finiteOf(loads), fileStep, starts);
}

namespace {

LoadScale scaleAndLevelsOfLoads(const std::vector<double>& finite, double fileStep,
                                std::vector<bool>& starts) {
    LoadScale scale;
    measureScatterOfSequence(finite, scale);
    scale.step = agreedStep(stepOfLoads(finite), fileStep);
    if (const double step = stepOfRuns(finite, scale); step > 0)
        scale.step = agreedStep(step, fileStep);
    starts = levelStartsOfLoads(finite, scale);
    std::vector<std::pair<double, double>> within;
    for (std::size_t k = 1; k < finite.size(); ++k)
        if (!starts[k]) within.emplace_back(finite[k - 1], finite[k]);
    if (!within.empty()) measureScatter(within, scale);
    return scale;
}

} // namespace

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
    std::vector<double> finite, sum;
    for (const std::size_t k : at) finite.push_back(loads[k]);
    std::vector<std::size_t> firsts = bestRunsOf(finite, scale, sum);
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
