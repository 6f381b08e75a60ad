// The groups of standard codes that decide which curve commands the menus offer: families of
// the standard facts.
#pragma once

#include "core/standards/StandardFacts.h"

namespace vrt::menucodes {

// Anchor standards: the second curve is load-displacement (P-s) or none, never s-lgQ.
inline bool isAnchorCurveCode(int code) {
    return inFamily(code, StandardFamily::AnchorCurveMenu);
}

// Anchor standards that draw neither the second nor the third curve.
inline bool isAnchorNoLogCode(int code) {
    return inFamily(code, StandardFamily::AnchorNoLogCurves);
}

// Anchor standards whose second curve is always P-s, whatever the test type.
inline bool isAnchorPsCode(int code) {
    return inFamily(code, StandardFamily::AnchorPsCurve);
}

// Anchor standards that draw the s-lgt curve.
inline bool isAnchorSlgtCode(int code) {
    return inFamily(code, StandardFamily::AnchorSlgtCurve);
}

// Standards whose creep readings follow the T1 and T2 times the user sets.
inline bool isT1T2Code(int code) {
    return inFamily(code, StandardFamily::T1T2Times);
}

// Standards that may draw one curve per gauge.
inline bool isThreeGaugeCode(int code) {
    return isThreeGaugeStandard(code);
}

// Standards that draw the creep curve of displacement increments.
inline bool isDeltaSlgtCode(int code) {
    return inFamily(code, StandardFamily::DeltaSlgtCurve);
}

} // namespace vrt::menucodes
