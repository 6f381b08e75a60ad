// Images of the record table in the ".vhn", ".vmk" and ".vrt" layouts.
#include "core/tables/DataFileImages.h"

#include "core/base/VbNumber.h"
#include "core/model/DamagedHeaderTexts.h"
#include "core/model/SessionParts.h"

namespace vrt {

namespace {

// A whole field of the ".vhn" row; a value the file cannot hold keeps what the field held.
void setWhole(float& field, float value) {
    if (const auto whole = toInt32(double(value))) field = static_cast<float>(*whole);
}

RecordRowOld vhnRow(const RecordRow& row) {
    RecordRowOld out = RecordRowOld::fromRecordRow(row);
    out.Values[0] = out.Values[14] = out.Raw[0] = 0;
    setWhole(out.Values[0], row.Values[Value::Load]);
    setWhole(out.Values[14], row.Values[Value::LsLoad]);
    setWhole(out.Raw[0], row.Raw[0]);
    return out;
}

} // namespace

DataFileImage buildDataFileImage(const SessionParts& s) {
    DataFileImage image;
    image.RecordLayout = s.test.RecordLayout;
    if (s.test.RecordLayout == Layout::Vhn || s.test.RecordLayout == Layout::Vmk) {
        const bool vhn = s.test.RecordLayout == Layout::Vhn;
        image.OldRows.reserve(RowTable::RowCount);
        for (int i = 0; i < RowTable::RowCount; ++i) {
            const RecordRow row = savedRecordRow(s.test, i);
            image.OldRows.push_back(vhn ? vhnRow(row) : RecordRowOld::fromRecordRow(row));
        }
    } else {
        image.VrtRows = s.test.RecordTable;
        // The rows of damaged header texts as the file held them.
        for (const DamagedHeaderText& d : s.test.DamagedHeaderTexts) {
            const int row = placeOf(d.item).row;
            image.VrtRows[row] = savedRecordRow(s.test, row);
        }
    }
    return image;
}

} // namespace vrt
