// The facts of every standard code the program acts on (test type, reading schedule, families,
// names), read once from the data compiled into the library, and the queries that ask them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vrt {

class StandardCatalogue;

// Test categories derived from the standard code.
namespace TestType {
inline constexpr int Plate = 0;
inline constexpr int Compression = 1;
inline constexpr int SelfBalanced = 2;
inline constexpr int AnchorMultiCycle = 3;
inline constexpr int HorizontalMultiCycle = 4;
inline constexpr int Uplift = 5;
inline constexpr int AnchorSingleCycle = 6;
inline constexpr int HorizontalSingleCycle = 7;
} // namespace TestType

// The category a new test of a catalogued standard stores, of every family but the plate tests
// (which store theirs): its code tells the kind of test, this only that it is no plate test.
inline constexpr int NewTestCatalogueCategory = TestType::Compression;

// The questions asked of a test category (a test's own, stored in its header, or a code's).
inline bool isPlateCategory(int testType) {
    return testType == TestType::Plate;
}
inline bool isAnchorCategory(int testType) {
    return testType == TestType::AnchorMultiCycle || testType == TestType::AnchorSingleCycle;
}
inline bool isHorizontalCategory(int testType) {
    return testType == TestType::HorizontalMultiCycle ||
           testType == TestType::HorizontalSingleCycle;
}
inline bool isUpliftCategory(int testType) {
    return testType == TestType::Uplift;
}
inline bool isSingleCycleAnchorCategory(int testType) {
    return testType == TestType::AnchorSingleCycle;
}
inline bool isMultiCycleAnchorCategory(int testType) {
    return testType == TestType::AnchorMultiCycle;
}
inline bool isHorizontalSingleCycleCategory(int testType) {
    return testType == TestType::HorizontalSingleCycle;
}
// The vertical categories loaded in one cycle: plate, compression, self-balanced, uplift and
// single-cycle anchor tests (not the cyclic anchor, no horizontal test, no unknown number).
inline bool isSingleCycleVerticalCategory(int testType) {
    return testType == TestType::Plate || testType == TestType::Compression ||
           testType == TestType::SelfBalanced || testType == TestType::Uplift ||
           testType == TestType::AnchorSingleCycle;
}

// The custom standards: 9, and 90000 on (a custom standard saved under a name of its own).
inline constexpr int CustomStandardCode = 9;
inline constexpr int NamedCustomStandardBase = 90000;

inline bool isCustomStandard(int standardCode) {
    return standardCode == CustomStandardCode || standardCode >= NamedCustomStandardBase;
}

// Seven intervals in minutes for loading and for unloading levels. Element k (0 to 5) is the
// time from reading k to reading k + 1 of a level (reading 0 taken when the load is reached),
// element 6 the time between all later readings.
struct ReadSchedule {
    std::array<int, 7> load;
    std::array<int, 7> unload;
    bool operator==(const ReadSchedule&) const = default;
};

// The reading rows of a level inserted into the record table: with a load, and with a load of
// 0 or none (never fewer).
struct NewLevelReadings {
    int loaded;
    int unloaded;
    bool operator==(const NewLevelReadings&) const = default;
};
// What a code without a count of its own gets.
inline constexpr NewLevelReadings DefaultNewLevelReadings{4, 6};

// The reading rows of a loading level inserted into a test of category `testType`, for a code
// whose facts name no count for that category: by category 0 to 5, and 1 for any other.
inline constexpr std::array<int, 6> DefaultLevelReadings{7, 7, 7, 3, 1, 7};
inline constexpr int DefaultLevelReadingsOtherCategory = 1;

// The timed readings after a level's first one in a new test's reference table: of a loading
// level, an unloading level and the level unloaded to 0.
struct NewTestReadings {
    int load;
    int unload;
    int final;
    bool operator==(const NewTestReadings&) const = default;
};

// The load-settlement rows of a level of the staged reference table: of a level before the
// last, and of the last.
struct StagedReadings {
    int level;
    int last;
    bool operator==(const StagedReadings&) const = default;
};

// The minutes before the second and the third reading of an anchor record's peak level.
struct PeakReadingMinutes {
    int second;
    int third;
    bool operator==(const PeakReadingMinutes&) const = default;
};

// The groups of codes that share a behaviour. Each has a key in the data file (familyKey);
// the data file's header says what each one does.
enum class StandardFamily {
    Rock,
    UpliftPile,
    UpliftCurves,
    Anchor,
    AnchorHeading, // the curve-page heading shows the anchor items all the same
    AnchorCurveMenu,
    AnchorNoLogCurves,
    AnchorPsCurve,
    AnchorSlgtCurve,
    T1T2Times,
    ThreeGauge,
    DeltaSlgtCurve,
    StoredLevelMinutes,
    LevelCreepRates,
    QsUpliftChart,
    QsAnchorChart,
    SlgqAnchorChart,
    SlgtAnchorLater,   // the s-lgt chart is the single-cycle anchor chart
    SlgtStandardLater, // the s-lgt chart is the δ-lgt chart
    SlgtCreepLater,    // the s-lgt chart is the creep s-lgt chart
    DialogTestName,
    BasicMultiCycleAnchor,
    TenMinuteFinalUnloading,
    StagedSchedule,
    LongFinalUnloading,
    SelfBalancedOwnLayout,
    LoadSettlementGenerator,
    AutomaticAxes,
    BearingCapacity,
    EarlyUnloadingQuestion,
    ShortNewLevelUnloading,
    AnchorQsTitle,
    AnchorPwTitle,
    AnchorNdeltaTitle,
    ElasticPlasticQCaption,
    SingleCycleSplit,
    MultiCycleSplit,
    TwoBaseLevelCycles,
    SlgtCreepCoefficients,
    OwnLevelCount,
    TenthLevelsOnly,
    PlateLoadSettlement,
    OptionalUnloading,
    NoUnloading,
    StandardAnchorRecords,
    AnchorRecords,
    TenMinuteZeroLoadRecords,
    UpliftPsTitle,
    UpliftQsTitle,
    ConvertedUpliftDeltaTitle,
    CreepSlgtTimeUp,
    AnchorResetToEnds,
    AnchorRetreat,
    AnchorResidual,
    FineLoadingReadings,
    NarrowLowerLoads,
    ZeroFirstLevel,
    FixedLoadBar,
    Count
};

// The lists of standard codes the print settings decide by (captions, curve boxes, titles).
enum class PrintList {
    Uplift,
    UpliftTitle,
    HorizontalSingleCycle,
    AnchorCurves,
    NoSecondLoadCurve,
    AnchorSlgt,
    ForcedSlgt,
    PsCurveBox, // the s-lgQ box of the anchor curves is the P-s curve, whatever the test
    PlateTitle,
    AnchorTitle,
    RockTitle,
    HorizontalMultiCycleTitle,
    BasicAnchorTitle,
    RockAnchorTitle,
    AcceptanceAnchorTitle,
    UpliftAnchorTitle,
    FloatAnchorTitle,
    SoilAnchorTitle,
    HoldingLoadTitle,
    // The printed data summary table.
    SummaryAnchorCycles,     // printed as the cyclic anchor summary
    SummaryNoRebound,        // the maxima line without the rebound and its ratio
    SummaryProcessLabels,    // cycle layout: "加载过程" over the loading levels
    SummaryUnloadProcess,    // cycle layout: "卸载过程" from level 8, two fixed groups
    SummaryFixedLoading,     // cycle layout: one fixed group of levels 2 to 8
    SummaryLevelCount,       // cycle layout: "分级数" in every level after the first
    SummaryNextTenth,        // cycle layout: a cycle ends at 10 % followed by 10 %
    SummaryThirtyPercent,    // a level back at 30 % ends a cycle, as one at 10 % does
    SummaryFirstLoadPercent, // cycle layout: percentages of ten times the first load
    SummaryBase75,           // batch summary: percentages of the maximum test load / 0.75
    SummaryBase125,          // ... / 1.25
    SummaryBase150,          // ... / 1.5
    SummaryUpliftCharts,     // batch summary: the charts are the uplift charts
    Count
};

struct StandardFacts {
    int code = -1;
    int testType = TestType::Compression;
    // The fixed reading schedule; nothing for a code the catalogue does not list.
    std::optional<ReadSchedule> schedule;
    QString fileName;   // the standard name as data files spell it
    QString testName;   // the name its tests are given when they carry none
    QString methodName; // the loading method named in the batch results
    std::uint64_t families = 0;
    NewLevelReadings newLevelReadings = DefaultNewLevelReadings;
    // The loading-level reading rows the code names, by test category.
    std::map<int, int> levelReadings;
    // The readings of a new test's levels the code names, by the new-test dialog's test kind.
    std::map<int, NewTestReadings> newTestReadings;
    // The loads, in tenths of the maximum load, of the reference table's loading levels before
    // the last, and of its unloading levels; empty: every level is a multiple of the load step.
    std::vector<int> loadTenths;
    std::vector<int> unloadTenths;
    std::optional<StagedReadings> stagedReadings;
    // The timed readings of the reference record's last loading level, when the code has its own.
    std::optional<int> lastLevelReadings;
    // The timing of an anchor record's peak readings, when the code has its own.
    std::optional<PeakReadingMinutes> peakReadingMinutes;

    bool in(StandardFamily f) const { return (families >> static_cast<int>(f)) & 1u; }
    std::uint64_t printLists = 0;
    bool in(PrintList l) const { return (printLists >> static_cast<int>(l)) & 1u; }
};

class StandardFactsTable {
public:
    // The data compiled into the library over the shipped catalogue, parsed on first use.
    // Throws as parse() does, so a broken data file stops the program at start-up.
    static const StandardFactsTable& shipped();
    // Reads the tab-separated facts (a header line, then one line per code; lines starting
    // with '#' and blank lines are skipped) over the catalogue, which gives every catalogued
    // code its test type and schedule unless its line says otherwise. Throws
    // std::runtime_error naming the first bad line.
    static StandardFactsTable parse(QStringView tsv, const StandardCatalogue& catalogue);

    // The facts of a code; a code without any (an unknown code, a custom one) is a compression
    // test without a schedule, families or names.
    const StandardFacts& of(int code) const;
    // The code of a data file's standard name (exact); -1 when no code has it.
    int codeOfFileName(QStringView name) const;
    // Every code with facts, in code order.
    const std::vector<StandardFacts>& all() const { return facts_; }

    static QStringView familyKey(StandardFamily f);
    static QStringView printListKey(PrintList l);

private:
    std::vector<StandardFacts> facts_;
    std::vector<int> indexOfCode_; // code -> index into facts_, -1 for none
    QHash<QString, int> codeOfFileName_;
};

// The queries of the shipped table.
const StandardFacts& factsOf(int standardCode);
inline bool inFamily(int standardCode, StandardFamily f) {
    return factsOf(standardCode).in(f);
}

inline bool inPrintList(int standardCode, PrintList list) {
    return factsOf(standardCode).in(list);
}

inline bool isRockStandard(int standardCode) {
    return inFamily(standardCode, StandardFamily::Rock);
}
inline bool isAnchorStandard(int standardCode) {
    return inFamily(standardCode, StandardFamily::Anchor);
}
inline bool isUpliftPileStandard(int standardCode) {
    return inFamily(standardCode, StandardFamily::UpliftPile);
}
inline bool isThreeGaugeStandard(int standardCode) {
    return inFamily(standardCode, StandardFamily::ThreeGauge);
}

// The fixed schedule of a catalogued standard; nothing for the custom standards (9, 90000 on)
// and for codes the catalogue gives no schedule.
std::optional<ReadSchedule> fixedReadSchedule(int standardCode);

// The code of a stored standard name (blanks around it ignored, everything else exact);
// -1 for an empty name or one no code has.
int StandardCodeFromName(QStringView name);

// The test category of a code. For the custom codes (9, and 90000 on) the category is the one
// stored with the test (HeaderItem::TestCategory, passed in as its text); when that is no number
// the listed result, 1, stands.
int TestTypeFromCode(int standardCode, QStringView storedTestType = {});

// The decimals of a displacement under the standard: two, three on rock.
inline int displacementDecimals(int standardCode) {
    return isRockStandard(standardCode) ? 3 : 2;
}
// Rounds a displacement to the precision of the standard: see roundToDecimals.
float RoundForStandard(float value, int standardCode);

} // namespace vrt
