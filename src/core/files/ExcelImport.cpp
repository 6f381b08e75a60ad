// The import that makes the first sheet of a workbook of readings a new, untitled test.
#include "core/files/ExcelImport.h"
#include "core/files/DataFileFormats.h"

#include "core/files/HeaderDefaults.h"
#include "core/files/ImportColumns.h"
#include "core/files/ImportedMeans.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/files/TestName.h"
#include "core/model/AxisSteps.h"
#include "core/model/Header.h"
#include "core/model/LevelSummary.h"
#include "core/model/LevelWalk.h"
#include "core/model/Recompute.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "core/platform/GridModel.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/GridEditing.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableView.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vrt {

namespace {

const QString Title = QStringLiteral("提示");
const QString NoReadings = QStringLiteral("第一个工作表中没有读数");
// Every number a workbook holds is far shorter; a longer text is refused before the grid
// takes a copy of it for each cell that shows it.
constexpr qsizetype MaxNumberChars = 64;

// A text longer than any number would be copied by the grid for every cell that shows it: such
// a sheet is refused at its first such cell.
std::optional<QString> overlongNumberCell(const QString& text, int row, int col) {
    if (text.size() <= MaxNumberChars) return std::nullopt;
    return QStringLiteral("%1的文字超过%2个字符")
        .arg(workbookCellName(row, col))
        .arg(MaxNumberChars);
}

// The cells the record table cannot hold, row by row: the first few named, the rest counted,
// so that a sheet of thousands still gives a short message.
class SheetMisfits {
public:
    // The cell at `row` and `col` of the workbook, whose text `text` the grid's column
    // `gridCol` refuses; `noNumber` when the text is no number at all ("--", a word, nothing).
    void add(const EditSheet& sheet, int row, int col, int gridCol, const QString& text,
             bool noNumber = false) {
        if (named_.size() < NamedCells)
            named_ << whyRefused(sheet, workbookCellName(row, col), gridCol, text, noNumber);
        else
            ++more_;
    }
    // The cell holds the formula `formula` without its result: it is no empty cell.
    void addFormula(const EditSheet& sheet, int row, int col, int gridCol, const QString& formula) {
        formulas_ = true;
        if (named_.size() >= NamedCells) {
            ++more_;
            return;
        }
        const QString wanted = gridCol == sheet.columns.time()
                                   ? u' ' + ClockTimeRange + QStringLiteral(" 之间的时刻")
                                   : fieldNameOf(sheet, gridCol) + QStringLiteral("的数值");
        named_ << (formula.size() > 1 ? QStringLiteral("%1是公式“%2”，没有计算结果（应为%3）")
                                            .arg(workbookCellName(row, col),
                                                 formula.size() > MaxNumberChars
                                                     ? formula.left(MaxNumberChars) + u'…'
                                                     : formula,
                                                 wanted)
                                      : QStringLiteral("%1是公式，没有计算结果（应为%2）")
                                            .arg(workbookCellName(row, col), wanted));
    }

    std::optional<QString> refusal() const {
        if (named_.isEmpty()) return std::nullopt;
        QString out = named_.join(u'；');
        if (more_ > 0) out += QStringLiteral("；另有%1个单元格也不能导入").arg(more_);
        // The results come in when a spreadsheet program computes the formulas and saves them.
        if (formulas_)
            out += QStringLiteral("（工作簿中只有公式，没有它们的计算结果：请用 Excel 或 WPS 打开并"
                                  "保存工作簿，计算结果即存入工作簿，再导入）");
        return out;
    }

private:
    static constexpr qsizetype NamedCells = 3;

    static QString whyRefused(const EditSheet& sheet, const QString& cell, int col,
                              const QString& text, bool noNumber) {
        // A time cell may be any length: what it shows of it is cut short.
        const QString shown = text.trimmed().size() > MaxNumberChars
                                  ? text.trimmed().left(MaxNumberChars) + u'…'
                                  : text.trimmed();
        if (col == sheet.columns.time())
            return text.isEmpty() ? QStringLiteral("%1没有 %2 之间的时刻").arg(cell, ClockTimeRange)
                                  : QStringLiteral("%1的“%2”不是 %3 之间的时刻")
                                        .arg(cell, shown, ClockTimeRange);
        if (noNumber)
            return shown.isEmpty()
                       ? QStringLiteral("%1没有%2的数值").arg(cell, fieldNameOf(sheet, col))
                       : QStringLiteral("%1的“%2”不是%3的数值")
                             .arg(cell, shown, fieldNameOf(sheet, col));
        if (isNoFiniteSingle(text))
            return QStringLiteral("%1的“%2”超出数值范围（最大约3.4E+38）").arg(cell, shown);
        return QStringLiteral("%1的“%2”超出%3的范围（%4）")
            .arg(cell, shown, fieldNameOf(sheet, col), numberRangeOf(sheet, col, text));
    }

    QStringList named_;
    int more_ = 0;
    bool formulas_ = false;
};

// "--" (or nothing) where the program's own tables show no reading: a gauge out of use, the
// first row of a level, a reading without oil pressure.
bool showsNoReading(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"--";
}

bool startsLevel(const Workbook& book, const ImportColumns& from, int row) {
    return row == 1 || book.text(row, from.time).trimmed() == QLatin1String(LevelStartMark);
}

// A gauge is in use when its column shows anything but "--": the program's own workbooks show
// "--" down the column of a gauge out of use, and on the first row of each level. A formula
// without its result is something: a column of them is a gauge whose readings are missing.
std::array<int, 12> gaugesInUse(const Workbook& book, const ImportColumns& from) {
    std::array<int, 12> flags{};
    const int rows = static_cast<int>(book.rows.size());
    for (std::size_t k = 0; k < flags.size(); ++k) {
        if (from.gauges[k] < 0) continue;
        for (int r = 1; r < rows && !flags[k]; ++r)
            if (!showsNoReading(book.text(r, from.gauges[k])) ||
                !book.formulaWithoutResult(r, from.gauges[k]).isEmpty())
                flags[k] = 1;
    }
    return flags;
}

// The texts a sheet's time takes in the record table: "10:30:00" and "10:30" give 10:30, "9:05"
// and "9:05:00" give 09:05, a level start "--:--" stays.
QString importedTime(const QString& text) {
    if (text.size() >= 3 && text[2] == u':') return text.left(5);
    return u'0' + text.left(4);
}

// What that cuts off may only be the seconds: "10:30abc" is no time to take as 10:30.
bool cutsOnlySeconds(const QString& text) {
    const QStringView rest = QStringView(text).mid(text.size() >= 3 && text[2] == u':' ? 5 : 4);
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return rest.isEmpty() ||
           (rest.size() == 3 && rest[0] == u':' && digit(rest[1]) && digit(rest[2]));
}

QString documentPath(const QString& workbook, int layout) {
    const QString name = QFileInfo(workbook).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString folder = workbook.left(workbook.size() - name.size());
    return folder + (dot > 0 ? name.left(dot) : name) + formatOf(layout).extension.toString();
}

// What an imported test takes over from the one open before: what every new session takes,
// the equipment waiting for the next new test, and the curve on view.
void carryOverToImport(const SessionParts& from, Session& to) {
    carryOver(from, to);
    to.test.RecordTableVmk = from.test.RecordTableVmk;
    to.test.RecordTableVhn = from.test.RecordTableVhn;
    to.view.CurveView =
        from.view.CurveView >= 1 && from.view.CurveView <= 3 ? from.view.CurveView : 1;
}

// The header of an imported test: the defaults of every numeric item, then a vertical test
// under standard 5 with the gauges in use whose readings the sheet shows, its loads in kN, or in
// kPa as the sheet of a plate test titles them (a plate test then).
void setImportedHeader(Session& s, const std::array<int, 12>& gauges, bool loadInKpa) {
    RowTable& t = s.test.RecordTable;
    applyHeaderDefaults(t);
    s.test.DataKind = DataKindCode::Ordinary;
    s.test.StandardCode = 5;
    setHeaderText(t, HeaderItem::StandardCode, u"5");
    s.test.ChannelEnabled = gauges;
    storeChannelFlags(s);
    setHeaderText(t, HeaderItem::PlateArea, u"1");
    s.test.PlateArea = 1;
    s.test.LoadInKn = !loadInKpa;
    setHeaderText(t, HeaderItem::TestCategory, loadInKpa ? u"0" : u"1");
    s.test.TestTypeCode = TestTypeFromCode(5, loadInKpa ? u"0" : u"1");
    s.test.ManualAxes = false;
}

} // namespace

std::optional<QString> importWorkbook(Session& target, const Workbook& book, const QString& path,
                                      QString* notice) {
    // The first row holds the headings; the table keeps its last row for the end mark.
    const int readings = static_cast<int>(book.rows.size()) - 1;
    if (readings < 1) return NoReadings;
    if (readings > RowTable::RowCount - 1)
        return QStringLiteral("有%1行读数，数据记录表最多%2行")
            .arg(readings)
            .arg(RowTable::RowCount - 1);

    const auto columns = importColumnsOf(book);
    if (const QString* refused = std::get_if<QString>(&columns)) return *refused;
    const ImportColumns& from = std::get<ImportColumns>(columns);

    auto fresh = std::make_unique<Session>();
    Session& s = *fresh;
    carryOverToImport(target, s);
    setImportedHeader(s, gaugesInUse(book, from), from.loadInKpa);
    s.test.RecordLayout = from.oil >= 0 ? Layout::VrtOil : Layout::Vmk;
    // The sensor kind gives a ".vrt" file its oil-pressure column: a sheet without oil pressures
    // is a test measured without them, as the new test without its column (it opened from a
    // ".vrt" file with a column of zeros).
    setHeaderText(s.test.RecordTable, HeaderItem::SensorKind, from.oil >= 0 ? u"1" : u"3");
    s.CurrentFilePath = documentPath(path, s.test.RecordLayout);
    s.Untitled = true;
    s.view.TableView = 1;

    // The sheet into the record view's grid as the engineer's entries, then into the table.
    GridModel grid;
    const TableContext context;
    if (s.test.RecordLayout == Layout::VrtOil)
        buildOilRecordTable(s, context, grid);
    else
        buildPlainRecordTable(s, context, grid);
    // Every cell is checked as the record grid's editor checks a typed one.
    const EditSheet sheet = editSheetOf(s);
    const recordtable::RecordColumns& cols = sheet.columns;
    // The grid's column of each sheet column read: the load, the oil pressure, the time and
    // the gauges in use.
    std::vector<std::pair<int, int>> read{{recordtable::RecordColumns::Load, from.load},
                                          {cols.time(), from.time}};
    if (from.oil >= 0) read.emplace_back(cols.oil(), from.oil);
    for (int k = 1; k <= 12; ++k)
        if (s.test.ChannelEnabled[std::size_t(k - 1)])
            read.emplace_back(cols.gauge(k), from.gauges[std::size_t(k - 1)]);
    std::vector<int> withoutOil;
    SheetMisfits misfits;
    grid.setRows(recordtable::FirstDataRow + readings);
    for (int i = 1; i <= readings; ++i) {
        const int g = recordtable::FirstDataRow + i - 1;
        const bool levelStart = startsLevel(book, from, i);
        grid.setText(g, recordtable::RecordColumns::Number, QString::number(i));
        for (const auto& [c, col] : read) {
            const QString cell = book.text(i, col);
            // A formula without its result is no empty cell, nor "--": its value is not known.
            if (const QString formula = book.formulaWithoutResult(i, col);
                !formula.isEmpty() && (c != cols.time() || i > 1)) {
                misfits.addFormula(sheet, i, col, c, formula);
                continue;
            }
            if (c == cols.time()) {
                // The first reading always starts a level, whatever its time.
                const QString text =
                    i == 1 ? QString::fromLatin1(LevelStartMark) : importedTime(cell);
                if (!takesImportedText(sheet, c, text) || (i > 1 && !cutsOnlySeconds(cell)))
                    misfits.add(sheet, i, col, c, cell);
                grid.setEditedText(g, c, text);
                continue;
            }
            if (auto refused = overlongNumberCell(cell, i, col)) return refused;
            // "--" is no number: the oil pressure of a reading without one, no reading of a
            // gauge on the first row of a level; anywhere else it is refused, never taken as 0.
            if (showsNoReading(cell) &&
                (c == cols.oil() || (c != recordtable::RecordColumns::Load && levelStart))) {
                if (c == cols.oil()) withoutOil.push_back(i - 1);
                continue;
            }
            if ((!toNumber(cell) && !isNoFiniteSingle(cell)) || namesNotANumber(cell))
                misfits.add(sheet, i, col, c, cell, true);
            else if (!takesImportedText(sheet, c, cell))
                misfits.add(sheet, i, col, c, cell);
            grid.setEditedText(g, c, cell);
        }
    }
    if (auto refused = misfits.refusal()) return refused;
    if (auto refused = storeRecordGrid(s, grid)) return refused;
    for (int r : withoutOil)
        s.test.RecordTable[r].Values[Value::OilPressure] = recordtable::NoOilPressure;
    if (!s.test.RecordTable[0].Time.is(ReadingEndMark)) walkLevels(s);

    // Without raw readings the first reading's load gives the load step, as the raw load does
    // for an opened file: a first level in kN is usually two steps.
    setHeaderText(
        s.test.RecordTable, HeaderItem::LoadStep,
        singleText(static_cast<float>(double(s.test.RecordTable[0].Values[Value::Load]) / 2)));
    NameTestFromStandard(s);
    ApplyHeaderDefaults(s);
    recompute(s);
    s.DataModified = true;
    if (notice) *notice = importedMeansNotice(book, from, s);
    target = std::move(s);
    return std::nullopt;
}

CommandResult importExcel(Session& s, Asker& asker, const std::function<bool()>& saveFirst) {
    if (!saveBeforeLeaving(s, asker, saveFirst)) return {};
    const QString path = asker.openFileName(ExcelImportTitle, ExcelImportFilter, 1);
    if (path.isEmpty()) return {};

    std::variant<Workbook, QString> read = readWorkbook(path);
    std::optional<QString> refused;
    QString notice;
    if (const QString* failed = std::get_if<QString>(&read))
        refused = *failed;
    else
        refused = importWorkbook(s, std::get<Workbook>(read), path, &notice);
    if (refused)
        return CommandResult::told(Title,
                                   QStringLiteral("无法导入“%1”：%2。当前数据未作改动。")
                                       .arg(QFileInfo(path).fileName(), *refused),
                                   Icon::Exclamation);
    CommandResult out;
    out.change = Change::NewTest;
    out.undo = UndoStep::Reset;
    out.refresh = Refresh::Caption | Refresh::HeaderPanel | Refresh::Table | Refresh::Curve;
    out.table = 1;
    if (!notice.isEmpty())
        out.message = {Title, notice, Icon::Exclamation, CommandMessage::Place::Box};
    return out;
}

} // namespace vrt
