// The document of the open test: the stored test and the results derived from it.
#pragma once

#include "core/model/DerivedResults.h"
#include "core/model/StoredTest.h"

namespace vrt {

// What a function reads that shows, prints or exports the test without its view or options.
// A document exists only as the document of a Session and is copied only with it
// (`Session::duplicate`, `Session::copyTo`), so a copy of it alone cannot be taken by accident.
struct TestDocument {
    StoredTest test;
    DerivedResults derived;

protected:
    TestDocument() = default;
    TestDocument(const TestDocument&) = default;
    TestDocument(TestDocument&&) = default;
    TestDocument& operator=(const TestDocument&) = default;
    TestDocument& operator=(TestDocument&&) = default;
    ~TestDocument() = default;
};

} // namespace vrt
