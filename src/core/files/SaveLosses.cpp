// The parts of a test that the kind of file a save writes has no place for, and how the save
// tells the engineer before and after it writes.
#include "core/files/SaveLosses.h"

#include "core/family/FamilyRecords.h"
#include "core/files/DataFileFormats.h"
#include "core/files/ProjectInfo.h"
#include "core/files/SaveFile.h"
#include "core/files/TestName.h"
#include "core/model/Header.h"
#include "core/model/LevelWalk.h"
#include "core/model/RecordRow.h"
#include "core/model/SessionParts.h"
#include "core/platform/Asker.h"

#include <algorithm>
#include <cstdint>

namespace vrt {

namespace {

// The values of a 311-byte record that a 267-byte record has no place for.
struct LeftOutValue {
    const char16_t* name;
    bool raw; // Raw[index], over the raw readings; else Values[index], over the readings
    int index;
};
constexpr LeftOutValue OldRecordsLeaveOut[] = {
    {u"油压", false, Value::OilPressure},      {u"备用值", false, Value::Spare},
    {u"千斤顶工作行程", false, Value::Stroke}, {u"原始油压", true, Value::OilPressure},
    {u"原始备用值", true, Value::Spare},       {u"原始千斤顶工作行程", true, Value::Stroke},
};

QString valuePart(const LeftOutValue& value, int count) {
    return QStringLiteral("%1（%2 个%3读数）")
        .arg(QString::fromUtf16(value.name))
        .arg(count)
        .arg(value.raw ? QStringLiteral("原始") : QString());
}

// A text of field D, named as the engineer knows it: the date's end by the project dialog's
// label and the whole date it shows; a text no dialog shows by its record.
QString itemDPart(const StoredTest& test, int row, const QString& text) {
    if (row == placeOf(HeaderItem::TestDateContinued).row)
        return QStringLiteral("%1“%2%3”的后半部分“%3”")
            .arg(projectInfoRowName(test, DateRow),
                 headerText(test.RecordTable, HeaderItem::TestDate), text);
    return QStringLiteral("第 %1 条记录所带的文字“%2”").arg(row + 1).arg(text);
}

// A ".vmk" file is opened without its test name and named from its standard: a name of the
// engineer's own does not come back. The standard's name comes back as the name field holds it
// (a name longer than the field is cut there, as the stored one was).
QStringList vmkNameLeftOut(const SessionParts& s) {
    const QString stored = headerText(s.test.RecordTable, HeaderItem::TestName);
    const QString named = standardTestName(s.document);
    RowTable kept;
    setHeaderText(kept, HeaderItem::TestName, named);
    if (stored.isEmpty() || stored == headerText(kept, HeaderItem::TestName)) return {};
    return {
        QStringLiteral("试验名称“%1”（打开 .vmk 文件时按试验标准命名为“%2”）").arg(stored, named)};
}

// The whole numbers of a ".vhn" file that a file of singles cannot keep: the load, the
// load-settlement load and the raw load are held as the file's 32-bit numbers, which a single
// holds exactly only up to 2^24. Each is named where the test still holds the single of the
// file's number (a value the engineer changed since is what it is).
QStringList wholesSinglesCannotHold(const SessionParts& s, int lastRow) {
    if (s.test.RecordLayout != Layout::Vhn) return {};
    static constexpr const char16_t* Names[] = {u"荷载", u"荷载-沉降表的荷载", u"原始荷载"};
    const int rows = std::clamp(lastRow + 1, 0, RowTable::RowCount);
    QStringList parts;
    for (int k = 0; k < 3; ++k) {
        int count = 0;
        QString first;
        for (int r = 0; r < rows; ++r) {
            const RecordRowOld& read = s.test.RecordTableVhn[std::size_t(r)];
            if (!read.WholesRead) continue;
            const RecordRow& row = s.test.RecordTable[r];
            const float held = k == 0   ? row.Values[Value::Load]
                               : k == 1 ? row.Values[Value::LsLoad]
                                        : row.Raw[0];
            const std::int32_t whole = read.Wholes[std::size_t(k)];
            if (static_cast<float>(whole) != held || static_cast<double>(held) == whole) continue;
            if (count++ == 0)
                first = QStringLiteral("如第 %1 行的 %2 存为 %3")
                            .arg(r + 1)
                            .arg(whole)
                            .arg(static_cast<qint64>(held));
        }
        if (count > 0)
            parts << QStringLiteral("%1的精确值（%2 个超出单精度数能精确保存的整数，%3）")
                         .arg(QString::fromUtf16(Names[k]))
                         .arg(count)
                         .arg(first);
    }
    return parts;
}

// The statuses of readings that a command moved (a re-timing): the file matches a reading to its
// raw reading by its time, so read back such a reading would take the status of the time it has
// now. Named where that differs from the status it keeps.
QStringList movedReadingStatuses(const SessionParts& s) {
    const RowTable& t = s.test.RecordTable;
    const auto& byHand = s.derived.FlaggedReadings1;
    const auto& flagged = s.derived.FlaggedReadings2;
    if (byHand.empty() && flagged.empty()) return {};
    const int readings = std::clamp(s.test.ReadingCount, 0, RowTable::RowCount);
    int count = 0, first = -1;
    for (int r = 0; r < readings; ++r) {
        const RecordRow& row = t[r];
        const std::string_view kept = statusLookupTime(row), own = row.Time.trimmedBytes();
        if (kept == own || row.Time.is(LevelStartMark)) continue;
        const float load = row.Values[Value::Load];
        if (listedAmong(byHand, kept, load) == listedAmong(byHand, own, load) &&
            listedAmong(flagged, kept, load) == listedAmong(flagged, own, load))
            continue;
        if (count++ == 0) first = r;
    }
    if (count == 0) return {};
    return {QStringLiteral("%1 条读数的记录状态（“手动”“欠压”等，如第 %2 行）：它们的时间已由命令移动，"
                           "文件按时间对应原始记录，再次打开时它们按移动后的时间对应")
                .arg(count)
                .arg(first + 1)};
}

} // namespace

QStringList partsOldRecordsLeaveOut(const StoredTest& test, int lastRow, bool versionStamped) {
    QStringList parts;
    const RowTable& t = test.RecordTable;
    const int rows = std::clamp(lastRow + 1, 0, RowTable::RowCount);
    for (const LeftOutValue& value : OldRecordsLeaveOut) {
        const int held = std::min(value.raw ? test.RawRowCount : test.ReadingCount, rows);
        int count = 0;
        for (int r = 0; r < held; ++r) {
            const RecordRow& row = t[r];
            const float v = value.raw ? row.Raw[std::size_t(value.index)]
                                      : row.Values[std::size_t(value.index)];
            if (v != 0) ++count; // a value that is no number is held too
        }
        if (count > 0) parts << valuePart(value, count);
    }
    // The file version is the writing program's stamp, never a text the engineer typed. Without
    // it the open stamps the header afresh, which loses only the transferred parameters the
    // raw-data window shows where they differ from the equipment's now.
    const int versionRow = placeOf(HeaderItem::HeaderVersion).row;
    if (versionStamped && !t[versionRow].ItemD.text().isEmpty() && !stampedCopiesComeBack(t))
        parts << QStringLiteral("“原始数据”窗口的压力计算方式和千斤顶系数（再次打开时换成设备信息中"
                                "现在的）");
    for (int r = 0; r < rows; ++r) {
        const QString text = t[r].ItemD.text();
        if (text.isEmpty() || r == versionRow) continue;
        parts << itemDPart(test, r, text);
    }
    return parts;
}

QStringList partsLeftOutBySave(const SessionParts& s, const QString& path) {
    const DataFileFormat& own = formatOfTest(s);
    if (const FamilyRecords* family = familyFileRecords(own)) {
        if (formatOfPath(path) != &own) return {};
        QStringList parts = family->ownFileLeavesOut ? family->ownFileLeavesOut(s.test) : QStringList();
        return parts + movedReadingStatuses(s);
    }
    const std::optional<SaveLayout> layout = saveLayoutOf(path);
    if (!layout) return {};
    QStringList parts;
    if (*layout != SaveLayout::Vrt) parts = partsOldRecordsLeaveOut(s.test, lastSavedRow(s), true);
    if (*layout == SaveLayout::Vmk) parts += vmkNameLeftOut(s);
    if (*layout != SaveLayout::Vhn) parts += wholesSinglesCannotHold(s, lastSavedRow(s));
    return parts + movedReadingStatuses(s);
}

QString leftOutQuestion(const QString& extension, const QStringList& parts) {
    return QStringLiteral("%1 文件没有保存以下内容的位置，保存后这些内容将丢失：\n%2\n\n"
                          "仍然保存为 %1 文件吗？")
        .arg(extension, parts.join(u'\n'));
}

QString leftOutNote(const QString& extension, const QStringList& parts) {
    return QStringLiteral("%1 文件中未保存：%2。").arg(extension, parts.join(QStringLiteral("；")));
}

bool confirmWhatIsLeftOut(const SessionParts& s, Asker& asker, const QString& path) {
    const QStringList parts = partsLeftOutBySave(s, path);
    if (parts.isEmpty()) return true;
    const QString extension = formatOfPath(path)->extension.toString();
    return asker.ask(QStringLiteral("提示"), leftOutQuestion(extension, parts), Buttons::YesNo,
                     Answer::No, Icon::Exclamation) == Answer::Yes;
}

} // namespace vrt
