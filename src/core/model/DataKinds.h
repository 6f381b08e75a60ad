// The kinds of open data and the layouts of an ordinary record file, as the stored test and the
// data-file table name them.
#pragma once

namespace vrt {

// Kinds of open data (StoredTest::DataKind).
namespace DataKindCode {
inline constexpr int Ordinary = 0;
inline constexpr int SelfBalanced = 2;
inline constexpr int Horizontal = 4;
} // namespace DataKindCode

// Layouts of an ordinary record file (StoredTest::RecordLayout).
namespace Layout {
inline constexpr int Vhn = 0;
inline constexpr int Vmk = 1;
inline constexpr int Vrt = 2;
inline constexpr int VrtOil = 3; // ".vrt" whose record table has an oil-pressure column
} // namespace Layout

} // namespace vrt
