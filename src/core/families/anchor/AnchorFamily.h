// The anchor family's entry in the family table.
#pragma once

namespace vrt {

struct Family;
const Family& anchorFamily();

} // namespace vrt
