// The document of the open test: the stored test, the results derived from it, its path and
// whether it was changed since it was read or saved.
#pragma once

#include "core/model/DerivedResults.h"
#include "core/model/StoredTest.h"

#include <QString>

namespace vrt {

// What a function reads that shows, prints or exports the test without its view or options.
// A document exists only as the document of a Session and is copied only with it
// (`Session::duplicate`, `Session::copyTo`), so a copy of it alone cannot be taken by accident.
struct TestDocument {
    StoredTest test;
    DerivedResults derived;
    QString CurrentFilePath; // empty: no test open
    bool DataModified = false;
    bool Untitled = false; // a new or imported test: its first save goes through Save As
    // What the open doubted of the file's records, so that a save over that file asks first: the
    // kind (".vrt") whose records they did not look like, runs of blank or damaged records, and a
    // file that ended before its end (inside a record or between two).
    QString ReadAsForeignKind;
    bool ReadWithBlankRecords = false;
    bool ReadCut = false;

    bool isOpen() const { return !CurrentFilePath.isEmpty(); }

protected:
    TestDocument() = default;
    TestDocument(const TestDocument&) = default;
    TestDocument(TestDocument&&) = default;
    TestDocument& operator=(const TestDocument&) = default;
    TestDocument& operator=(TestDocument&&) = default;
    ~TestDocument() = default;
};

} // namespace vrt
