// Packing of the 311-byte and 267-byte records by explicit offsets.
#include "core/model/RecordRow.h"

#include "core/base/LittleEndian.h"
#include "core/base/VbNumber.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace vrt {

namespace {

// The StatusTime of a reading the program made up: the level-start mark, which the lists of
// flagged raw readings never hold.
constexpr std::string_view MadeUpStatusTime = "--:--";

// Sequential writer and reader over one record buffer.
struct Out {
    char* p;
    template <int N> void text(const FixedText<N>& t) {
        std::copy_n(t.bytes.data(), N, p);
        p += N;
    }
    void single(float v) {
        putFloat(p, v);
        p += 4;
    }
    // `read`: the whole number the file held, when the row was read from one.
    void whole(float v, const std::int32_t* read) {
        putInt32(p, read && static_cast<float>(*read) == v ? *read : toInt32(v).value_or(0));
        p += 4;
    }
};

struct In {
    const char* p;
    template <int N> void text(FixedText<N>& t) {
        std::copy_n(p, N, t.bytes.data());
        p += N;
    }
    float single() {
        const float v = getFloat(p);
        p += 4;
        return v;
    }
    float whole(std::int32_t& read) {
        read = getInt32(p);
        p += 4;
        return static_cast<float>(read);
    }
};

} // namespace

void RecordRow::pack(char* out) const {
    Out o{out};
    o.text(Time);
    for (float v : Values) o.single(v);
    o.text(LsTime);
    o.text(ItemA);
    o.text(ItemB);
    o.text(ItemC);
    o.text(ItemD);
    o.text(RawTime);
    for (float v : Raw) o.single(v);
    o.text(ItemE);
    o.text(Status);
}

// The fields from the values to the raw time, and from the raw values to the end, follow one
// another in the row as in the record: on a little-endian machine each run is copied whole (a
// field at a time was a tenth of an open).
constexpr std::size_t ValuesRun = offsetof(RecordRow, RawTime) + 5 - offsetof(RecordRow, Values);
constexpr std::size_t RawRun = offsetof(RecordRow, StatusTime) - offsetof(RecordRow, Raw);
// Held here: no gap inside a run (202 and 104 bytes, as on disk), the time before them.
static_assert(std::is_trivially_copyable_v<RecordRow> && offsetof(RecordRow, Time) == 0);
static_assert(ValuesRun == 202 && RawRun == 104 && 5 + ValuesRun + RawRun == RecordRow::DiskSize);

void setMovedTime(RecordRow& row, QStringView time) {
    if (row.StatusTime.trimmedBytes().empty()) row.StatusTime = row.Time;
    row.Time.setText(time);
}

void setTypedTime(RecordRow& row, QStringView time) {
    if (!row.StatusTime.is(MadeUpStatusTime)) row.StatusTime.fillBlank();
    row.Time.setText(time);
}

void markMadeUpReading(RecordRow& row) {
    row.StatusTime.setAscii(MadeUpStatusTime);
}

RecordRow RecordRow::unpack(const char* in) {
    RecordRow r;
    if constexpr (std::endian::native == std::endian::little) {
        char* out = reinterpret_cast<char*>(&r);
        std::memcpy(out, in, 5);
        std::memcpy(out + offsetof(RecordRow, Values), in + 5, ValuesRun);
        std::memcpy(out + offsetof(RecordRow, Raw), in + 5 + ValuesRun, RawRun);
        return r;
    }
    In i{in};
    i.text(r.Time);
    for (float& v : r.Values) v = i.single();
    i.text(r.LsTime);
    i.text(r.ItemA);
    i.text(r.ItemB);
    i.text(r.ItemC);
    i.text(r.ItemD);
    i.text(r.RawTime);
    for (float& v : r.Raw) v = i.single();
    i.text(r.ItemE);
    i.text(r.Status);
    return r;
}

void RecordRowOld::pack(char* out, OldLayout layout) const {
    const bool vhn = layout == OldLayout::Vhn;
    const auto read = [this](int n) { return WholesRead ? &Wholes[n] : nullptr; };
    Out o{out};
    o.text(Time);
    for (int k = 0; k < 15; ++k) {
        if (vhn && (k == 0 || k == 14))
            o.whole(Values[k], read(k == 0 ? 0 : 1));
        else
            o.single(Values[k]);
    }
    o.text(LsTime);
    o.text(ItemA);
    o.text(ItemB);
    o.text(ItemC);
    o.text(RawTime);
    for (int k = 0; k < 13; ++k) {
        if (vhn && k == 0)
            o.whole(Raw[k], read(2));
        else
            o.single(Raw[k]);
    }
    o.text(ItemE);
    o.text(Status);
}

RecordRowOld RecordRowOld::unpack(const char* in, OldLayout layout) {
    const bool vhn = layout == OldLayout::Vhn;
    RecordRowOld r;
    In i{in};
    i.text(r.Time);
    r.WholesRead = vhn;
    for (int k = 0; k < 15; ++k)
        r.Values[k] = (vhn && (k == 0 || k == 14)) ? i.whole(r.Wholes[k == 0 ? 0 : 1]) : i.single();
    i.text(r.LsTime);
    i.text(r.ItemA);
    i.text(r.ItemB);
    i.text(r.ItemC);
    i.text(r.RawTime);
    for (int k = 0; k < 13; ++k) r.Raw[k] = (vhn && k == 0) ? i.whole(r.Wholes[2]) : i.single();
    i.text(r.ItemE);
    i.text(r.Status);
    return r;
}

RecordRow RecordRowOld::toRecordRow() const {
    RecordRow r;
    r.Time = Time;
    r.Values[Value::Load] = Values[0];
    std::copy_n(Values.begin() + 1, 12, r.Values.begin() + Value::Gauge1);
    r.Values[Value::LsDisplacement] = Values[13];
    r.Values[Value::LsLoad] = Values[14];
    r.LsTime = LsTime;
    r.ItemA = ItemA;
    r.ItemB = ItemB;
    r.ItemC = ItemC;
    r.RawTime = RawTime;
    r.Raw[0] = Raw[0];
    std::copy_n(Raw.begin() + 1, 12, r.Raw.begin() + 2);
    r.ItemE = ItemE;
    r.Status = Status;
    return r;
}

RecordRowOld RecordRowOld::fromRecordRow(const RecordRow& row) {
    RecordRowOld r;
    r.Time = row.Time;
    r.Values[0] = row.Values[Value::Load];
    std::copy_n(row.Values.begin() + Value::Gauge1, 12, r.Values.begin() + 1);
    r.Values[13] = row.Values[Value::LsDisplacement];
    r.Values[14] = row.Values[Value::LsLoad];
    r.LsTime = row.LsTime;
    r.ItemA = row.ItemA;
    r.ItemB = row.ItemB;
    r.ItemC = row.ItemC;
    r.RawTime = row.RawTime;
    r.Raw[0] = row.Raw[0];
    std::copy_n(row.Raw.begin() + 2, 12, r.Raw.begin() + 1);
    r.ItemE = row.ItemE;
    r.Status = row.Status;
    return r;
}

} // namespace vrt
