// A stored value shown in a box whose length limit is shorter than the value: the box widens its
// limit to the value, so that it shows the value whole and taking it back gives the same value.
#pragma once

#include <QLineEdit>
#include <algorithm>

namespace vrt {

inline void showWholeText(QLineEdit* box, const QString& text) {
    box->setMaxLength(std::max(box->maxLength(), int(text.size())));
    box->setText(text);
}

} // namespace vrt
