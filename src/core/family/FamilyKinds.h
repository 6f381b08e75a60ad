// The kinds of test the standard and new-test dialogs offer, one per family: the family a test
// category belongs to, the category of a family, and the order of the dialogs' options.
#pragma once

#include "core/family/FamilyId.h"

#include <array>

namespace vrt {

// The option the dialogs check when nothing calls for another: compression piles.
inline constexpr FamilyId DefaultFamily = FamilyId::CompressionPile;

// The family whose standards a test category is listed under: plate, uplift and self-balanced
// tests, anchors and horizontal tests (single or multi cycle); any other number (a custom
// standard may store one) a compression pile. Unlike familyIdOf, this asks no data file: a
// self-balanced or horizontal category names its family here.
FamilyId familyOfCategory(int testType);

// The category of a family's own custom standard, which also numbers its kind where the kind is
// stored (the new-test readings of the standard facts): the multi-cycle one of anchors and
// horizontal tests.
int categoryOfFamily(FamilyId family);

// Every family in the order of its option in the dialogs, left to right.
std::array<FamilyId, FamilyCount> familiesInOptionOrder();

} // namespace vrt
