// The text fields of a header row and of a settings record (which has A to C only).
#pragma once

namespace vrt {

enum class Field { A, B, C, D, E };

} // namespace vrt
