// One row of the batch export's results summary: the results of one file of the batch.
#pragma once

#include <QString>
#include <optional>

namespace vrt {

// The summary prints columns 1 to 11 for single piles and 1 to 10 for foundations; the two
// layouts share the first five columns. A value that was not found stays unset and prints
// empty.
struct BatchResultRow {
    enum class Layout { Unfilled, SinglePile, Foundation };

    Layout layout = Layout::Unfilled;
    int Position = 0;                               // 0: place in the batch list, from 1
    QString TestNumber;                             // 1: pile or test point number
    QString TestDate;                               // 2
    QString Size;                                   // 3: pile diameter (mm) or plate area
    std::optional<double> MaxLoad;                  // 4: kN, or kPa for foundations
    std::optional<double> MaxDisplacement;          // 5: mm
    std::optional<double> TotalDuration;            // 6 pile, 9 foundation: minutes
    std::optional<double> ResidualDisplacement;     // 7 pile, 10 foundation: mm
    std::optional<double> ReboundRatio;             // 8 pile: % of the maximum displacement
    std::optional<double> BearingCapacity;          // 9 pile: kN
    std::optional<double> ReactionWeight;           // 10 pile: kN the reaction must carry
    QString MethodName;                             // 11 pile: loading method of the standard
    std::optional<double> CharacteristicValue;      // 6 foundation: kPa
    std::optional<double> HalfLoadSettlement;       // 7 foundation: mm at half the maximum load
    std::optional<double> PointCharacteristicValue; // 8 foundation: kPa of the single point
    std::optional<int> StandardCode;                // the file's own standard (its decimals)
    QString FileName;                               // the file's name without its folder
    std::optional<bool> LoadInKn; // the file's loads: kN, or kPa (plate and foundation tests)
};

} // namespace vrt
