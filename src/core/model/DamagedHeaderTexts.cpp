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

QString itemName(HeaderItem item) {
    for (const auto& [named, name] : ItemNames)
        if (named == item) return QString::fromUtf16(name);
    const ItemPlace place = placeOf(item);
    return QStringLiteral("第 %1 行 %2 项").arg(place.row).arg(QChar(u'A' + int(place.field)));
}

template <int N> void putBytes(FixedText<N>& field, const QByteArray& bytes) {
    field.fillBlank();
    std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), N), field.bytes.begin());
}

void putField(RecordRow& row, Field field, const QByteArray& bytes) {
    switch (field) {
    case Field::A:
        return putBytes(row.ItemA, bytes);
    case Field::B:
        return putBytes(row.ItemB, bytes);
    case Field::C:
        return putBytes(row.ItemC, bytes);
    case Field::D:
        return putBytes(row.ItemD, bytes);
    case Field::E:
        return putBytes(row.ItemE, bytes);
    }
}

} // namespace

bool setAsideDamagedText(StoredTest& test, HeaderItem item) {
    RowTable& t = test.RecordTable;
    const QByteArrayView field = headerBytes(t, item);
    if (!HasBadChars(field)) return false;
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
    if (test.DamagedHeaderTexts.empty()) return {};
    QStringList names;
    // An item kept in two fields (the date, the jack number) is named once.
    for (const DamagedHeaderText& d : test.DamagedHeaderTexts)
        if (const QString name = QStringLiteral("“%1”").arg(itemName(d.item));
            !names.contains(name))
            names << name;
    return QStringLiteral("文件 %1 的表头项目%2含有无法识别的字符（文件可能有损坏的部分）：这些"
                          "项目显示为空；未重新填写的项目，保存时按文件中原有的内容写回。")
        .arg(path, names.join(u'、'));
}

} // namespace vrt
