// The reading counts of a new test's levels by kind and standard, and its header captions.
#include "core/files/NewTestLayout.h"

#include "core/family/Family.h"
#include "core/family/FamilyKinds.h"
#include "core/files/HeaderPanel.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// The code's own counts for the kind, which the facts number by its category; a kind it names
// none for keeps the defaults.
void take(NewTestLayout& layout, FamilyId testKind, int standardCode) {
    const auto& counts = factsOf(standardCode).newTestReadings;
    const auto it = counts.find(categoryOfFamily(testKind));
    if (it == counts.end()) return;
    layout.loadReadings = it->second.load;
    layout.unloadReadings = it->second.unload;
    layout.finalReadings = it->second.final;
}

} // namespace

NewTestLayout newTestLayout(FamilyId testKind, int standardCode, const QString& plateAreaText) {
    NewTestLayout layout;
    const Family& family = familyOf(testKind);
    take(layout, testKind, standardCode);
    const HeaderLayout captions = ownHeaderLayout(family);
    layout.captions = headerTitles(captions);
    if (captions == HeaderLayout::Plate) layout.captions[5] += plateAreaText.trimmed();
    if (family.header.newTest.adaptLayout) family.header.newTest.adaptLayout(layout, standardCode);
    return layout;
}

} // namespace vrt
