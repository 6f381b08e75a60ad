// The uplift pile family: its entry in the family table and the parts it gives of its own.
#pragma once

namespace vrt {

struct Family;
struct FamilyCurves;

const Family& upliftFamily();
const FamilyCurves& upliftCurves();

} // namespace vrt
