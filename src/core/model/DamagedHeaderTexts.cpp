// Damaged header texts: set aside at the open, named in its notice, written back by a save.
#include "core/model/DamagedHeaderTexts.h"

#include "core/base/GbkText.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace vrt {

namespace {

// Every header text the screen, the equipment dialog, the reports or the exports show, by the
// name the panel and the reports give it (a pile test's, for the items every layout has). The jack
// and sensor numbers and the codes are not among them: the open puts its default in any of them
// that holds no number.
constexpr std::pair<HeaderItem, const char16_t*> ItemNames[] = {
    {HeaderItem::ProjectName, u"工程名称"},
    {HeaderItem::SerialNumber, u"流水号"},
    {HeaderItem::PileOrTestNumber, u"试桩编号"},
    {HeaderItem::TestDate, u"检测日期"},
    {HeaderItem::TestDateContinued, u"检测日期"},
    {HeaderItem::DiameterOrMaxLoad, u"桩径"},
    {HeaderItem::LengthOrPlateArea, u"桩长"},
    {HeaderItem::TestName, u"试验名称"},
    {HeaderItem::HostNumber, u"主机编号"},
    {HeaderItem::ControllerNumber, u"测控器编号"},
    {HeaderItem::InstrumentModel, u"仪器型号"},
    {HeaderItem::GaugeNumbers, u"位移编号"},
    {HeaderItem::GaugeModel, u"位移型号"},
    {HeaderItem::JackNumber, u"千斤顶编号"},
    {HeaderItem::JackNumberContinued, u"千斤顶编号"},
    {HeaderItem::JackModel, u"千斤顶型号"},
    {HeaderItem::SensorNumber, u"传感器编号"},
    {HeaderItem::SensorModel, u"传感器型号"},
    {HeaderItem::DrawWireModel, u"拉线位移型号"},
    {HeaderItem::DrawWireNumber, u"拉线位移编号"},
    {HeaderItem::InitialStroke, u"千斤顶活塞初始行程"},
    {HeaderItem::TestEngineer, u"检测工程师"},
    {HeaderItem::Tester, u"检测试验员"},
};

// The texts of a horizontal test's rows, by the names of its project dialog and mark dialog.
constexpr std::pair<int, const char16_t*> RowNames[] = {
    {0, u"工程名称"}, {1, u"试桩编号"},          {2, u"检测日期"},          {3, u"桩径"},
    {4, u"桩长"},     {20, u"第一拐点标记内容"}, {21, u"第二拐点标记内容"},
};

FixedText<40>& rowText(StoredTest& test, int row) {
    return test.RecordTableSP[std::size_t(row)].Text2;
}

void keepRowBytes(StoredTest& test, int row, QByteArray bytes, const QString& shown = {}) {
    auto held = std::find_if(test.KeptRowTexts.begin(), test.KeptRowTexts.end(),
                             [row](const KeptRowText& d) { return d.row == row; });
    if (held == test.KeptRowTexts.end()) {
        test.KeptRowTexts.push_back({row, std::move(bytes), shown});
    } else {
        held->bytes = std::move(bytes);
        held->shown = shown;
    }
}

void forgetRowBytes(StoredTest& test, int row) {
    std::erase_if(test.KeptRowTexts, [row](const KeptRowText& d) { return d.row == row; });
}

QString itemName(HeaderItem item) {
    for (const auto& [named, name] : ItemNames)
        if (named == item) return QString::fromUtf16(name);
    const ItemPlace place = placeOf(item);
    return QStringLiteral("第 %1 行 %2 项").arg(place.row).arg(QChar(u'A' + int(place.field)));
}

void putField(RecordRow& row, Field field, const QByteArray& bytes) {
    switch (field) {
    case Field::A:
        return row.ItemA.setBytes(bytes);
    case Field::B:
        return row.ItemB.setBytes(bytes);
    case Field::C:
        return row.ItemC.setBytes(bytes);
    case Field::D:
        return row.ItemD.setBytes(bytes);
    case Field::E:
        return row.ItemE.setBytes(bytes);
    }
}

// A text whose only fault is control characters keeps its readable part, and the open says so:
// emptied, the whole project name went for one stray byte.
template <typename T> void noteCleaned(std::vector<T>& cleaned, T what) {
    if (std::find(cleaned.begin(), cleaned.end(), what) == cleaned.end()) cleaned.push_back(what);
}

} // namespace

bool setAsideDamagedText(StoredTest& test, HeaderItem item) {
    RowTable& t = test.RecordTable;
    const QByteArrayView field = headerBytes(t, item);
    if (!HasBadChars(field)) return false;
    if (const std::optional<QString> readable = readableWithoutControls(field)) {
        setHeaderText(t, item, *readable);
        noteCleaned(test.CleanedHeaderTexts, item);
        return false;
    }
    const QByteArray bytes = field.toByteArray();
    auto held = std::find_if(test.DamagedHeaderTexts.begin(), test.DamagedHeaderTexts.end(),
                             [item](const DamagedHeaderText& d) { return d.item == item; });
    if (held == test.DamagedHeaderTexts.end())
        test.DamagedHeaderTexts.push_back({item, bytes});
    else
        held->bytes = bytes;
    setHeaderText(t, item, u"");
    return true;
}

void setAsideDamagedTexts(StoredTest& test) {
    for (const auto& [item, name] : ItemNames) setAsideDamagedText(test, item);
}

bool takeRowText(StoredTest& test, int row, QByteArrayView field) {
    if (const std::optional<QString> readable = readableWithoutControls(field)) {
        forgetRowBytes(test, row);
        rowText(test, row).setText(*readable);
        noteCleaned(test.CleanedRowTexts, row);
        return false;
    }
    if (HasBadChars(field)) {
        keepRowBytes(test, row, field.toByteArray());
        rowText(test, row).fillBlank();
        return true;
    }
    const QString text = cleanText(field);
    FixedText<40>& target = rowText(test, row);
    target.setText(text);
    // A text longer than the row holds is shown cut; the file keeps it whole.
    if (const QString shown = target.text(); shown != text)
        keepRowBytes(test, row, field.toByteArray(), shown);
    else
        forgetRowBytes(test, row);
    return false;
}

void setAsideDamagedRowTexts(StoredTest& test) {
    for (const auto& [row, name] : RowNames) {
        FixedText<40>& text = rowText(test, row);
        if (!HasBadChars(text.view())) continue;
        if (const std::optional<QString> readable = readableWithoutControls(text.view())) {
            text.setText(*readable);
            noteCleaned(test.CleanedRowTexts, row);
            continue;
        }
        keepRowBytes(test, row, text.view().toByteArray());
        text.fillBlank();
    }
}

std::optional<QByteArray> savedRowText(const StoredTest& test, int row) {
    for (const KeptRowText& d : test.KeptRowTexts)
        if (d.row == row && test.RecordTableSP[std::size_t(row)].Text2.text() == d.shown)
            return d.bytes;
    return std::nullopt;
}

RecordRow savedRecordRow(const StoredTest& test, int row) {
    RecordRow out = test.RecordTable[row];
    for (const DamagedHeaderText& d : test.DamagedHeaderTexts) {
        const ItemPlace place = placeOf(d.item);
        if (place.row == row && headerText(test.RecordTable, place).isEmpty())
            putField(out, place.field, d.bytes);
    }
    return out;
}

QString damagedHeaderTextsText(const QString& path, const StoredTest& test) {
    // An item kept in two fields (the date, the jack number) is named once.
    const auto name = [](QStringList& names, const QString& item) {
        if (const QString quoted = QStringLiteral("“%1”").arg(item); !names.contains(quoted))
            names << quoted;
    };
    const auto rowName = [](int row) {
        for (const auto& [named, text] : RowNames)
            if (named == row) return QString::fromUtf16(text);
        return QStringLiteral("第 %1 行的文字").arg(row + 1);
    };
    QStringList damaged, cleaned;
    for (const DamagedHeaderText& d : test.DamagedHeaderTexts) name(damaged, itemName(d.item));
    for (const KeptRowText& d : test.KeptRowTexts)
        if (d.shown.isEmpty()) name(damaged, rowName(d.row));
    for (const HeaderItem item : test.CleanedHeaderTexts) name(cleaned, itemName(item));
    for (const int row : test.CleanedRowTexts) name(cleaned, rowName(row));
    // One line of the notice, the control characters first: what the engineer sees changed.
    QStringList parts;
    if (!cleaned.isEmpty())
        parts << QStringLiteral("%1含有控制字符（不能显示的字符）：已去掉这些字符，显示其余的文字，"
                                "保存时也按其余的文字写入")
                     .arg(cleaned.join(u'、'));
    if (!damaged.isEmpty())
        parts << QStringLiteral("%1含有无法识别的字符（文件可能有损坏的部分）：这些项目显示为空；"
                                "未重新填写的项目，保存时按文件中原有的内容写回")
                     .arg(damaged.join(u'、'));
    if (parts.isEmpty()) return {};
    return QStringLiteral("文件 %1 的表头项目%2。").arg(path, parts.join(QStringLiteral("；项目")));
}

} // namespace vrt
