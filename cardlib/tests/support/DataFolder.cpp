// A temporary data folder for the card library's tests.
#include "support/DataFolder.h"

#include "CardFile.h"
#include "cardvane.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

DataFolder::DataFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/cardvane-data-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    setenv("CARDVANE_DATA_DIR", path_.c_str(), 1);
    setFallbackDataFolder(nullptr);
}

DataFolder::~DataFolder() {
    gen_FileClose();
    unsetenv("CARDVANE_DATA_DIR");
    std::filesystem::remove_all(path_);
}

void DataFolder::write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << text;
}

int DataFolder::openDefinitions(const std::string& text) const {
    write("info.inf", text);
    return gen_FileOpen();
}

std::string hexRecord(unsigned address, const std::string& data, unsigned type) {
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    char text[16];
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(data.size()), address,
                  type);
    std::string record = text;
    for (unsigned char byte : data) {
        std::snprintf(text, sizeof text, "%02X", byte);
        record += text;
        sum += byte;
    }
    std::snprintf(text, sizeof text, "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
    return record + text;
}

std::string countingData(unsigned count, unsigned first) {
    std::string data;
    for (unsigned i = 0; i < count; ++i) data.push_back(static_cast<char>(first + i));
    return data;
}
