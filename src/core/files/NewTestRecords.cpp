// Which generator makes a new test's reference record, and the plan it is given.
#include "core/files/NewTestRecords.h"

#include "core/family/Family.h"
#include "core/files/AnchorRecordGenerator.h"
#include "core/files/HorizontalCycleRecords.h"
#include "core/files/StandardRecordGenerator.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

StandardRecordPlan standardPlan(const SessionParts& n, const NewTestChoices& c) {
    StandardRecordPlan p;
    p.StandardCode = n.test.StandardCode;
    p.LoadStep = n.test.LoadStep;
    p.MaxLoad = c.maxLoad;
    p.LoadReadIntervals = n.test.LoadReadIntervals;
    p.UnloadReadIntervals = n.test.UnloadReadIntervals;
    p.FirstLevel = c.startLevel;
    p.LevelTotal = c.levelCount;
    p.LoadReadings = c.readingsPerLoadLevel;
    p.UnloadReadings = c.readingsPerUnloadLevel;
    p.ZeroLoadReadings = c.residualReadings;
    p.includeUnloading = c.includeUnloading;
    p.wholeLoads = c.wholeLoads;
    p.startMinutes = c.startTime.time().hour() * 60 + c.startTime.time().minute();
    for (std::size_t k = 0; k < 4; ++k) p.gauges[k] = n.test.ChannelEnabled[k] == 1;
    p.makeDisplacements = c.makeDisplacements;
    p.InitialDisp = c.initialDisplacement;
    p.MaxDisp = c.maxDisplacement;
    p.FinalDisp = c.finalDisplacement;
    return p;
}

RecordGeneration standardRecords(Session& n, const NewTestChoices& c, UniformSource& random) {
    if (auto refused = generateStandardRecords(n.test, standardPlan(n, c), random))
        return {RecordGeneration::Outcome::Refused, *refused};
    return {};
}

RecordGeneration horizontalCycleRecords(Session& n, const NewTestChoices& c,
                                        UniformSource& random) {
    const StandardRecordPlan s = standardPlan(n, c);
    HorizontalCyclePlan p;
    p.LoadStep = s.LoadStep;
    p.MaxLoad = c.maxLoad;
    p.FirstLevel = s.FirstLevel;
    p.LevelTotal = s.LevelTotal;
    p.wholeLoads = s.wholeLoads;
    p.startMinutes = s.startMinutes;
    p.gauges = s.gauges;
    p.makeDisplacements = s.makeDisplacements;
    p.InitialDisp = s.InitialDisp;
    p.MaxDisp = s.MaxDisp;
    if (auto refused = generateHorizontalCycleRecords(n.test, p, random))
        return {RecordGeneration::Outcome::Refused, *refused};
    return {};
}

AnchorRecordPlan anchorPlan(const SessionParts& n, const NewTestChoices& c) {
    const StandardRecordPlan s = standardPlan(n, c);
    AnchorRecordPlan p;
    p.StandardCode = s.StandardCode;
    p.LoadStep = s.LoadStep;
    p.TestMaxLoad = c.maxLoad;
    p.LoadReadIntervals = s.LoadReadIntervals;
    p.UnloadReadIntervals = s.UnloadReadIntervals;
    p.FirstLevel = s.FirstLevel;
    p.LevelTotal = s.LevelTotal;
    p.wholeLoads = s.wholeLoads;
    p.startMinutes = s.startMinutes;
    p.gauges = s.gauges;
    p.makeDisplacements = s.makeDisplacements;
    p.InitialDisp = s.InitialDisp;
    p.MaxDisp = s.MaxDisp;
    p.FinalDisp = s.FinalDisp;
    return p;
}

RecordGeneration anchorRecords(Session& n, const NewTestChoices& c, UniformSource& random,
                               bool singleCycle) {
    const AnchorRecordPlan p = anchorPlan(n, c);
    const auto refused = singleCycle ? generateSingleCycleRecords(n.test, p, random)
                                     : generateMultiCycleRecords(n.test, p, random);
    if (refused) return {RecordGeneration::Outcome::Refused, *refused};
    return {};
}

} // namespace

RecordTableGenerator newTestRecordGenerator(UniformSource& random) {
    return [&random](Session& n, const NewTestChoices& c) -> RecordGeneration {
        const int code = n.test.StandardCode;
        const bool anchorKind = familyOf(c.testKind).header.newTest.anchorRecords;
        if (!anchorKind && !inFamily(code, StandardFamily::AnchorRecords))
            return c.cyclicHorizontal ? horizontalCycleRecords(n, c, random)
                                      : standardRecords(n, c, random);
        if (inFamily(code, StandardFamily::StandardAnchorRecords))
            return standardRecords(n, c, random);
        // Each anchor code has at most one of the two plans (the single-cycle code 292 is
        // catalogued as multi-cycle), so the plan decides, not the test type.
        if (hasSingleCyclePlan(code)) return anchorRecords(n, c, random, true);
        if (hasMultiCycleScheme(code)) return anchorRecords(n, c, random, false);
        // Neither a level plan nor a cycle scheme: the test is made with an empty record
        // table; no made-up table stands in for a plan.
        return {RecordGeneration::Outcome::NotAvailable,
                QStringLiteral("该标准没有参考数据的生成方案，新建的数据记录表为空。")};
    };
}

} // namespace vrt
