// The shared library as a host sees it: exactly the listed names, and the data's start values.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

std::set<std::string> namesInVersionScript() {
    std::ifstream file(CARDVANE_VERSION_SCRIPT);
    std::set<std::string> names;
    std::string line;
    bool global = false;
    const std::regex name(R"(^\s*([A-Za-z_][A-Za-z0-9_]*);\s*$)");
    while (std::getline(file, line)) {
        if (line.find("global:") != std::string::npos) global = true;
        if (line.find("local:") != std::string::npos) global = false;
        std::smatch match;
        if (global && std::regex_match(line, match, name)) names.insert(match[1]);
    }
    return names;
}

// The table's names, or (added) the library's own additions marked with "+".
std::set<std::string> namesInExportTable(bool added = false) {
    std::ifstream file(CARDVANE_EXPORT_TABLE);
    std::set<std::string> names;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        if ((line[0] == '+') == added) names.insert(added ? line.substr(1) : line);
    }
    return names;
}

std::set<std::string> namesTheLibraryExports() {
    std::string command = std::string(CARDVANE_NM) + " -D --defined-only " + CARDVANE_LIBRARY;
    FILE* pipe = popen(command.c_str(), "r");
    std::set<std::string> names;
    if (!pipe) return names;
    char line[512];
    const std::regex symbol(R"(^[0-9a-fA-F]*\s+[A-Za-z]\s+([^@\s]+).*$)");
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        std::smatch match;
        if (std::regex_match(text, match, symbol)) names.insert(match[1]);
    }
    pclose(pipe);
    return names;
}

} // namespace

TEST(Exports, TheLibraryExportsExactlyItsVersionScriptAndOnlyNamesOfTheTable) {
    const auto scripted = namesInVersionScript();
    const auto table = namesInExportTable();
    const auto additions = namesInExportTable(true);
    ASSERT_EQ(table.size(), 227u);
    ASSERT_FALSE(scripted.empty());
    EXPECT_EQ(namesTheLibraryExports(), scripted);
    for (const auto& name : scripted)
        EXPECT_TRUE(table.count(name) || additions.count(name)) << name;
    // An addition is exported with its code, never listed ahead of it.
    for (const auto& name : additions) EXPECT_TRUE(scripted.count(name)) << name;
    for (const char* data :
         {"g_Status", "g_ConnectType", "g_ProtocolType", "g_szCurCardName", "g_szBuff", "g_NetErr"})
        EXPECT_TRUE(scripted.count(data)) << data;
}

TEST(Exports, LoadedLibraryStartsWithItsDocumentedValues) {
    void* library = dlopen(CARDVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto byte = [&](const char* name) {
        return *static_cast<unsigned char*>(dlsym(library, name));
    };
    auto number = [&](const char* name) { return *static_cast<int*>(dlsym(library, name)); };
    EXPECT_EQ(byte("g_ProtocolType"), 1);
    EXPECT_EQ(number("g_IPnumber"), 1);
    EXPECT_EQ(byte("g_ConnectType"), 0);
    EXPECT_EQ(byte("g_Status"), 0);
    EXPECT_EQ(byte("g_SendNr"), 0);
    EXPECT_EQ(static_cast<char*>(dlsym(library, "g_szCurCardName"))[0], 0);
    // The insides stay inside.
    EXPECT_EQ(dlsym(library, "transact"), nullptr);
    EXPECT_EQ(dlsym(library, "crc16Ccitt"), nullptr);
    EXPECT_EQ(dlsym(library, "serialPort"), nullptr);

    using Status = int (*)();
    auto getStatus = reinterpret_cast<Status>(dlsym(library, "gen_GetStatus"));
    ASSERT_NE(getStatus, nullptr);
    *static_cast<unsigned char*>(dlsym(library, "g_Status")) = 0x31;
    EXPECT_EQ(getStatus(), 0x31);
    dlclose(library);
}

// A host declares the status, the link type and the protocol as 32-bit cells holding the byte
// value: each is four bytes of its own, so writing one leaves its neighbours as they were.
TEST(Exports, StatusLinkTypeAndProtocolAreCellsOfFourBytes) {
    void* library = dlopen(CARDVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const char* const names[] = {"g_Status", "g_ConnectType", "g_ProtocolType"};
    for (const char* name : names) {
        void* at = dlsym(library, name);
        ASSERT_NE(at, nullptr) << name;
        Dl_info info;
        ElfW(Sym)* symbol = nullptr;
        ASSERT_NE(dladdr1(at, &info, reinterpret_cast<void**>(&symbol), RTLD_DL_SYMENT), 0);
        ASSERT_NE(symbol, nullptr) << name;
        EXPECT_EQ(symbol->st_size, 4u) << name;
    }
    auto cell = [&](const char* name) { return static_cast<uint32_t*>(dlsym(library, name)); };
    EXPECT_EQ(*cell("g_Status"), 0u);
    EXPECT_EQ(*cell("g_ConnectType"), 0u);
    EXPECT_EQ(*cell("g_ProtocolType"), 1u);
    *cell("g_Status") = 0x31;
    *cell("g_ConnectType") = 1;
    auto getStatus = reinterpret_cast<int (*)()>(dlsym(library, "gen_GetStatus"));
    ASSERT_NE(getStatus, nullptr);
    EXPECT_EQ(getStatus(), 0x31);
    EXPECT_EQ(*cell("g_ProtocolType"), 1u);
    EXPECT_EQ(*cell("g_Status"), 0x31u);
    *cell("g_Status") = 0;
    *cell("g_ConnectType") = 0;
    dlclose(library);
}
