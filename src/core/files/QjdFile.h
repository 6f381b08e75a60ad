// The jack and sensor parameter file (".qjd"): records of 40 bytes without a header, read and
// written whole for the list the parameter file window edits.
#pragma once

#include "core/base/GbkText.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vrt {

struct QjdRecord {
    static constexpr int DiskSize = 40;
    std::int16_t Kind = 0; // 0 a jack, any other value a sensor
    FixedText<20> Number;  // in the code page, as stored
    std::int16_t Type = 0; // jack: 0 single oil circuit; sensor: 0 force, else oil pressure
    float Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;

    void pack(char* out) const;
    static QjdRecord unpack(const char* in);
    bool operator==(const QjdRecord&) const = default;
};

struct QjdRead {
    std::vector<QjdRecord> records;
    qint64 trailingBytes = 0; // bytes after the last whole record, left out of the records
    QByteArray tail;          // those bytes, so that a rewrite can keep them
};

// The whole records of the file; nullopt, with `error` set, when it cannot be read.
std::optional<QjdRead> readQjdFile(const QString& path, QString* error = nullptr);
// Writes the records, then `tail` as it stands, as the whole file through a temporary file;
// the failure in the program's words when it failed.
std::optional<QString> writeQjdFile(const QString& path, const std::vector<QjdRecord>& records,
                                    const QByteArray& tail = {});

} // namespace vrt
