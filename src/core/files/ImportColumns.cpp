// The columns of a workbook of readings, told by their titles.
#include "core/files/ImportColumns.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace vrt {

namespace {

enum class TitleRole { Load, LoadKpa, Oil, Time, Gauge, Mean, PassedOver, Unknown };

struct Title {
    TitleRole role = TitleRole::Unknown;
    int gauge = 0; // 1 to 12 for a gauge
};

// A title as typed or as written: blanks, line breaks, full-width brackets and the letter case
// of the units make no difference ("位移 1(mm)", "位移1（mm）", "荷载(KN)").
QString plainTitle(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.isSpace()) continue;
        if (c == u'（') c = u'(';
        if (c == u'）') c = u')';
        if (c == u'＃') c = u'#';
        out += c.toLower();
    }
    return out;
}

Title titleOf(const QString& text) {
    const QString t = plainTitle(text);
    if (t == u"荷载" || t == u"荷载(kn)") return {TitleRole::Load};
    if (t == u"荷载(kpa)") return {TitleRole::LoadKpa};
    if (t == u"油压" || t == u"油压(mpa)") return {TitleRole::Oil};
    if (t == u"时间") return {TitleRole::Time};
    // The record sheet's "位移 1(mm)", the screen's "1#", or "位移1" typed by hand.
    static const QRegularExpression gauge(QStringLiteral("^(位移)?(\\d{1,2})(#?)(\\(mm\\))?$"));
    if (const QRegularExpressionMatch m = gauge.match(t); m.hasMatch()) {
        const int k = m.captured(2).toInt();
        const bool named = !m.captured(1).isEmpty() || !m.captured(3).isEmpty();
        if (named && k >= 1 && k <= 12) return {TitleRole::Gauge, k};
    }
    // What the program writes beside the readings and computes again itself: the number, the
    // average, the interval, the remarks of the raw table and its load channels.
    if (t == u"平均(mm)" || t == u"平均") return {TitleRole::Mean};
    static const QRegularExpression channel(QStringLiteral("^荷载[1-8]\\((kn|kpa)\\)$"));
    if (t == u"序号" || t == u"实际间隔(min)" || t == u"修改信息" || channel.match(t).hasMatch())
        return {TitleRole::PassedOver};
    return {};
}

// The tables the program exports that hold no readings the record table takes, by titles only
// they have: a horizontal test's record, load-displacement and summary sheets (their readings
// are pairs of gauges in cycles), and a vertical test's load-settlement and summary sheets.
enum class OtherTable { None, Horizontal, LoadSettlement, Summary };

OtherTable otherTableOfTitle(const QString& text) {
    const QString t = plainTitle(text);
    static const QRegularExpression horizontal(
        QStringLiteral("^((加载|卸载)位移(上|下)表[12]\\(mm\\)|(加载|卸载)(上|下)表读数\\(mm\\)|"
                       "水平位移(加载|卸载)\\(mm\\)|(残余)?水平位移量累计最大)$"));
    if (t == u"观测时间" || t == u"循环数" || t == u"加载上下表读数差" || t == u"转角" ||
        t == u"维持时间(min)" || horizontal.match(t).hasMatch())
        return OtherTable::Horizontal;
    if (t == u"累计位移(mm)" || t == u"本级历时(min)" || t == u"累计历时(min)")
        return OtherTable::Summary;
    if (t == u"时间(min)" || t == u"位移(mm)" || t == u"本次位移(mm)")
        return OtherTable::LoadSettlement;
    return OtherTable::None;
}

// The table a sheet's titles are those of: a horizontal title names a horizontal sheet wherever
// it stands; "本级位移(mm)", which both vertical tables have, is told by the others.
OtherTable otherTableOf(const Workbook& book) {
    OtherTable found = OtherTable::None;
    bool levelSettlement = false;
    for (int col = 0; col < book.columns; ++col) {
        const OtherTable table = otherTableOfTitle(book.text(0, col));
        if (table == OtherTable::Horizontal) return table;
        if (table != OtherTable::None) found = table;
        levelSettlement = levelSettlement || plainTitle(book.text(0, col)) == u"本级位移(mm)";
    }
    return found == OtherTable::None && levelSettlement ? OtherTable::Summary : found;
}

// Why the sheet whose title `cell` shows `title` is refused, when it is another table's.
std::optional<QString> otherTableRefusal(const Workbook& book, const QString& cell,
                                         const QString& title) {
    const QString only = QStringLiteral("只能导入竖向试验的数据记录表或原始数据表");
    switch (otherTableOf(book)) {
    case OtherTable::None:
        return std::nullopt;
    case OtherTable::Horizontal:
        return QStringLiteral("%1的“%2”是水平试验工作表的列标题：水平试验的工作表不能导入，%3")
            .arg(cell, title, only);
    case OtherTable::LoadSettlement:
        return QStringLiteral("%1的“%2”是荷载沉降表的列标题：荷载沉降表不能导入，%3")
            .arg(cell, title, only);
    case OtherTable::Summary:
        return QStringLiteral("%1的“%2”是汇总表的列标题：汇总表不能导入，%3")
            .arg(cell, title, only);
    }
    return std::nullopt;
}

bool holdsNothing(const Workbook& book, int col) {
    for (std::size_t r = 1; r < book.rows.size(); ++r)
        if (!book.text(int(r), col).trimmed().isEmpty()) return false;
    return true;
}

} // namespace

QString workbookCellName(int row, int col) {
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return QStringLiteral("第%1行%2列").arg(row + 1).arg(letters);
}

std::variant<ImportColumns, QString> importColumnsOf(const Workbook& book) {
    ImportColumns out;
    auto take = [&](int& slot, int col) -> std::optional<QString> {
        if (slot >= 0)
            return QStringLiteral("%1的“%2”与%3的重复")
                .arg(workbookCellName(0, col), book.text(0, col).trimmed(),
                     workbookCellName(0, slot));
        slot = col;
        return std::nullopt;
    };
    for (int col = 0; col < book.columns; ++col) {
        const QString text = book.text(0, col);
        if (text.trimmed().isEmpty()) {
            if (holdsNothing(book, col)) continue;
            return QStringLiteral("%1没有列标题").arg(workbookCellName(0, col));
        }
        const Title title = titleOf(text);
        std::optional<QString> twice;
        switch (title.role) {
        case TitleRole::Load:
        case TitleRole::LoadKpa:
            twice = take(out.load, col);
            out.loadInKpa = title.role == TitleRole::LoadKpa;
            break;
        case TitleRole::Oil:
            twice = take(out.oil, col);
            break;
        case TitleRole::Time:
            twice = take(out.time, col);
            break;
        case TitleRole::Gauge:
            twice = take(out.gauges[std::size_t(title.gauge - 1)], col);
            break;
        case TitleRole::Mean:
            if (out.mean < 0) out.mean = col;
            break;
        case TitleRole::PassedOver:
            break;
        case TitleRole::Unknown:
            if (auto other = otherTableRefusal(book, workbookCellName(0, col), text.trimmed()))
                return *other;
            return QStringLiteral("%1的“%2”不是数据记录表的列标题")
                .arg(workbookCellName(0, col), text.trimmed());
        }
        if (twice) return *twice;
    }
    if (out.load < 0) return QStringLiteral("第1行没有“荷载(kN)”的列标题");
    if (out.time < 0) return QStringLiteral("第1行没有“时间”的列标题");
    if (std::all_of(out.gauges.begin(), out.gauges.end(), [](int c) { return c < 0; }))
        return QStringLiteral("第1行没有位移的列标题（“位移 1(mm)”或“1#”）");
    return out;
}

} // namespace vrt
