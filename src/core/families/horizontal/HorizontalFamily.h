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
struct SplicedRecords;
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
// Whether its record table holds its readings other than one a record: pairs of records or rows
// of their own (an instrument's 311-byte records hold one a record).
bool horizontalRecordsNotOneReadingEach(const StoredTest& test);
// Its readings that look spliced in from another test: its rows, each level from its cycle 1,
// or an instrument's records as ordinary records are judged.
void listHorizontalSplicedRecords(const StoredTest& test, SplicedRecords& out);

} // namespace vrt
