// The anchor family: its entry in the family table and the parts it gives of its own.
#pragma once

namespace vrt {

struct Family;
struct FamilyCurves;
struct FamilyHeader;

const Family& anchorFamily();
const FamilyHeader& anchorHeader();
const FamilyCurves& anchorCurves();

} // namespace vrt
