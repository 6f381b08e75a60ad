// The jack and sensor dialog of readings transferred from the 7K2A controller, without its
// window: the values it shows and what "确定" writes, with the one-time copy into the raw-data
// copies.
#pragma once

#include <QString>

namespace vrt {

struct TestDocument;
class Asker;

// The boxes of the window, each with the header item (HeaderItem) it writes.
struct TransferredJack {
    QString jackNumber, pressure, output, jacks; // JackNumber, RatedJackPressure, RatedJackOutput,
                                                 // JackCount
    QString sensorNumber, range, sensitivity;    // SensorNumber, SensorRange, SensorSensitivity
    bool oilSensor = true;                       // SensorKind is 1 or 2 (one that is no number too)
};

// The boxes as the dialog opens; the test is not changed.
TransferredJack loadTransferredJack(const TestDocument& s);

// Boxes that must hold numbers, in the order they are checked.
enum class JackBox { None, Pressure, Output, Range, Sensitivity, Jacks };

// "确定": the first box that is no number is told ("请输入数字！") and returned, with nothing
// written; otherwise the values go into the header, the readings are marked "7K2A" and the
// copy of the equipment is made from them. The caller marks the change.
JackBox confirmTransferredJack(TestDocument& s, const TransferredJack& entries, Asker& asker);

} // namespace vrt
