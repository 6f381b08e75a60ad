// The conversion dialog "等效转换" of a self-balanced test: the six parameters of the equivalent
// pile-top conversion and the pile type; the check, the storing and the conversion are the core's
// (ConversionForm).
#pragma once

#include "core/families/selfbalanced/SelfBalancedConversionForm.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrt {

class ConversionDialog : public QDialog {
public:
    ConversionDialog(Session& s, Asker& asker, QWidget* parent = nullptr);

    // What the dialog did to the test, whether it was left by "等效转换", "退出" or its title bar.
    const CommandResult& result() const { return form_.result(); }

    QLineEdit* box(ConversionParameter p) const { return boxes_[std::size_t(p)]; }
    QRadioButton* compressionOption() const { return compression_; }
    QRadioButton* upliftOption() const { return uplift_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* convertButton() const { return convert_; }
    QPushButton* exitButton() const { return exit_; }

private:
    ConversionEntries entries() const;
    // After a refused check: the box its message named, its text selected for typing over.
    void focusRefusedBox();

    ConversionForm form_;
    std::array<QLineEdit*, ConversionParameterCount> boxes_{};
    QRadioButton* compression_ = nullptr;
    QRadioButton* uplift_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* convert_ = nullptr;
    QPushButton* exit_ = nullptr;
};

} // namespace vrt
