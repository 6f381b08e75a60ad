// Test names by standard: the naming rules as data, the test of a stored name, the fall-back
// by test category.
#include "TestName.h"

#include "base/GbkText.h"
#include "model/RecordTable.h"
#include "model/Session.h"
#include "model/StandardCodes.h"

#include <algorithm>
#include <array>

namespace vrt {

namespace {

constexpr int TestNameRow = 13;

const QString PlateTest = QStringLiteral("平板载荷试验");
const QString CompositeFoundationTest = QStringLiteral("复合地基载荷试验");
const QString CompressionPileTest = QStringLiteral("单桩竖向抗压静载试验");

// Plate tests among the plate and foundation standards; the others test composite foundations.
constexpr std::array PlateStandards{2,   10,  17,  32,  71,  103, 104, 120,
                                    121, 122, 141, 142, 155, 156, 167, 172};

// Names that only pile, plate and foundation tests carry.
constexpr std::array<const char16_t*, 3> ForeignToAnchors{u"单桩", u"复合地基", u"平板"};

// The name of a test category, for standards that no rule names.
QString categoryName(int testType, int standardCode, bool loadInKn) {
    switch (testType) {
    case TestType::Plate:
        return std::find(PlateStandards.begin(), PlateStandards.end(), standardCode) !=
                       PlateStandards.end()
                   ? PlateTest
                   : CompositeFoundationTest;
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

// Test names end in a double-byte character (Chinese, full-width signs); a text ending in a
// single-byte one is not taken for a test name. A character the code page lacks is stored as
// one byte, so it counts as single-byte too.
bool endsInSingleByteChar(const QString& name) {
    qsizetype start = name.size() - 1;
    if (start > 0 && name[start].isLowSurrogate() && name[start - 1].isHighSurrogate()) --start;
    return encodeGbk(QStringView(name).mid(start)).size() == 1;
}

bool isUsableName(const QString& name, const Session& s) {
    if (name.isEmpty() || endsInSingleByteChar(name)) return false;
    const bool anchor = s.test.TestTypeCode == TestType::AnchorMultiCycle ||
                        s.test.TestTypeCode == TestType::AnchorSingleCycle;
    if (anchor && !isCustomStandard(s.test.StandardCode))
        for (const char16_t* foreign : ForeignToAnchors)
            if (name.contains(QStringView(foreign))) return false;
    return true;
}

// The stored name up to its first NUL, without the blanks around it (tabs and full-width
// spaces are part of the name).
QString storedName(const RowTable& t) {
    const std::string_view bytes = t[TestNameRow].ItemA.trimmedBytes();
    return decodeGbk(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString nameOfStandard(const Session& s) {
    for (const TestNameRule& rule : TestNameRules())
        if (rule.holds(s.test.StandardCode, s.test.TestTypeCode)) return rule.name;
    const int category =
        TestTypeFromCode(s.test.StandardCode, headerText(s.test.RecordTable, 36, Field::A));
    return categoryName(category, s.test.StandardCode, s.test.LoadInKn);
}

} // namespace

bool TestNameRule::holds(int standardCode, int testTypeCode) const {
    if (testType >= 0 && testTypeCode == testType) return true;
    return std::any_of(codes.begin(), codes.end(), [standardCode](const Range& r) {
        return standardCode >= r.first && standardCode <= r.last;
    });
}

const std::vector<TestNameRule>& TestNameRules() {
    static const std::vector<TestNameRule> rules{
        {{{20, 20}, {23, 23}, {36, 36}}, -1, QStringLiteral("锚杆基本试验")},
        {{{22, 22}}, -1, QStringLiteral("岩石锚杆抗拔试验")},
        {{{21, 21}, {24, 24}, {37, 37}, {148, 148}}, -1, QStringLiteral("锚杆验收试验")},
        {{{25, 25}, {243, 244}}, -1, QStringLiteral("抗浮锚杆试验")},
        {{{26, 26}}, -1, QStringLiteral("土钉抗拔试验")},
        {{{27, 27}}, -1, QStringLiteral("锚杆抗拔试验")},
        {{{28, 28}}, -1, QStringLiteral("锚杆抗拔试验")},
        {{{29, 29}}, -1, QStringLiteral("土钉抗拔承载力试验")},
        {{{30, 30}}, -1, QStringLiteral("土钉抗拔极限承载力试验")},
        {{{37, 37}}, -1, QStringLiteral("锚杆验收试验")},
        {{{38, 38}}, -1, QStringLiteral("岩石锚杆抗拔试验")},
        {{{39, 39}}, -1, QStringLiteral("土层锚杆抗拔试验")},
        {{{20, 20}, {23, 23}, {36, 36}, {40, 40}, {180, 181}, {190, 201}, {235, 235}, {237, 237}},
         -1,
         QStringLiteral("锚杆基本试验")},
        {{{41, 41}, {183, 189}, {202, 202}, {236, 236}, {238, 239}},
         -1,
         QStringLiteral("锚杆验收试验")},
        {{{42, 42}}, -1, QStringLiteral("锚杆验收试验")},
        {{{43, 43}}, -1, QStringLiteral("砂石锚杆基本试验")},
        {{{44, 44}}, -1, QStringLiteral("锚杆验收试验")},
        {{{55, 55}, {182, 182}}, -1, QStringLiteral("岩石锚杆")},
        {{{56, 56}}, -1, QStringLiteral("土层锚杆")},
        {{{66, 66}}, -1, QStringLiteral("预应力锚杆基本试验")},
        {{{67, 67}}, -1, QStringLiteral("锚杆验收试验")},
        {{{94, 94}}, -1, QStringLiteral("锚杆验收试验")},
        {{{13, 13},
          {19, 19},
          {70, 70},
          {81, 81},
          {115, 115},
          {118, 118},
          {140, 140},
          {147, 147},
          {152, 152},
          {154, 154},
          {169, 169},
          {178, 178}},
         TestType::Uplift,
         QStringLiteral("单桩竖向抗拔静载试验")},
        {{{77, 77},
          {93, 93},
          {145, 145},
          {158, 158},
          {160, 160},
          {166, 166},
          {171, 171},
          {203, 203},
          {253, 253},
          {288, 288},
          {403, 403}},
         TestType::HorizontalSingleCycle,
         QStringLiteral("单桩水平静载试验")},
        {{{119, 119}}, -1, QStringLiteral("岩石地基载荷试验")},
        {{{114, 114}, {132, 132}, {234, 234}}, -1, QStringLiteral("锚杆提离试验")},
        {{{127, 129}, {148, 148}, {213, 221}, {266, 266}, {275, 275}},
         -1,
         QStringLiteral("锚杆验收试验")},
        {{{108, 108}, {111, 112}}, -1, QStringLiteral("土钉验收试验")},
        {{{107, 107}}, -1, QStringLiteral("土钉基本试验")},
        {{{124, 124}, {205, 206}, {264, 264}}, -1, QStringLiteral("锚杆极限试验")},
        {{{125, 126}, {207, 212}, {265, 265}, {274, 274}}, -1, QStringLiteral("锚杆适应试验")},
        {{{130, 131}, {222, 233}, {240, 241}}, -1, QStringLiteral("锚杆蠕变试验")},
        {{{133, 133}, {270, 273}}, -1, QStringLiteral("锚杆疲劳试验")},
        {{{134, 134}}, -1, QStringLiteral("锚杆荷载损失试验")},
        {{{135, 135}}, -1, QStringLiteral("锚杆快速荷载损失试验")},
        {{{242, 242}, {276, 276}, {280, 280}}, -1, QStringLiteral("锚杆试验")},
        {{{130, 131}, {222, 233}, {240, 241}, {267, 269}, {277, 279}, {281, 283}, {289, 289}},
         -1,
         QStringLiteral("锚杆蠕变试验")},
        {{{62, 62},
          {76, 76},
          {144, 144},
          {157, 157},
          {159, 159},
          {165, 165},
          {170, 170},
          {402, 402}},
         TestType::HorizontalMultiCycle,
         QStringLiteral("水平静载试验")},
    };
    return rules;
}

void NameTestFromStandard(Session& s) {
    if (isUsableName(storedName(s.test.RecordTable), s)) return;
    setHeaderText(s.test.RecordTable, TestNameRow, Field::A, nameOfStandard(s));
}

} // namespace vrt
