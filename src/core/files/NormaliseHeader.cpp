// Header normalisation after a record file has been read.
#include "core/files/NormaliseHeader.h"

#include "core/model/AxisSteps.h"
#include "core/model/GaugeSelection.h"
#include "core/model/Header.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

#include <cmath>

namespace vrt {

namespace {

void settleStandardCode(Session& s) {
    RowTable& t = s.test.RecordTable;
    const QString name = headerText(t, HeaderItem::StandardName);
    if (!name.isEmpty() && !headerNumber(t, HeaderItem::StandardCode)) {
        const int code = StandardCodeFromName(name);
        setHeaderText(t, HeaderItem::StandardCode, code >= 0 ? QString::number(code) : QString());
    }
    const double code = ensureHeaderNumber(t, HeaderItem::StandardCode, u"0");
    s.test.StandardCode = toInt32(code).value_or(0);
}

// Steps the file holds were fixed by the engineer (a save stores them only then), so the test
// opens with them whatever the automatic-axes option says; that option is the curve dialog's
// choice for tests without steps of their own. The standards that choose their own steps do so.
void settleAxes(Session& s, bool automaticForStandard) {
    RowTable& t = s.test.RecordTable;
    const double load = headerNumber(t, HeaderItem::LoadAxisStep).value_or(0);
    const double settlement = headerNumber(t, HeaderItem::SettlementAxisStep).value_or(0);
    const float loadStep = static_cast<float>(load);
    const float settlementStep = static_cast<float>(settlement);
    if (automaticForStandard) {
        s.test.ManualAxes = false;
        chooseAxisSteps(s);
    } else if (loadStep > 0 && settlementStep > 0 && std::isfinite(loadStep) &&
               std::isfinite(settlementStep)) {
        s.test.AxisStepLoad = loadStep;
        s.test.AxisStepSettlement = settlementStep;
        s.test.ManualAxes = true;
    } else {
        s.test.ManualAxes = false; // the recompute works the steps out
    }
}

} // namespace

void settleAnchorMaxTestLoad(Session& s) {
    const RowTable& t = s.test.RecordTable;
    const int category =
        TestTypeFromCode(s.test.StandardCode, headerText(t, HeaderItem::TestCategory));
    if (!isAnchorStandard(s.test.StandardCode) && !isAnchorCategory(category)) return;
    if (s.test.MaxTestLoad != 0) return;
    if (const auto step = headerNumber(t, HeaderItem::LoadStep); step && *step > 0)
        s.test.MaxTestLoad = static_cast<float>(5 * *step);
}

void NormaliseHeader(Session& s, const QString& path, bool setCurrentPath) {
    RowTable& t = s.test.RecordTable;
    const int n = s.test.ReadingCount; // records read

    // End marks behind the last record; a mark inside the records wins.
    if (RowTable::isRow(n)) {
        t[n].Time.setAscii(ReadingEndMark);
        t[n].RawTime.setAscii(ReadingEndMark);
        t[n].LsTime.setAscii(LsEndMark);
    }
    s.test.RowCountSP = n;
    const int limit = std::min(n + 1, RowTable::RowCount);
    s.test.ReadingCount = std::min(t.findReadingEnd(limit), n);
    s.test.RawRowCount = std::min(t.findRawEnd(limit), n);

    stampHeaderVersion(s);
    settleStandardCode(s);

    // The new file's own category decides the uplift chart and the anchor loads.
    const QString storedType = headerText(t, HeaderItem::TestCategory);
    const int category = TestTypeFromCode(s.test.StandardCode, storedType);
    // The test's own report choice; the user's settings stay as they are.
    s.test.ReportUpliftCurves =
        inFamily(s.test.StandardCode, StandardFamily::UpliftCurves) || isUpliftCategory(category);

    s.test.LsRowCount = std::min(t.findLsEnd(limit), n);
    if (setCurrentPath) s.CurrentFilePath = path;

    for (HeaderItem item : {HeaderItem::LoadAxisStep, HeaderItem::SettlementAxisStep,
                            HeaderItem::LsGeneratorMode, HeaderItem::StandardCode})
        ensureHeaderNumber(t, item, u"0");
    ensureHeaderNumber(t, HeaderItem::MaxTestLoad, u"0");
    ensureHeaderNumber(t, HeaderItem::TransferredPlateArea, u"1");

    if (isAnchorStandard(s.test.StandardCode) || isAnchorCategory(category)) {
        s.test.MaxTestLoad =
            static_cast<float>(headerNumber(t, HeaderItem::MaxTestLoad).value_or(0));
        if (const auto step = headerNumber(t, HeaderItem::LoadStep))
            s.test.LoadStep = static_cast<float>(*step);
        settleAnchorMaxTestLoad(s);
    }

    setReadingSchedule(s);
    if (inFamily(s.test.StandardCode, StandardFamily::LoadSettlementGenerator))
        s.test.LsGeneratorMode = headerNumber(t, HeaderItem::LsGeneratorMode) == 0.0 ? 1 : 2;
    settleAxes(s, inFamily(s.test.StandardCode, StandardFamily::AutomaticAxes));

    loadChannelFlags(s);

    s.test.StrokeColumnOn = false;
    s.test.InitialStrokeMissing = false;
    ensureHeaderNumber(t, HeaderItem::DrawWireInUse, u"0");
    if (s.test.RecordLayout == Layout::Vhn || s.test.RecordLayout == Layout::Vmk)
        setHeaderText(t, HeaderItem::DrawWireInUse, u"0"); // the older records hold no stroke
    if (headerNumber(t, HeaderItem::DrawWireInUse) == 1.0) {
        s.test.StrokeColumnOn = true;
        s.test.InitialStrokeMissing = !headerNumber(t, HeaderItem::InitialStroke);
    }

    InitGaugeCurveSelection(s);

    s.test.PlateArea = static_cast<float>(ensureHeaderNumber(t, HeaderItem::PlateArea, u"1"));

    const auto type = toInt16(ensureHeaderNumber(t, HeaderItem::TestCategory, u"1"));
    s.test.LoadInKn = type && *type != 0;
    s.test.TestTypeCode =
        TestTypeFromCode(s.test.StandardCode, headerText(t, HeaderItem::TestCategory));
}

} // namespace vrt
