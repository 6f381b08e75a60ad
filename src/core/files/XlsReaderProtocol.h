// What the ".xls" reader program (vrtxlsread) and the program that starts it agree on: its
// name, its exit codes and the frames it writes to its standard output. Plain C++, so that the
// reader needs nothing but libfreexl.
#pragma once

#include <cstdint>

namespace vrt::xlsreader {

inline constexpr const char* ProgramName = "vrtxlsread";

// The reader's output is bounded like one unpacked part of an ".xlsx".
inline constexpr std::int64_t MaxOutputBytes = std::int64_t(128) << 20;

// How the reader ends. Any other end (a signal, another code) means a damaged workbook.
enum ExitCode : int {
    Read = 0,
    CannotOpen = 10,
    NotWorkbook,
    Damaged,
    Encrypted,
    NoSheet,
    TooLarge,
    Usage,
};

// One frame per cell that holds something, in the byte order of the machine: row (4 bytes),
// column (2), type (1), length of the value (4), then the value.
enum CellType : std::uint8_t {
    Integer = 1, // a 32-bit integer
    Double = 2,  // a double
    Text = 3,    // UTF-8 text
};
inline constexpr int FrameHeaderBytes = 4 + 2 + 1 + 4;

} // namespace vrt::xlsreader
