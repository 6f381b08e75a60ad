// Puts the window tests of this program on one screen of 1024 x 700 pixels at 96 dpi, the
// smallest the program is used on, before the application is made: Qt's offscreen platform takes
// its screens from a file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ScreenOf1024 {
    ScreenOf1024() {
        const std::filesystem::path folder = std::filesystem::path(VRT_TEST_HOME) / "screen";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "screen-1024x700.json";
        std::ofstream(file) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, )"
                            << R"("height": 700, "logicalDpi": 96}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.string()).c_str(), 1);
    }
};

const ScreenOf1024 screenOf1024;

} // namespace
