// The header panel of an opened test: the captions of its six labels, and the tidying of the
// header items they show, done once while a vertical-test record file is opened.
#pragma once

#include "core/family/FamilyId.h"

#include <QString>
#include <array>

namespace vrt {

struct Family;
struct Session;
struct SessionParts;
struct StoredTest;

// Label 0 project name (its tool tip the same name), 1 test date, 2 serial number, 3 test
// number, 4 pile or hole diameter (plate: maximum test load), 5 pile or anchorage length
// (plate: plate area). Each caption is the label's whole text: its title and the value.
struct HeaderPanel {
    std::array<QString, 6> captions;
    QString toolTip;
};

// The layout of a test's header items: anchors, soil nails and anchorages (by standard, or a
// family headed as anchors) are titled as anchors whatever the load unit; other tests as piles,
// or as plates when loads are kPa.
HeaderLayout headerLayoutOf(const StoredTest& test);
// The layout of a new test of the family, before a standard or a unit of its own says otherwise.
HeaderLayout ownHeaderLayout(const Family& family);
// The titles of the six labels in a layout (the horizontal layout's are the pile's), each
// followed by the value.
std::array<QString, 6> headerTitles(HeaderLayout layout);

// Opening a record file fills the panel in two parts, around the load-settlement table:
//
//   prepareHeaderPanel(s);
//   ... the caller shows the load-settlement table: for an ordinary test whose table has rows
//       it rebuilds the load-settlement rows from the readings (when row 0 has readings), the
//       level summary (CalcLevelSummary: LevelSummary, MaxLoad, MaxDisplacement,
//       ResidualDisplacement) and the axis steps, and redraws the current curve. Then it sets
//       AnchorTableMode off and, for the anchor creep standards (the family of level creep
//       rates in the standard facts), computes LevelSlgtSlopes and sets AnchorTableMode on ...
//   const HeaderPanel panel = finishHeaderPanel(s);
//
// finishHeaderPanel reads the MaxLoad that the level summary left, so the level summary must
// be rebuilt in between.

// Tidies the header of the open test before its load-settlement table is shown: the page
// header choice of anchor tests, the plate area (HeaderItem::LengthOrPlateArea) and maximum test
// load (HeaderItem::DiameterOrMaxLoad) of tests in kPa, damaged or misplaced project name and
// serial number, the long project name, damaged equipment and staff items, and the open test's name
// in curve comparisons.
void prepareHeaderPanel(Session& s);

// After the level summary: a plate test without a maximum test load takes MaxLoad; then the
// captions.
HeaderPanel finishHeaderPanel(Session& s);
// The first part of it: a test in kPa without a maximum test load (HeaderItem::DiameterOrMaxLoad)
// takes the largest load of its levels. A new plate test takes it too, so that its panel reads
// the same before and after it is saved and opened.
void fillPlateMaxLoad(Session& s);

// The captions for the header items as they stand; changes nothing.
HeaderPanel headerPanelOf(const SessionParts& s);

// Whether the printed page header is centred: the open test's own choice when it has one,
// else the print settings (Setting::PageHeaderCentred).
bool pageHeaderCentred(const SessionParts& s);

} // namespace vrt
