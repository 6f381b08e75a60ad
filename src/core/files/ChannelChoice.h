// The channel dialog without its window: which of the twelve gauges and whether the draw-wire
// stroke channel are in use, and the recompute that follows a changed choice.
#pragma once

#include "core/app/CommandResult.h"

#include <array>

namespace vrt {

struct Session;
struct SessionParts;

struct ChannelChoice {
    std::array<bool, 12> gauges{}; // 1# to 12#
    bool wire = false;             // the draw-wire displacement channel (jack stroke)
    bool operator==(const ChannelChoice&) const = default;
};

struct ChannelForm {
    ChannelChoice choice;
    std::array<bool, 12> gaugeEditable{};
    bool wireEditable = false;
};

// The dialog as it opens: the gauges in use, the draw-wire channel of a ".vrt" test
// (HeaderItem::DrawWireInUse the number 1), and the boxes the test kind forces off (5# to 12# and
// the wire of horizontal tests, 9# to 12# and the wire of self-balanced ones) or keeps as they are
// (9# to 12# of an eight-channel raw layout, the wire of the older layouts).
ChannelForm loadChannelChoice(const SessionParts& s);

// "确定": a choice that differs from the test's is written into the gauge flags and
// HeaderItem::DrawWireInUse, and the test is recomputed and shown again as one undo step. An
// unchanged choice, or no open document, changes nothing.
CommandResult applyChannelChoice(Session& s, ChannelChoice choice);

} // namespace vrt
