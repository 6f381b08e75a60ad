// The channel dialog's loading and confirmation.
#include "core/files/ChannelChoice.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/Header.h"
#include "core/model/Session.h"

namespace vrt {

namespace {

bool wireLayout(const SessionParts& s) {
    return s.test.RecordLayout == Layout::Vrt || s.test.RecordLayout == Layout::VrtOil;
}

// The boxes the test's records force off: those past the gauges they hold (0 based).
int firstForcedOff(const SessionParts& s) {
    return familyOf(s.test).records.gauges;
}

bool wireAllowed(const SessionParts& s) {
    return wireLayout(s) && firstForcedOff(s) == 12;
}

} // namespace

ChannelForm loadChannelChoice(const SessionParts& s) {
    ChannelForm form;
    const auto wire = toNumber(headerText(s.test.RecordTable, HeaderItem::DrawWireInUse));
    form.choice.wire = wireAllowed(s) && wire && *wire == 1;
    form.wireEditable = wireAllowed(s);
    const int off = firstForcedOff(s);
    for (int k = 0; k < 12; ++k) {
        form.choice.gauges[std::size_t(k)] = k < off && s.test.ChannelEnabled[std::size_t(k)] == 1;
        form.gaugeEditable[std::size_t(k)] = k < off && !(k >= 8 && s.test.RawLayout8);
    }
    return form;
}

CommandResult applyChannelChoice(Session& s, ChannelChoice choice) {
    if (!s.isOpen()) return {};
    // What the kind and layout force off stays off, whatever the caller passes.
    for (int k = firstForcedOff(s); k < 12; ++k) choice.gauges[std::size_t(k)] = false;
    if (!wireAllowed(s)) choice.wire = false;

    StoredTest before = s.test;
    for (int k = 0; k < 12; ++k)
        s.test.ChannelEnabled[std::size_t(k)] = choice.gauges[std::size_t(k)] ? 1 : 0;
    storeChannelFlags(s);
    RowTable& t = s.test.RecordTable;
    setHeaderText(t, HeaderItem::DrawWireInUse, choice.wire ? u"1" : u"0");
    s.test.StrokeColumnOn = choice.wire;
    if (choice.wire)
        s.test.InitialStrokeMissing = !toNumber(headerText(t, HeaderItem::InitialStroke));
    const auto wasWire = toNumber(headerText(before.RecordTable, HeaderItem::DrawWireInUse));
    const bool changed = s.test.ChannelEnabled != before.ChannelEnabled ||
                         choice.wire != (wasWire && *wasWire == 1) ||
                         s.test.StrokeColumnOn != before.StrokeColumnOn;
    if (!changed) {
        // Texts that meant the same ("1.0" for "1") are left as they were.
        s.test = std::move(before);
        return {};
    }
    CommandResult result = recomputeChangedTest(s);
    result.refresh |= Refresh::Curve;
    result.keepGridPosition = true;
    return result;
}

} // namespace vrt
