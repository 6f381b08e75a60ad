// The remarks text of a raw reading: the instrument's status flags in Chinese words, or the
// stored status text for files whose status holds words. One decoder for every raw-data table.
#pragma once

#include "core/base/GbkText.h"

#include <QString>

namespace vrt {

struct TestDocument;

// What decides how a status field reads, taken once per table.
struct StatusReading {
    bool flagCoded = false;      // the file keeps flag bytes in the status (".vrt", ".vmk", ...)
    bool instrumentFile = false; // made by the instrument: position 6 carries the under-pressure
    bool firmwareExtras = false; // the firmware records the alarm bytes 8 and 9
    bool oilSensor = true;       // sensor kind 1 or 2: an unconnected sensor is the oil one
};

// True for the data files whose status field holds flag bytes: ".vrt", ".vmk", ".vwy" and
// ".zph", the extension in any letter case.
bool statusIsFlagCoded(const QString& path);

// The reading of the open test's status fields: its file, its instrument identification, the
// firmware flag and the raw-data copy of the sensor kind (a kind that is no number counts as 1).
StatusReading statusReadingOf(const TestDocument& s);

// The trimmed remarks text of one status field. Flag positions are bytes of the field as
// stored, never characters of it read in the code page; a field of blanks only holds no flags.
QString statusRemarks(const FixedText<20>& status, const StatusReading& how);

} // namespace vrt
