// The rules by which a family's record grid takes what is typed: where its columns stand, the
// keys they take and the checks of a finished value. The grid (GridEditing) applies them.
#pragma once

#include <optional>

namespace vrt {

struct EditSheet;
struct FamilyRecords;

// What a column holds, where the grid has rules for it.
enum class ColumnContent {
    Unruled, // the row number, and every column of a view without rules
    Load,
    Oil,
    Time,
    Interval,
    Cycle,
    Reading, // gauges, the jack stroke, the displacement of the load-settlement view
    Average,
    Elapsed,
    Increment,
};

// The keys a column takes while it is edited.
enum class KeyClass { Number, SignedNumber, ClockTime, Cycle, Free };

// The check of a typed number: its length, and its range as the single it is stored as.
struct NumberRule {
    int maxLength = 0;
    double maximum = 0;
    std::optional<double> minimum;
};

struct RecordEditRules {
    // The column of the record view that holds the clock times.
    int (*timeColumn)(int recordLayout, int standardCode);
    // What a column of the record view holds; column 1 is the load in every record view.
    ColumnContent (*recordColumn)(const EditSheet& sheet, int col);
    // The keys a column without rules takes, the load excepted (it takes plain numbers in every
    // view).
    KeyClass (*unruledKeys)(const EditSheet& sheet, int col);
    // The load-settlement view has rules (load, minutes, displacements, increments); otherwise
    // its columns take what is typed as a view without rules does.
    bool loadSettlementRules;
    // The check of a typed oil pressure.
    NumberRule oil;
    // "--" in the oil-pressure column marks a reading without pressure: it can be typed, and is
    // taken with one more beep.
    bool oilDashForNoPressure;
    // The readings of the oil-pressure layout take values up to 99999 (else 9999).
    bool widerReadingsWithOil;
    // A typed average is checked as a reading; otherwise it is taken as typed.
    bool averagesChecked;
    // The largest number the cycle column takes (from 1): a level's readings counted up.
    int mostCycles = 5;
    // The gauge a column of the record view shows (0 for 1#), or -1 for any other column; null
    // where the table shows every gauge's cell as it holds it.
    int (*gaugeOfColumn)(const EditSheet& sheet, int col) = nullptr;
};

// The rules of ordinary reading records.
const RecordEditRules& ordinaryEditRules();

// The rules of a family's records: its own, or those of ordinary records.
const RecordEditRules& editRulesOf(const FamilyRecords& records);

} // namespace vrt
