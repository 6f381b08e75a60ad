// Puts the window tests of this program on one screen of 1024 x 700 pixels at 96 dpi, the
// smallest the program is used on, under the "C.UTF-8" locale of a fresh Debian machine, before
// the application is made (Qt's offscreen platform takes its screens from a file); the
// application is then made as the program makes it.
#include "ui/app/Startup.h"

#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

struct ScreenOf1024 {
    ScreenOf1024() {
        const std::filesystem::path folder = std::filesystem::path(VRT_TEST_HOME) / "screen";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "screen-1024x700.json";
        // The test processes run side by side and read this one file: each writes a copy of its
        // own and renames it into place, so that none reads a file another is writing.
        const std::filesystem::path own =
            folder / ("screen-1024x700.json." + std::to_string(getpid()));
        std::ofstream(own) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, )"
                           << R"("height": 700, "logicalDpi": 96}]})";
        std::filesystem::rename(own, file);
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.string()).c_str(), 1);
        // The locale of a fresh Debian machine, whatever the machine running the tests has.
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
    }
};

const ScreenOf1024 screenOf1024;

// Before the first test, so that every window test meets the application the program runs in.
class ProgramApplication : public testing::Environment {
public:
    void SetUp() override {
        vrt::useProgramLocale();
        ensureApp();
        vrt::installQtTranslation(*qApp);
    }
};

testing::Environment* const programApplication =
    testing::AddGlobalTestEnvironment(new ProgramApplication);

} // namespace
