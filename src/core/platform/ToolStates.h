// The state of every menu and toolbar tool, kept apart from any widget: the main window's
// actions follow it, and tests read it directly.
#pragma once

#include <QString>
#include <map>
#include <utility>

namespace vrt {

struct ToolState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    QString caption;
    QString tooltip;

    bool operator==(const ToolState&) const = default;
};

// Tools are addressed by band and key together: the same key on two bands names two tools.
// A tool never set reads as the default state (visible, enabled, unchecked, no texts).
class ToolStates {
public:
    using ToolId = std::pair<QString, QString>; // band, key

    const ToolState& state(const QString& band, const QString& key) const;
    bool contains(const QString& band, const QString& key) const;

    bool visible(const QString& band, const QString& key) const;
    bool enabled(const QString& band, const QString& key) const;
    bool checked(const QString& band, const QString& key) const;
    QString caption(const QString& band, const QString& key) const;
    QString tooltip(const QString& band, const QString& key) const;

    void setVisible(const QString& band, const QString& key, bool on);
    void setEnabled(const QString& band, const QString& key, bool on);
    void setChecked(const QString& band, const QString& key, bool on);
    void setCaption(const QString& band, const QString& key, const QString& text);
    void setTooltip(const QString& band, const QString& key, const QString& text);

    // Every tool that was ever set, for the window that mirrors them.
    const std::map<ToolId, ToolState>& all() const { return tools_; }

private:
    ToolState& slot(const QString& band, const QString& key);

    std::map<ToolId, ToolState> tools_;
};

} // namespace vrt
