// Reading, validating and writing the settings file.
#include "core/model/Settings.h"

#include "core/base/SafeWrite.h"
#include "core/base/VbNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cerrno>

namespace vrt {

// Turns the settings file into 201 in-memory records and back, one 160-byte block per record. At
// start-up loadSettings seeds a missing file from the shipped default, reads it, falls back to
// that default when the file is there but cannot be read, and then gives unreadable options a
// number. Reading, the damage check and writing all ask unusableSettingsFile before they open the
// file. The records have no link to the file, so a change reaches the disk only through
// writeSettingsFile. Packing and unpacking share the offsets 0, 20 and 40, which must change
// together with DiskSize.
void SettingsRecord::pack(char* out) const {
    std::copy_n(A.bytes.data(), 20, out);
    std::copy_n(B.bytes.data(), 20, out + 20);
    std::copy_n(C.bytes.data(), 120, out + 40);
}

// Reads a full 160 bytes from `in`, so the caller pads a short record first. Zero bytes are copied
// as they are, which lets a field that was never written go back to disk unchanged.
SettingsRecord SettingsRecord::unpack(const char* in) {
    SettingsRecord r;
    std::copy_n(in, 20, r.A.bytes.data());
    std::copy_n(in + 20, 20, r.B.bytes.data());
    std::copy_n(in + 40, 120, r.C.bytes.data());
    return r;
}

namespace {

// The view points into `r` and owns nothing, so it must not outlive the record.
QByteArrayView fieldBytes(const SettingsRecord& r, Field field) {
    switch (field) {
    case Field::A:
        return r.A.view();
    case Field::B:
        return r.B.view();
    default:
        return r.C.view();
    }
}

struct OptionDefault {
    Setting setting;
    const char* text;
};

// The option records checked at start-up, in the order they are checked.
constexpr std::array<OptionDefault, 43> kOptionDefaults{{
    {Setting::DrawManualReadings, "1"},
    {Setting::TimeEditMode, "0"},
    {Setting::SlgtDrawsUnloading, "0"},
    {Setting::ColourByOddEvenLevels, "0"},
    {Setting::FirstBackgroundColour, "15987699"},
    {Setting::SecondBackgroundColour, "15987699"},
    {Setting::ColourManualReadings, "0"},
    {Setting::ManualReadingColour, "15987699"},
    {Setting::OilPressureFormat, "0"},
    {Setting::SummaryShowsLoadingTime, "0"},
    {Setting::ClockWalk, "0"},
    {Setting::SpareOption1, "0"},
    {Setting::SpareOption2, "0"},
    {Setting::AutomaticAxes, "1"},
    {Setting::QsAxisByLevels, "0"},
    {Setting::SlgtAxisConcise, "0"},
    {Setting::BatchResultsSummary, "0"},
    {Setting::BatchPiles, "1"},
    {Setting::BatchSummaryWithCurves, "0"},
    {Setting::PrintSingleCycleGradientCurve, "0"},
    {Setting::PrintSingleCycleLogCurve, "0"},
    {Setting::NewTestUnloading, "0"},
    {Setting::SummaryWithReducedCurves, "0"},
    {Setting::MaxDisplacementAtMaxLoad, "1"},
    {Setting::SlgtCumulativeSettlement, "0"},
    {Setting::AnchorCurveFromOrigin, "1"},
    {Setting::TesterSignature, "0"},
    {Setting::CheckerSignature, "0"},
    {Setting::SlgqAxisConcise, "0"},
    {Setting::DashedUnloading, "0"},
    {Setting::NewTestGeneratesDisplacements, "1"},
    {Setting::NewTestMaxLoadingDisplacement, "12"},
    {Setting::NewTestFinalDisplacement, "0"},
    {Setting::NewTestInitialDisplacement, "0"},
    {Setting::ColourGridLines, "0"},
    {Setting::GridLineColour, "15987699"},
    {Setting::MarksByActualLoad, "0"},
    {Setting::GradientWithoutLines, "0"},
    {Setting::NewTestWholeLoads, "0"},
    {Setting::DurationsIncludeLoadChange, "0"},
    {Setting::AnchorLessInitialDisplacement, "0"},
    {Setting::ComplexSelfBalancedHeading, "0"},
    {Setting::SpareOption3, "0"},
}};

} // namespace

// The index goes through vector::at, so an `n` outside 0 to 200 throws std::out_of_range; a
// negative one becomes a huge index and throws too.
QString SettingsRecords::text(int n, Field field) const {
    return cleanText(fieldBytes((*this)[n], field));
}

// Nothing here checks that a numeric option is given a number. Text that does not read as one
// makes number() return its fallback.
void SettingsRecords::setText(int n, Field field, QStringView value) {
    SettingsRecord& r = (*this)[n];
    switch (field) {
    case Field::A:
        r.A.setText(value);
        break;
    case Field::B:
        r.B.setText(value);
        break;
    default:
        r.C.setText(value);
        break;
    }
}

// The fallback covers only a field that does not parse; a stored 0 comes back as 0, so isNumber is
// what tells the two apart.
double SettingsRecords::number(int n, Field field, double fallback) const {
    return fieldNumber(fieldBytes((*this)[n], field)).value_or(fallback);
}

int reportChartLayout(const SettingsRecords& settings) {
    // Only the exact value 1 switches a chart on; a stored 2 counts as off.
    const auto on = [&](Setting chart) { return settings.number(chart) == 1 ? 1 : 0; };
    if (settings.number(Setting::PrintHorizontalSingleCycleCurves) == 1) {
        // The horizontal set shares the Q-s and s-lgt flags with the other mode and ignores the
        // s-lgQ flag. Its code is simply the number of curves chosen, so 3 means three curves here
        // but the pair Q-s and s-lgt below.
        const int sum = on(Setting::PrintQsCurve) + on(Setting::PrintSlgtCurve) +
                        on(Setting::PrintSingleCycleGradientCurve) +
                        on(Setting::PrintSingleCycleLogCurve);
        return sum >= 1 && sum <= 4 ? sum : 0;
    }
    const int q = on(Setting::PrintQsCurve), t = on(Setting::PrintSlgtCurve),
              g = on(Setting::PrintSlgqCurve);
    // Each flag is 0 or 1, so the sum is the number of pages chosen. One page gives 1 whichever it
    // is, and all three give 2.
    switch (q + t + g) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 2:
        // Two flags are on here, so testing q with t and q with g leaves t with g for the last
        // case. With Q-s off and the other two on, the result is 5.
        return q && t ? 3 : q && g ? 4 : 5;
    default:
        return 0;
    }
}

bool SettingsRecords::isNumber(int n, Field field) const {
    return fieldNumber(fieldBytes((*this)[n], field)).has_value();
}

QString SettingsFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("vrt/vrtfxcl2.dat"));
}

// The ":/" prefix names a Qt resource built into the program, so this path can be read but not
// written.
QString defaultSettingsPath() {
    return QStringLiteral(":/vrt/vrtfxcl2.dat");
}

// False means either that a file was already there or that seeding failed; a caller that needs to
// know which must look at the path itself.
bool seedSettingsFile(const QString& path, const QString& defaultPath) {
    if (QFileInfo::exists(path)) return false;
    QFile source(defaultPath);
    if (!source.exists() || source.size() <= 0 || source.size() > MaxSettingsFileSize ||
        !source.open(QIODevice::ReadOnly))
        return false;
    // A failed read also ends as an empty array, which the test below turns into false before
    // anything is written.
    const QByteArray bytes = source.readAll();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Through the safe write: a link whose file is not there yet is seeded where it leads.
    if (bytes.isEmpty() || writeFileSafely(path, bytes)) return false;
    // Leaves the owner able to write and everyone else only able to read. The outcome does not
    // affect the result, since the copy has already been made.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

namespace {

// Why the file at `path` is not to be read or replaced; empty when it is a regular file of a
// sane size, or when there is none.
QString unusableSettingsFile(const QString& path) {
    // QFileInfo follows links, so a link to a regular file passes. A missing file also gives an
    // empty reason, and callers deal with that case themselves.
    const QFileInfo info(path);
    if (!info.exists()) return {};
    if (!info.isFile())
        return QStringLiteral("设置文件 %1 不是普通文件（文件夹、设备或管道）").arg(path);
    if (info.size() > MaxSettingsFileSize)
        return QStringLiteral("设置文件 %1 过大（%2 字节），不是本程序的设置文件")
            .arg(path)
            .arg(info.size());
    return {};
}

} // namespace

SettingsRecords readSettingsFile(const QString& path, QString* notice) {
    SettingsRecords settings;
    if (notice) notice->clear();
    const QString unusable = unusableSettingsFile(path);
    if (!unusable.isEmpty()) {
        if (notice) *notice = unusable;
        return settings;
    }
    QFile file(path);
    // Cleared so that a value left by some earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that does not exist is no error: the caller gets empty records and an empty
        // notice.
        if (notice && file.exists())
            *notice = QStringLiteral("无法读取设置文件 %1：%2").arg(path, fileErrorReason(errno));
        return settings;
    }
    // Asks for at most 201 × 160 = 32,160 bytes, so a longer file costs no extra memory.
    const QByteArray bytes =
        file.read(qint64(SettingsRecords::RecordCount) * SettingsRecord::DiskSize);
    std::array<char, SettingsRecord::DiskSize> record{};
    for (int n = 0; n < SettingsRecords::RecordCount; ++n) {
        const qsizetype offset = qsizetype(n) * SettingsRecord::DiskSize;
        if (offset >= bytes.size()) break;
        // The buffer is reused, so without clearing it a cut-off record would end in bytes of the
        // one before.
        record.fill('\0');
        // A file of 200 bytes fills record 0, then gives record 1 (offset 160) its last 40 bytes:
        // A and B are set and C stays zero. Record 2 starts at 320, past the end, and stops the
        // loop.
        const qsizetype len = std::min<qsizetype>(SettingsRecord::DiskSize, bytes.size() - offset);
        std::copy_n(bytes.constData() + offset, len, record.data());
        settings[n] = SettingsRecord::unpack(record.data());
    }
    return settings;
}

// Stricter than readSettingsFile, which accepts a short file and leaves the remaining records
// empty.
QString settingsFileDamage(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("设置文件 %1 不存在").arg(path);
    if (const QString unusable = unusableSettingsFile(path); !unusable.isEmpty()) return unusable;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取设置文件 %1：%2").arg(path, fileErrorReason(errno));
    const QByteArray bytes = file.readAll();
    constexpr qsizetype full = qsizetype(SettingsRecords::RecordCount) * SettingsRecord::DiskSize;
    // Whole extra records are allowed: 32,320 bytes pass as 202 records, while 32,200 are refused.
    if (bytes.size() < full || bytes.size() % SettingsRecord::DiskSize != 0)
        return QStringLiteral("设置文件 %1 已损坏：%2 字节，不是 %3 条 %4 字节的记录")
            .arg(path)
            .arg(bytes.size())
            .arg(SettingsRecords::RecordCount)
            .arg(SettingsRecord::DiskSize);
    // Fields hold text padded with blanks, or zero bytes where nothing was ever written.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Tabs and line breaks count as damage too, while bytes from 0x80 up, as GBK text uses,
        // pass. The message counts records from 1, so byte 160 is reported in record 2.
        if ((c > 0 && c < 0x20) || c == 0x7f)
            return QStringLiteral("设置文件 %1 已损坏：第 %2 条记录含有控制字符")
                .arg(path)
                .arg(i / SettingsRecord::DiskSize + 1);
    }
    return {};
}

// Changes only the records in memory. A field that holds a number is kept whatever its value,
// apart from the two displacements tested for 0 at the end.
void validateSettings(SettingsRecords& settings) {
    for (const OptionDefault& d : kOptionDefaults) {
        if (!settings.isNumber(d.setting)) settings.setText(d.setting, QString::fromLatin1(d.text));
    }
    // The new-test displacements must never start at 0.
    if (settings.number(Setting::NewTestMaxLoadingDisplacement) == 0)
        settings.setText(Setting::NewTestMaxLoadingDisplacement, u"12");
    // The table's default of 0 for this option does not last: a field without a number becomes 0
    // in the loop and 6 here.
    if (settings.number(Setting::NewTestFinalDisplacement) == 0)
        settings.setText(Setting::NewTestFinalDisplacement, u"6");
}

SettingsRecords loadSettings(const QString& path, QString* notice) {
    // The result is not needed. If no copy could be made, the read below gives empty records
    // without a notice, and validation still supplies the option defaults.
    seedSettingsFile(path);
    QString why;
    // Read into a local text because `notice` may be null, while the choice of the fallback
    // depends on it.
    SettingsRecords settings = readSettingsFile(path, &why);
    if (!why.isEmpty()) {
        settings = readSettingsFile(defaultSettingsPath());
        why += QStringLiteral("，已使用默认设置。");
    }
    if (notice) *notice = why;
    // Comes last so that records from either source are validated.
    validateSettings(settings);
    return settings;
}

SettingsWriteResult writeSettingsFile(const SettingsRecords& settings, const QString& path) {
    constexpr qint64 size = qint64(SettingsRecords::RecordCount) * SettingsRecord::DiskSize;
    QByteArray bytes(size, '\0');
    for (int n = 0; n < SettingsRecords::RecordCount; ++n)
        settings[n].pack(bytes.data() + qsizetype(n) * SettingsRecord::DiskSize);

    // Neither a pipe or device (a read could wait for ever) nor a file of gigabytes is replaced.
    if (const QString unusable = unusableSettingsFile(path); !unusable.isEmpty())
        return {false, unusable};
    // Records that a longer file holds past the 201st are not ours to drop.
    QFile old(path);
    if (old.exists()) {
        errno = 0;
        // Gives up rather than writing without the old tail, which would lose its extra records.
        if (!old.open(QIODevice::ReadOnly)) return {false, fileErrorReason(errno)};
        // From an old file of 32,480 bytes the last 320, records 202 and 203, are added unchanged.
        // A shorter old file adds nothing and grows to the full 201 records.
        if (old.size() > size && old.seek(size)) bytes += old.readAll();
        // Closed before the replacement, since Windows can refuse to replace a file that is still
        // open.
        old.close();
    }

    // A folder that cannot be created shows up as a failure of the write below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const auto failure = writeFileSafely(path, bytes)) return {false, failure->reason};
    return {};
}

} // namespace vrt
