// The name of an opened test (header item 13 A): a usable stored name stays, an unusable one is
// replaced by the name of the test's standard.
#pragma once

#include <QString>
#include <vector>

namespace vrt {

struct Session;

// A rule naming the tests of some standards: codes given as inclusive ranges, and for a few
// rules also a test category that is named alike whatever its code.
struct TestNameRule {
    struct Range {
        int first;
        int last;
    };
    std::vector<Range> codes;
    int testType; // -1: the codes alone decide
    QString name;

    bool holds(int standardCode, int testTypeCode) const;
};

// The naming rules in the order they are tried. Where several hold for one test they give the
// same name.
const std::vector<TestNameRule>& TestNameRules();

// Keeps the stored test name when it can be used; otherwise names the test after its standard
// (StandardCode, TestTypeCode and LoadInKn as the header normalisation left them). A name is
// unusable when it is empty, when it ends in a single-byte character (the mark of a text
// transferred by an instrument), or when an anchor test of a catalogued standard carries the
// name of a pile, plate or foundation test.
void NameTestFromStandard(Session& s);

} // namespace vrt
