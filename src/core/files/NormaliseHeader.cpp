// Header normalisation after a record file has been read.
#include "core/files/NormaliseHeader.h"

#include "core/model/AxisSteps.h"
#include "core/model/GaugeSelection.h"
#include "core/model/Header.h"
#include "core/model/Schedule.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"

namespace vrt {

namespace {

void settleStandardCode(Session& s) {
    RowTable& t = s.test.RecordTable;
    const QString name = headerText(t, 72, Field::C);
    if (!name.isEmpty() && !headerNumber(t, 69, Field::C)) {
        const int code = StandardCodeFromName(name);
        setHeaderText(t, 69, Field::C, code >= 0 ? QString::number(code) : QString());
    }
    const double code = ensureHeaderNumber(t, 69, Field::C, u"0");
    s.test.StandardCode = toInt32(code).value_or(0);
}

void settleAxes(Session& s, bool automaticForStandard) {
    RowTable& t = s.test.RecordTable;
    const bool automatic =
        automaticForStandard || s.options.SettingsTable.number(70, Field::A, 1) == 1;
    const double load = headerNumber(t, 38, Field::C).value_or(0);
    const double settlement = headerNumber(t, 39, Field::C).value_or(0);
    if (automatic) {
        s.test.ManualAxes = false;
        chooseAxisSteps(s);
    } else if (load > 0 && settlement > 0) {
        s.test.AxisStepLoad = static_cast<float>(load);
        s.test.AxisStepSettlement = static_cast<float>(settlement);
        s.test.ManualAxes = true;
    } else {
        s.test.ManualAxes = false;
    }
}

} // namespace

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
    const QString storedType = headerText(t, 36, Field::A);
    const int category = TestTypeFromCode(s.test.StandardCode, storedType);
    // The test's own report choice; the user's settings stay as they are.
    s.test.ReportUpliftCurves =
        inFamily(s.test.StandardCode, StandardFamily::UpliftCurves) || category == TestType::Uplift;

    s.test.LsRowCount = std::min(t.findLsEnd(limit), n);
    if (setCurrentPath) s.CurrentFilePath = path;

    for (int row : {38, 39, 66, 69}) ensureHeaderNumber(t, row, Field::C, u"0");
    ensureHeaderNumber(t, 7, Field::B, u"0");
    ensureHeaderNumber(t, 11, Field::E, u"1");

    if (isAnchorStandard(s.test.StandardCode) || category == TestType::AnchorMultiCycle ||
        category == TestType::AnchorSingleCycle) {
        s.test.MaxTestLoad = static_cast<float>(headerNumber(t, 7, Field::B).value_or(0));
        if (const auto step = headerNumber(t, 6, Field::B))
            s.test.LoadStep = static_cast<float>(*step);
        if (s.test.MaxTestLoad == 0 && s.test.LoadStep > 0)
            s.test.MaxTestLoad = 5 * s.test.LoadStep;
    }

    setReadingSchedule(s);
    if (inFamily(s.test.StandardCode, StandardFamily::LoadSettlementGenerator))
        s.test.LsGeneratorMode = headerNumber(t, 66, Field::C) == 0.0 ? 1 : 2;
    settleAxes(s, inFamily(s.test.StandardCode, StandardFamily::AutomaticAxes));

    loadChannelFlags(s);

    s.test.StrokeColumnOn = false;
    s.test.InitialStrokeMissing = false;
    ensureHeaderNumber(t, 35, Field::A, u"0");
    if (s.test.RecordLayout == Layout::Vhn || s.test.RecordLayout == Layout::Vmk)
        setHeaderText(t, 35, Field::A, u"0"); // the older records hold no stroke
    if (headerNumber(t, 35, Field::A) == 1.0) {
        s.test.StrokeColumnOn = true;
        s.test.InitialStrokeMissing = !headerNumber(t, 37, Field::A);
    }

    InitGaugeCurveSelection(s);

    s.test.PlateArea = static_cast<float>(ensureHeaderNumber(t, 3, Field::B, u"1"));

    const auto type = toInt16(ensureHeaderNumber(t, 36, Field::A, u"1"));
    s.test.LoadInKn = type && *type != 0;
    s.test.TestTypeCode = TestTypeFromCode(s.test.StandardCode, headerText(t, 36, Field::A));
}

} // namespace vrt
