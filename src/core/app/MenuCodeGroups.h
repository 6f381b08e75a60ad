// The groups of standard codes that decide which curve commands the menus offer.
#pragma once

#include "model/GaugeSelection.h"
#include "model/StandardCodes.h"

namespace vrt::menucodes {

// Anchor standards: the second curve is load-displacement (P-s) or none, never s-lgQ.
inline bool isAnchorCurveCode(int code) {
    return codeIn(code, {{20, 30},
                         {36, 44},
                         {66, 67},
                         {94, 100},
                         {105, 114},
                         {148, 148},
                         {162, 163},
                         {180, 202},
                         {204, 204},
                         {207, 247},
                         {264, 283},
                         {285, 285},
                         {289, 290},
                         {292, 294}});
}

// Anchor standards that draw neither the second nor the third curve.
inline bool isAnchorNoLogCode(int code) {
    return codeIn(code, {{21, 22},
                         {24, 24},
                         {28, 30},
                         {37, 37},
                         {42, 42},
                         {44, 44},
                         {94, 94},
                         {96, 97},
                         {99, 100},
                         {111, 111},
                         {148, 148},
                         {162, 163},
                         {204, 204},
                         {274, 276},
                         {280, 280},
                         {285, 285},
                         {289, 289}});
}

// Anchor standards whose second curve is always P-s, whatever the test type.
inline bool isAnchorPsCode(int code) {
    return codeIn(code, {{207, 233}});
}

// Anchor standards that draw the s-lgt curve.
inline bool isAnchorSlgtCode(int code) {
    return codeIn(code, {{111, 111},
                         {182, 183},
                         {222, 233},
                         {240, 241},
                         {267, 273},
                         {277, 279},
                         {281, 283},
                         {289, 289}});
}

// Standards whose creep readings follow the T1 and T2 times the user sets.
inline bool isT1T2Code(int code) {
    return codeIn(code, {{124, 135}, {205, 206}, {264, 264}});
}

// Standards that may draw one curve per gauge.
inline bool isThreeGaugeCode(int code) {
    return isThreeGaugeStandard(code);
}

// Standards that draw the creep curve of displacement increments.
inline bool isDeltaSlgtCode(int code) {
    return codeIn(code, {{133, 133}, {270, 273}});
}

} // namespace vrt::menucodes
