// The equipment dialog "设备信息": instrument, gauges, jack, sensor, stroke gauge and staff, with
// the sensor's calibration factor following the jack and sensor boxes.
#pragma once

#include "core/files/Equipment.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vrt {

class EquipmentDialog : public QDialog {
public:
    EquipmentDialog(Session& s, Asker& asker, QWidget* parent = nullptr);

    // What "确定" did; nothing changed unless the dialog was accepted.
    const CommandResult& result() const { return result_; }

    QLineEdit* pressureBox() const { return pressure_; }
    QLineEdit* outputBox() const { return output_; }
    QLineEdit* jacksBox() const { return jacks_; }
    QLineEdit* rangeBox() const { return range_; }
    QLineEdit* sensitivityBox() const { return sensitivity_; }
    QLineEdit* factorBox() const { return factor_; }
    QLineEdit* jackNumberBox() const { return jackNumber_; }
    QLineEdit* engineerBox() const { return engineer_; }
    QRadioButton* regressionOption() const { return regression_; }
    QRadioButton* forceSensorOption() const { return force_; }
    void pressOk();
    void pressLast();

private:
    EquipmentEntries entries() const;
    void show(const EquipmentEntries& e, bool sensorCaptionOnLoad);
    void updateCaptions(bool sensorCaptionOnLoad);
    void updateFactor();

    Session& s_;
    Asker& asker_;
    EquipmentEntries loaded_;
    CommandResult result_;
    QLineEdit *host_, *controller_, *instrumentModel_, *gaugeNumbers_, *gaugeModel_;
    QLineEdit *jackNumber_, *jackModel_, *output_, *pressure_, *jacks_;
    QLineEdit *sensorNumber_, *sensorModel_, *range_, *sensitivity_, *factor_;
    QLineEdit *wireNumber_, *wireModel_, *initialStroke_, *engineer_, *tester_;
    QRadioButton *formula_, *regression_, *oil_, *force_;
    QLabel *pressureLabel_, *outputLabel_, *rangeLabel_, *sensitivityLabel_;
};

} // namespace vrt
