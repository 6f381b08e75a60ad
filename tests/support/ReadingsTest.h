// A small open test with readings for the chart pointer tests: levels of 100 kN steps, each a
// level-start row and four readings of gauges 1# to 4#, computed as after an open.
#pragma once

#include "core/base/ClockText.h"
#include "core/model/Recompute.h"
#include "core/model/RecordRow.h"
#include "core/model/Session.h"

#include <memory>

// `levels` loading levels; reading j of level L reads base + 0.5 * L + 0.1 * j on every gauge,
// so the level's displacement grows by 0.5 mm a level. Gauges 5# to 12# are switched off.
inline std::unique_ptr<vrt::Session> readingsTest(int levels, float base = 0.0f) {
    auto s = std::make_unique<vrt::Session>();
    s->CurrentFilePath = QStringLiteral("/data/R1.vrt");
    vrt::validateSettings(s->options.SettingsTable);
    s->test.StandardCode = 5;
    for (int g = 4; g < 12; ++g) s->test.ChannelEnabled[static_cast<std::size_t>(g)] = 0;
    int row = 0;
    for (int level = 0; level < levels; ++level) {
        const float load = 100.0f * float(level + 1);
        s->test.RecordTable[row].Time.setAscii("--:--");
        s->test.RecordTable[row++].Values[vrt::Value::Load] = load;
        for (int j = 0; j < 4; ++j, ++row) {
            vrt::RecordRow& r = s->test.RecordTable[row];
            r.Time.setText(vrt::MinutesToTime(row * 15));
            r.RawTime = r.Time;
            r.Values[vrt::Value::Load] = r.Raw[0] = load;
            for (int g = 0; g < 4; ++g)
                r.Values[static_cast<std::size_t>(vrt::Value::Gauge1 + g)] =
                    base + 0.5f * float(level) + 0.1f * float(j);
        }
    }
    s->test.ReadingCount = s->test.RawRowCount = row;
    vrt::recompute(*s);
    return s;
}
