// The row of test-kind options ("试验类型") that the standard and new-test dialogs share: one
// radio button per family, in the order engineers know them.
#pragma once

#include "core/family/FamilyId.h"

#include <functional>
#include <map>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace vrt {

// Builds the group with its buttons into `buttons`; `toggledOn` is told the family whose button
// was switched on.
QGroupBox* makeFamilyOptions(QWidget* parent, std::map<FamilyId, QRadioButton*>& buttons,
                             std::function<void(FamilyId)> toggledOn);

} // namespace vrt
