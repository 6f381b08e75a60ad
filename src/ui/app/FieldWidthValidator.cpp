// Boxes limited to one line of the bytes of the field they are stored in.
#include "ui/app/FieldWidthValidator.h"

#include "core/base/GbkText.h"

#include <QLineEdit>
#include <QToolTip>
#include <algorithm>

namespace vrt {

namespace {

bool holdsControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

void sayWhatItTakes(QLineEdit* box, int bytes) {
    QObject::connect(box, &QLineEdit::inputRejected, box, [box, bytes] {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), oneLineFieldText(bytes),
                           box);
    });
}

} // namespace

FieldWidthValidator::FieldWidthValidator(int bytes, QObject* parent)
    : QValidator(parent), bytes_(bytes) {}

QValidator::State FieldWidthValidator::validate(QString& input, int&) const {
    // A line break or tab (pasted) would go into the one-line field of the file.
    if (holdsControl(input)) return Invalid;
    // Blanks at the ends are trimmed before the text is stored.
    return bytes_ <= 0 || encodeGbk(QStringView(input).trimmed()).size() <= bytes_ ? Acceptable
                                                                                   : Invalid;
}

QString oneLineFieldText(int bytes) {
    const QString line = QStringLiteral("这里只能输入一行文字，不能有换行、制表符等控制字符");
    if (bytes <= 0) return line + u'。';
    return line + QStringLiteral("，最多 %1 个字节（%2 个汉字）。").arg(bytes).arg(bytes / 2);
}

void limitToFieldBytes(QLineEdit* box, int bytes) {
    box->setValidator(new FieldWidthValidator(bytes, box));
    sayWhatItTakes(box, bytes);
}

void takeOneLine(QLineEdit* box) {
    limitToFieldBytes(box, 0);
}

} // namespace vrt
