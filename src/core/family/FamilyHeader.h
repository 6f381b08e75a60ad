// A family's header: the layout its header items show in on the screen, in the project-information
// dialog and at the head of its reports, its option in the standard and new-test dialogs, and what
// the new-test dialog does for a test of it.
#pragma once

#include "core/family/FamilyId.h"

namespace vrt {

struct HeaderPanel;
struct NewTestLayout;
struct Session;
struct StoredTest;

// Whether a new test of the family unloads.
enum class NewTestUnloading {
    Chosen, // as the engineer chooses, proposed from the settings
    // Always: the box is fixed, and the unloading and displacement choices in the settings are
    // left for the kinds that offer them.
    Always,
    // As its standard says: a single-cycle standard unloads as the engineer chooses, any other
    // never; the box is fixed.
    SingleCycleOnly,
};

// The new-test dialog's rules for a test of the family.
struct FamilyNewTest {
    // It can be made with a load-settlement table in place of a record table.
    bool fromLoadSettlementTable = true;
    NewTestUnloading unloading = NewTestUnloading::Chosen;
    // It records with gauges 3 and 4 as well as 1 and 2 unless the engineer says otherwise.
    bool fourGauges = false;
    // Its reference record is made by the anchor generators, whatever its standard's facts say.
    bool anchorRecords = false;
    // The first loading level the dialog proposes, and the one a level of 0 or less is reset to
    // when the dialog refuses it (unless it keeps what was typed).
    const char16_t* firstLevel = u"2";
    bool keepsRefusedFirstLevel = false;
    // What a first level past the level count is reset to.
    const char16_t* firstLevelPastCount = u"1";
    // Without a test name of its standard's, it is named after the family's own category; else
    // after its standard's category.
    bool namedByOwnCategory = false;
    // Sets what its tests lay out differently (the data kind, the cycles); null: nothing.
    void (*adaptLayout)(NewTestLayout& layout, int standardCode) = nullptr;
    // Turns the generated readings of a new test of its data kind (one a row of the record table,
    // the end mark after them) into records of its own, in place of the level walk; null: the
    // readings are its records.
    void (*recordsFromReadings)(Session& n, const NewTestLayout& layout) = nullptr;
};

struct FamilyHeader {
    // Its header items show in the anchor layout, its tests are named and headed as anchor tests.
    bool anchorHeader = false;
    // The project-information dialog shows its own layout; none: the layout of its header.
    bool ownInfoLayout = false;
    HeaderLayout infoLayout = HeaderLayout::Pile;
    // Its loads are pressures on a plate, in kPa: the dialogs show the plate area.
    bool plateLoads = false;
    // Its option in the standard and new-test dialogs ("试验类型"): the caption and the place
    // from the left.
    const char16_t* optionCaption = u"";
    int optionPlace = 0;
    // Checking its option in the standard dialog stores its category with the test, whether or
    // not the standard changes.
    bool optionStoresCategory = false;
    FamilyNewTest newTest{};
    // The captions of the window's header panel from records of its own; null: from the header
    // items of the record table.
    HeaderPanel (*ownPanel)(const StoredTest& test) = nullptr;
};

} // namespace vrt
