// The kinds of data file the program knows, by the extension of their names.
#pragma once

namespace vrt {

// The kinds of data file, told by the file name's extension; Other for any other name.
enum class DataFileKind { Vrt, Vmk, Vhn, Horizontal, SelfBalanced, Other };

} // namespace vrt
