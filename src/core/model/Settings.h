// The settings file "vrtfxcl2.dat": 201 records of three fixed texts, read once at start-up,
// validated, and written whole by the dialogs that change options.
#pragma once

#include "core/base/GbkText.h"
#include "core/model/RecordTable.h"
#include "core/model/SettingItems.h"

#include <QString>
#include <vector>

namespace vrt {

struct SettingsRecord {
    static constexpr int DiskSize = 160;

    FixedText<20> A;
    FixedText<20> B;
    FixedText<120> C;

    // A field that never held text is all zero bytes, and is written back so.
    SettingsRecord() {
        A.fillZero();
        B.fillZero();
        C.fillZero();
    }
    void pack(char* out) const;
    static SettingsRecord unpack(const char* in);
    bool operator==(const SettingsRecord&) const = default;
};

class SettingsRecords {
public:
    static constexpr int RecordCount = 201; // records 0 to 200

    SettingsRecords() : records_(RecordCount) {}
    SettingsRecord& operator[](int n) { return records_.at(static_cast<std::size_t>(n)); }
    const SettingsRecord& operator[](int n) const {
        return records_.at(static_cast<std::size_t>(n));
    }

    // The trimmed clean text of field A, B or C of record n.
    QString text(int n, Field field) const;
    void setText(int n, Field field, QStringView value);
    // The value of a field, read up to its first NUL as the data files' numbers are, or
    // `fallback` when it does not read as a number.
    double number(int n, Field field, double fallback = 0) const;
    bool isNumber(int n, Field field) const;
    // A flag is on when its field reads as the number 1.
    bool flag(int n, Field field) const { return number(n, field) == 1; }

    // The same by place and by name (core/model/SettingItems.h).
    QString text(SettingPlace place) const { return text(place.record, place.field); }
    QString text(Setting setting) const { return text(placeOf(setting)); }
    void setText(SettingPlace place, QStringView value) {
        setText(place.record, place.field, value);
    }
    void setText(Setting setting, QStringView value) { setText(placeOf(setting), value); }
    double number(SettingPlace place, double fallback = 0) const {
        return number(place.record, place.field, fallback);
    }
    double number(Setting setting, double fallback = 0) const {
        return number(placeOf(setting), fallback);
    }
    bool isNumber(SettingPlace place) const { return isNumber(place.record, place.field); }
    bool isNumber(Setting setting) const { return isNumber(placeOf(setting)); }
    bool flag(SettingPlace place) const { return flag(place.record, place.field); }
    bool flag(Setting setting) const { return flag(placeOf(setting)); }

    bool operator==(const SettingsRecords&) const = default;

private:
    std::vector<SettingsRecord> records_;
};

// The chart selection of the report condensed into one layout code (0 to 5), from the flags of
// the Q-s, s-lgt and s-lgQ curve pages or, for the horizontal single-cycle set, of its four
// curves. A flag that holds no number counts as off.
int reportChartLayout(const SettingsRecords& settings);

struct SettingsWriteResult {
    bool ok = true;
    QString error;
};

// Where the settings file lives: "vrtfxcl2.dat" in the per-user config folder ("vrt").
QString SettingsFilePath();
// The default settings file shipped with the program.
QString defaultSettingsPath();

// When no file exists at `path`, copies the shipped default there (when it exists and is not
// empty) and makes the copy writable. Returns true when a copy was made.
bool seedSettingsFile(const QString& path, const QString& defaultPath = defaultSettingsPath());
// The largest settings file that is read or rewritten. A file of this program is 32,160 bytes
// (201 records of 160); a megabyte leaves room for any number of records a later version may
// add, while a file of gigabytes, which only damage makes, is neither read into memory nor
// carried over by a write.
inline constexpr qint64 MaxSettingsFileSize = 1 << 20;

// Reads records 1 to 201 of the file into records 0 to 200; records past the end of a shorter
// file stay empty. Records past 201 are not read. Only a regular file of at most
// MaxSettingsFileSize bytes is read: a pipe or a device could keep the start-up waiting for
// ever. A file that is there but not read gives empty records and `notice` (when given) says
// why; otherwise `notice` is left empty.
SettingsRecords readSettingsFile(const QString& path, QString* notice = nullptr);
// Why the file at `path` is no settings file as the program writes it: it is missing, no regular
// file or too large, cannot be read, is no whole number of records or fewer than 201, or a field
// holds control characters (as a data file or any other binary file does). Empty when it is
// one; a tool that composes with a settings file named by the user refuses it otherwise.
QString settingsFileDamage(const QString& path);
// Gives every option record that is validated at start-up its default when it holds no number.
void validateSettings(SettingsRecords& settings);
// Seed, read and validate: the start-up load. When the file cannot be read, the shipped default
// is read instead and `notice` says so.
SettingsRecords loadSettings(const QString& path = SettingsFilePath(), QString* notice = nullptr);

// Writes all 201 records through a temporary file renamed over the old one; records past the
// 201st of the old file are kept. On failure the file stays as it was and the error is told; a
// file that is no regular file, or larger than MaxSettingsFileSize, is not replaced.
SettingsWriteResult writeSettingsFile(const SettingsRecords& settings,
                                      const QString& path = SettingsFilePath());

} // namespace vrt
