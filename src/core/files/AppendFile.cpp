// Appending the readings of a data file to the open test.
#include "core/files/AppendFile.h"

#include "core/base/NativePath.h"
#include "core/files/DataFileFormats.h"
#include "core/files/OpenFile.h"
#include "core/model/AxisSteps.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"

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
    const QString path = asker.openFileName(QStringLiteral("打开文件"), appendDialogFilter(), 2);
    if (path.isEmpty()) return {};
    return appendReadings(s, path);
}

CommandResult appendReadings(Session& s, const QString& path) {
    const DataFileFormat* format = formatOfPath(path);
    const PathFacts info = factsOfPath(path);
    if (info.exists() && info.kind == PathFacts::Kind::RegularFile &&
        (!format || !format->isOrdinaryRecordFile()))
        return refused(notADataFileText(), Icon::Exclamation);

    // Read aside, as the open reads it, so that the append judges the file as the open does and a
    // file refused at any point leaves the open test untouched.
    const ReadOutcome read = openRecordFile(path, s, OpenEntry::Readings);
    switch (read.outcome) {
    case OpenOutcome::Opened:
        break;
    case OpenOutcome::NotFound:
    case OpenOutcome::Empty:
        return emptyFile();
    case OpenOutcome::TooLong:
        return refused(QStringLiteral("文件超长！"), Icon::None);
    case OpenOutcome::Unknown:
        return refused(notADataFileText(), Icon::Exclamation);
    default:
        return refused(read.message.isEmpty() ? cannotReadText(path, QString()) : read.message,
                       Icon::Exclamation);
    }
    // Readings the open would show only with a doubt of their kind are not taken into the test.
    if (read.doubts.unlikeItsKind())
        return refused(read.doubts.unlikeItsKindNotice() +
                           QStringLiteral("\n这个文件的读数没有追加，当前数据未作改动。"),
                       Icon::Exclamation);
    const Session& other = *read.session;
    // The readings end at the file's end mark, or with its last record.
    const int count = other.test.RecordTable.findReadingEnd(other.test.ReadingCount);
    if (count == 0) return refused(QStringLiteral("无数据记录表！"), Icon::Exclamation);
    const int start = s.test.ReadingCount;
    if (start + count - 1 > LastReadingRow)
        return refused(QStringLiteral("文件超长！"), Icon::None);

    constexpr int copied = Value::Gauge1 + 12; // load, oil pressure, gauges 1# to 12#
    for (int i = 0; i < count; ++i) {
        const RecordRow& from = other.test.RecordTable[i];
        RecordRow& to = s.test.RecordTable[start + i];
        to.Time = from.Time;
        std::copy_n(from.Values.begin(), copied, to.Values.begin());
    }
    s.test.ReadingCount = start + count;
    s.test.RecordTable[s.test.ReadingCount].Time.setAscii(ReadingEndMark);

    // Each recompute stands on its own: one that fails must not keep the others from bringing
    // the test up to date with the appended readings.
    CommandResult out = recomputeChangedTest(s);
    // What the open says of the file (cut short, readings that are no number) the append says too.
    if (const QString notice = read.notice(); !notice.isEmpty()) {
        if (out.message.isEmpty())
            out.message = {Title, notice, Icon::Exclamation, CommandMessage::Place::Box};
        else
            out.message.text = notice + u'\n' + out.message.text;
    }
    return out;
}

} // namespace vrt
