// The readings of an opened test whose time is no clock time, and the open's notice of them.
#include "core/files/UntimedReadings.h"

#include "core/base/ClockText.h"
#include "core/base/GbkText.h"
#include "core/family/Family.h"
#include "core/model/DataKinds.h"
#include "core/model/Settings.h"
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

QString UntimedReadings::notice(const QString& path, UntimedReadingUse use) const {
    if (count_ == 0) return {};
    QStringList named;
    for (const Named& n : named_) {
        const QString where =
            (tableRows_ ? QStringLiteral("数据表第 %1 行的") : QStringLiteral("第 %1 条记录的"))
                .arg(n.record);
        // A text the notice cannot show as it stands (a control character, bytes that do not
        // decode) is named by what it is.
        if (n.time.isEmpty())
            named << where + QStringLiteral("空白时间");
        else if (HasBadChars(n.time) || n.time.contains(QChar::ReplacementCharacter))
            named << where + QStringLiteral("无法识别的时间");
        else
            named << where + QStringLiteral("“%1”").arg(n.time);
    }
    QString list = named.join(u'、');
    if (count_ > int(named_.size())) list += QStringLiteral(" 等");
    QString ending;
    switch (use) {
    case UntimedReadingUse::OutOfDurations:
        ending = QStringLiteral("不计入历时。");
        break;
    case UntimedReadingUse::OutOfLevels:
        ending = QStringLiteral("历时按读数时刻计算，这些读数不计入历时和荷载沉降表。");
        break;
    case UntimedReadingUse::Counted:
        ending = QStringLiteral("历时按读数时间表计算，这些读数照常计入。");
        break;
    }
    return QStringLiteral("文件 %1 中有 %2 个读数的时间不是有效时刻（%3），%4")
        .arg(path)
        .arg(count_)
        .arg(list, ending);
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
                              const std::vector<RecordRun>& blankRuns,
                              const SettingsRecords& settings) {
    const FamilyRecords& family = familyOf(test).records;
    UntimedReadings list;
    if (const auto own = family.listOwnUntimedReadings)
        own(test, list);
    else
        listOrdinaryUntimedReadings(test, blankRuns, list);
    // Walked by the clock, the level walk passes such a reading over (LevelWalk); by the
    // schedule it takes its place in the schedule as any other.
    UntimedReadingUse use = UntimedReadingUse::Counted;
    switch (family.levelDurations) {
    case LevelDurations::ByClock:
        use = UntimedReadingUse::OutOfDurations;
        break;
    case LevelDurations::BySchedule:
        break;
    case LevelDurations::AsSettingsSay:
        if (settings.number(Setting::ClockWalk, 0) == 1) use = UntimedReadingUse::OutOfLevels;
        break;
    }
    return list.notice(path, use);
}

} // namespace vrt
