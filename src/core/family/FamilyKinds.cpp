// The families of the test categories, their own categories and the order of their options.
#include "core/family/FamilyKinds.h"

#include "core/family/Family.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>

namespace vrt {

FamilyId familyOfCategory(int testType) {
    switch (testType) {
    case TestType::Plate:
        return FamilyId::Plate;
    case TestType::SelfBalanced:
        return FamilyId::SelfBalanced;
    case TestType::AnchorMultiCycle:
    case TestType::AnchorSingleCycle:
        return FamilyId::Anchor;
    case TestType::HorizontalMultiCycle:
    case TestType::HorizontalSingleCycle:
        return FamilyId::Horizontal;
    case TestType::Uplift:
        return FamilyId::Uplift;
    default:
        return FamilyId::CompressionPile;
    }
}

int categoryOfFamily(FamilyId family) {
    switch (family) {
    case FamilyId::CompressionPile:
        break;
    case FamilyId::Plate:
        return TestType::Plate;
    case FamilyId::Anchor:
        return TestType::AnchorMultiCycle;
    case FamilyId::Horizontal:
        return TestType::HorizontalMultiCycle;
    case FamilyId::Uplift:
        return TestType::Uplift;
    case FamilyId::SelfBalanced:
        return TestType::SelfBalanced;
    }
    return TestType::Compression;
}

std::array<FamilyId, FamilyCount> familiesInOptionOrder() {
    std::array<FamilyId, FamilyCount> order{};
    const auto all = families();
    std::transform(all.begin(), all.end(), order.begin(), [](const Family* f) { return f->id; });
    std::stable_sort(order.begin(), order.end(), [](FamilyId a, FamilyId b) {
        return familyOf(a).header.optionPlace < familyOf(b).header.optionPlace;
    });
    return order;
}

} // namespace vrt
