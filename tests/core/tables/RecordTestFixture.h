// An ordinary test laid out level by level and shown in its record grid, for the editing tests.
#pragma once

#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/RecordTableView.h"

#include <QString>
#include <memory>
#include <vector>

namespace vrt::recordtests {

struct Reading {
    const char* time; // "--:--" for a level start
    float load;
    std::vector<float> gauges; // gauges 1# on
};

struct RecordTest {
    explicit RecordTest(std::vector<Reading> readings, int layout = Layout::Vrt, int code = 5)
        : s(std::make_unique<Session>()) {
        s->CurrentFilePath = QStringLiteral("/data/S1.vrt");
        validateSettings(s->options.SettingsTable);
        s->test.RecordLayout = layout;
        s->test.StandardCode = code;
        s->test.ChannelEnabled = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        s->view.TableView = 1;
        int r = 0;
        for (const Reading& reading : readings) {
            RecordRow& row = s->test.RecordTable[r++];
            row.Time.setAscii(reading.time);
            row.RawTime.setAscii(reading.time);
            row.Values[Value::Load] = row.Raw[0] = reading.load;
            for (std::size_t k = 0; k < reading.gauges.size(); ++k)
                row.Values[Value::Gauge1 + int(k)] = reading.gauges[k];
        }
        s->test.RecordTable[r].Time.setAscii(ReadingEndMark);
        s->test.ReadingCount = s->test.RawRowCount = r;
        recompute();
        show();
    }
    void recompute() {
        if (!s->test.RecordTable[0].Time.is(ReadingEndMark)) walkLevels(*s);
        CalcLevelSummary(*s);
    }
    void show() {
        if (s->test.RecordLayout == Layout::VrtOil)
            buildOilRecordTable(*s, {}, grid);
        else
            buildPlainRecordTable(*s, {}, grid);
    }

    std::unique_ptr<Session> s;
    GridModel grid;
};

// Three levels of a slow test: level starts and two readings each, gauges with three decimals so
// that the grid shows them rounded.
inline std::vector<Reading> threeLevels() {
    return {
        {"--:--", 100, {}},
        {"08:00", 100, {0.234f, 0.236f, 0.241f, 0.245f}},
        {"08:15", 100, {0.301f, 0.305f, 0.309f, 0.313f}},
        {"--:--", 200, {}},
        {"09:00", 200, {0.611f, 0.615f, 0.619f, 0.623f}},
        {"09:15", 200, {0.701f, 0.705f, 0.709f, 0.713f}},
        {"--:--", 100, {}},
        {"10:00", 100, {0.456f, 0.455f, 0.454f, 0.453f}},
        {"10:15", 100, {0.444f, 0.443f, 0.442f, 0.441f}},
    };
}

} // namespace vrt::recordtests
