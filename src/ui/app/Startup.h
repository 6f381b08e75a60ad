// Start of the program: reads the settings and takes the command line.
#pragma once

namespace vrt {

int runProgram(int argc, char** argv);

} // namespace vrt
