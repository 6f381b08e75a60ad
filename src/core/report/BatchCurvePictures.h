// The reduced curves of one file of a batch export: each chosen chart drawn afresh for that
// file's test, placed on the export page and handed back under the file's picture name, for the
// word processor step to insert.
#pragma once

#include "core/model/Settings.h"
#include "core/platform/ReportDocument.h"
#include "core/report/ReportPlan.h"

#include <QStringList>
#include <vector>

namespace vrt {

struct SessionParts;

// One chart of a batch file: its picture name ("A-07qs.wmf") and its drawing.
struct BatchPicture {
    QString name;
    DisplayList chart;
};

struct BatchCurvePictures {
    std::vector<BatchPicture> pictures; // in the order placed
    QStringList notes;                  // charts that could not be drawn and were left out
};

// The places and charts of the batch's reduced-curve page: none unless reduced curves (9 B) and
// one, two or three of Q-s, s-lgt, s-lgQ (2 B, 3 B, 4 B) are chosen. Moved 5 twips per unit of
// the margin increases (43 B right, 41 B down).
struct BatchCurvePlace {
    QString suffix; // "qs.wmf", "slgt.wmf" or "slgQ.wmf"
    QString chart;  // report chart name
    double left = 0, top = 0;
};
std::vector<BatchCurvePlace> batchCurvePlaces(const SettingsRecords& settings,
                                              const ReportCurveVariants& variants);
// The same with the variants as the settings records hold them.
std::vector<BatchCurvePlace> batchCurvePlaces(const SettingsRecords& settings);

// Draws, places (33% by 38% of the chart surface) and returns the charts of batchCurvePlaces
// for the test of `s`, named `docPath` + suffix. A chart that cannot be drawn is neither placed
// nor returned. Reads the session and changes nothing.
BatchCurvePictures ExportCurvesWmf(ReportDocument& doc, const SessionParts& s, const QString& docPath);

} // namespace vrt
