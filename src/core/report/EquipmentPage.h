// The equipment information page of a report: the test's heading table, the instrument, gauge,
// jack and sensor table, the draw-wire gauge table when the stroke channel is on, and the
// signature block. Also the test family that names the heading labels of this page and of the
// export's chart-page heading.
#pragma once

#include "core/report/ExportComposition.h"
#include "core/report/TableBlocks.h"

namespace vrt {

// Anchors (by standard, or test type 3 or 6), piles (loads in kN) and plates (loads in kPa).
enum class HeadingFamily { Anchor, Pile, Plate };
HeadingFamily headingFamily(const StoredTest& test);

// A plate area as the headings print it: "#0.00" when it reads as a number, else as stored.
QString plateAreaText(const QString& stored);

// Prints the page at the composing position. Reads the session and changes nothing: a sensor
// kind that is no number is printed as kind 1, a host number with characters no header may hold
// prints empty, and the open test keeps what it holds.
void PrintDeviceInfo(ReportDocument& doc, const SessionParts& s,
                     const QString& pictureFolder = signatureFolder());

// The export's printer of the equipment page step; none for any other step.
ExportStepPrinter equipmentExportPrinter(const SessionParts& s, ExportStep step);

} // namespace vrt
