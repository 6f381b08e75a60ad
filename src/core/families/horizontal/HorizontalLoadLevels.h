// The levels a horizontal test's loads show by themselves: the load step and the scatter of a
// held load, where the loads start a level, and whether they contradict the levels a numbering
// of the readings gives.
#pragma once

#include <vector>

namespace vrt {

// What a level change is against the scatter of a held load: a level moves the load by about a
// step; a held load varies as a controller holds it (in proportion to the load, ±2-3 %) or as
// the new-test generator draws its cycles (up to 10 kN either side, whatever the load).
struct LoadScale {
    double step = 0;          // the typical change of load between neighbouring levels
    double absoluteNoise = 0; // the typical change between neighbouring readings of one level
    double relativeNoise = 0; // the same as a part of the load
    // The typical change of a load held at `held`: the larger of the two.
    double noiseAt(double held) const;
    // How far from a level held at `held` a load must lie to belong to another level: half a
    // step (the midpoint to the next level), and beyond `reach` times the scatter.
    double tolerance(double held, double reach) const;
    // The scatter of a load held at `held`: in proportion to the load where the readings show
    // it so, never below a part of the step.
    double scatterAt(double held) const;
};

// The scale of loads read in `levels` (each a run of readings of one level, in order; a load
// that is no number counts nothing), with the file's own step `fileStep` where it agrees with
// the loads (0 when the file has none).
LoadScale scaleOfLevels(const std::vector<std::vector<double>>& levels, double fileStep);
// The scale of loads of which no level is known: the step the larger changes between
// neighbouring readings make, the scatter the smaller ones.
LoadScale scaleOfLoads(const std::vector<double>& loads, double fileStep);

// Where the loads start a level (the first reading always): the runs of readings that hold
// their loads best, each reading's distance from its run's mean counted in the scale's scatter
// and each level at a cost, with neighbouring runs less than half a step apart joined, and two
// less than about a step apart that lie as many steps from the level beside them joined.
std::vector<bool> levelStartsOfLoads(const std::vector<double>& loads, const LoadScale& scale);

// Whether the loads contradict the levels `levels`: inside one level, the readings from some
// reading on are held at another load than the readings before it, beyond the tolerance, and
// stay there. Where the levels' later readings are `reloaded` cycles (a cyclic test unloads and
// reloads its level five times, and the level is known by its first cycle's load), they stay
// there only where the next level begins at their load.
bool loadsContradictLevels(const std::vector<std::vector<double>>& levels, const LoadScale& scale,
                           bool reloaded);

} // namespace vrt
