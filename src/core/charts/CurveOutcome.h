// What a curve command did: whether the curve was drawn, or why not.
#pragma once

#include <QString>

namespace vrt {

struct CurveOutcome {
    bool drawn = false;
    QString message; // set when this version cannot draw the test's curve yet
};

} // namespace vrt
