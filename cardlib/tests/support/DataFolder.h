// A temporary data folder for the card library: info.inf and code images written by a test.
#pragma once

#include <string>

class DataFolder {
public:
    // Points the library at a fresh folder (CARDVANE_DATA_DIR) and empties its fallback folder.
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const;
    // Writes info.inf and opens it with gen_FileOpen; returns what that returned.
    int openDefinitions(const std::string& text) const;

private:
    std::string path_;
};

// One Intel HEX record of the given type, with its checksum.
std::string hexRecord(unsigned address, const std::string& data, unsigned type = 0);
// Bytes 0, 1, 2 ... as a record's data.
std::string countingData(unsigned count, unsigned first = 0);
