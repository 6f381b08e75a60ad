// Standard code lookup and the code-to-category sets.
#include "StandardCodes.h"

#include "base/VbNumber.h"

#include <QHash>
#include <initializer_list>
#include <utility>

namespace vrt {

namespace {

using Range = std::pair<int, int>; // inclusive

// Finds the code of a standard's name and the test category of a code. Names are looked up in a
// hash built once from standardNames(). Codes are compared with the inclusive ranges of
// kCategories from top to bottom, and the first match decides, so a range added twice counts only
// in the earlier set. Custom codes skip the table because their category is stored with the test.
// The -1 of an unknown name lies in no range and would come out as a compression test, so callers
// that care must check for it first.
struct CategorySet {
    int type;
    std::initializer_list<Range> codes;
};

// Codes not in any set are vertical compression tests (1).
const std::initializer_list<CategorySet> kCategories = {
    {TestType::Plate,
     {{2, 3},     {6, 6},     {10, 10},   {16, 17},   {32, 32},   {53, 53},   {57, 59},
      {63, 63},   {68, 68},   {71, 71},   {79, 79},   {87, 90},   {102, 104}, {119, 122},
      {136, 136}, {141, 142}, {155, 156}, {167, 168}, {172, 173}, {175, 176}, {248, 248},
      {261, 262}, {284, 284}, {291, 291}, {297, 297}}},
    {TestType::SelfBalanced,
     {{15, 15},
      {31, 31},
      {45, 45},
      {50, 52},
      {61, 61},
      {80, 80},
      {82, 84},
      {179, 179},
      {286, 286},
      {405, 406}}},
    {TestType::AnchorMultiCycle,
     {{20, 20},   {23, 23},   {25, 27},   {36, 36},   {38, 41},   {43, 43},   {66, 67},
      {95, 95},   {98, 98},   {109, 110}, {112, 114}, {117, 117}, {124, 125}, {127, 127},
      {130, 130}, {133, 133}, {190, 202}, {205, 209}, {213, 215}, {222, 227}, {235, 235},
      {237, 238}, {242, 244}, {247, 247}, {264, 273}, {292, 292}}},
    {TestType::HorizontalMultiCycle,
     {{62, 62}, {76, 76}, {144, 144}, {157, 157}, {159, 159}, {165, 165}, {170, 170}, {402, 402}}},
    {TestType::Uplift,
     {{13, 13},
      {19, 19},
      {70, 70},
      {81, 81},
      {115, 115},
      {118, 118},
      {140, 140},
      {147, 147},
      {152, 152},
      {154, 154},
      {169, 169},
      {178, 178},
      {287, 287},
      {400, 401},
      {409, 409}}},
    {TestType::AnchorSingleCycle,
     {{21, 22},   {24, 24},   {28, 30},   {37, 37},   {42, 42},   {44, 44},   {55, 56},
      {94, 94},   {96, 97},   {99, 100},  {105, 108}, {111, 111}, {116, 116}, {126, 126},
      {128, 129}, {131, 132}, {134, 135}, {148, 148}, {162, 163}, {180, 189}, {204, 204},
      {210, 212}, {216, 221}, {228, 234}, {236, 236}, {239, 241}, {245, 246}, {274, 283},
      {285, 285}, {289, 290}, {293, 296}, {404, 404}}},
    {TestType::HorizontalSingleCycle,
     {{77, 77},
      {93, 93},
      {145, 145},
      {158, 158},
      {160, 160},
      {166, 166},
      {171, 171},
      {203, 203},
      {253, 253},
      {288, 288},
      {403, 403}}},
};

} // namespace

int StandardCodeFromName(QStringView name) {
    // Built on the first call and shared by later ones; C++ makes this initialisation thread-safe.
    // Should a name occur twice in the list, insert replaces the value and the later code wins.
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> h;
        for (const StandardName& s : standardNames()) h.insert(QString::fromUtf16(s.name), s.code);
        return h;
    }();
    // Only the name searched for is trimmed, so a listed name must itself have no outer blanks to
    // be found.
    const QString key = name.trimmed().toString();
    if (key.isEmpty()) return -1;
    return byName.value(key, -1);
}

// Code 9 and codes from 90000 up are custom; 89999 is not.
bool isCustomStandard(int standardCode) {
    return standardCode == CustomStandardCode || standardCode >= NamedCustomStandardBase;
}

int TestTypeFromCode(int standardCode, QStringView storedTestType) {
    if (isCustomStandard(standardCode)) {
        // Text that is no number, or a number toInt32 does not accept, falls through to
        // compression. An accepted value is returned without being compared with the TestType
        // constants.
        if (const auto v = toNumber(storedTestType))
            if (const auto whole = toInt32(*v)) return *whole;
        return TestType::Compression;
    }
    // Code 58 lies in 57 to 59 and gives Plate (0), 107 lies in 105 to 108 and gives
    // AnchorSingleCycle (6), and 54 lies in no range and gives Compression (1).
    for (const CategorySet& set : kCategories)
        for (const Range& r : set.codes)
            if (standardCode >= r.first && standardCode <= r.second) return set.type;
    return TestType::Compression;
}

} // namespace vrt
