// The self-balanced family's entry in the family table.
#pragma once

namespace vrt {

struct Family;
const Family& selfBalancedFamily();

} // namespace vrt
