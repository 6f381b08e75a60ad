// The self-balanced family: its entry in the family table and the parts it gives of its own.
#pragma once

namespace vrt {

struct Family;
struct FamilyHeader;
struct FamilyCurves;
struct FamilyRecords;
struct FamilyReport;
struct MenuContext;
struct SessionParts;
struct StoredTest;
class MenuTools;
class NonFiniteReadings;

const Family& selfBalancedFamily();
const FamilyHeader& selfBalancedHeader();
const FamilyRecords& selfBalancedRecords();
const FamilyCurves& selfBalancedCurves();
const FamilyReport& selfBalancedReport();
void selfBalancedMenuStates(const SessionParts& s, const MenuContext& context, MenuTools& t);
// The readings of its records that are no finite number, as the open's notice names them.
void listSelfBalancedNonFiniteReadings(const StoredTest& test, NonFiniteReadings& out);

} // namespace vrt
