// The gauge steps and unloading readings of the anchor record generators: the single-cycle
// steps toward the maximum and back toward the final displacement, the resets of the unloading
// readings, and the multi-cycle steps whose targets grow cycle by cycle.
#pragma once

#include "core/base/UniformRandom.h"
#include "core/files/GeneratedGauges.h"

#include <array>

namespace vrt {

struct RecordRow;

// Single-cycle loading level `level` (the run's levelTotal is the last loading index and its
// planLevels the number of loading levels). Gauges not in use keep their displacements.
void advanceAnchorGauges(GaugeRun& run, int level, UniformSource& random);
// Single-cycle unloading level `level` of the levels 0 to `unloadLast`, toward the final
// displacement plus 1 mm; nothing holds the result at 0.
void retreatAnchorGauges(GaugeRun& run, int level, int unloadLast, UniformSource& random);

// The unloading writers: each writes gauges 1# to 4# of `row` (0 for a gauge not in use, never
// below 0) and the running displacement takes them. Without displacements they write 0 and
// leave the running displacement alone.
// Residual: the displacement starts again at the final displacement plus 0.9 mm.
void writeResidualReadings(GaugeRun& run, RecordRow& row, UniformSource& random);
// First unloading level: starts at the final displacement plus 0.5 mm; last one: at `peak`.
void writeAnchorUnloadReadings(GaugeRun& run, int level, int unloadLast,
                               const std::array<float, 4>& peak, RecordRow& row,
                               UniformSource& random);
// Each reading falls by up to 0.0378 mm (tier 0) or 0.216 mm below the one before.
void writeFallingReadings(GaugeRun& run, RecordRow& row, UniformSource& random);

// Multi-cycle loading level `level` of cycle `cycle` (0 to `lastCycle`); the run's levelTotal
// is the cycle's last loading index. The target reaches the maximum only in the last cycle.
void advanceCycleGauges(GaugeRun& run, int level, int cycle, int lastCycle, UniformSource& random);
// Multi-cycle unloading level `level` of 0 to `unloadLast`: raises the run's finalDisp by
// level / 50, 35 or 20 (by tier) of itself, then steps toward it plus 1 mm.
void retreatCycleGauges(GaugeRun& run, int level, int unloadLast, UniformSource& random);

} // namespace vrt
