// The channel dialog "通道设置": the gauges 1# to 12# and the draw-wire channel in use.
#pragma once

#include "core/files/ChannelChoice.h"

#include <QDialog>
#include <array>

class QCheckBox;

namespace vrt {

class ChannelDialog : public QDialog {
public:
    explicit ChannelDialog(const SessionParts& s, QWidget* parent = nullptr);

    // The boxes as they stand; taken by the command once the dialog was accepted.
    ChannelChoice choice() const;
    QCheckBox* gaugeBox(int gauge) const { return gauges_.at(std::size_t(gauge)); } // 0 is 1#
    QCheckBox* wireBox() const { return wire_; }

private:
    std::array<QCheckBox*, 12> gauges_{};
    QCheckBox* wire_ = nullptr;
};

} // namespace vrt
