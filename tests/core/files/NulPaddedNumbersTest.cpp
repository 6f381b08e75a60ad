// Header numbers that another writer padded with NULs where the program pads with blanks: every
// family's file reads them up to the first NUL, as it reads the header texts, and a save keeps
// them as the file held them.
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/model/HeaderItems.h"
#include "core/model/RecordRow.h"
#include "core/model/Session.h"
#include "support/DataFileBytes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

// Named apart from the other files built in the same unit.
namespace nul_padded_numbers_tests {

using namespace vrt::testsupport;

namespace {

// Where field `field` starts in a record of `size` bytes (311 or 267).
int fieldOffset(int size, Field field) {
    const int a = size == RecordRow::DiskSize ? 5 + 18 * 4 + 5 : 5 + 15 * 4 + 5;
    switch (field) {
    case Field::A:
        return a;
    case Field::B:
        return a + 20;
    case Field::C:
        return a + 40;
    case Field::D:
        return a + 100;
    case Field::E:
        break;
    }
    return size == RecordRow::DiskSize ? a + 120 + 5 + 16 * 4 : a + 100 + 5 + 13 * 4;
}

int fieldWidth(Field field) {
    return field == Field::C ? 60 : 20;
}

qsizetype placeOffset(int size, ItemPlace place) {
    return qsizetype(place.row) * size + fieldOffset(size, place.field);
}

// `text` followed by NULs to the width of the item's field.
QByteArray nulPadded(const char* text, Field field) {
    QByteArray bytes(text);
    bytes.append(QByteArray(fieldWidth(field) - bytes.size(), '\0'));
    return bytes;
}

int standardCode(const Session& s) {
    return s.test.StandardCode;
}
int gauge1InUse(const Session& s) {
    return s.test.ChannelEnabled[0];
}
int gauge4InUse(const Session& s) {
    return s.test.ChannelEnabled[3];
}

struct NulCase {
    const char* fixture;
    int recordSize;
    ItemPlace place;
    const char* number;
    int (*read)(const Session&);
    int expected;
};

// Each family and record size, the standard code and a gauge's in-use flag; the codes differ
// from each fixture's own, so the test sees the item read, not the file's default.
const NulCase NulCases[] = {
    {"slow-test.vrt", 311, placeOf(HeaderItem::StandardCode), "9", standardCode, 9},
    {"slow-test.vrt", 311, gaugeInUseItem(0), "0", gauge1InUse, 0},
    {"old-format.vmk", 267, placeOf(HeaderItem::StandardCode), "9", standardCode, 9},
    {"old-format.vmk", 267, gaugeInUseItem(0), "0", gauge1InUse, 0},
    {"integer-loads.vhn", 267, placeOf(HeaderItem::StandardCode), "5", standardCode, 5},
    {"integer-loads.vhn", 267, gaugeInUseItem(0), "0", gauge1InUse, 0},
    {"selfbalanced-311.zph", 311, placeOf(HeaderItem::StandardCode), "81", standardCode, 81},
    {"selfbalanced-311.zph", 311, gaugeInUseItem(0), "0", gauge1InUse, 0},
    {"selfbalanced-old.zph", 267, placeOf(HeaderItem::StandardCode), "81", standardCode, 81},
    {"horizontal-pairs.vwy", 311, placeOf(HeaderItem::StandardCode), "93", standardCode, 93},
    {"horizontal-single-cycle-pairs.vwy", 311, placeOf(HeaderItem::StandardCode), "62",
     standardCode, 62},
    {"horizontal-pairs.vwy", 311, gaugeInUseItem(3), "0", gauge4InUse, 0},
    {"horizontal-old-pairs.vwy", 267, gaugeInUseItem(3), "0", gauge4InUse, 0},
};

TEST(NulPaddedNumbers, ReadUpToTheFirstNulInEveryFamilyAndKeptBySave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const NulCase& c : NulCases) {
        SCOPED_TRACE(std::string(c.fixture) + " row " + std::to_string(c.place.row) + " " +
                     c.number);
        QByteArray bytes = dataFileBytes(QStringLiteral(VRT_FIXTURES "/files/") + c.fixture);
        ASSERT_FALSE(bytes.isEmpty());
        const QByteArray padded = nulPadded(c.number, c.place.field);
        const qsizetype at = placeOffset(c.recordSize, c.place);
        bytes.replace(at, padded.size(), padded);
        const QString name = dir.filePath(QString::fromLatin1(c.fixture));
        ReadOutcome read = openDataFileByName(writeDataFileBytes(name, bytes));
        ASSERT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
        EXPECT_EQ(c.read(*read.session), c.expected);

        const QString saved = dir.filePath(QStringLiteral("saved-") + c.fixture);
        ASSERT_EQ(saveTestAs(*read.session, saved), std::nullopt);
        const QByteArray written = dataFileBytes(saved);
        EXPECT_EQ(written.mid(at, padded.size()), padded);
        ReadOutcome again = openDataFileByName(saved);
        ASSERT_EQ(again.outcome, OpenOutcome::Opened);
        EXPECT_EQ(c.read(*again.session), c.expected);
    }
}

} // namespace

} // namespace nul_padded_numbers_tests
