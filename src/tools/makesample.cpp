// vrtsample PATH: writes the sample test shipped in samples/, a slow maintained load test of a
// bored pile (standard JGJ106-2014 slow method): ten loading levels of 400 kN up to 4000 kN,
// each read at 0, 5, 15, 30, 45, 60, 90 and 120 minutes, four unloading levels read at 0, 15,
// 30 and 60 minutes and a last level to zero read for three hours. Four gauges; the settlement
// of each level creeps towards its final value by 0.01 mm per reading.
#include "core/base/ClockText.h"
#include "core/base/SafeWrite.h"
#include "core/model/RecordTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <vector>

using namespace vrt;

namespace {

struct LevelPlan {
    float load;
    float settlement;
    std::vector<int> minutes;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: vrtsample PATH\n";
        return 2;
    }
    const std::vector<int> loading{0, 5, 15, 30, 45, 60, 90, 120};
    const std::vector<int> unloading{0, 15, 30, 60};
    const std::vector<int> last{0, 15, 30, 60, 90, 120, 150, 180};
    const std::vector<LevelPlan> plan{
        {400, 0.52f, loading},     {800, 1.18f, loading},     {1200, 1.95f, loading},
        {1600, 2.86f, loading},    {2000, 3.90f, loading},    {2400, 5.12f, loading},
        {2800, 6.55f, loading},    {3200, 8.27f, loading},    {3600, 10.41f, loading},
        {4000, 13.08f, loading},   {3200, 12.86f, unloading}, {2400, 12.31f, unloading},
        {1600, 11.45f, unloading}, {800, 10.22f, unloading},  {0, 8.37f, last},
    };

    RowTable t;
    int row = 0;
    int clock = 8 * 60 + 30;
    for (const LevelPlan& level : plan) {
        t[row].Time.setAscii(LevelStartMark);
        t[row].RawTime.setAscii(LevelStartMark);
        t[row].Values[Value::Load] = t[row].Raw[0] = level.load;
        ++row;
        const int n = static_cast<int>(level.minutes.size());
        const int start = clock;
        for (int j = 0; j < n; ++j, ++row) {
            RecordRow& r = t[row];
            r.Time.setText(MinutesToTime(start + level.minutes[j]));
            r.RawTime = r.Time;
            r.Values[Value::Load] = r.Raw[0] = level.load;
            const double towards = 0.01 * (n - 1 - j) * (level.minutes == loading ? -1 : 1);
            const double spread[4] = {-0.03, -0.01, 0.01, 0.03};
            for (int g = 0; g < 4; ++g)
                r.Values[Value::Gauge1 + g] = r.Raw[Value::Gauge1 + g] =
                    static_cast<float>(level.settlement + towards + spread[g]);
            clock = start + level.minutes[j];
        }
        clock += 5;
    }
    t[row].Time.setAscii(ReadingEndMark);
    t[row].RawTime.setAscii(ReadingEndMark);

    const std::pair<HeaderItem, const char*> header[] = {
        {HeaderItem::ProjectName, "滨江路综合楼桩基工程"},
        {HeaderItem::HeaderVersion, "2.0.7"},
        {HeaderItem::JackCount, "1"},
        {HeaderItem::LoadStep, "400"},
        {HeaderItem::MaxTestLoad, "4000"},
        {HeaderItem::SerialNumber, "2026-031"},
        {HeaderItem::PileOrTestNumber, "ZH-17"},
        {HeaderItem::TestDate, "2026-11-20"},
        {HeaderItem::DiameterOrMaxLoad, "800"},
        {HeaderItem::LengthOrPlateArea, "32"},
        {HeaderItem::SensorKind, "3"},
        {HeaderItem::TestName, "单桩竖向抗压静载试验"},
        {HeaderItem::TestCategory, "1"},
        {HeaderItem::StandardCode, "5"},
        {HeaderItem::StandardName, "JGJ106-2014慢速"},
    };
    for (const auto& [item, text] : header) setHeaderText(t, item, QString::fromUtf8(text));
    // Gauges 1# to 4# read the settlement; 5# to 12# are not in use.
    for (int gauge = 0; gauge < 12; ++gauge)
        setHeaderText(t, gaugeInUseItem(gauge), gauge < 4 ? u"1" : u"0");

    const int rows = std::max(row + 1, 73);
    QByteArray bytes(qsizetype(rows) * RecordRow::DiskSize, '\0');
    for (int r = 0; r < rows; ++r) t[r].pack(bytes.data() + qsizetype(r) * RecordRow::DiskSize);
    if (writeFileSafely(app.arguments().at(1), bytes)) {
        QTextStream(stderr) << "cannot write " << app.arguments().at(1) << '\n';
        return 1;
    }
    return 0;
}
