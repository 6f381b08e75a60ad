// The standard selection dialog "规范选择": test-type options, the list of standards, the
// parameter boxes and the plate area, over the dialog logic of the core.
#pragma once

#include "core/standards/StandardDialog.h"

#include <QDialog>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vrt {

class Asker;

class StandardSelectionDialog : public QDialog {
public:
    StandardSelectionDialog(const Session& s, const StandardCatalogue& catalogue, Asker& asker,
                            QWidget* parent = nullptr);

    StandardDialog& logic() { return logic_; }
    QComboBox* list() const { return list_; }
    QRadioButton* option(FamilyId group) const { return options_.at(group); }
    QLineEdit* box(int number) const { return boxes_.at(number); }
    // "确定", as the button does it.
    void pressOk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();

    StandardDialog logic_;
    Asker& asker_;
    std::map<FamilyId, QRadioButton*> options_;
    std::map<int, QLineEdit*> boxes_;
    QComboBox* list_ = nullptr;
    QWidget* plateArea_ = nullptr; // the plate-area box with its labels
    QWidget* bearing_ = nullptr;   // the characteristic value with its labels
    QLabel* bearingUnit_ = nullptr;
    bool showing_ = false; // the widgets are being set from the logic
};

} // namespace vrt
