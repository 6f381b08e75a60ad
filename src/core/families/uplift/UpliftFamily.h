// The uplift pile family's entry in the family table.
#pragma once

namespace vrt {

struct Family;
const Family& upliftFamily();

} // namespace vrt
