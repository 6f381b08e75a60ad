// New tests of a family as the new-test dialog makes them, and the layouts a family's tests are
// saved in, for tests that save a test in each of them: its own file's record lengths, or each
// kind of the vertical files.
#pragma once

#include "core/family/Family.h"
#include "core/files/NewTestForm.h"
#include "core/files/NewTestRecords.h"
#include "core/model/DataKinds.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/standards/StandardCatalogue.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vrt::testsupport {

struct SavedLayout {
    QString extension;
    int selfBalanced311 = -1; // the ".zph" record length: 1 311 bytes, 0 267 bytes
    int horizontal = -1;      // HorizontalFileLayout
    bool keepsCode = true;    // the horizontal rows and 267-byte pairs keep no standard code
};

inline std::vector<SavedLayout> layoutsOf(FamilyId family) {
    switch (familyOf(family).records.ownDataFile) {
    case DataFileKind::SelfBalanced:
        return {{QStringLiteral(".zph"), 1}, {QStringLiteral(".zph"), 0}};
    case DataFileKind::Horizontal:
        return {{QStringLiteral(".vwy"), -1, HorizontalFileLayout::Rows, false},
                {QStringLiteral(".vwy"), -1, HorizontalFileLayout::OldPairs, false},
                {QStringLiteral(".vwy"), -1, HorizontalFileLayout::Pairs}};
    default:
        return {{QStringLiteral(".vrt")}, {QStringLiteral(".vmk")}, {QStringLiteral(".vhn")}};
    }
}

// The test `s` in the layout `layout` of its family, before it is saved.
template <typename Test> void takeLayout(Test& s, const SavedLayout& layout) {
    if (layout.selfBalanced311 >= 0) s.test.SelfBalancedFile311 = layout.selfBalanced311 == 1;
    if (layout.horizontal >= 0) s.test.HorizontalFileLayout = layout.horizontal;
}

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
