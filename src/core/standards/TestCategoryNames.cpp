// The names of the test categories.
#include "core/standards/TestCategoryNames.h"

#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

const QString CompositeFoundationTest = QStringLiteral("复合地基载荷试验");
const QString CompressionPileTest = QStringLiteral("单桩竖向抗压静载试验");

} // namespace

QString testTypeName(int testType, bool loadInKn) {
    switch (testType) {
    case TestType::Plate:
        return CompositeFoundationTest;
    case TestType::Compression:
        return CompressionPileTest;
    case TestType::SelfBalanced:
        return QStringLiteral("自平衡试验");
    case TestType::AnchorMultiCycle:
    case TestType::AnchorSingleCycle:
        return QStringLiteral("锚杆试验");
    case TestType::HorizontalMultiCycle:
        return QStringLiteral("水平静载试验");
    case TestType::Uplift:
        return QStringLiteral("单桩竖向抗拔静载试验");
    case TestType::HorizontalSingleCycle:
        return QStringLiteral("单桩水平静载试验");
    default: // a custom standard with a category of its own
        return loadInKn ? CompressionPileTest : CompositeFoundationTest;
    }
}

bool namedByTestType(int testType) {
    return isUpliftCategory(testType) || isHorizontalCategory(testType);
}

} // namespace vrt
