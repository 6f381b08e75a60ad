// The names of the header items: one place each, the places the data files use, and the
// accessors by name and by place.
#include "core/model/HeaderItems.h"

#include "core/model/RecordTable.h"
#include "support/FixtureFiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

using namespace vrt;

namespace {

// Each place is asked of placeOf rather than taken from the table entry beside the item, so the
// tests built on this list exercise the lookup that callers use.
std::vector<ItemPlace> everyNamedPlace() {
    std::vector<ItemPlace> places;
    for (const auto& [item, place] : HeaderItemPlaces) places.push_back(placeOf(item));
    return places;
}

// The named items and every member of the numbered groups, as far as a saved test keeps them.
std::vector<ItemPlace> everyPlace() {
    // Numbered groups have functions of their own instead of names in the table, so they are added
    // here by hand; a group that grows needs its loop changed too.
    std::vector<ItemPlace> places = everyNamedPlace();
    // Gauges count from 0 here, so 0 is gauge 1#.
    for (int gauge = 0; gauge < 12; ++gauge) places.push_back(gaugeInUseItem(gauge));
    for (int mark = 0; mark < 4; ++mark)
        for (ItemPlace p : {markLoadItem(mark), markDisplacementItem(mark), markTextItem(mark)})
            places.push_back(p);
    // Levels count from 1, unlike the other groups: level 1 lies in row 73 and level 16 in row 88.
    for (int level = 1; level <= 16; ++level) {
        places.push_back(creepT1Item(level));
        places.push_back(creepT2Item(level));
    }
    for (int k = 0; k < 8; ++k) places.push_back(loadCoefficientItem(k));
    for (int mark = 0; mark < 2; ++mark) {
        places.push_back(horizontalMarkPointItem(mark));
        places.push_back(horizontalMarkLabelItem(mark));
    }
    for (int k = 0; k < 6; ++k) {
        places.push_back(loadIntervalItem(k));
        places.push_back(unloadIntervalItem(k));
    }
    return places;
}

// Two items sharing a row and field would overwrite each other when saved, so every pair of places
// is compared.
TEST(HeaderItemNames, EveryItemHasAPlaceOfItsOwn) {
    const std::vector<ItemPlace> places = everyPlace();
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "row " << places[i].row << " field " << static_cast<int>(places[i].field));
        // The row has to exist in the table as well; a place can be unique and still lie outside
        // it.
        EXPECT_TRUE(RowTable::isRow(places[i].row));
        // Starting at i + 1 compares each pair once and never a place with itself.
        for (std::size_t j = i + 1; j < places.size(); ++j) EXPECT_FALSE(places[i] == places[j]);
    }
}

TEST(HeaderItemNames, EquipmentItemsLieInFieldsTheOlderLayoutKeeps) {
    // Their staging rows are rows of the older layout, copied field A or field C.
    for (const HeaderItem item : EquipmentItems) {
        // The row is not checked here, only the field; the row is printed on failure to help find
        // the item.
        const Field field = placeOf(item).field;
        EXPECT_TRUE(field == Field::A || field == Field::C) << placeOf(item).row;
    }
}

TEST(HeaderItemNames, NamedItemsLieInTheHeaderRows) {
    // Rows from 73 on hold the creep times and the pieces of a long project name.
    for (const ItemPlace p : everyNamedPlace()) EXPECT_LE(p.row, 72);
}

// The place the code gives for an item beside the row and field expected of it as plain numbers.
struct KnownItemPlace {
    ItemPlace place;
    int row;
    Field field;
};

// The places as the record layouts give them, written out apart from the table of names.
TEST(HeaderItemNames, AValueWrittenByNameIsReadBackByRowAndField) {
    // Items may share a row in different fields, as the jack count and the load step do in row 6.
    // The gauge flags are split: the first four lie in rows 31 to 34 of field A, the later ones in
    // field B from row 21.
    const KnownItemPlace known[] = {
        {placeOf(HeaderItem::ProjectName), 0, Field::C},
        {placeOf(HeaderItem::HeaderVersion), 0, Field::D},
        {placeOf(HeaderItem::RawCopyTestDate), 1, Field::E},
        {placeOf(HeaderItem::RawCopyJackCount), 10, Field::E},
        {placeOf(HeaderItem::TestDateContinued), 2, Field::D},
        {placeOf(HeaderItem::JackCount), 6, Field::A},
        {placeOf(HeaderItem::LoadStep), 6, Field::B},
        {placeOf(HeaderItem::ReadingOrigin), 7, Field::A},
        {placeOf(HeaderItem::MaxTestLoad), 7, Field::B},
        {placeOf(HeaderItem::DiameterOrMaxLoad), 10, Field::A},
        {placeOf(HeaderItem::SensorKind), 12, Field::C},
        {placeOf(HeaderItem::InstrumentId), 12, Field::E},
        {placeOf(HeaderItem::PressureMode), 13, Field::C},
        {placeOf(HeaderItem::JackNumberContinued), 19, Field::C},
        {placeOf(HeaderItem::LongNameLastRow), 25, Field::E},
        {placeOf(HeaderItem::TestCategory), 36, Field::A},
        {placeOf(HeaderItem::SettlementAxisStep), 39, Field::C},
        {placeOf(HeaderItem::GaugeNumbers), 62, Field::C},
        {placeOf(HeaderItem::TendonArea), 70, Field::A},
        {placeOf(HeaderItem::StandardCode), 69, Field::C},
        {placeOf(HeaderItem::StandardName), 72, Field::C},
        {gaugeInUseItem(0), 31, Field::A},
        {gaugeInUseItem(3), 34, Field::A},
        {gaugeInUseItem(4), 21, Field::B},
        {gaugeInUseItem(11), 28, Field::B},
        {markLoadItem(0), 50, Field::C},
        {markDisplacementItem(0), 51, Field::C},
        {markTextItem(3), 61, Field::C},
        {creepT1Item(1), 73, Field::A},
        {creepT2Item(16), 88, Field::B},
        {loadCoefficientItem(0), 14, Field::E},
        {loadCoefficientItem(7), 21, Field::E},
        {loadIntervalItem(0), 16, Field::A},
        {unloadIntervalItem(5), 27, Field::A},
    };
    // One table serves all the items, so it fills up as the loop goes on.
    RowTable t;
    int n = 0;
    for (const KnownItemPlace& k : known) {
        SCOPED_TRACE(testing::Message() << "row " << k.row);
        // Each item gets a number of its own, so a value left by an earlier item cannot pass for
        // this one: the load step, seventh in the list, writes "7" and expects it in row 6, field
        // B.
        const QString value = QString::number(++n);
        setHeaderText(t, k.place, value);
        // Read by plain row and field, not by name; going through the name both ways would hide a
        // wrong place.
        EXPECT_EQ(headerText(t, k.row, k.field), value);
    }
}

// A data file laid out byte by byte by a script of its own, read row by row.
RowTable rowsOfFixture(const QString& name) {
    QFile file(Fixtures + name);
    // A file that does not open is reported but does not stop the helper: no bytes are read, the
    // loop does not run and a table without the file's rows is returned.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Only whole records are unpacked; bytes left over at the end that do not fill a row are
    // ignored.
    RowTable t;
    for (int row = 0; (row + 1) * RecordRow::DiskSize <= bytes.size(); ++row)
        t[row] = RecordRow::unpack(bytes.constData() + row * RecordRow::DiskSize);
    return t;
}

TEST(HeaderItemNames, NameTheItemsADataFileHolds) {
    // The names are checked against bytes that this program did not write, so an error made alike
    // in writing and reading cannot cancel itself out.
    const RowTable t = rowsOfFixture(QStringLiteral("slow-test.vrt"));
    EXPECT_EQ(headerText(t, HeaderItem::ProjectName), u"某某大厦桩基检测工程");
    EXPECT_EQ(headerText(t, HeaderItem::HeaderVersion), u"2.0.7");
    EXPECT_EQ(headerText(t, HeaderItem::PileOrTestNumber), u"S-12");
    EXPECT_EQ(headerText(t, HeaderItem::TestDate), u"2026-11-20");
    // Items are kept as text; the number accessors convert it on reading, so the same item can be
    // asked for either way.
    EXPECT_EQ(headerNumber(t, HeaderItem::DiameterOrMaxLoad), 800);
    EXPECT_EQ(headerNumber(t, HeaderItem::LengthOrPlateArea), 32);
    EXPECT_EQ(headerNumber(t, HeaderItem::MaxTestLoad), 1200);
    EXPECT_EQ(headerNumber(t, HeaderItem::PlateArea), 1);
    EXPECT_EQ(headerInt(t, HeaderItem::SensorKind), 1);
    EXPECT_EQ(headerText(t, HeaderItem::InstrumentId), u"VRT7K2CS 2.3.0");
    EXPECT_EQ(headerText(t, HeaderItem::TestName), u"单桩竖向抗压静载试验");
    EXPECT_EQ(headerInt(t, HeaderItem::TestCategory), 1);
    EXPECT_EQ(headerInt(t, HeaderItem::StandardCode), 5);
    EXPECT_EQ(headerText(t, HeaderItem::StandardName), u"JGJ106-2014慢速");
    // In-use flags are text too, "1" for a gauge that is on.
    for (int gauge = 0; gauge < 4; ++gauge) EXPECT_EQ(headerText(t, gaugeInUseItem(gauge)), u"1");
    // Nothing of the file stands where the other names point.
    EXPECT_EQ(headerText(t, HeaderItem::ReadingOrigin), u"");
    // The fifth gauge's flag lies apart from the first four, in row 21 of field B, and is blank in
    // this file.
    EXPECT_EQ(headerText(t, gaugeInUseItem(4)), u"");
}

TEST(HeaderItemNames, NameThePressureParametersOfAnOlderFile) {
    QFile file(Fixtures + QStringLiteral("old-format.vmk"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The older rows are shorter records of their own. Each is unpacked in the old layout and
    // converted, after which the same names apply as for a newer file.
    RowTable t;
    for (int row = 0; (row + 1) * RecordRowOld::DiskSize <= bytes.size(); ++row)
        t[row] =
            RecordRowOld::unpack(bytes.constData() + row * RecordRowOld::DiskSize, OldLayout::Vmk)
                .toRecordRow();
    // The mode and the two regression items are the ones that have to survive the conversion.
    EXPECT_EQ(headerInt(t, HeaderItem::PressureMode), 3);
    EXPECT_EQ(headerNumber(t, HeaderItem::RegressionIntercept), 0.12);
    EXPECT_EQ(headerNumber(t, HeaderItem::RegressionSlope), 0.015);
    // An item the older file does not supply reads as empty text, not as an error.
    EXPECT_EQ(headerText(t, HeaderItem::HeaderVersion), u"");
}

TEST(HeaderItemNames, AccessorsByNameKeepTheItemsDefaults) {
    RowTable t;
    // On a blank table the accessor returns the item's default and also writes it into the item,
    // which the next line confirms by reading row 10, field C directly.
    EXPECT_EQ(ensureHeaderNumber(t, HeaderItem::SensorRange), 80);
    EXPECT_EQ(headerText(t, 10, Field::C), u"80");
    EXPECT_EQ(ensureHeaderNumber(t, HeaderItem::RatedJackOutput), 5000);
    // Here the caller passes the default itself, and it is stored in the same way.
    EXPECT_EQ(ensureHeaderNumber(t, HeaderItem::RawCopyJackCount, u"7", true), 7);
    EXPECT_EQ(headerText(t, HeaderItem::RawCopyJackCount), u"7");
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_TRUE(headerDefault(HeaderItem::TendonModulus));
    // This default replaces a stored zero as well as a blank.
    EXPECT_TRUE(headerDefault(HeaderItem::TendonModulus)->alsoWhenZero);
    // Not every item has a default; for those without one the result is empty and must be tested
    // before use.
    EXPECT_FALSE(headerDefault(HeaderItem::ProjectName));
    // The bytes before the first NUL, blanks around them dropped and a tab kept.
    t[13].ItemA.setAscii("  \tname ");
    EXPECT_EQ(headerTrimmedBytes(t, HeaderItem::TestName), QByteArrayView("\tname"));
    // Byte 4 is the "a": two blanks, the tab and "n" come before it. What follows the NUL remains
    // in the field but is no longer read.
    t[13].ItemA.bytes[4] = '\0';
    EXPECT_EQ(headerTrimmedBytes(t, HeaderItem::TestName), QByteArrayView("\tn"));
    setHeaderNumber(t, HeaderItem::LongNameFirstRow, 74);
    EXPECT_EQ(headerInt(t, HeaderItem::LongNameFirstRow), 74);
    // The field is padded with blanks after the digits, so the third byte is a blank and not a
    // NUL.
    EXPECT_EQ(headerBytes(t, HeaderItem::LongNameFirstRow).first(3), QByteArrayView("74 "));
}

} // namespace
