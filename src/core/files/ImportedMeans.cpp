// The workbook's means against the means of its readings, as far as the sheet's decimals go.
#include "core/files/ImportedMeans.h"

#include "core/base/VbNumber.h"
#include "core/model/Session.h"
#include "core/platform/GridModel.h"
#include "core/tables/GridEditing.h"
#include "core/tables/RecordTableColumns.h"
#include "core/tables/RecordTableView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vrt {

namespace {

constexpr int NamedCells = 10;
// The record table shows a mean with two decimals at least (three for rock): a workbook's
// number keeps no trailing zero, so "2.1" may be a shown "2.10".
constexpr int LeastShownDecimals = 2;

// The decimals a number's text shows; an exponent's text is taken as exact.
int shownDecimals(const QString& text) {
    const QString t = text.trimmed();
    if (t.contains(u'e', Qt::CaseInsensitive)) return 15;
    const qsizetype point = t.indexOf(u'.');
    return point < 0 ? 0 : int(t.size() - point - 1);
}

} // namespace

QString importedMeansNotice(const Workbook& book, const ImportColumns& from,
                            const SessionParts& s) {
    if (from.mean < 0) return {};
    // The means as the record table shows them: their texts name what the readings give.
    GridModel grid;
    if (s.test.RecordLayout == Layout::VrtOil)
        buildOilRecordTable(s, TableContext{}, grid);
    else
        buildPlainRecordTable(s, TableContext{}, grid);
    const int meanColumn = editSheetOf(s).columns.average();

    QStringList named;
    int more = 0;
    const int readings = std::min(static_cast<int>(book.rows.size()) - 1, s.test.ReadingCount);
    for (int i = 1; i <= readings; ++i) {
        const QString cell = book.text(i, from.mean).trimmed();
        const std::optional<double> shown = toNumber(cell);
        if (cell.isEmpty() || !shown) continue;
        const QString table = grid.text(recordtable::FirstDataRow + i - 1, meanColumn);
        bool differs = !toNumber(table).has_value(); // the reading has no mean
        if (!differs) {
            // The mean of the sheet's own readings of gauges 1# to 4# in use, which the record
            // table averages, held against the sheet's mean as closely as the sheet shows either.
            double sum = 0;
            int count = 0, decimals = std::max(LeastShownDecimals, shownDecimals(cell));
            for (int k = 0; k < 4; ++k) {
                if (s.test.ChannelEnabled[std::size_t(k)] != 1 || from.gauges[std::size_t(k)] < 0)
                    continue;
                const QString reading = book.text(i, from.gauges[std::size_t(k)]);
                const std::optional<double> value = toNumber(reading);
                if (!value) continue;
                sum += *value;
                ++count;
                decimals = std::max(decimals, shownDecimals(reading));
            }
            if (count == 0) continue;
            const double mean = sum / count;
            const double room =
                0.5 * std::pow(10.0, -decimals) + 1e-9 * std::max(1.0, std::fabs(mean));
            differs = std::fabs(*shown - mean) > room;
        }
        if (!differs) continue;
        if (named.size() >= NamedCells) {
            ++more;
            continue;
        }
        named << QStringLiteral("%1“%2”（%3）")
                     .arg(workbookCellName(i, from.mean), cell,
                          toNumber(table) ? QStringLiteral("按读数为 ") + table
                                          : QStringLiteral("按读数没有平均值"));
    }
    if (named.isEmpty()) return {};
    QString text =
        QStringLiteral("工作簿中的平均值没有导入：导入按 1#～4# 的读数重新计算每个读数的平均值，"
                       "以下单元格的平均值与读数不符：") +
        named.join(u'；');
    if (more > 0) text += QStringLiteral("；另有%1个单元格也不符").arg(more);
    return text + u'。';
}

} // namespace vrt
