// The new-test dialog "新建文件": test kind, table kind, the standard and its parameters, the
// loads, gauges, start time and the options of the reference data, over the dialog logic of
// the core.
#pragma once

#include "core/files/NewTestForm.h"

#include <QDialog>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vrt {

struct SessionParts;

class Asker;

class NewTestDialog : public QDialog {
public:
    NewTestDialog(const SessionParts& s, const StandardCatalogue& catalogue, Asker& asker,
                  QWidget* parent = nullptr);

    NewTestForm& logic() { return logic_; }
    QRadioButton* kindOption(FamilyId kind) const { return kinds_.at(kind); }
    QRadioButton* tableOption(bool loadSettlement) const {
        return loadSettlement ? lsTable_ : recordTable_;
    }
    QComboBox* list() const { return list_; }
    QLineEdit* box(int number) const { return boxes_.at(number); }
    QCheckBox* gauge(int k) const { return gauges_.at(std::size_t(k)); }
    QCheckBox* includeOilOption() const { return includeOil_; }
    // "确定", as the button does it. After an accepted dialog, takeOutcome() gives the test.
    void pressOk();
    NewTestOutcome takeOutcome() { return std::move(outcome_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();
    QLineEdit* makeBox(int number, QWidget* parent);

    NewTestForm logic_;
    Asker& asker_;
    NewTestOutcome outcome_;
    std::map<FamilyId, QRadioButton*> kinds_;
    QRadioButton* recordTable_ = nullptr;
    QRadioButton* lsTable_ = nullptr;
    std::map<int, QLineEdit*> boxes_;
    std::array<QCheckBox*, 12> gauges_{};
    QComboBox* list_ = nullptr;
    QLabel* loadUnit_ = nullptr;
    QWidget* plateArea_ = nullptr;
    QGroupBox* gaugeFrame_ = nullptr;
    QGroupBox* timeFrame_ = nullptr;
    QGroupBox* optionFrame_ = nullptr;
    QDateTimeEdit* startTime_ = nullptr;
    QCheckBox* makeDisplacements_ = nullptr;
    QCheckBox* includeUnloading_ = nullptr;
    QCheckBox* includeOil_ = nullptr;
    QCheckBox* wholeLoads_ = nullptr;
    bool showing_ = false; // the widgets are being set from the logic
};

} // namespace vrt
