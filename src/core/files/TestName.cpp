// Test names by standard: the test of a stored name, the standard's own test name from its
// facts, the fall-back by test category.
#include "core/files/TestName.h"

#include "core/base/GbkText.h"
#include "core/family/Family.h"
#include "core/model/RecordTable.h"
#include "core/model/TestDocument.h"
#include "core/standards/StandardFacts.h"
#include "core/standards/TestCategoryNames.h"

#include <array>

namespace vrt {

namespace {

// Names that only pile, plate and foundation tests carry.
constexpr std::array<const char16_t*, 3> ForeignToAnchors{u"单桩", u"复合地基", u"平板"};

// Test names end in a double-byte character (Chinese, full-width signs); a text ending in a
// single-byte one is not taken for a test name. A character the code page lacks is stored as
// one byte, so it counts as single-byte too.
bool endsInSingleByteChar(const QString& name) {
    qsizetype start = name.size() - 1;
    if (start > 0 && name[start].isLowSurrogate() && name[start - 1].isHighSurrogate()) --start;
    return encodeGbk(QStringView(name).mid(start)).size() == 1;
}

bool isUsableName(const QString& name, const TestDocument& s) {
    if (name.isEmpty() || endsInSingleByteChar(name)) return false;
    const bool anchor = familyOf(s.test).header.anchorHeader;
    if (anchor && !isCustomStandard(s.test.StandardCode))
        for (const char16_t* foreign : ForeignToAnchors)
            if (name.contains(QStringView(foreign))) return false;
    return true;
}

// The stored name up to its first NUL, without the blanks around it (tabs and full-width
// spaces are part of the name).
QString storedName(const RowTable& t) {
    return decodeGbk(headerTrimmedBytes(t, HeaderItem::TestName));
}

} // namespace

QString standardTestName(const TestDocument& s) {
    if (const QString& name = factsOf(s.test.StandardCode).testName; !name.isEmpty()) return name;
    if (namedByTestType(s.test.TestTypeCode))
        return testTypeName(s.test.TestTypeCode, s.test.LoadInKn);
    const int category = TestTypeFromCode(s.test.StandardCode,
                                          headerText(s.test.RecordTable, HeaderItem::TestCategory));
    return testTypeName(category, s.test.LoadInKn);
}

void NameTestFromStandard(TestDocument& s) {
    if (isUsableName(storedName(s.test.RecordTable), s)) return;
    setHeaderText(s.test.RecordTable, HeaderItem::TestName, standardTestName(s));
}

} // namespace vrt
