// Start-up state of the main window.
#include "core/app/StartupState.h"

#include "core/files/RecentFiles.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/platform/ToolStates.h"

namespace vrt {

// Each bound belongs to its own band: 1024 pixels gives 1150 and 1025 gives 1300. Zero or a
// negative width falls into the first band, 950.
int startupColumnWidth(int px) {
    if (px <= 800) return 950;
    if (px <= 1024) return 1150;
    if (px <= 1280) return 1300;
    if (px <= 1440) return 1450;
    if (px <= 1920) return 1550;
    return 1650;
}

// The array is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::array<QString, 6>& startupHeaderCaptions() {
    static const std::array<QString, 6> captions{
        QStringLiteral("工程名称: "), QStringLiteral("检测日期: "),  QStringLiteral("流水号: "),
        QStringLiteral("试桩编号: "), QStringLiteral("桩 径(mm): "), QStringLiteral("桩 长(m): ")};
    return captions;
}

// Resets only the fields named here; any other field of the session keeps its value.
void InitMainWindow(Session& s, GridModel& grid, ToolStates& tools, int screenWidthPx) {
    s.test.DataKind = DataKindCode::Ordinary;
    s.test.StandardCode = 0;
    s.test.LoadInKn = true;
    s.test.PlateArea = 1.0f;
    s.CurrentFilePath.clear();
    s.test.ReadingCount = s.test.LsRowCount = s.test.RawRowCount = 0;
    s.test.RecordTable.clearMarks();
    s.view.CurveView = 1;
    s.test.AxisStepLoad = 100;
    s.test.AxisStepSettlement = 1;
    s.test.ManualAxes = false;
    s.derived.MaxLoad = 0;

    // The same three marks exist on the toolbar and in the chart menu, so both bands are written
    // alike, with one of the three checked.
    for (const char* band : {"barStandard", "mnuChart"}) {
        tools.setChecked(QString::fromLatin1(band), QStringLiteral("miChzb"), true);
        tools.setChecked(QString::fromLatin1(band), QStringLiteral("miChzcjb"), false);
        tools.setChecked(QString::fromLatin1(band), QStringLiteral("miCjlb"), false);
    }

    grid.clear();
    grid.setCols(6);
    // Two heading rows plus 30 numbered ones; the loops below use the same 32 rows and 6 columns
    // as literals, so change them together.
    grid.setRows(32);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    grid.setEnabled(false); // no input until a table is shown
    const int width = startupColumnWidth(screenWidthPx);
    for (int c = 0; c < 6; ++c) {
        grid.setColWidth(c, width);
        grid.setColAlign(c, Align::Centre);
    }
    // The repeated texts are meant for the merging set below: the displacement heading spans
    // columns 3 to 5 in the top row, while columns 0 to 2 carry one text in both rows.
    const char16_t* top[] = {u"序号",     u"荷载(kN)", u"时间(min)",
                             u"位移(mm)", u"位移(mm)", u"位移(mm)"};
    const char16_t* second[] = {u"序号", u"荷载(kN)", u"时间(min)", u"位移(mm)", u"本次", u"本级"};
    for (int c = 0; c < 6; ++c) {
        grid.setText(0, c, top[c]);
        grid.setText(1, c, second[c]);
    }
    grid.setMergeRow(0, true);
    for (int c = 0; c <= 4; ++c) grid.setMergeCol(c, true);
    grid.setMergeMode(MergeMode::FixedOnly);
    // Row 2 is numbered 1 and row 31 is numbered 30.
    for (int r = 2; r < 32; ++r) grid.setText(r, 0, QString::number(r - 1));
}

QString commandLineFile(const QStringList& arguments) {
    // Argument 0 is the program itself, so a file needs at least two entries.
    if (arguments.size() < 2) return {};
    QString path = arguments.at(1).trimmed();
    // A lone quote is left as it is. The closing quote is dropped only if present, so "a b.txt
    // without its end quote still gives a b.txt.
    if (path.size() >= 2 && path.startsWith(u'"')) {
        path.remove(0, 1);
        if (path.endsWith(u'"')) path.chop(1);
    }
    return absoluteCleanPath(path);
}

} // namespace vrt
