// The horizontal family: its entry in the family table and the parts it gives of its own.
#pragma once

namespace vrt {

struct Family;
struct FamilyCurves;
struct FamilyHeader;
struct FamilyRecords;
struct FamilyReport;
struct FamilyScaleControls;
struct MenuContext;
struct SessionParts;
struct StoredTest;
class MenuTools;
class NonFiniteReadings;
class UntimedReadings;

const Family& horizontalFamily();
const FamilyRecords& horizontalRecords();
const FamilyHeader& horizontalHeader();
const FamilyCurves& horizontalCurves();
const FamilyScaleControls& horizontalScaleControls();
const FamilyReport& horizontalReport();
void horizontalMenuStates(const SessionParts& s, const MenuContext& context, MenuTools& t);
// The readings of its records that are no finite number, as the open's notice names them.
void listHorizontalNonFiniteReadings(const StoredTest& test, NonFiniteReadings& out);
// The readings of its records whose time is no clock time, as the open's notice names them.
void listHorizontalUntimedReadings(const StoredTest& test, UntimedReadings& out);

} // namespace vrt
