// Boxes limited to the bytes of the field they are stored in.
#include "ui/app/FieldWidthValidator.h"

#include "core/base/GbkText.h"

#include <QLineEdit>

namespace vrt {

FieldWidthValidator::FieldWidthValidator(int bytes, QObject* parent)
    : QValidator(parent), bytes_(bytes) {}

QValidator::State FieldWidthValidator::validate(QString& input, int&) const {
    // Blanks at the ends are trimmed before the text is stored.
    return encodeGbk(QStringView(input).trimmed()).size() <= bytes_ ? Acceptable : Invalid;
}

void limitToFieldBytes(QLineEdit* box, int bytes) {
    box->setValidator(new FieldWidthValidator(bytes, box));
}

} // namespace vrt
