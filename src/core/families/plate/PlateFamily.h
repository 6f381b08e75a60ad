// The plate family: its entry in the family table and the parts it gives of its own.
#pragma once

namespace vrt {

struct Family;
struct FamilyHeader;

const Family& plateFamily();
const FamilyHeader& plateHeader();

} // namespace vrt
