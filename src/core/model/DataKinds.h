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

// The records of a horizontal test's file (StoredTest::HorizontalFileLayout): a save writes the
// test back in the layout it was read in.
namespace HorizontalFileLayout {
inline constexpr int Rows = 0;     // one 116-byte record a row (112-byte files are read so too)
inline constexpr int OldPairs = 1; // two 267-byte records a row
inline constexpr int Pairs = 2;    // two 311-byte records a row
} // namespace HorizontalFileLayout

} // namespace vrt
