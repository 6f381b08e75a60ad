// Reading the anchor scheme tables into levels, and the per-code choices of the unloading steps.
#include "core/files/AnchorSchemes.h"

#include "core/files/AnchorSchemeTables.h"

#include <QStringList>
#include <algorithm>

namespace vrt {

namespace {

std::vector<float> valuesOf(const QString& text) {
    std::vector<float> values;
    if (text.isEmpty()) return values;
    for (const QString& item : text.split(u','))
        values.push_back(static_cast<float>(item.toDouble()));
    return values;
}

std::vector<int> countsOf(const QString& text) {
    std::vector<int> counts;
    if (text.isEmpty()) return counts;
    for (const QString& item : text.split(u',')) counts.push_back(item.toInt());
    return counts;
}

// Levels of `values` with the readings of `counts` in the same order; a level without a count
// takes 0 (its level-start row alone).
std::vector<AnchorLevel> levelsOf(const std::vector<float>& values,
                                  const std::vector<int>& counts) {
    std::vector<AnchorLevel> levels;
    for (std::size_t i = 0; i < values.size(); ++i)
        levels.push_back({values[i], i < counts.size() ? counts[i] : 0});
    return levels;
}

bool among(int code, std::initializer_list<std::pair<int, int>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [code](const auto& r) { return code >= r.first && code <= r.second; });
}

} // namespace

std::optional<AnchorCycle> singleCyclePlan(int code) {
    for (const SingleCycleSchemeRow& row : singleCycleSchemeRows()) {
        if (row.code != code) continue;
        AnchorCycle plan;
        plan.loading = levelsOf(valuesOf(QString::fromUtf8(row.loading)),
                                countsOf(QString::fromUtf8(row.loadingReadings)));
        plan.unloading = levelsOf(valuesOf(QString::fromUtf8(row.unloading)),
                                  countsOf(QString::fromUtf8(row.unloadingReadings)));
        return plan;
    }
    return std::nullopt;
}

int cyclePeakIndex(const std::vector<float>& values) {
    int peak = 0;
    float best = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!(values[i] > best)) break;
        best = values[i];
        peak = int(i);
    }
    return peak;
}

CycleReadings cycleReadingCounts(int code, int cycle) {
    CycleReadings counts;
    for (const CycleCountRow& row : cycleCountRows()) {
        if (row.code != code) continue;
        const QStringList loading = QString::fromUtf8(row.loading).split(u';');
        const QStringList unloading = QString::fromUtf8(row.unloading).split(u';');
        if (cycle < 1 || cycle > loading.size()) return counts;
        counts.loading = countsOf(loading[cycle - 1]);
        counts.unloading = countsOf(unloading[cycle - 1]);
        return counts;
    }
    return counts;
}

std::vector<AnchorCycle> multiCyclePlan(int code) {
    std::vector<AnchorCycle> cycles;
    for (const CycleSchemeRow& row : cycleSchemeRows()) {
        if (row.code != code) continue;
        const QStringList texts = QString::fromUtf8(row.scheme).split(u'@');
        for (int c = 0; c < texts.size(); ++c) {
            const std::vector<float> values = valuesOf(texts[c]);
            // The peak is found by its place in the list, never by searching for its text.
            const auto split = values.begin() + cyclePeakIndex(values) + 1;
            const CycleReadings counts = cycleReadingCounts(code, c + 1);
            AnchorCycle cycle;
            cycle.loading = levelsOf({values.begin(), split}, counts.loading);
            cycle.unloading = levelsOf({split, values.end()}, counts.unloading);
            cycles.push_back(std::move(cycle));
        }
        break;
    }
    return cycles;
}

AnchorUnloadStep anchorUnloadStep(int code) {
    if (among(code, {{21, 21}, {37, 37}, {148, 148}, {186, 187}}))
        return AnchorUnloadStep::ResetToEnds;
    if (among(code, {{28, 28},
                     {30, 30},
                     {94, 94},
                     {96, 96},
                     {99, 100},
                     {106, 106},
                     {111, 111},
                     {180, 181},
                     {185, 185},
                     {188, 189},
                     {210, 212},
                     {216, 221},
                     {228, 234},
                     {239, 239},
                     {275, 283}}))
        return AnchorUnloadStep::Retreat;
    if (among(code, {{24, 24}, {29, 29}, {44, 44}, {107, 108}, {162, 163}, {236, 236}, {240, 241}}))
        return AnchorUnloadStep::Residual;
    return AnchorUnloadStep::None;
}

AnchorRecordDetails anchorRecordDetails(int code) {
    AnchorRecordDetails d;
    d.fineLoadingReadings = code == 180;
    d.narrowLowerLoads = code == 285;
    d.zeroFirstLevel = code == 284 || code == 291;
    if (code == 243) d.peakSecond = 5, d.peakThird = 5;
    if (code == 244) d.peakSecond = 1, d.peakThird = 9;
    return d;
}

} // namespace vrt
