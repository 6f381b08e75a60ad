// Steps and readings of the generated gauges: each partial sum is rounded to a single, as the
// stored readings are, and the random terms are drawn gauge by gauge in the order written.
#include "core/files/GeneratedGauges.h"

#include "core/model/RecordRow.h"

#include <cmath>

namespace vrt {

namespace {

// floor(k * r) / d: one of 0, 1/d, ..., (k - 1)/d.
double term(UniformSource& random, int k, double d) {
    return std::floor(k * random.next()) / d;
}

// The sum is formed in double and rounded once. Merging two nested calls into one sum would drop a
// rounding and could change the last digit of a reading.
float plus(float a, double b) {
    return static_cast<float>(double(a) + b);
}

} // namespace

// Reads `maxDisp`, so the caller sets it before this call. Both ends of the plan count: levels 3
// to 10 give 8, and the lower bound of 1 keeps the later divisions by `planLevels` away from zero.
void startGaugeRun(GaugeRun& run, int firstLevel, int levelTotal, float initialDisp,
                   UniformSource& random) {
    run.levelTotal = levelTotal;
    run.planLevels = std::max(1, levelTotal - firstLevel + 1);
    run.disp = {};
    const float m = run.maxDisp;
    run.tier = m > 0 && m <= 3 ? 0 : (m > 3 && m <= 6 ? 1 : 2);
    // Written as a negation so that a NaN also leaves the displacements at 0.
    if (!(initialDisp > 0)) return;
    for (float& g : run.disp) {
        const double r1 = random.next();
        // One draw picks the factor: 1 or 1.02 in tier 0, up to 1.08 in steps of 0.04 in tier 1,
        // up to 1.15 in steps of 0.05 in tier 2. An initial 2 mm in tier 1 with a draw of 0.5
        // gives 1.04 and so 2.08 mm, before the small terms are added.
        double factor = 1 + std::floor(2 * r1) / 50;
        if (run.tier == 1) factor = 1 + std::floor(3 * r1) / 25;
        if (run.tier == 2) factor = 1 + std::floor(4 * r1) / 20;
        g = static_cast<float>(double(initialDisp) * factor);
        g = plus(g, term(random, 1000, 10000));
        g = plus(g, term(random, 1000, 10000));
        if (run.tier == 2) g = plus(g, term(random, 1000, 10000));
    }
}

void advanceGauges(GaugeRun& run, int level, UniformSource& random) {
    const double m = run.maxDisp;
    const int n = run.planLevels;
    // The call comes after the readings of `level`, so the step from the last level but one is the
    // one that must bring the gauge to its maximum.
    const bool lastStep = level == run.levelTotal - 1;
    for (std::size_t k = 0; k < 4; ++k) {
        // A gauge not in use draws nothing, so switching one off shifts the random numbers of the
        // gauges after it.
        if (!run.inUse[k]) continue;
        float& g = run.disp[k];
        const bool below = m - g > 0;
        if (lastStep && below) {
            const double r1 = random.next();
            const double r2 = random.next();
            // Covers the whole distance left, or 1.1 times it: with m = 20 and g = 17 the gauge
            // reaches 20 or 20.3, and `j` is added on top.
            const float reached = static_cast<float>((1 + std::floor(2 * r1) / 10) * (m - g) + g);
            const double j = run.tier == 0   ? std::floor(6 * r2) / 100
                             : run.tier == 1 ? std::floor(1000 * r2) / 10000
                                             : std::floor(1000 * r2) / 1000;
            g = plus(reached, j);
        } else if (lastStep) {
            g = plus(g, run.tier == 0 ? term(random, 3, 100) : term(random, 1000, 10000));
        } else if (below) {
            double step = 0;
            if (run.tier == 2) {
                // A level past the plan with no room left divides by zero: the gauge stays.
                if (n - level + 2 == 0) continue;
                // The distance left is shared over the levels to come and weighted by the level,
                // so early steps are small: m = 20, g = 4, n = 10 and level 4 give 16 / 8 * 0.4 =
                // 0.8 mm.
                step = ((m - g) / (n - level + 2)) * (double(level) / n);
            } else {
                // The smaller tiers step by the plan alone, whatever the gauge shows: m = 3, n =
                // 10 and level 5 give 0.5 * 0.3 = 0.15 mm.
                step = (level / 10.0) * (m / n);
            }
            const float moved = plus(g, step);
            g = plus(moved, run.tier == 0   ? term(random, 6, 100)
                            : run.tier == 1 ? term(random, 1000, 10000)
                                            : term(random, 1000, 1000));
        } else {
            // A gauge already at or past its maximum only creeps on by the random term.
            g = plus(g, run.tier == 0 ? term(random, 6, 100) : term(random, 1000, 10000));
        }
    }
}

void retreatGauges(GaugeRun& run, int level, UniformSource& random) {
    const double f = run.finalDisp;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!run.inUse[k]) continue;
        float& g = run.disp[k];
        if (g - f > 0) {
            // Half the loading levels, rounded down, plus one share the way back to `finalDisp`.
            // The weight below grows as the level falls: g = 20, f = 8 and 10 planned levels give
            // a share of 2, of which level 4 takes half, leaving 19 mm before the random term.
            const double share = (g - f) / (std::floor(run.planLevels / 2.0) + 1);
            const float moved = static_cast<float>(g - ((9 - level) / 10.0) * share);
            g = plus(moved,
                     -(run.tier == 2 ? term(random, 1000, 1000) : term(random, 1000, 10000)));
        } else {
            g = plus(g, -(run.tier == 2 ? term(random, 1000, 10000) : term(random, 6, 100)));
        }
    }
}

void writeGauges(GaugeRun& run, GaugeWriter writer, RecordRow& row, UniformSource& random) {
    // The four readings are reached through one pointer, so gauges 1# to 4# must stand side by
    // side in `Values`.
    float* readings = &row.Values[Value::Gauge1];
    if (!run.generate) {
        for (int k = 0; k < 4; ++k) readings[k] = 0;
        return;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        if (!run.inUse[k]) {
            readings[k] = 0;
            continue;
        }
        const float g = run.disp[k];
        float v = 0;
        switch (writer) {
        case GaugeWriter::Jittered: {
            // The draws are named first because C++ leaves the order open in which a call's
            // arguments are evaluated. Drawing inside the nested calls could swap the two numbers.
            const double r1 = random.next(), r2 = random.next();
            v = plus(plus(g, std::floor(3 * r1) / 100), std::floor(10 * r2) / 1000);
            break;
        }
        case GaugeWriter::FineJittered: {
            const double r1 = random.next(), r2 = random.next(), r3 = random.next();
            v = plus(plus(plus(g, std::floor(10 * r1) / 1000), std::floor(10 * r2) / 1000),
                     std::floor(10 * r3) / 1000);
            break;
        }
        case GaugeWriter::Unload: {
            const double r1 = random.next(), r2 = random.next();
            // Tier 0 falls by at most 0.0099 mm here, the others by up to 0.099 mm. The second
            // term takes up to 0.009 mm more.
            const double first = std::floor(100 * r1) / (run.tier == 0 ? 10000 : 1000);
            v = plus(plus(g, -first), -(std::floor(10 * r2) / 1000));
            break;
        }
        case GaugeWriter::Rebound:
            v = plus(g, -term(random, 100, 1000));
            break;
        }
        const bool bounded = writer == GaugeWriter::Unload || writer == GaugeWriter::Rebound;
        readings[k] = bounded && v < 0 ? 0.0f : v;
    }
    // The next step starts from the readings as written, so jitter and the stop at 0 carry on into
    // later levels. A gauge not in use is set to 0 here too.
    for (std::size_t k = 0; k < 4; ++k) run.disp[k] = readings[k];
}

} // namespace vrt
