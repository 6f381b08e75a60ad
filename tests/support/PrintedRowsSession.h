// A small open test written reading by reading for the printed record and raw-data tables: level
// starts and readings of gauges 1# to 4#, the same values as readings and as raw readings.
#pragma once

#include "core/model/Header.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <array>
#include <memory>

class PrintedRowsSession {
public:
    PrintedRowsSession() : s_(std::make_unique<vrt::Session>()) {
        s_->CurrentFilePath = QStringLiteral("/data/P1.vrt");
        vrt::validateSettings(s_->options.SettingsTable);
        s_->test.StandardCode = 5;
        for (int g = 4; g < 12; ++g) s_->test.ChannelEnabled[static_cast<std::size_t>(g)] = 0;
        for (int row = 31; row <= 34; ++row)
            vrt::setHeaderText(s_->test.RecordTable, row, vrt::Field::A, u"1");
    }

    PrintedRowsSession& level(float load) {
        vrt::RecordRow& r = s_->test.RecordTable[rows_++];
        r.Time.setAscii("--:--");
        r.RawTime = r.Time;
        r.Values[vrt::Value::Load] = r.Raw[0] = load;
        lastLoad_ = load;
        return *this;
    }
    // A reading of the last level's load, every gauge reading `gauge` unless `gauges` is given.
    PrintedRowsSession& reading(const char* time, float gauge) {
        return reading(time, {gauge, gauge, gauge, gauge});
    }
    PrintedRowsSession& reading(const char* time, std::array<float, 4> gauges) {
        vrt::RecordRow& r = s_->test.RecordTable[rows_++];
        r.Time.setAscii(time);
        r.RawTime = r.Time;
        r.Values[vrt::Value::Load] = r.Raw[0] = lastLoad_;
        for (int g = 0; g < 4; ++g)
            r.Values[static_cast<std::size_t>(vrt::Value::Gauge1 + g)] =
                r.Raw[static_cast<std::size_t>(vrt::Value::Gauge1 + g)] =
                    gauges[static_cast<std::size_t>(g)];
        return *this;
    }
    // `count` readings of 15 minutes each from 08:00, rising by 0.01 mm.
    PrintedRowsSession& readings(int count) {
        for (int i = 0; i < count; ++i) {
            const int m = 8 * 60 + 15 * (rows_ % 60);
            const QByteArray time = QStringLiteral("%1:%2")
                                        .arg(m / 60 % 24, 2, 10, QLatin1Char('0'))
                                        .arg(m % 60, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
            reading(time.constData(), 0.01f * float(rows_));
        }
        return *this;
    }
    vrt::RecordRow& row(int r) { return s_->test.RecordTable[r]; }
    int rows() const { return rows_; }

    // Counts as after an open, levels and maxima computed.
    std::unique_ptr<vrt::Session> finish() {
        s_->test.ReadingCount = s_->test.RawRowCount = rows_;
        vrt::recompute(*s_);
        return std::move(s_);
    }

private:
    std::unique_ptr<vrt::Session> s_;
    int rows_ = 0;
    float lastLoad_ = 0;
};
