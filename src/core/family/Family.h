// What a test family tells the shared code, one entry per family in the family table: its
// records, its curves, its report and its menus. The shared code asks the entry of the open
// test and never tests the kind of test itself.
#pragma once

#include "core/family/FamilyCurves.h"
#include "core/family/FamilyHeader.h"
#include "core/family/FamilyId.h"
#include "core/family/FamilyRecords.h"
#include "core/family/FamilyReport.h"

#include <span>

namespace vrt {

struct StoredTest;
struct SessionParts;
struct MenuContext;
class MenuTools;

struct Family {
    FamilyId id;
    const char16_t* name; // in plain words, as the inspection tools print it
    const FamilyRecords& records;
    const FamilyHeader& header;
    const FamilyCurves& curves;
    const FamilyReport& report;
    // Shows, enables and words the menu and toolbar items for an open test of this family.
    void (*menuStates)(const SessionParts& s, const MenuContext& context, MenuTools& tools);
};

// The family of a test: a self-balanced or horizontal data file makes it one of those; ordinary
// records take the family of their test category (a horizontal or self-balanced category given
// to ordinary records keeps them a compression-pile test, whose tables and curves they are).
FamilyId familyIdOf(const StoredTest& test);
const Family& familyOf(const StoredTest& test);
// Null for records of a kind that no family reads (no data file gives them).
const Family* findFamily(const StoredTest& test);
const Family& familyOf(FamilyId id);

// Every family, in FamilyId order (the registry in src/core/families fills it).
std::span<const Family* const> families();

// The parts of a family that behaves as ordinary reading records do; a family gives its own part
// where it differs (every family gives its own header: its option in the dialogs).
const FamilyRecords& ordinaryRecords();
const FamilyCurves& ordinaryCurves();
const FamilyReport& ordinaryReport();

} // namespace vrt
