// The row of test-kind options of the standard and new-test dialogs.
#include "ui/standards/FamilyOptions.h"

#include "core/family/Family.h"
#include "core/family/FamilyKinds.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace vrt {

QGroupBox* makeFamilyOptions(QWidget* parent, std::map<FamilyId, QRadioButton*>& buttons,
                             std::function<void(FamilyId)> toggledOn) {
    auto* group = new QGroupBox(QStringLiteral("试验类型"), parent);
    auto* row = new QHBoxLayout(group);
    for (const FamilyId family : familiesInOptionOrder()) {
        auto* button =
            new QRadioButton(QString::fromUtf16(familyOf(family).header.optionCaption), group);
        row->addWidget(button);
        buttons[family] = button;
        QObject::connect(button, &QRadioButton::toggled, group, [toggledOn, family](bool on) {
            if (on) toggledOn(family);
        });
    }
    return group;
}

} // namespace vrt
