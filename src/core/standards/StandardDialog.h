// The standard selection dialog ("规范选择") without its window: the test-type options, the list
// of standards of the checked group with its custom entry, the eighteen parameter boxes, the
// plate area, and OK, which applies the choice. The dialog works on a copy of the open test;
// only an OK that completes hands the copy back, so leaving the dialog changes nothing.
#pragma once

#include "core/family/FamilyKinds.h"
#include "core/standards/StandardCatalogue.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace vrt {

struct Session;
struct SessionParts;
class Asker;

// Boxes are numbered as the dialog numbers them: 3 the plate area, 13 to 30 the parameters
// (13 hold, 14 check interval, 15 check count, 16 stability, 17 to 22 and 29 loading
// intervals, 23 to 28 and 30 unloading intervals).
inline constexpr int PlateAreaBox = 3;
inline constexpr int FirstParameterBox = 13;
inline constexpr int LastParameterBox = 30;
inline constexpr int StabilityBox = 16;

struct StandardDialogView {
    FamilyId group = DefaultFamily; // the checked option
    QStringList list;               // the standards of the group, the custom entry last
    int position = -1;              // the selected entry
    std::array<QString, 18> boxes;  // boxes 13 to 30
    bool boxesEnabled = false;      // only at the custom entry
    QString plateArea = QStringLiteral("1.00");
    bool plateAreaShown = false;
    // The characteristic value of the bearing capacity, shown read-only for one standard.
    bool bearingShown = false;
    QString bearingValue;
    QString bearingUnit;
};

enum class OkResult {
    Closed,   // the dialog closes; see changed()
    StayOpen, // a warning or Cancel at the question: the dialog stays open
};

class StandardDialog {
public:
    StandardDialog(const Session& s, const StandardCatalogue& catalogue);
    ~StandardDialog();

    const StandardDialogView& view() const { return view_; }
    int ChosenStandardCode() const { return chosenCode_; }
    int ChosenTestTypeCode() const { return chosenType_; }
    bool DialogChanged() const { return changed_; }

    // An option button checked by the engineer.
    void checkOption(FamilyId group);
    // An entry of the list chosen.
    void selectPosition(int position);
    // Whether a typed key goes into a box (Backspace counts as a change of the dialog).
    bool takesKey(int box, QChar key);
    // The text of a box as the engineer left it.
    void setBoxText(int box, const QString& text);

    // "确定": checks and applies the choice to the dialog's copy of the test, asking what
    // must be asked. After Closed, changed() tells whether the test changed; the window then
    // takes the copy with takeTest() and recomputes and redraws from it.
    OkResult ok(Asker& asker);
    bool changed() const { return testChanged_; }
    // True when the load unit or plate area changed and the readings were converted again:
    // the window shows the load-settlement table and then the record table.
    bool converted() const { return converted_; }
    std::unique_ptr<Session> takeTest();
    // Where the warning of a plate area that is no number leaves the focus.
    bool focusPlateArea() const { return focusPlateArea_; }
    // The parameter box a refused OK names (13 to 30), 0 when none.
    int focusBox() const { return focusBox_; }

private:
    void fillStandardList();
    void loadBoxesFromHeader();
    void applyEntry();
    bool atCustomEntry() const;
    bool customBoxesDiffer() const;

    const StandardCatalogue& catalogue_;
    std::unique_ptr<Session> original_; // as the dialog found the test
    std::unique_ptr<Session> test_;     // the copy the dialog works on
    StandardDialogView view_;
    int chosenCode_ = 0;
    int chosenType_ = 0;
    bool changed_ = false;
    bool testChanged_ = false;
    bool converted_ = false;
    bool focusPlateArea_ = false;
    int focusBox_ = 0;
};

// The test name that a standard gives (HeaderItem::TestName), or the empty text when it names none.
QString testNameOfStandard(int standardCode, int testTypeCode);

} // namespace vrt
