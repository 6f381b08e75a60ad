// The new-test dialog ("新建文件") without its window: the test kind and table kind with the rules
// that tie the controls together, the standard list of the new-test catalogue, the key filter,
// the corrections of the displacement boxes, and OK, which checks the boxes and builds the new
// test. The open test is only read: the dialog hands a new session back, so leaving it changes
// nothing.
#pragma once

#include "core/app/CommandResult.h"
#include "core/family/FamilyKinds.h"
#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/model/Settings.h"
#include "core/standards/StandardCatalogue.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace vrt {

struct Session;
class Asker;

// The dialog's boxes by their numbers: 13 to 30 the standard's parameters (as in the standard
// dialog), 60 maximum load, 61 level count, 62 first loading level, 63 plate area, and the
// three displacement boxes.
namespace NewTestBox {
inline constexpr int MaxLoad = 60;
inline constexpr int LevelCount = 61;
inline constexpr int StartLevel = 62;
inline constexpr int PlateArea = 63;
inline constexpr int InitialDisplacement = 102; // "加载初始位移"
inline constexpr int FinalDisplacement = 103;   // "卸载最终位移"
inline constexpr int MaxDisplacement = 104;     // "加载最大位移"
} // namespace NewTestBox

// The test kinds are the families, one option each.
struct NewTestFormView {
    FamilyId testKind = DefaultFamily;
    bool loadSettlementTable = false;                // "荷载沉降表"; else "数据记录表"
    std::array<bool, FamilyCount> kindEnabled = [] { // by FamilyId
        std::array<bool, FamilyCount> all;
        all.fill(true);
        return all;
    }();

    QStringList list; // the standards of the kind, the custom entry last
    int position = -1;
    std::array<QString, 18> boxes; // boxes 13 to 30
    bool boxesEnabled = false;     // only at the custom entry

    QString maxLoad = QStringLiteral("100");
    QString levelCount = QStringLiteral("10");
    QString startLevel = QStringLiteral("2");
    QString plateArea = QStringLiteral("1.0");
    bool plateAreaShown = false;
    QString loadUnit = QStringLiteral("kN");

    std::array<bool, 12> gauges{true, true};
    QDateTime startTime;
    // The frames "位移通道选择", "起始时间" and "注：新建的数据仅供参考" with all they hold.
    bool recordOptionsEnabled = true;

    bool includeUnloading = true;  // "包含卸载数据"
    bool includeOil = true;        // "包含油压"
    bool makeDisplacements = true; // "生成位移数据"
    bool wholeLoads = true;        // "荷载不包含小数"
    bool includeUnloadingEnabled = true;

    QString initialDisplacement = QStringLiteral("0");
    QString maxDisplacement = QStringLiteral("12");
    QString finalDisplacement = QStringLiteral("9");
    bool initialEnabled = true;
    bool maxEnabled = true;
    bool finalEnabled = true;
};

// The readings of a new record table: the dialog's choices a generator works from.
struct NewTestChoices {
    FamilyId testKind = DefaultFamily;
    int startLevel = 0;
    int levelCount = 0;
    float maxLoad = 0;
    bool includeUnloading = false;
    bool makeDisplacements = false;
    bool wholeLoads = false;
    float initialDisplacement = 0;
    float maxDisplacement = 0;
    float finalDisplacement = 0;
    int readingsPerLoadLevel = 0; // each including the level's first reading
    int readingsPerUnloadLevel = 0;
    int residualReadings = 0;
    bool cyclicHorizontal = false;
    QDateTime startTime;
};

// What a record generator did: made the rows (from row 0, ReadingCount the row after them),
// refused the plan (the message says why, and the dialog stays open), or has no generator for
// the test (the table stays empty and the message is the new test's note).
struct RecordGeneration {
    enum class Outcome { Made, Refused, NotAvailable };
    Outcome outcome = Outcome::Made;
    QString message;
};
// Fills the record table of a new test with reference readings. Absent: the record table stays
// empty.
using RecordTableGenerator = std::function<RecordGeneration(Session&, const NewTestChoices&)>;

struct NewTestOutcome {
    std::unique_ptr<Session> test; // the new test; empty: the dialog stays open
    int focusBox = 0;              // after a refusal, the box that takes the focus (0: none)
    QString note;                  // what the engineer must know about the new test
    // A record table with the oil-pressure column: the equipment dialog follows, and its
    // confirmation works the readings' oil pressures out from their loads.
    bool equipmentFollows = false;
};

class NewTestForm {
public:
    // `open`: the open test, read for its equipment items and options; never changed.
    NewTestForm(const SessionParts& open, const StandardCatalogue& catalogue);
    ~NewTestForm();

    const NewTestFormView& view() const { return view_; }
    int EntryStandardCode() const { return entryCode_; }
    int EntryTestTypeCode() const { return entryType_; }

    void chooseKind(FamilyId testKind);
    void chooseLoadSettlementTable(bool loadSettlement);
    void selectPosition(int position);
    void setIncludeUnloading(bool on);
    void setIncludeOil(bool on) { view_.includeOil = on; }
    void setMakeDisplacements(bool on);
    void setWholeLoads(bool on) { view_.wholeLoads = on; }
    void setGauge(int k, bool on) { view_.gauges.at(std::size_t(k)) = on; }
    void setStartTime(const QDateTime& t) { view_.startTime = t; }

    // Every box takes the digits, the point and Backspace only.
    static bool takesKey(QChar key);
    void setBoxText(int box, const QString& text);
    QString boxText(int box) const;
    // The correction of a displacement box as it loses the focus.
    void focusLost(int box);

    // "确定": the checks, then the new test. A refusal has told why and names the box to focus.
    NewTestOutcome ok(Asker& asker, const RecordTableGenerator& generator = {});

private:
    void fillStandardList();
    void applyEntry();
    void applyKindChecks();
    void updateDisplacementBoxes();
    QString* box(int box);

    const SessionParts open_;
    const StandardCatalogue& catalogue_;
    NewTestFormView view_;
    int entryCode_ = 0;
    int entryType_ = 1;
    FamilyId listKind_ = DefaultFamily; // the kind whose standards the list shows
};

// The new test took the place of the open one: its history starts afresh, its table and Q-s
// curve are shown; the dialog's note and a settings file that could not be written go to the
// status bar.
CommandResult newTestResult(const SessionParts& n, const QString& note,
                            const SettingsWriteResult& settingsWritten);

} // namespace vrt
