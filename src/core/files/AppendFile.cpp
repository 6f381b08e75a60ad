// Appending the readings of a data file to the open test.
#include "core/files/AppendFile.h"

#include "core/base/NativePath.h"
#include "core/base/SafeWrite.h"
#include "core/files/DataFileFormats.h"
#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

#include <algorithm>
#include <cerrno>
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
    const QString path = asker.openFileName(QStringLiteral("打开文件"), appendDialogFilter(), 2);
    if (path.isEmpty()) return {};
    return appendReadings(s, path);
}

CommandResult appendReadings(Session& s, const QString& path) {
    const PathFacts info = factsOfPath(path);
    if (info.kind == PathFacts::Kind::Other)
        // A pipe or a device: reading it could wait for ever.
        return refused(cannotReadText(path, QStringLiteral("不是普通文件")), Icon::Exclamation);
    if (!info.exists()) return emptyFile();
    if (const int error = errorOpeningForReading(path))
        return refused(cannotReadText(path, fileErrorReason(error)), Icon::Exclamation);
    if (info.size == 0) return emptyFile();
    const DataFileFormat* format = formatOfPath(path);
    if (!format || !format->isOrdinaryRecordFile())
        return refused(notADataFileText(), Icon::Exclamation);

    // Read aside, so that a file refused at any point leaves the open test untouched.
    auto other = std::make_unique<Session>();
    const ReadResult read = format->read(*other, path);
    switch (read.status) {
    case ReadStatus::Read:
        break;
    case ReadStatus::TooLong:
        return refused(QStringLiteral("文件超长！"), Icon::None);
    case ReadStatus::Unreadable:
        return refused(cannotReadText(path, read.reason), Icon::Exclamation);
    }
    // The readings end at the file's end mark, or with its last record.
    const int count = other->test.RecordTable.findReadingEnd(other->test.ReadingCount);
    if (count == 0) return refused(QStringLiteral("无数据记录表！"), Icon::Exclamation);
    const int start = s.test.ReadingCount;
    if (start + count - 1 > LastReadingRow)
        return refused(QStringLiteral("文件超长！"), Icon::None);

    constexpr int copied = Value::Gauge1 + 12; // load, oil pressure, gauges 1# to 12#
    for (int i = 0; i < count; ++i) {
        const RecordRow& from = other->test.RecordTable[i];
        RecordRow& to = s.test.RecordTable[start + i];
        to.Time = from.Time;
        std::copy_n(from.Values.begin(), copied, to.Values.begin());
    }
    s.test.ReadingCount = start + count;
    s.test.RecordTable[s.test.ReadingCount].Time.setAscii(ReadingEndMark);

    // Each recompute stands on its own: one that fails must not keep the others from bringing
    // the test up to date with the appended readings.
    CommandResult out = recomputeChangedTest(s);
    if (read.droppedBytes > 0) {
        const QString left = partRecordLeftOutText(path, read);
        if (out.message.isEmpty())
            out.message = {Title, left, Icon::Exclamation, CommandMessage::Place::Box};
        else
            out.message.text = left + u'\n' + out.message.text;
    }
    return out;
}

} // namespace vrt
