// A full test for the benchmarks: 100 levels of a level start and 32 readings each (3300
// readings), computed as after an open, and the bytes of such a test's ".vrt" file. Fewer levels
// make a shorter test of the same kind.
#pragma once

#include "core/base/ClockText.h"
#include "core/model/Recompute.h"
#include "core/model/RecordTable.h"
#include "core/model/Session.h"

#include <QByteArray>

#include <memory>

inline std::unique_ptr<vrt::Session> computedFullTest(int levels = 100) {
    auto s = std::make_unique<vrt::Session>();
    s->CurrentFilePath = QStringLiteral("/data/full.vrt");
    vrt::validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    int row = 0;
    for (int level = 0; level < levels; ++level) {
        const float load = level < 60 ? 100.0f * (level + 1) : 100.0f * (160 - level);
        s->test.RecordTable[row].Time.setAscii("--:--");
        s->test.RecordTable[row++].Values[0] = load;
        for (int j = 0; j < 32; ++j, ++row) {
            vrt::RecordRow& r = s->test.RecordTable[row];
            r.Time.setText(vrt::MinutesToTime(row * 7));
            r.RawTime = r.Time;
            r.Values[0] = r.Raw[0] = load;
            for (int g = 2; g <= 5; ++g) r.Values[g] = 0.01f * row + 0.003f * g;
        }
    }
    s->test.ReadingCount = s->test.RawRowCount = row;
    vrt::recompute(*s);
    return s;
}

// 100 levels of a level start and 32 readings each, then the end mark: 3301 records.
inline QByteArray fullTestFileBytes() {
    vrt::RowTable t;
    int row = 0;
    for (int level = 0; level < 100; ++level) {
        const float load = level < 60 ? 100.0f * (level + 1) : 100.0f * (160 - level);
        t[row].Time.setAscii("--:--");
        t[row++].Values[0] = load;
        for (int j = 0; j < 32; ++j, ++row) {
            vrt::RecordRow& r = t[row];
            r.Time.setAscii("08:00");
            r.RawTime = r.Time;
            r.Values[0] = r.Raw[0] = load;
            for (int g = 2; g <= 5; ++g) r.Values[g] = 0.01f * row + 0.003f * g;
        }
    }
    vrt::setHeaderText(t, vrt::HeaderItem::StandardCode, u"5");
    vrt::setHeaderText(t, vrt::HeaderItem::HeaderVersion, u"2.0.7");
    QByteArray bytes(vrt::RowTable::RowCount * vrt::RecordRow::DiskSize, '\0');
    for (int r = 0; r < vrt::RowTable::RowCount; ++r)
        t[r].pack(bytes.data() + r * vrt::RecordRow::DiskSize);
    return bytes;
}
