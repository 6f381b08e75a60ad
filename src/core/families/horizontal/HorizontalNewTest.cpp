// A new multi-cycle horizontal test from the readings the new-test dialog generated: the rows of
// the horizontal record table, its load step and what an opened file of it would hold.
#include "core/families/horizontal/HorizontalNewTest.h"

#include "core/base/VbNumber.h"
#include "core/families/horizontal/HorizontalFiles.h"
#include "core/files/NewTestLayout.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <algorithm>
#include <cmath>

namespace vrt {

namespace newhorizontal {

constexpr int FirstLevelRows = 30; // the rows a single level's load is looked for in
constexpr int SpacingRow = 5;      // the header row of the gauge spacing
constexpr int SpacingWithoutLayout = 500;
constexpr float StartingSettlementAxisStep = 0.1f;
const QString HorizontalTestName = QStringLiteral("单桩水平静载试验");

// The step between the first two level loads; a single level is its own step. A step of 0 or
// less (a first level at 0, falling loads) gives way to the first load above 0.
float stepOfGeneratedLevels(const StoredTest& test, const PairReading& levels) {
    const float first = levels.firstLevelLoad;
    float second = levels.secondLevelLoad;
    if (!levels.levelPending && levels.levelsSeen == 1) {
        const int rows = std::min(test.RowCountSP, FirstLevelRows);
        for (int r = 0; r < rows; ++r)
            if (test.RecordTableSP[std::size_t(r)].Cycle == 1) {
                second = test.RecordTableSP[std::size_t(r)].Load;
                break;
            }
    }
    const float step = stepOfLevelLoads(test, first, second);
    return step > 0 && std::isfinite(step) ? step : positiveLoadStep(test);
}

} // namespace newhorizontal

void horizontalRecordsFromReadings(Session& n, const NewTestLayout& layout) {
    StoredTest& test = n.test;
    RowTable& t = test.RecordTable;
    // The readings stand one a row: a "1" here would read them as a file's pairs.
    setHeaderText(t, horizontalPairRowsItem(), u"");
    const PairReading levels =
        readRowsFromRecords(test, test.ReadingCount, n.options.SettingsTable);
    test.LoadStep = newhorizontal::stepOfGeneratedLevels(test, levels);
    setHeaderText(t, HeaderItem::LoadStep, singleText(test.LoadStep));

    const QString spacing = layout.gaugeSpacing.isEmpty()
                                ? QString::number(newhorizontal::SpacingWithoutLayout)
                                : layout.gaugeSpacing;
    test.RecordTableSP[newhorizontal::SpacingRow].Text2.setText(spacing);
    test.GaugeSpacingSP =
        toInt32(leadingNumber(spacing)).value_or(newhorizontal::SpacingWithoutLayout);
    // As the file will be read again: the oil-pressure column with a sensor of oil pressure.
    const double sensor = headerNumber(t, HeaderItem::SensorKind).value_or(1);
    test.RecordLayout = sensor == 1 || sensor == 2 ? Layout::VrtOil : Layout::Vmk;
    // Two 311-byte records a row keep the standard, the gauges in use and the equipment.
    test.HorizontalFileLayout = HorizontalFileLayout::Pairs;
    test.ManualAxes = false;
    test.AxisStepSettlement = newhorizontal::StartingSettlementAxisStep;
    // Its category and name, as the header of a horizontal file reads.
    if (!isHorizontalCategory(test.TestTypeCode))
        test.TestTypeCode = TestType::HorizontalMultiCycle;
    setHeaderNumber(t, HeaderItem::TestCategory, test.TestTypeCode);
    setHeaderText(t, HeaderItem::TestName, newhorizontal::HorizontalTestName);
    test.ReadingCount = test.RowCountSP;
}

} // namespace vrt
