// A horizontal single-cycle test in vertical records, for the tests of the pages and charts the
// report plan gives it: the slow test saved under code 93 with its category 7.
#pragma once

#include "core/files/SaveFile.h"
#include "core/model/RecordTable.h"
#include "support/OpenedFixture.h"

#include <QTemporaryDir>

namespace vrt::testsupport {

// The file's path in `dir`; empty, the test failed, when it could not be written.
inline QString singleCycleFile(const QTemporaryDir& dir) {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    if (!s) return {};
    s->test.StandardCode = 93;
    setHeaderText(s->test.RecordTable, HeaderItem::StandardCode, u"93");
    setHeaderText(s->test.RecordTable, HeaderItem::TestCategory, u"7");
    const QString path = dir.filePath(QStringLiteral("H-01.vrt"));
    const bool failed = saveTestAs(*s, path).has_value();
    EXPECT_FALSE(failed) << path.toStdString();
    return failed ? QString() : path;
}

} // namespace vrt::testsupport
