// The horizontal family's entry in the family table.
#pragma once

namespace vrt {

struct Family;
const Family& horizontalFamily();

} // namespace vrt
