// Standard codes: the code of a standard name as data files spell it, the test type of a code.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace vrt {

// Test categories derived from the standard code.
namespace TestType {
inline constexpr int Plate = 0;
inline constexpr int Compression = 1;
inline constexpr int SelfBalanced = 2;
inline constexpr int AnchorMultiCycle = 3;
inline constexpr int HorizontalMultiCycle = 4;
inline constexpr int Uplift = 5;
inline constexpr int AnchorSingleCycle = 6;
inline constexpr int HorizontalSingleCycle = 7;
} // namespace TestType

inline constexpr int CustomStandardCode = 9;
inline constexpr int NamedCustomStandardBase = 90000;

struct StandardName {
    int code;
    const char16_t* name;
};
const std::array<StandardName, 204>& standardNames();

// The code of a stored standard name (blanks around it ignored, everything else exact);
// -1 for an empty name or one not in the list.
int StandardCodeFromName(QStringView name);

bool isCustomStandard(int standardCode);

// True when the code lies in one of the ranges (both ends included).
inline bool codeIn(int code, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [low, high] : ranges)
        if (code >= low && code <= high) return true;
    return false;
}

// The uplift pile standards that the header, curve and naming steps all count as uplift; each
// of them adds its own further codes.
inline bool isUpliftPileStandard(int code) {
    return codeIn(code, {{13, 13}, {19, 19}, {70, 70}, {81, 81}, {115, 115}, {118, 118},
                         {140, 140}, {147, 147}, {152, 152}, {154, 154}, {169, 169}, {178, 178}});
}

// The test category of a code. For the custom codes (9, and 90000 on) the category is the one
// stored with the test (header item 36 A, passed in as its text); when that is no number the
// listed result, 1, stands.
int TestTypeFromCode(int standardCode, QStringView storedTestType = {});

} // namespace vrt
