// A box whose text goes into a one-line field of a data or settings file: it takes one line, no
// more than the field's bytes hold in the file's code page, so that no save cuts what the engineer
// typed or writes a line break into the file; what it refuses, it says beside the box.
#pragma once

#include <QValidator>

class QLineEdit;

namespace vrt {

class FieldWidthValidator : public QValidator {
public:
    // `bytes` 0: no limit of bytes, one line only.
    FieldWidthValidator(int bytes, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int bytes_;
};

// What such a box takes, in the words it says when it refuses an input.
QString oneLineFieldText(int bytes);

// Limits `box` to one line of what a field of `bytes` holds (its text in GBK), as typed or pasted,
// and has it say so when it refuses an input.
void limitToFieldBytes(QLineEdit* box, int bytes);
// One line only, for a box limited otherwise (a length in characters).
void takeOneLine(QLineEdit* box);

} // namespace vrt
