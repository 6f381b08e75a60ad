// Anchor gauge steps: every partial result is rounded to a single, as the stored readings are,
// and the random terms are drawn gauge by gauge in the order the formulas name them.
#include "core/files/AnchorGauges.h"

#include "core/model/RecordRow.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace {

// floor(k * r) / d: one of 0, 1/d, ..., (k - 1)/d.
double draw(UniformSource& random, int k, double d) {
    return std::floor(k * random.next()) / d;
}

float single(double v) {
    return static_cast<float>(v);
}

// The write step of the unloading writers: `reading` gives gauge k's reading from its running
// displacement; a negative reading is written as 0.
template <typename Reading> void writeStep(GaugeRun& run, RecordRow& row, Reading reading) {
    float* values = &row.Values[Value::Gauge1];
    for (std::size_t k = 0; k < 4; ++k) {
        float v = run.inUse[k] ? reading(run.disp[k]) : 0.0f;
        values[k] = v < 0 ? 0.0f : v;
    }
    for (std::size_t k = 0; k < 4; ++k) run.disp[k] = values[k];
}

void zeroGauges(RecordRow& row) {
    for (int k = 0; k < 4; ++k) row.Values[Value::Gauge1 + k] = 0;
}

} // namespace

void advanceAnchorGauges(GaugeRun& run, int level, UniformSource& random) {
    const float m = run.maxDisp;
    const int n = run.planLevels;
    const bool last = level == run.levelTotal;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!run.inUse[k]) continue;
        float& g = run.disp[k];
        const bool gap = single(double(m) - g) > 0;
        if (last && gap) {
            const double r1 = random.next();
            const double r2 = random.next();
            const float q = single(g + single((1 + std::floor(2 * r1) / 100) * single(m - g)));
            const double small = run.tier == 0   ? std::floor(2 * r2) / 1000
                                 : run.tier == 1 ? std::floor(1000 * r2) / 10000
                                                 : std::floor(100 * r2) / 1000;
            g = single(q + small);
        } else if (last) {
            g = single(g + (run.tier == 0 ? draw(random, 3, 100) : draw(random, 1000, 10000)));
        } else if (gap) {
            if (run.tier == 2) {
                // A level past the plan would divide by zero: the gauge stays.
                const int share = n - level + 2;
                if (share == 0) continue;
                const float moved = single(g + single(single(m - g) / share));
                g = single(moved + draw(random, 100, 1000));
            } else {
                const float moved = single(g + single(double(m) / n));
                g = single(moved +
                           (run.tier == 0 ? draw(random, 2, 100) : draw(random, 1000, 10000)));
            }
        } else {
            g = single(g + (run.tier == 0 ? draw(random, 2, 100) : draw(random, 1000, 10000)));
        }
    }
}

void retreatAnchorGauges(GaugeRun& run, int level, int unloadLast, UniformSource& random) {
    const float f = run.finalDisp;
    const int n = unloadLast + 1;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!run.inUse[k]) continue;
        float& g = run.disp[k];
        const bool above = g > f;
        if (above && level == unloadLast) {
            const double r1 = random.next();
            const double r2 = random.next();
            const float span = single(single(g - f) - 1.0);
            const float moved = single(g - single((1 + std::floor(2 * r1) / 10) * span));
            g = single(moved - std::floor(100 * r2) / 1000);
        } else if (above) {
            const float span = single(single(g - f) - 1.0);
            const float share =
                single(single(double(span) / (n - level + 1)) * single(double(level + 1) / n));
            g = single(single(g - share) - draw(random, 10, 1000));
        } else {
            g = single(g - draw(random, 1000, 10000));
        }
    }
}

void writeResidualReadings(GaugeRun& run, RecordRow& row, UniformSource& random) {
    if (!run.generate) return zeroGauges(row);
    run.disp.fill(single(double(run.finalDisp) + 0.9));
    writeStep(run, row, [&](float g) { return single(g - draw(random, 100, 1000)); });
}

void writeAnchorUnloadReadings(GaugeRun& run, int level, int unloadLast,
                               const std::array<float, 4>& peak, RecordRow& row,
                               UniformSource& random) {
    if (!run.generate) return zeroGauges(row);
    if (level == 0)
        run.disp.fill(single(double(run.finalDisp) + 0.5));
    else if (level == unloadLast)
        run.disp = peak;
    writeStep(run, row, [&](float g) { return single(g - draw(random, 100, 1000)); });
}

void writeFallingReadings(GaugeRun& run, RecordRow& row, UniformSource& random) {
    if (!run.generate) return zeroGauges(row);
    const double fine = run.tier == 0 ? 10000 : 1000;
    writeStep(run, row, [&](float g) {
        const double r1 = random.next(), r2 = random.next();
        const double r3 = random.next(), r4 = random.next();
        float v = single(g - std::floor(100 * r1) / fine);
        v = single(v - std::floor(10 * r2) / 1000);
        v = single(v - std::floor(100 * r3) / fine);
        return single(v - std::floor(10 * r4) / 1000);
    });
}

void advanceCycleGauges(GaugeRun& run, int level, int cycle, int lastCycle, UniformSource& random) {
    run.planLevels = std::max(1, run.levelTotal + 1);
    const int n = run.planLevels;
    const float maxDisp = run.maxDisp;
    float m = maxDisp;
    if (cycle != lastCycle) {
        const double r1 = random.next();
        m = single(std::floor(2 * r1) / 10 +
                   single(single((cycle + 1) * double(maxDisp)) / (lastCycle + 1)));
        const double r2 = random.next();
        const double r3 = random.next();
        const float scaled = single(std::floor(2 * r2) / 10 + single(double(m) * (level + 1)));
        m = single(std::floor(2 * r3) / 10 + single(double(scaled) / (run.levelTotal + 1)));
    }
    const bool last = level == run.levelTotal;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!run.inUse[k]) continue;
        float& g = run.disp[k];
        const bool below = single(double(m) - g) > 0;
        if (last && below) {
            const double r1 = random.next();
            const double r2 = random.next();
            const float reached = single(single((1 + std::floor(2 * r1) / 50) * single(m - g)) + g);
            const double small = run.tier == 0   ? std::floor(6 * r2) / 200
                                 : run.tier == 1 ? std::floor(1000 * r2) / 10000
                                                 : std::floor(100 * r2) / 1000;
            g = single(reached + small);
        } else if (last) {
            g = single(g + (run.tier == 0 ? draw(random, 3, 100) : draw(random, 1000, 10000)));
        } else if (below && run.tier == 2) {
            const float moved = single(g + single(single(m - g) / (n - level + 2)));
            // Gauge 3# takes the smaller term.
            g = single(moved + (k == 2 ? draw(random, 100, 1000) : draw(random, 1000, 1000)));
        } else if (below) {
            const float moved = single(single(double(m) / n) + g);
            g = single(moved + (run.tier == 0 ? draw(random, 6, 100) : draw(random, 1000, 10000)));
        } else {
            g = single(g + (run.tier == 0 ? draw(random, 6, 100) : draw(random, 1000, 10000)));
        }
    }
}

void retreatCycleGauges(GaugeRun& run, int level, int unloadLast, UniformSource& random) {
    const double c = run.tier == 0 ? 50 : (run.tier == 1 ? 35 : 20);
    run.finalDisp = single(run.finalDisp + single(double(run.finalDisp) * level / c));
    const float f = run.finalDisp;
    const int n = unloadLast + 1;
    const bool last = level == unloadLast;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!run.inUse[k]) continue;
        float& g = run.disp[k];
        const bool above = single(double(g) - f) > 0;
        const float distance = std::fabs(single(single(g - f) - 1.0));
        if (last && above) {
            const double r1 = random.next(), r2 = random.next();
            const double r3 = random.next(), r4 = random.next();
            float v = single(g - single((1 + std::floor(2 * r1) / 10) * distance));
            v = single(v - std::floor(1000 * r2) / 10000);
            v = single(v - std::floor(1000 * r3) / 10000);
            g = single(v - std::floor(1000 * r4) / 10000);
        } else if (last) {
            g = single(g - (run.tier == 2 ? draw(random, 1000, 10000) : draw(random, 10, 100)));
        } else if (above) {
            const float share =
                single(single(double(level + 1) / n) * single(double(distance) / (n - level + 1)));
            g = single(single(g - share) - draw(random, 10, 1000));
        } else {
            g = single(g - draw(random, 1000, 10000));
        }
    }
}

} // namespace vrt
