// The program's entry point.
#include "ui/app/Startup.h"

int main(int argc, char** argv) {
    return vrt::runProgram(argc, argv);
}
