// The import that makes the first sheet of a workbook of readings a new, untitled test.
#include "core/files/ExcelImport.h"
#include "core/files/DataFileFormats.h"

#include "core/files/HeaderDefaults.h"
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
#include "core/tables/GridEditing.h"
#include "core/tables/RecordGridStore.h"
#include "core/tables/RecordTableView.h"

#include <QFileInfo>

#include <algorithm>

namespace vrt {

namespace {

const QString Title = QStringLiteral("提示");
const QString NoReadings = QStringLiteral("第一个工作表中没有读数");
// Every number a workbook holds is far shorter; a longer text is refused before the grid
// takes a copy of it for each cell that shows it.
constexpr qsizetype MaxNumberChars = 64;

// "第3行B列": the cell as the workbook's own program names it.
QString cellName(int row, int col) {
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return QStringLiteral("第%1行%2列").arg(row + 1).arg(letters);
}

// A text longer than any number would be copied by the grid for every cell that shows it: such
// a sheet is refused at its first such cell.
std::optional<QString> overlongNumberCell(const QString& text, int row, int col) {
    if (text.size() <= MaxNumberChars) return std::nullopt;
    return QStringLiteral("%1的文字超过%2个字符").arg(cellName(row, col)).arg(MaxNumberChars);
}

// The cells the record table cannot hold, row by row: the first few named, the rest counted,
// so that a sheet of thousands still gives a short message.
class SheetMisfits {
public:
    // The cell at `row` and `col` of the sheet, whose text `text` the column refuses.
    void add(const EditSheet& sheet, int row, int col, const QString& text) {
        if (named_.size() < NamedCells)
            named_ << whyRefused(sheet, row, col, text);
        else
            ++more_;
    }

    std::optional<QString> refusal() const {
        if (named_.isEmpty()) return std::nullopt;
        QString out = named_.join(u'；');
        if (more_ > 0) out += QStringLiteral("；另有%1个单元格也不能导入").arg(more_);
        return out;
    }

private:
    static constexpr qsizetype NamedCells = 3;

    static QString whyRefused(const EditSheet& sheet, int row, int col, const QString& text) {
        const QString cell = cellName(row, col);
        // A time cell may be any length: what it shows of it is cut short.
        const QString shown = text.trimmed().size() > MaxNumberChars
                                  ? text.trimmed().left(MaxNumberChars) + u'…'
                                  : text.trimmed();
        if (col == sheet.columns.time())
            return text.isEmpty() ? QStringLiteral("%1没有 %2 之间的时刻").arg(cell, ClockTimeRange)
                                  : QStringLiteral("%1的“%2”不是 %3 之间的时刻")
                                        .arg(cell, shown, ClockTimeRange);
        if (isNoFiniteSingle(text))
            return QStringLiteral("%1的“%2”超出数值范围（最大约3.4E+38）").arg(cell, shown);
        return QStringLiteral("%1的“%2”超出%3的范围（%4）")
            .arg(cell, shown, fieldNameOf(sheet, col), numberRangeOf(sheet, col, text));
    }

    QStringList named_;
    int more_ = 0;
};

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

// Counted with the number column the grid puts before column A, nine or fewer columns carry no
// oil pressure. The record table's own heading "时间" in column C says so whatever the width:
// the record table of a test with gauges 5# to 12# is wider.
int sheetLayout(const Workbook& book) {
    if (book.text(0, 2).trimmed() == u"时间") return Layout::Vmk;
    return book.columns + 1 <= 9 ? Layout::Vmk : Layout::VrtOil;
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

// The header of an imported test: the defaults of every numeric item, then a vertical
// compression test in kN under standard 5 with gauges 1# to 4# in use.
void setImportedHeader(Session& s) {
    RowTable& t = s.test.RecordTable;
    applyHeaderDefaults(t);
    s.test.DataKind = DataKindCode::Ordinary;
    s.test.StandardCode = 5;
    setHeaderText(t, HeaderItem::StandardCode, u"5");
    for (int k = 0; k < 12; ++k) s.test.ChannelEnabled[k] = k < 4 ? 1 : 0;
    storeChannelFlags(s);
    setHeaderText(t, HeaderItem::PlateArea, u"1");
    s.test.PlateArea = 1;
    s.test.LoadInKn = true;
    setHeaderText(t, HeaderItem::TestCategory, u"1");
    s.test.TestTypeCode = 1;
    s.test.ManualAxes = false;
}

} // namespace

std::optional<QString> importWorkbook(Session& target, const Workbook& book, const QString& path) {
    // The first row holds the headings; the table keeps its last row for the end mark.
    const int readings = static_cast<int>(book.rows.size()) - 1;
    if (readings < 1) return NoReadings;
    if (readings > RowTable::RowCount - 1)
        return QStringLiteral("有%1行读数，数据记录表最多%2行")
            .arg(readings)
            .arg(RowTable::RowCount - 1);

    auto fresh = std::make_unique<Session>();
    Session& s = *fresh;
    carryOverToImport(target, s);
    setImportedHeader(s);
    s.test.RecordLayout = sheetLayout(book);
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
    SheetMisfits misfits;
    grid.setRows(recordtable::FirstDataRow + readings);
    for (int i = 1; i <= readings; ++i) {
        const int g = recordtable::FirstDataRow + i - 1;
        grid.setText(g, recordtable::RecordColumns::Number, QString::number(i));
        for (int c = recordtable::RecordColumns::Load; c <= cols.gauge(4); ++c) {
            const QString cell = book.text(i, c);
            QString text = cell;
            // The first reading always starts a level, whatever its time.
            const bool time = c == cols.time();
            if (time)
                text = i == 1 ? QString::fromLatin1(LevelStartMark) : importedTime(cell);
            else if (auto refused = overlongNumberCell(cell, i, c))
                return refused;
            if (!takesImportedText(sheet, c, text) || (time && i > 1 && !cutsOnlySeconds(cell)))
                misfits.add(sheet, i, c, cell);
            grid.setEditedText(g, c, text);
        }
    }
    if (auto refused = misfits.refusal()) return refused;
    if (auto refused = storeRecordGrid(s, grid)) return refused;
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
    target = std::move(s);
    return std::nullopt;
}

CommandResult importExcel(Session& s, Asker& asker, const std::function<bool()>& saveFirst) {
    if (!saveBeforeLeaving(s, asker, saveFirst)) return {};
    const QString path = asker.openFileName(ExcelImportTitle, ExcelImportFilter, 1);
    if (path.isEmpty()) return {};

    std::variant<Workbook, QString> read = readWorkbook(path);
    std::optional<QString> refused;
    if (const QString* failed = std::get_if<QString>(&read))
        refused = *failed;
    else
        refused = importWorkbook(s, std::get<Workbook>(read), path);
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
    return out;
}

} // namespace vrt
