// Start of the program: reads the settings and takes the command line.
#pragma once

namespace vrt {

inline constexpr const char* ProgramTitle = "VRT 静力载荷数据处理软件 3.8.0";

int runProgram(int argc, char** argv);

} // namespace vrt
