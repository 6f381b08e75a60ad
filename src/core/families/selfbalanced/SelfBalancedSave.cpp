// Writing a self-balanced test's ".zph" file: its records in the length the file was read in,
// with the header items a save brings up to date.
#include "core/families/selfbalanced/SelfBalancedFiles.h"
#include "core/families/selfbalanced/SelfBalancedRecordParts.h"

#include "core/base/VbNumber.h"
#include "core/files/DataFileFormats.h"
#include "core/files/SaveLosses.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/StoredTest.h"

#include <algorithm>
#include <vector>

namespace vrt {

namespace {

struct SavedItem {
    ItemPlace place;
    QString text;
};

// The items a save writes: "0" in the spare item, the reading count, the standard code as the
// test holds it, and the axis steps when the engineer fixed them (else nothing).
std::vector<SavedItem> savedItems(const StoredTest& test) {
    const auto step = [&](float value) { return test.ManualAxes ? singleText(value) : QString(); };
    return {
        {placeOf(HeaderItem::SpareZero), QStringLiteral("0")},
        {placeOf(HeaderItem::SavedReadingCount), QString::number(test.ReadingCount)},
        {placeOf(HeaderItem::StandardCode), QString::number(test.StandardCode)},
        {placeOf(HeaderItem::LoadAxisStep), step(test.AxisStepLoad)},
        {placeOf(HeaderItem::SettlementAxisStep), step(test.AxisStepSettlement)},
    };
}

// An item the file holds already (but for its padding) keeps its bytes.
void putSavedItem(RecordRow& row, Field field, const QString& text) {
    switch (field) {
    case Field::A:
        row.ItemA.setTextKeepingPadding(text);
        break;
    case Field::B:
        row.ItemB.setTextKeepingPadding(text);
        break;
    case Field::C:
        row.ItemC.setTextKeepingPadding(text);
        break;
    case Field::D:
        row.ItemD.setTextKeepingPadding(text);
        break;
    case Field::E:
        row.ItemE.setTextKeepingPadding(text);
        break;
    }
}

} // namespace

int lastSelfBalancedRow(const StoredTest& test) {
    return std::max({test.ReadingCount, test.LsRowCount, test.RawRowCount, SelfBalancedHeaderRows,
                     test.ProjectNameRows});
}

QByteArray selfBalancedFileBytes(const StoredTest& test, QString& refusal) {
    const int last = lastSelfBalancedRow(test);
    if (!RowTable::isRow(last)) {
        refusal = tooLongText(last, formatOf(DataFileKind::SelfBalanced)) +
                  QStringLiteral("文件未保存。");
        return {};
    }
    const std::vector<SavedItem> items = savedItems(test);
    const bool current = test.SelfBalancedFile311;
    const int size = current ? RecordRow::DiskSize : RecordRowOld::DiskSize;
    QByteArray bytes(qsizetype(last + 1) * size, '\0');
    for (int r = 0; r <= last; ++r) {
        RecordRow row = savedRecordRow(test, r);
        for (const SavedItem& item : items)
            if (item.place.row == r) putSavedItem(row, item.place.field, item.text);
        char* out = bytes.data() + qsizetype(r) * size;
        if (current)
            row.pack(out);
        else
            RecordRowOld::fromRecordRow(row).pack(out, OldLayout::Vmk);
    }
    return bytes;
}

QStringList selfBalancedFileLeavesOut(const StoredTest& test) {
    if (test.SelfBalancedFile311) return {};
    return partsOldRecordsLeaveOut(test, lastSelfBalancedRow(test), false);
}

QString selfBalancedSaveNote(const StoredTest& test) {
    if (test.StandardCode != 0) return {};
    return QStringLiteral("此试验没有选定试验标准（标准代码为 0），文件中照此保存为 0；"
                          "请选定试验标准后再保存。");
}

} // namespace vrt
