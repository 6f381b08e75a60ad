// The uplift pile family: its entry in the family table and the parts it gives of its own.
#pragma once

namespace vrt {

struct Family;
struct FamilyHeader;
struct FamilyCurves;

const Family& upliftFamily();
const FamilyHeader& upliftHeader();
const FamilyCurves& upliftCurves();

} // namespace vrt
