// What the window shows of the open test and how: the table and curve on show, the compared file,
// the raw-reading view and the gauges chosen for the three-gauge curves.
#pragma once

#include "core/model/LevelWalk.h"
#include "core/model/RecordTable.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace vrt {

struct StoredTest;

struct ViewState {
    int TableView = 0; // 1 record, 2 load-settlement, 3 summary
    int CurveView = 0; // 1 Q-s, 2 s-lgQ, 3 s-lgt
    // A new test with the oil-pressure column waits for the equipment dialog to confirm the
    // jack data its readings' oil pressures are worked out from.
    bool RecalcOilPressure = false;

    // --- compared file ---
    RowTable CompareTable; // a compared file, or the image built before saving
    int CompareState = 0;  // rows of CompareTable before its first "11111"
    std::array<int, 4> CompareChannelEnabled{1, 1, 1, 1};
    std::vector<FlaggedReading> CompareFlaggedReadings1;
    std::vector<FlaggedReading> CompareFlaggedReadings2;
    std::array<QString, 21> CompareSlotNames; // curve names of a comparison, 0 the open test
    // The pile number and the file name of each compared curve (from 1), which its name is made
    // of: the file name where two curves share a pile number.
    std::array<QString, 21> CompareSlotPileNumbers;
    std::array<QString, 21> CompareSlotFileNames;
    int CompareCount = 1; // curves compared, the open test's own included

    // --- raw-reading view ---
    // While on, the test shows the readings as the instrument transferred them; the working
    // test waits here, unchanged, and comes back whole when the view ends.
    bool OriginalCurveShown = false;
    std::shared_ptr<const StoredTest> OriginalCurveBackup;

    // --- three-gauge anchor curves ---
    int GaugeCurveSet = 0;
    bool ThreeGaugeMode = false;
    int GaugeMask = 0;
    std::array<int, 4> ChannelEnabledSaved{};
};

} // namespace vrt
