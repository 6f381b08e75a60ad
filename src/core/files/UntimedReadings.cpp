// The readings of an opened test whose time is no clock time, and the open's notice of them.
#include "core/files/UntimedReadings.h"

#include "core/base/ClockText.h"
#include "core/base/GbkText.h"
#include "core/family/Family.h"
#include "core/model/DataKinds.h"
#include "core/model/StoredTest.h"

#include <QStringList>
#include <algorithm>

namespace vrt {

namespace {

// A file may hold thousands of them: the notice names this many and counts the rest.
constexpr std::size_t NamedRecords = 3;

bool inRuns(int record, const std::vector<RecordRun>& runs) {
    return std::any_of(runs.begin(), runs.end(), [record](const RecordRun& run) {
        return record >= run.first && record <= run.last;
    });
}

} // namespace

void UntimedReadings::addRecord(int record, QStringView time) {
    ++count_;
    if (named_.size() < NamedRecords) named_.push_back({record, time.toString()});
}

QString UntimedReadings::notice(const QString& path) const {
    if (count_ == 0) return {};
    QStringList named;
    for (const Named& n : named_) {
        // A text the notice cannot show as it stands (a control character, bytes that do not
        // decode) is named by what it is.
        if (n.time.isEmpty())
            named << QStringLiteral("第 %1 条记录的空白时间").arg(n.record);
        else if (HasBadChars(n.time) || n.time.contains(QChar::ReplacementCharacter))
            named << QStringLiteral("第 %1 条记录的无法识别的时间").arg(n.record);
        else
            named << QStringLiteral("第 %1 条记录的“%2”").arg(n.record).arg(n.time);
    }
    QString list = named.join(u'、');
    if (count_ > int(named_.size())) list += QStringLiteral(" 等");
    return QStringLiteral("文件 %1 中有 %2 个读数的时间不是有效时刻（%3），不计入历时。")
        .arg(path)
        .arg(count_)
        .arg(list);
}

void listOrdinaryUntimedReadings(const StoredTest& test, const std::vector<RecordRun>& blankRuns,
                                 UntimedReadings& out) {
    const RowTable& t = test.RecordTable;
    const int limit = std::clamp(test.ReadingCount, 0, RowTable::RowCount);
    // The readings up to their end mark, found in the same pass.
    for (int r = 0; r < limit && !t[r].Time.is(ReadingEndMark); ++r) {
        const RecordRow& row = t[r];
        // Nearly every time is a plain "hh:mm", read in place.
        const std::string_view bytes(row.Time.bytes.data(), row.Time.bytes.size());
        if (plainClockMinutes(bytes) && bytes[3] < '6' &&
            (bytes[0] - '0') * 10 + bytes[1] - '0' < 24)
            continue;
        if (row.Time.is(LevelStartMark) || clockMinutes(row.Time.trimmedBytes())) continue;
        if (!inRuns(r + 1, blankRuns)) out.addRecord(r + 1, row.Time.text());
    }
}

QString untimedReadingsNotice(const QString& path, const StoredTest& test,
                              const std::vector<RecordRun>& blankRuns) {
    UntimedReadings list;
    if (const auto own = familyOf(test).records.listOwnUntimedReadings)
        own(test, list);
    else
        listOrdinaryUntimedReadings(test, blankRuns, list);
    return list.notice(path);
}

} // namespace vrt
