// The name of an opened test (HeaderItem::TestName): a usable stored name stays, an unusable one is
// replaced by the name of the test's standard.
#pragma once

#include <QString>

namespace vrt {

struct TestDocument;

// Keeps the stored test name when it can be used; otherwise names the test after its standard
// (StandardCode, TestTypeCode and LoadInKn as the header normalisation left them). A name is
// unusable when it is empty, when it ends in a single-byte character (the mark of a text
// transferred by an instrument), or when an anchor test of a catalogued standard carries the
// name of a pile, plate or foundation test.
void NameTestFromStandard(TestDocument& s);
// The name of the test's standard, which a test takes when its stored name is unusable or left
// out (a ".vmk" file is opened without its stored name).
QString standardTestName(const TestDocument& s);

} // namespace vrt
