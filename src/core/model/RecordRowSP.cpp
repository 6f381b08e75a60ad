// Packing of the 116-byte and 112-byte horizontal-test records by explicit offsets.
#include "core/model/RecordRowSP.h"

#include "core/base/LittleEndian.h"

#include <algorithm>

namespace vrt {

namespace {

template <int N> void putText(char* out, const FixedText<N>& t) {
    std::copy_n(t.bytes.data(), N, out);
}
template <int N> void getText(const char* in, FixedText<N>& t) {
    std::copy_n(in, N, t.bytes.data());
}

// The fields after the load: with the oil pressure at 14 in the 116-byte record, without it in
// the 112-byte one, every later field 4 bytes earlier.
RecordRowSP unpackFrom(const char* in, bool withOil) {
    RecordRowSP r;
    getText(in, r.Time);
    r.Load = getFloat(in + 10);
    int at = 14;
    if (withOil) {
        r.OilPressure = getFloat(in + at);
        at += 4;
    }
    r.Cycle = getInt16(in + at);
    at += 2;
    for (float& g : r.Gauges) {
        g = getFloat(in + at);
        at += 4;
    }
    getText(in + at, r.Text1);
    at += 20;
    r.Number = getFloat(in + at);
    at += 4;
    getText(in + at, r.Text2);
    return r;
}

} // namespace

void RecordRowSP::pack(char* out) const {
    putText(out, Time);
    putFloat(out + 10, Load);
    putFloat(out + 14, OilPressure);
    putInt16(out + 18, Cycle);
    for (int g = 0; g < 8; ++g) putFloat(out + 20 + 4 * g, Gauges[std::size_t(g)]);
    putText(out + 52, Text1);
    putFloat(out + 72, Number);
    putText(out + 76, Text2);
}

RecordRowSP RecordRowSP::unpack(const char* in) {
    return unpackFrom(in, true);
}

RecordRowSP RecordRowSP::unpackOld(const char* in) {
    return unpackFrom(in, false);
}

RecordRowSP RecordRowSP::emptyRow() {
    RecordRowSP r;
    r.Load = EmptyLoad;
    return r;
}

} // namespace vrt
