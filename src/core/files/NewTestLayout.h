// How a new test's reference table is laid out by test kind and standard: the readings of a
// loading, an unloading and the final level, whether a horizontal test is multi-cycle, the data
// kind, and the captions of the six header labels.
#pragma once

#include "core/family/FamilyId.h"

#include <QString>
#include <array>

namespace vrt {

struct NewTestLayout {
    // Timed readings after a level's first one (the caller adds one for the first reading).
    int loadReadings = 6;
    int unloadReadings = 3;
    int finalReadings = 6;
    bool cyclicHorizontal = false; // horizontal kind only
    int dataKind = 0;
    QString gaugeSpacing; // the multi-cycle horizontal test's gauge spacing in mm, else empty
    std::array<QString, 6> captions;
};

// `testKind` the family chosen in the new-test dialog; `plateAreaText` the dialog's plate-area
// box, shown trimmed in the sixth caption of a test in kPa.
NewTestLayout newTestLayout(FamilyId testKind, int standardCode, const QString& plateAreaText);

} // namespace vrt
