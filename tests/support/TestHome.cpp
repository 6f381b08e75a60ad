// Points the per-user folders of a test program into the build tree before anything runs, so
// that no test reads or writes the settings, recent files or data of the user running them.
#include <cstdlib>
#include <string>

namespace {

struct TestHomeFolders {
    TestHomeFolders() {
        const std::string home = VRT_TEST_HOME;
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    }
};

const TestHomeFolders testHomeFolders;

} // namespace
