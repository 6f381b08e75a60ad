// The reading counts of a new test's levels by kind and standard, and its header captions.
#include "core/files/NewTestLayout.h"

#include "core/files/NewTestForm.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// The code's own counts for the kind; a kind it names none for keeps the defaults.
void take(NewTestLayout& layout, int testKind, int standardCode) {
    const auto& counts = factsOf(standardCode).newTestReadings;
    const auto it = counts.find(testKind);
    if (it == counts.end()) return;
    layout.loadReadings = it->second.load;
    layout.unloadReadings = it->second.unload;
    layout.finalReadings = it->second.final;
}

} // namespace

NewTestLayout newTestLayout(int testKind, int standardCode, const QString& plateAreaText) {
    NewTestLayout layout;
    const std::array<QString, 6> pile{
        "工程名称: ", "检测日期: ", "流水号: ", "试桩编号: ", "桩 径(mm): ", "桩 长(m): "};
    switch (testKind) {
    case NewTestKind::Pile:
        take(layout, testKind, standardCode);
        layout.captions = pile;
        break;
    case NewTestKind::Plate:
        take(layout, testKind, standardCode);
        layout.captions = {"工程名称: ",
                           "检测日期: ",
                           "流水号: ",
                           "试点编号: ",
                           "最大试验荷载(kPa): ",
                           QStringLiteral("压板面积(\u33A1): ") + plateAreaText.trimmed()};
        break;
    case NewTestKind::Uplift:
        take(layout, testKind, standardCode);
        layout.captions = pile;
        break;
    case NewTestKind::SelfBalanced:
        take(layout, testKind, standardCode);
        layout.dataKind = 2;
        layout.captions = pile;
        break;
    case NewTestKind::Anchor:
        take(layout, testKind, standardCode);
        layout.captions = {
            "工程名称:", "试验日期:", "流水号:", "试验编号:", "锚孔直径:", "锚固段长度:"};
        break;
    case NewTestKind::Horizontal:
        take(layout, testKind, standardCode);
        if (factsOf(standardCode).testType == TestType::HorizontalSingleCycle) {
            layout.captions = pile;
        } else {
            layout.cyclicHorizontal = true;
            layout.dataKind = 4;
            layout.gaugeSpacing = QStringLiteral("500");
            layout.captions = pile;
            layout.captions[2] = QStringLiteral("上下表距: 500");
        }
        break;
    default:
        break;
    }
    return layout;
}

} // namespace vrt
