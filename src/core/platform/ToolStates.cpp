// Menu and toolbar tool states by band and key.
#include "core/platform/ToolStates.h"

namespace vrt {

// Getters and setters share one map ordered by band, then key: getters read through state(), which
// never inserts, while setters write through slot(), which creates the entry on first use.
const ToolState& ToolStates::state(const QString& band, const QString& key) const {
    // Static because a reference to it is returned: a local default would be gone once the call
    // ends.
    static const ToolState unset;
    const auto it = tools_.find({band, key});
    return it == tools_.end() ? unset : it->second;
}

bool ToolStates::contains(const QString& band, const QString& key) const {
    return tools_.count({band, key}) != 0;
}

bool ToolStates::visible(const QString& band, const QString& key) const {
    return state(band, key).visible;
}
bool ToolStates::enabled(const QString& band, const QString& key) const {
    return state(band, key).enabled;
}
bool ToolStates::checked(const QString& band, const QString& key) const {
    return state(band, key).checked;
}
QString ToolStates::caption(const QString& band, const QString& key) const {
    return state(band, key).caption;
}
QString ToolStates::tooltip(const QString& band, const QString& key) const {
    return state(band, key).tooltip;
}

ToolState& ToolStates::slot(const QString& band, const QString& key) {
    // A new tool starts from the defaults here, so even setVisible(band, key, true) makes
    // contains() true and adds the tool to all().
    return tools_[{band, key}];
}

void ToolStates::setVisible(const QString& band, const QString& key, bool on) {
    slot(band, key).visible = on;
}
void ToolStates::setEnabled(const QString& band, const QString& key, bool on) {
    slot(band, key).enabled = on;
}
// Changes this tool alone: checking one leaves others on the band checked.
void ToolStates::setChecked(const QString& band, const QString& key, bool on) {
    slot(band, key).checked = on;
}
void ToolStates::setCaption(const QString& band, const QString& key, const QString& text) {
    slot(band, key).caption = text;
}
void ToolStates::setTooltip(const QString& band, const QString& key, const QString& text) {
    slot(band, key).tooltip = text;
}

} // namespace vrt
