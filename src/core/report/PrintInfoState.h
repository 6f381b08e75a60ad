// The print settings dialog without its window: the state of every box, list and text, the
// interlocks between the boxes, loading the settings records into the state and storing the
// state back. The dialog works on a copy of the settings; only its OK hands the copy back.
#pragma once

#include "core/family/Family.h"
#include "core/model/Settings.h"

#include <QStringList>
#include <array>

namespace vrt {

struct SessionParts;

struct PrintBox {
    bool checked = false;
    bool enabled = true;
    QString caption;
};

// What the loading takes from the open test.
struct PrintTestFacts {
    int standardCode = 0;
    int testTypeCode = 1;
    const FamilyReport* report = &ordinaryReport(); // the report part of the test's family
    bool loadInKn = true;
    double testType36A = 1; // header item 36 A; 1 when it holds no number
    QString title13A;       // header item 13 A, trimmed
    bool fileOpen = false;
    bool hasReadings = false;    // row 0 of the record table is not "11111"
    bool hasRawReadings = false; // its raw time is not "11111"
};
PrintTestFacts printTestFacts(const SessionParts& s);

class PrintInfoState {
public:
    PrintInfoState();

    // Section boxes: members 0 to 8 and 10.
    std::array<PrintBox, 11> sections;
    // Style boxes: members 0, 1, 2, 4, 5, 6 and 7.
    std::array<PrintBox, 8> styles;
    // Signature-line boxes, one per kind of page.
    std::array<bool, 7> signatureLines{};
    PrintBox equipment; // "设备信息表"
    bool sampleShown = true;
    bool formatTwo = false;
    bool formatTwoEnabled = true;
    // Header and footer boxes: members 0 (header "打印"), 2 (header "居中"), 4 (footer "居中")
    // and 7 (footer "打印").
    std::array<PrintBox, 8> headerFooter;
    // Header text, footer text, first page, total pages.
    std::array<QString, 4> pageTexts;
    std::array<bool, 4> pageTextsEnabled{true, false, true, false};
    // Margin increases: top, bottom, left, right.
    std::array<QString, 4> marginIncreases{u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs};
    int pageFormat = -1;   // index into pageFormats()
    int pagePosition = -1; // index into pagePositions()
    int pageRange = 1;     // 0 to 4; the dialog's designed choice is "汇总表及曲线打印"
    bool testerPicture = false;
    bool checkerPicture = false;
    QString title;
    QStringList titleList;
    bool titleChanged = false;

    // The s-t box brings the s-lgt box with it (not where it stands for a curve of the family's
    // own).
    bool stBringsSlgt = true;
    std::array<bool, 2> printOverride{};
    std::array<bool, 2> printCurveFlags{};

    // A change made from code or by the user runs the box's interlock when the value changes.
    void setSection(int member, bool on);
    void setStyle(int member, bool on);
    void setHeaderPrinted(bool on);
    void setFooterPrinted(bool on);
    void setPageFormat(int index);
    void setTitle(const QString& text, bool byUser);
};

const QStringList& pageFormats();
const QStringList& pagePositions();

// Loads the records into the state, repairing each that holds no number and deriving 11 B and
// 58 B from the test unless the user chose them; the title list and the title are rebuilt
// when `rebuildTitles`.
void loadPrintSettings(PrintInfoState& state, SettingsRecords& settings,
                       const PrintTestFacts& facts, bool rebuildTitles);
// Copies the state into the records. 4 B, 7 B, 76 B and 77 B only while a file is open.
void storePrintSettings(PrintInfoState& state, SettingsRecords& settings, bool fileOpen);
// "恢复默认值": the defaults, loaded into the state.
void restorePrintDefaults(PrintInfoState& state, SettingsRecords& settings,
                          const PrintTestFacts& facts);
// The table boxes that fit the data of the open file (after the first sample page).
void adjustTableBoxes(PrintInfoState& state, const PrintTestFacts& facts);
// The margin boxes (top, bottom, left, right) and their labels.
const std::array<QString, 4>& marginBoxLabels();
// What the increases of two opposite sides take together at the most, in the report's units of
// 20 twips: beyond 54 at the top and bottom a curve page no longer holds its heading and its
// chart on one page (its chart frame gives up 6.5 twips a unit where the page gives up 20), and
// beyond 180 at the sides the narrowed columns of the record and raw-data tables wrap their
// readings onto second lines.
inline constexpr int MaxTopBottomIncrease = 54;
inline constexpr int MaxLeftRightIncrease = 180;
// The largest increase box `box` takes beside what the opposite box holds (none when that is no
// increase the box would take).
int maxMarginIncrease(int box, const std::array<QString, 4>& boxes);
// Whether box `box` holds an increase it takes: a number from 0 to its largest.
bool marginIncreaseAccepted(int box, const std::array<QString, 4>& boxes);
// The increases of `boxes` into their records, each the box does not take as "0".
void storeMarginIncreases(std::array<QString, 4>& boxes, SettingsRecords& rec);
// The records' margin increases as the settings dialog stores them: 200 at both sides, past what
// the pages hold, left a curve page's chart a sliver, and 999 no chart at all.
void holdMarginIncreases(SettingsRecords& rec);
// The check of the margin boxes, the box just edited first (when `edited` names one), then box
// 0 on: an empty box becomes "0"; a box whose text is no increase it takes becomes "0" too, so
// that an edit never costs another box its value. Returns the message naming the first such box
// and what it takes; empty when every box was right.
QString checkMarginBoxes(PrintInfoState& state, int edited = -1);

} // namespace vrt
