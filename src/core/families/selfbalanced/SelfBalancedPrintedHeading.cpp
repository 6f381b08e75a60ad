// The title and the heading switch of a self-balanced test's printed tables.
#include "core/families/selfbalanced/SelfBalancedPrintedHeading.h"

#include "core/model/RecordTable.h"
#include "core/model/SessionParts.h"
#include "core/model/Settings.h"
#include "core/platform/CellText.h"
#include "core/platform/ReportDocument.h"

namespace vrt {

void printSelfBalancedTitle(ReportDocument& doc, const SessionParts& s, const QString& suffix) {
    doc.setFontSize(18);
    // An empty paragraph is as tall as the font size set before it, so the size calls must stay
    // ahead of the paragraphs they space.
    doc.paragraph(QString());
    doc.setBold(true);
    doc.setAlignment(ReportAlign::Centre);
    doc.paragraph(headerText(s.test.RecordTable, HeaderItem::TestName).trimmed() + suffix);
    doc.setFontSize(20);
    doc.paragraph(QString());
    // Bold and size are set back here, but the alignment stays centred for what the caller prints
    // next.
    doc.setBold(false);
    doc.setFontSize(10.5);
}

bool projectNameTakesOwnRow(const QString& name, double cellWidth) {
    // Two lines hold one break and stay in the cell; three hold two, so the name moves out.
    return wrappedCellText(name, cellWidth).count(u'\n') > 1;
}

bool pileHeadingAsked(const SettingsRecords& settings) {
    // A setting without a number counts as yes; a number other than 1, such as 0, turns the
    // heading off.
    return !settings.isNumber(Setting::ComplexSelfBalancedHeading) ||
           settings.number(Setting::ComplexSelfBalancedHeading) == 1;
}

} // namespace vrt
