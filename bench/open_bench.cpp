// Reading and computing a full 3301-record ".vrt" file, as the open command does.
#include "core/files/OpenFile.h"
#include "core/model/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 100 levels of a level start and 32 readings each, then the end mark: 3301 records.
QByteArray fullFile() {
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

void openFullFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("full.vrt");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(fullFile());
    f.close();
    vrt::Session previous;
    vrt::validateSettings(previous.options.SettingsTable);
    for (auto _ : state) {
        auto read = vrt::openRecordFile(path, previous, vrt::OpenEntry::ByName);
        benchmark::DoNotOptimize(read.session.get());
    }
}
BENCHMARK(openFullFile)->Unit(benchmark::kMillisecond);

} // namespace
