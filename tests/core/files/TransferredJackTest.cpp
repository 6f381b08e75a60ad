// The jack and sensor dialog of transferred readings without its window: the numeric checks,
// the values written trimmed and the copy into the raw-data rows.
#include "core/files/TransferredJack.h"

#include "core/model/Session.h"
#include "core/platform/Asker.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

TEST(TransferredJack, TheFirstBoxThatIsNoNumberIsToldAndNothingIsWritten) {
    Session s;
    setHeaderText(s.test.RecordTable, 7, Field::A, u"gg");
    TransferredJack j = loadTransferredJack(s);
    EXPECT_TRUE(j.oilSensor); // an empty 12 C is an oil-pressure sensor
    j.pressure = QStringLiteral("x");
    j.output = QString();
    const RowTable before = s.test.RecordTable;
    ScriptedAsker asker;
    asker.expect(QStringLiteral("请输入数字！"));
    EXPECT_EQ(confirmTransferredJack(s, j, asker), JackBox::Pressure);
    EXPECT_TRUE(asker.done());
    EXPECT_TRUE(s.test.RecordTable == before);
}

TEST(TransferredJack, ValuesAreWrittenTrimmedAndCopiedOnce) {
    Session s;
    RowTable& t = s.test.RecordTable;
    setHeaderText(t, 7, Field::A, u"gg");
    setHeaderText(t, 12, Field::C, u"3");
    TransferredJack j = loadTransferredJack(s);
    EXPECT_FALSE(j.oilSensor);
    j = {QStringLiteral("QJ-7"), QStringLiteral("63"), QStringLiteral(" 200 "), QStringLiteral("2"),
         QString(30, u'S'),      QStringLiteral("80"), QStringLiteral("1.8"),   true};
    ScriptedAsker asker;
    EXPECT_EQ(confirmTransferredJack(s, j, asker), JackBox::None);
    EXPECT_EQ(headerText(t, 15, Field::A), u"200");
    EXPECT_EQ(headerText(t, 4, Field::E), u"200");
    EXPECT_EQ(headerText(t, 9, Field::C), QString(30, u'S'));
    EXPECT_EQ(headerText(t, 6, Field::E), QString(20, u'S'));
    EXPECT_EQ(headerText(t, 12, Field::C), u"1");
    EXPECT_EQ(headerText(t, 9, Field::E), u"1");
    EXPECT_EQ(headerText(t, 7, Field::A), u"7K2A");
    EXPECT_EQ(headerText(t, 10, Field::E), u"2");
}

} // namespace
