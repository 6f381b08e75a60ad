// New tests of a family as the new-test dialog makes them, for tests that save a test of each
// family and read it back.
#pragma once

#include "core/family/Family.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestRecords.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardCatalogue.h"

#include <gtest/gtest.h>
#include <memory>

namespace vrt::testsupport {

// A new test of `family` under the dialog's first standard, or its custom entry, the last, with
// the oil-pressure column or without, its readings drawn from `random`; the test failed when the
// dialog makes none.
inline std::unique_ptr<Session> madeNewTest(FamilyId family, bool oil, UniformSource& random,
                                            bool customEntry = false) {
    Session open;
    validateSettings(open.options.SettingsTable);
    NewTestForm d(open, StandardCatalogue::shipped());
    d.chooseKind(family);
    d.setIncludeOil(oil);
    if (customEntry) d.selectPosition(int(d.view().list.size()) - 1);
    ScriptedAsker asker;
    NewTestOutcome made = d.ok(asker, newTestRecordGenerator(random));
    EXPECT_TRUE(made.test) << int(family);
    return std::move(made.test);
}

} // namespace vrt::testsupport
