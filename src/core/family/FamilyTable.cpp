// The family of a test and the lookup of a family's entry in the table.
#include "core/family/Family.h"

#include "core/model/StoredTest.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

FamilyId familyIdOf(const StoredTest& test) {
    if (test.DataKind == DataKindCode::SelfBalanced) return FamilyId::SelfBalanced;
    if (test.DataKind == DataKindCode::Horizontal) return FamilyId::Horizontal;
    switch (test.TestTypeCode) {
    case TestType::Plate:
        return FamilyId::Plate;
    case TestType::Uplift:
        return FamilyId::Uplift;
    case TestType::AnchorMultiCycle:
    case TestType::AnchorSingleCycle:
        return FamilyId::Anchor;
    default:
        return FamilyId::CompressionPile;
    }
}

const Family& familyOf(FamilyId id) {
    return *families()[static_cast<std::size_t>(id)];
}

const Family* findFamily(const StoredTest& test) {
    const int kind = test.DataKind;
    if (kind != DataKindCode::Ordinary && kind != DataKindCode::SelfBalanced &&
        kind != DataKindCode::Horizontal)
        return nullptr;
    return &familyOf(test);
}

const Family& familyOf(const StoredTest& test) {
    return familyOf(familyIdOf(test));
}

} // namespace vrt
