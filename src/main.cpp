// The program's entry point.
#include "core/export/EndingSignals.h"
#include "ui/app/Startup.h"

int main(int argc, char** argv) {
    // Before any thread starts: a signal ends a ".doc" conversion and its folder too.
    vrt::installEndingSignalHandling();
    return vrt::runProgram(argc, argv);
}
