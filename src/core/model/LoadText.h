// How the tables of the screen and of the report write a load: the stored force, or the
// instrument's force per plate area when the test is in kPa, with the decimals the maximum load
// allows when the layout and the loads call for them, else a whole number.
#pragma once

#include "core/base/ShortText.h"

#include <QString>

namespace vrt {

struct TestDocument;

// What decides a table's load texts; the tables differ in which flag allows decimals and in
// whether the record layout must be one that carries them.
struct LoadTextPolicy {
    enum class DecimalsFlag {
        Readings, // some reading's load has a fraction (the record-type tables)
        Levels,   // some level's load has a fraction (level and load-settlement tables)
    };
    DecimalsFlag flag = DecimalsFlag::Readings;
    bool layoutDecides = true; // only the .vmk, .vrt and oil layouts carry decimals
    bool perArea = true;       // instrument forces are shown per plate area in kPa tests
};

// A policy settled for one table build.
struct LoadTextFormat {
    bool perArea = false;     // the instrument's forces are shown as pressures (kN / m²)
    bool areaMissing = false; // ... but there is no plate area to divide by
    bool decimals = false;
    float maxLoad = 0;
    float plateArea = 0;
};

// True when the loads of the test are an instrument's forces while the test is in kPa.
bool instrumentLoadsPerArea(const TestDocument& s);

LoadTextFormat loadTextFormat(const TestDocument& s, const LoadTextPolicy& policy = {});

// "##0.00" below a maximum load of 1000, "##0.0" below 10000, else a whole number; a whole
// number rounds halves to even. A load that cannot be shown (no plate area, not finite) is "--".
QString loadText(float stored, const LoadTextFormat& format);
// The same text made in place, for the cells of a table.
void loadText(float stored, const LoadTextFormat& format, ShortText& out);

} // namespace vrt
