// Appending the readings of a data file to the open test.
#include "AppendFile.h"

#include "RecordFile.h"
#include "model/AxisSteps.h"
#include "model/LevelSummary.h"
#include "model/LevelWalk.h"
#include "model/Session.h"

#include <QFile>
#include <algorithm>
#include <memory>

namespace vrt {

namespace {

const QString Title = QStringLiteral("提示");

// The largest row that can carry a reading: the row after the last reading holds the end mark.
constexpr int LastReadingRow = RowTable::RowCount - 2;

CommandResult refused(const QString& text, Icon icon) {
    return CommandResult::told(Title, text, icon);
}

CommandResult emptyFile() {
    return refused(QStringLiteral("当前文件为空！"), Icon::Exclamation);
}

} // namespace

CommandResult AppendDataFile(Session& s, Asker& asker, int gridRows) {
    if (gridRows <= 2) return {};
    const QString path = asker.openFileName(
        QStringLiteral("打开文件"),
        QStringLiteral(
            "All files(*.*)|*.*|vrt , vmk , vhn|*.vrt;*.vmk; *.vhn|vrt|*.vrt|vmk|*.vmk|vhn|*.vhn"),
        2);
    if (path.isEmpty()) return {};
    return appendReadings(s, path);
}

CommandResult appendReadings(Session& s, const QString& path) {
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return emptyFile();
    }
    const DataFileKind kind = dataFileKind(path);
    if (kind != DataFileKind::Vrt && kind != DataFileKind::Vmk && kind != DataFileKind::Vhn)
        return refused(QStringLiteral("不是试验数据文件（.vrt、.vmk、.vhn），当前数据未作改动。"),
                       Icon::Exclamation);

    // Read aside, so that a file refused at any point leaves the open test untouched.
    auto other = std::make_unique<Session>();
    switch (readRecordFile(*other, path, kind)) {
    case ReadStatus::Read:
        break;
    case ReadStatus::TooLong:
        return refused(QStringLiteral("文件超长！"), Icon::None);
    case ReadStatus::Unreadable:
        return emptyFile();
    }
    // The readings end at the file's end mark, or with its last record.
    const int count = other->RecordTable.findReadingEnd(other->ReadingCount);
    if (count == 0) return refused(QStringLiteral("无数据记录表！"), Icon::Exclamation);
    const int start = s.ReadingCount;
    if (start + count - 1 > LastReadingRow)
        return refused(QStringLiteral("文件超长！"), Icon::None);

    constexpr int copied = Value::Gauge1 + 12; // load, oil pressure, gauges 1# to 12#
    for (int i = 0; i < count; ++i) {
        const RecordRow& from = other->RecordTable[i];
        RecordRow& to = s.RecordTable[start + i];
        to.Time = from.Time;
        std::copy_n(from.Values.begin(), copied, to.Values.begin());
    }
    s.ReadingCount = start + count;
    s.RecordTable[s.ReadingCount].Time.setAscii(ReadingEndMark);

    // Each recompute stands on its own: one that fails must not keep the others from bringing
    // the test up to date with the appended readings.
    StepFailures steps;
    if (!s.RecordTable[0].Time.is(ReadingEndMark)) steps.run([&] { soutoqs(s); });
    steps.run([&] { CalcLevelSummary(s); });
    steps.run([&] { genXY(s); });
    s.DataModified = true;

    CommandResult out;
    out.change = Change::Test;
    out.undo = UndoStep::Push;
    out.refresh = Refresh::Table | Refresh::Curve;
    steps.report(out);
    return out;
}

} // namespace vrt
