// The horizontal family's header layout and its new tests.
#include "core/families/horizontal/HorizontalFamily.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/families/horizontal/HorizontalNewTest.h"

#include "core/family/Family.h"
#include "core/files/NewTestLayout.h"
#include "core/model/DataKinds.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

// A multi-cycle test (any code not catalogued as single-cycle, the custom ones included) keeps
// its readings in a horizontal data file with the spacing of its upper and lower gauges.
void horizontalNewTestLayout(NewTestLayout& layout, int standardCode) {
    if (isHorizontalSingleCycleCategory(factsOf(standardCode).testType)) return;
    layout.cyclicHorizontal = true;
    layout.dataKind = DataKindCode::Horizontal;
    layout.gaugeSpacing = QStringLiteral("500");
    layout.captions[2] = QStringLiteral("上下表距: 500");
}

} // namespace

const FamilyHeader& horizontalHeader() {
    static const FamilyHeader header{
        .ownInfoLayout = true,
        .infoLayout = HeaderLayout::Horizontal,
        .optionCaption = u"水平",
        .optionPlace = 3,
        .newTest = {.fromLoadSettlementTable = false,
                    .unloading = NewTestUnloading::SingleCycleOnly,
                    .fourGauges = true,
                    .keepsRefusedFirstLevel = true,
                    .adaptLayout = horizontalNewTestLayout,
                    .recordsFromReadings = horizontalRecordsFromReadings},
        .ownPanel = horizontalHeaderPanel,
    };
    return header;
}

} // namespace vrt
