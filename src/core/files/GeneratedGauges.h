// The gauge readings of a generated reference record: the running displacement of gauges 1# to
// 4# through a generation, its steps between levels and the writers of a row's readings.
#pragma once

#include "core/base/UniformRandom.h"

#include <array>

namespace vrt {

struct RecordRow;

// The displacement state of one generation run. Every number is a single, as stored.
struct GaugeRun {
    std::array<float, 4> disp{}; // running displacement of gauges 1# to 4#, mm
    int tier = 2;                // 0: 0 < max <= 3 mm, 1: 3 < max <= 6 mm, 2: any other max
    int planLevels = 1;          // loading levels of the run, at least 1
    std::array<bool, 4> inUse{true, true, true, true};
    bool generate = true; // false: every reading is 0 and the displacements stay as they are
    float maxDisp = 0;
    float finalDisp = 0;
    int levelTotal = 0; // the last loading level
};

// Sets the level count, the tier and the starting displacements a little above `initialDisp`
// (all four gauges, in use or not; 0 without drawing when `initialDisp` is 0 or below).
void startGaugeRun(GaugeRun& run, int firstLevel, int levelTotal, float initialDisp,
                   UniformSource& random);

// One loading level up after the readings of level `level`; one unloading level down before
// the readings of level `level`. Gauges not in use keep their displacements.
void advanceGauges(GaugeRun& run, int level, UniformSource& random);
void retreatGauges(GaugeRun& run, int level, UniformSource& random);

// The readings of gauges 1# to 4# of `row` from the running displacement, which then takes them
// (a gauge not in use reads 0). Jittered readings rise by up to 0.029 mm, fine ones by up to
// 0.027 mm; unloading and rebound readings fall and never go below 0.
enum class GaugeWriter { Jittered, FineJittered, Unload, Rebound };
void writeGauges(GaugeRun& run, GaugeWriter writer, RecordRow& row, UniformSource& random);

} // namespace vrt
