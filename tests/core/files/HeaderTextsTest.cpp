// Header texts of a data file through the open, the screen and a save: a text that decodes
// (characters of the code page's user-defined areas, which stand for rare name characters, and
// tabs included) stays as the file holds it, byte for byte; a damaged text (bytes that do not
// decode, control characters) shows empty, is named in the open's notice, and goes back into the
// file as it was unless the engineer fills the item in.
#include "core/files/Equipment.h"
#include "core/files/OpenFile.h"
#include "core/files/SaveFile.h"
#include "core/files/SplitRecords.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"
#include "support/DataFileBytes.h"
#include "support/FixtureFiles.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace vrt;

// Named apart from the other files built in the same unit.
namespace header_texts_tests {

using namespace vrt::testsupport;

namespace {

void putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

int fieldOffset(Field field) {
    // Time, 18 values, load-settlement time, the fields A, B, C and D of 20, 20, 60 and 20
    // bytes, the raw time and 16 raw values, then field E.
    constexpr int A = 5 + 18 * 4 + 5;
    switch (field) {
    case Field::A:
        return A;
    case Field::B:
        return A + 20;
    case Field::C:
        return A + 40;
    case Field::D:
        return A + 100;
    case Field::E:
        break;
    }
    return A + 120 + 5 + 16 * 4;
}

int fieldWidth(Field field) {
    return field == Field::C ? 60 : 20;
}

// The field of an item as a file of 311-byte records holds it.
QByteArray fieldOf(const QByteArray& file, ItemPlace place) {
    return file.mid(qsizetype(place.row) * RecordRow::DiskSize + fieldOffset(place.field),
                    fieldWidth(place.field));
}

// The file with the item's field holding `text`, padded with blanks.
QByteArray withField(QByteArray file, ItemPlace place, const QByteArray& text) {
    QByteArray field = text.leftJustified(fieldWidth(place.field), ' ', true);
    file.replace(qsizetype(place.row) * RecordRow::DiskSize + fieldOffset(place.field),
                 field.size(), field);
    return file;
}

struct Opened {
    std::unique_ptr<Session> session;
    HeaderPanel panel;
    QString notice;
};

Opened openFile(const QString& path) {
    Session previous;
    validateSettings(previous.options.SettingsTable);
    ReadOutcome read = openRecordFile(path, previous, OpenEntry::ByName);
    EXPECT_EQ(read.outcome, OpenOutcome::Opened) << read.message.toStdString();
    return {std::move(read.session), read.panel, read.notice()};
}

// Every header text the screen, the dialogs, the reports and the exports show, each with the
// name the notice gives it.
struct TidiedItem {
    HeaderItem item;
    const char16_t* name;
};
constexpr TidiedItem TidiedItems[] = {
    {HeaderItem::ProjectName, u"工程名称"},
    {HeaderItem::SerialNumber, u"流水号"},
    {HeaderItem::PileOrTestNumber, u"试桩编号"},
    {HeaderItem::TestDate, u"检测日期"},
    {HeaderItem::TestDateContinued, u"检测日期"},
    {HeaderItem::DiameterOrMaxLoad, u"桩径"},
    {HeaderItem::LengthOrPlateArea, u"桩长"},
    {HeaderItem::JackNumber, u"千斤顶编号"},
    {HeaderItem::JackNumberContinued, u"千斤顶编号"},
    {HeaderItem::JackModel, u"千斤顶型号"},
    {HeaderItem::SensorNumber, u"传感器编号"},
    {HeaderItem::SensorModel, u"传感器型号"},
    {HeaderItem::ControllerNumber, u"测控器编号"},
    {HeaderItem::InstrumentModel, u"仪器型号"},
    {HeaderItem::GaugeNumbers, u"位移编号"},
    {HeaderItem::GaugeModel, u"位移型号"},
    {HeaderItem::DrawWireModel, u"拉线位移型号"},
    {HeaderItem::DrawWireNumber, u"拉线位移编号"},
    {HeaderItem::InitialStroke, u"千斤顶活塞初始行程"},
    {HeaderItem::TestEngineer, u"检测工程师"},
    {HeaderItem::Tester, u"检测试验员"},
    {HeaderItem::HostNumber, u"主机编号"},
};

struct TextCase {
    const char* what;
    QByteArray bytes; // at most 20, the width of the narrowest item
    bool damaged;
    // A text whose only fault is control characters: its readable part, shown and saved.
    QByteArray readable = {};
};

// A name character of each user-defined area (0xAAA1-0xAFFE, 0xF8A1-0xFEFE, 0xA140-0xA7A0).
const TextCase TextCases[] = {
    {"user-defined characters", encodeGbk(u"张") + "\xAA\xA1\xAF\xFE\xF8\xA1\xFE\xFE\xA1\x40",
     false},
    {"user-defined character at the end", encodeGbk(u"新区") + "\xF8\xA1", false},
    {"tab", QByteArray("A\t") + encodeGbk(u"李工"), false},
    {"bytes that do not decode", QByteArray("AB\xFF\xA0"), true},
    {"a lead byte with nothing after it", QByteArray("AB\x81"), true},
    {"control character", QByteArray("ok\x07") + encodeGbk(u"工"), false,
     QByteArray("ok") + encodeGbk(u"工")},
};

QString shownText(const TextCase& c) {
    if (!c.readable.isEmpty()) return decodeGbk(c.readable);
    return c.damaged ? QString() : decodeGbk(c.bytes).trimmed();
}

class HeaderTexts : public testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(HeaderTexts, EveryTidiedItemKeepsItsTextThroughOpenAndSave) {
    const QByteArray fixture = dataFileBytes(Fixtures + u"slow-test.vrt"_qs);
    ASSERT_FALSE(fixture.isEmpty());
    for (const TidiedItem& item : TidiedItems) {
        for (const TextCase& c : TextCases) {
            SCOPED_TRACE(testing::Message()
                         << QString::fromUtf16(item.name).toStdString() << ", " << c.what);
            const ItemPlace place = placeOf(item.item);
            const QByteArray file = withField(fixture, place, c.bytes);
            putFile(path("in.vrt"), file);
            Opened opened = openFile(path("in.vrt"));
            ASSERT_TRUE(opened.session);
            Session& s = *opened.session;

            // The open and the screen.
            EXPECT_EQ(headerText(s.test.RecordTable, item.item), shownText(c));
            if (item.item == HeaderItem::ProjectName) {
                EXPECT_EQ(ProjectName(s), shownText(c));
                EXPECT_EQ(opened.panel.captions[0], u"工程名称: "_qs + shownText(c));
            }
            for (const QString& caption : opened.panel.captions)
                EXPECT_FALSE(caption.contains(QChar::ReplacementCharacter))
                    << caption.toStdString();
            if (item.item == HeaderItem::HostNumber) {
                EXPECT_EQ(loadEquipment(s).entries.host, shownText(c));
            }
            const bool cleaned = !c.readable.isEmpty();
            if (c.damaged || cleaned) {
                EXPECT_TRUE(opened.notice.contains(QString::fromUtf16(item.name)))
                    << opened.notice.toStdString();
            } else {
                EXPECT_EQ(opened.notice, u""_qs);
            }

            // The save and the split write the item's bytes as the file held them, or the
            // readable part the open kept of a text with control characters.
            ASSERT_EQ(saveTestAs(s, path("saved.vrt")), std::nullopt);
            const QByteArray written = fieldOf(dataFileBytes(path("saved.vrt")), place);
            const QByteArray expected =
                cleaned ? c.readable.leftJustified(written.size(), ' ') : fieldOf(file, place);
            EXPECT_EQ(written, expected);
            // A split moves the D fields with the readings, as it always has.
            if (place.field != Field::D) {
                EXPECT_EQ(fieldOf(splitRecordBytes(s, 2, 5), place), expected);
            }

            // Opened again, the saved file reads as the first did.
            Opened again = openFile(path("saved.vrt"));
            ASSERT_TRUE(again.session);
            EXPECT_EQ(headerText(again.session->test.RecordTable, item.item), shownText(c));
        }
    }
}

TEST_F(HeaderTexts, TheFamiliesOwnFilesKeepTheProjectNameThroughOpenAndSave) {
    const struct {
        const char* fixture;
        const char* as;
    } files[] = {{"horizontal-pairs.vwy", "in.vwy"}, {"selfbalanced-311.zph", "in.zph"}};
    const ItemPlace name = placeOf(HeaderItem::ProjectName);
    for (const auto& f : files) {
        // A serial number of ASCII leaves the project name in its own item.
        const QByteArray fixture =
            withField(dataFileBytes(Fixtures + QString::fromLatin1(f.fixture)),
                      placeOf(HeaderItem::SerialNumber), "SN-1");
        for (const TextCase& c : TextCases) {
            SCOPED_TRACE(testing::Message() << f.fixture << ", " << c.what);
            const QByteArray file = withField(fixture, name, c.bytes);
            putFile(path(f.as), file);
            Opened opened = openFile(path(f.as));
            ASSERT_TRUE(opened.session);
            Session& s = *opened.session;
            EXPECT_EQ(ProjectName(s), shownText(c));
            const bool cleaned = !c.readable.isEmpty();
            EXPECT_EQ(opened.notice.contains(u"工程名称"_qs), c.damaged || cleaned)
                << opened.notice.toStdString();
            ASSERT_EQ(saveTestAs(s, path(f.as)), std::nullopt);
            const QByteArray written = fieldOf(dataFileBytes(path(f.as)), name);
            EXPECT_EQ(written, cleaned ? c.readable.leftJustified(written.size(), ' ')
                                       : fieldOf(file, name));
        }
    }
}

TEST_F(HeaderTexts, ADamagedItemTheEngineerFillsInIsSavedAsEntered) {
    const QByteArray fixture = dataFileBytes(Fixtures + u"slow-test.vrt"_qs);
    const QByteArray damaged("AB\xFF\xA0");
    QByteArray file = withField(fixture, placeOf(HeaderItem::ProjectName), damaged);
    file = withField(file, placeOf(HeaderItem::HostNumber), damaged);
    file = withField(file, placeOf(HeaderItem::Tester), damaged);
    putFile(path("in.vrt"), file);
    Opened opened = openFile(path("in.vrt"));
    ASSERT_TRUE(opened.session);
    Session& s = *opened.session;

    // The engineer names the project and changes the tester in the equipment dialog; the host
    // number, which the dialog shows empty, is not touched.
    ASSERT_TRUE(storeProjectName(s, u"新工程"));
    const EquipmentForm form = loadEquipment(s);
    EquipmentEntries entries = form.entries;
    entries.tester = u"王工"_qs;
    ScriptedAsker asker;
    confirmEquipment(s, entries, form.entries, asker, path("settings.dat"));
    EXPECT_EQ(headerText(s.test.RecordTable, HeaderItem::Tester), u"王工");

    ASSERT_EQ(saveTestAs(s, path("saved.vrt")), std::nullopt);
    const QByteArray saved = dataFileBytes(path("saved.vrt"));
    EXPECT_EQ(fieldOf(saved, placeOf(HeaderItem::ProjectName)),
              encodeGbk(u"新工程").leftJustified(60, ' '));
    EXPECT_EQ(fieldOf(saved, placeOf(HeaderItem::Tester)),
              encodeGbk(u"王工").leftJustified(20, ' '));
    EXPECT_EQ(fieldOf(saved, placeOf(HeaderItem::HostNumber)),
              fieldOf(file, placeOf(HeaderItem::HostNumber)));
}

} // namespace header_texts_tests
