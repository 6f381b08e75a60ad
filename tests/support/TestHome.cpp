// Points the per-user folders of a test program into the build tree before anything runs, so
// that no test reads or writes the settings, recent files or data of the user running them.
// Settings and data are the program's own (its process id): tests run side by side, and one
// that put the signature pictures in place lost them to another that took its own away.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

struct TestHomeFolders {
    std::string own;
    TestHomeFolders() {
        const std::string home = VRT_TEST_HOME;
        // A child the test starts (the dump tool, the program) finds its parent's folders.
        if (const char* given = std::getenv("VRT_TEST_OWN_HOME")) {
            setenv("XDG_CONFIG_HOME", (std::string(given) + "/config").c_str(), 1);
            setenv("XDG_DATA_HOME", (std::string(given) + "/data").c_str(), 1);
        } else {
            own = home + "/run/" + std::to_string(getpid());
            setenv("VRT_TEST_OWN_HOME", own.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (own + "/config").c_str(), 1);
            setenv("XDG_DATA_HOME", (own + "/data").c_str(), 1);
        }
        setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    }
    ~TestHomeFolders() {
        std::error_code ignored;
        if (!own.empty()) std::filesystem::remove_all(own, ignored);
    }
};

const TestHomeFolders testHomeFolders;

} // namespace
