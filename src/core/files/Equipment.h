// The equipment dialog without its window: the boxes as the test header fills them, and the
// sensor's calibration factor that follows the jack and sensor boxes.
#pragma once

#include "core/app/CommandResult.h"

#include <QString>

namespace vrt {

struct Session;
struct SessionParts;
class Asker;

// The boxes of the dialog, each with the header item (HeaderItem) it shows.
struct EquipmentEntries {
    QString host, controller, instrumentModel;    // HostNumber, ControllerNumber, InstrumentModel
    QString gaugeNumbers, gaugeModel;             // GaugeNumbers, GaugeModel
    bool regression = false;                      // PressureMode is 3: Y(MPa) = b x(kN) + a
    QString jackNumber, jackModel;                // JackNumber (and its continuation), JackModel
    QString output;                               // RatedJackOutput, or b (RegressionSlope)
    QString pressure;                             // RatedJackPressure, or a (RegressionIntercept)
    QString jacks;                                // JackCount: jacks in parallel
    bool oilSensor = true;                        // SensorKind is 1 or 2; else a force sensor
    QString sensorNumber, sensorModel;            // SensorNumber, SensorModel
    QString range, sensitivity;                   // SensorRange, SensorSensitivity
    QString wireNumber, wireModel, initialStroke; // DrawWireNumber, DrawWireModel, InitialStroke
    QString engineer, tester;                     // TestEngineer, Tester
    bool operator==(const EquipmentEntries&) const = default;
};

struct EquipmentForm {
    EquipmentEntries entries;
    bool wireEnabled = false; // the draw-wire stroke channel is in use
};

// The dialog as it opens. Items that hold no number show their defaults (sensor kind 1, range
// 80, sensitivity 1.8, rated pressure 63, rated output 5000, one jack, formula mode); the test
// itself is not changed by opening the dialog.
EquipmentForm loadEquipment(const SessionParts& s);

// Captions of the boxes that change meaning with the mode and the sensor kind.
QString pressureCaption(bool regression); // "额定油压(MPa)" or "千斤顶常数a"
QString outputCaption(bool regression);   // "额定出力(kN)" or "千斤顶系数b"
QString rangeCaption(bool oilSensor);
// `onLoad`: the force sensor's caption as opening and "上次信息" give it.
QString sensitivityCaption(bool oilSensor, bool onLoad);

// The calibration factor shown for the entries ("#0.000"), or empty; a force sensor whose
// factor cannot be worked out keeps `shown`.
QString calibrationFactor(const EquipmentEntries& e, const QString& shown);

// "上次信息": the boxes from their last entries in the settings; a record of sensor kind or mode
// that holds no number counts as 1. The stroke boxes stay as they are.
EquipmentEntries lastEquipment(const SessionParts& s, const EquipmentEntries& current);

// The boxes "确定" checks, in their order.
enum class EquipmentBox { None, Pressure, Output, Range, Sensitivity, Jacks };

struct EquipmentOutcome {
    CommandResult result;
    EquipmentBox refused = EquipmentBox::None; // the dialog stays open on this box
    // A text box whose text its header item cannot hold whole: the dialog stays open on it.
    QString EquipmentEntries::*overlong = nullptr;
};

// "确定": checks the jack and sensor values (numbers; the rated output and the number of jacks
// above 0) and that each text fits the header item it goes into ("输入内容太长，请缩短！" names
// none of it lost), then writes the boxes into the header items, the copy kept for the older layout and
// the last entries in the settings file at `settingsPath`. The regression's a and b go into
// HeaderItem::RegressionIntercept and HeaderItem::RegressionSlope only: the rated pressure and
// output in HeaderItem::RatedJackPressure and HeaderItem::RatedJackOutput stay. Entries as the
// dialog opened with, or no open document, change nothing; a change is one undo step. A new test
// that asked for it has its readings' oil pressures worked out from their loads (OilRecompute.h).
EquipmentOutcome confirmEquipment(Session& s, const EquipmentEntries& entries,
                                  const EquipmentEntries& loaded, Asker& asker,
                                  const QString& settingsPath);

} // namespace vrt
