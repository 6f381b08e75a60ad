// The jack and sensor dialog of readings transferred from the 7K2A controller, without its
// window: the values it shows and what "确定" writes, with the one-time copy into 1 E to 10 E.
#pragma once

#include <QString>

namespace vrt {

struct Session;
class Asker;

struct TransferredJack {
    QString jackNumber, pressure, output, jacks; // 12 A, 14 A, 15 A, 6 A
    QString sensorNumber, range, sensitivity;    // 9 C, 10 C, 11 C
    bool oilSensor = true;                       // 12 C is 1 or 2 (one that is no number too)
};

// The boxes as the dialog opens; the test is not changed.
TransferredJack loadTransferredJack(const Session& s);

// Boxes that must hold numbers, in the order they are checked.
enum class JackBox { None, Pressure, Output, Range, Sensitivity, Jacks };

// "确定": the first box that is no number is told ("请输入数字！") and returned, with nothing
// written; otherwise the values go into the header, the readings are marked "7K2A" and the
// copy of the equipment is made from them. The caller marks the change.
JackBox confirmTransferredJack(Session& s, const TransferredJack& entries, Asker& asker);

} // namespace vrt
