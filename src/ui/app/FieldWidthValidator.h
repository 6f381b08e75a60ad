// A box whose text goes into a fixed field of a data or settings file: it takes no more than the
// field's bytes hold in the file's code page, so that no save cuts what the engineer typed.
#pragma once

#include <QValidator>

class QLineEdit;

namespace vrt {

class FieldWidthValidator : public QValidator {
public:
    FieldWidthValidator(int bytes, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int bytes_;
};

// Limits `box` to what a field of `bytes` holds (its text in GBK), as typed or pasted.
void limitToFieldBytes(QLineEdit* box, int bytes);

} // namespace vrt
