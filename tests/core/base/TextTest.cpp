// GBK fixed-width texts, the stray-character check and clock texts.
#include "core/base/ClockText.h"
#include "core/base/GbkText.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(static_cast<char>(v));
    return b;
}

TEST(GbkText, EncodesAndDecodesChinese) {
    EXPECT_EQ(encodeGbk(u"大厦"), bytes({0xb4, 0xf3, 0xcf, 0xc3}));
    EXPECT_EQ(decodeGbk(bytes({0xb4, 0xf3, 0xcf, 0xc3})), u"大厦");
    EXPECT_EQ(encodeGbk(u"a\u00e9"), bytes({'a', 0xa8, 0xa6}));
    EXPECT_EQ(encodeGbk(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("?"));
}

TEST(GbkText, FixedFieldsCutOnAWholeCharacterAndPadWithBlanks) {
    char field[4];
    writeFixed(u"A大厦", field, 4);
    EXPECT_EQ(QByteArray(field, 4), bytes({'A', 0xb4, 0xf3, ' '}));
    writeFixed(u"AB", field, 4);
    EXPECT_EQ(QByteArray(field, 4), QByteArray("AB  "));
    writeFixed(u"ABCDEF", field, 4);
    EXPECT_EQ(QByteArray(field, 4), QByteArray("ABCD"));
}

TEST(GbkText, CleanTextStopsAtTheFirstNulAndIsTrimmed) {
    EXPECT_EQ(cleanText(QByteArray("  AB\0CD", 7)), u"AB");
    EXPECT_EQ(cleanText(QByteArray(20, '\0')), u"");
    EXPECT_EQ(cleanText(bytes({' ', 0xb4, 0xf3, ' ', ' '})), u"大");
    // A field cut inside a two-byte character loses that half character only.
    EXPECT_EQ(cleanText(bytes({'A', 0xb4})), u"A");
}

TEST(GbkText, FixedTextComparesMarksOnTrimmedBytes) {
    FixedText<5> t;
    EXPECT_TRUE(t.is(""));
    t.setText(u"11111");
    EXPECT_TRUE(t.is("11111"));
    t.setText(u"999");
    EXPECT_TRUE(t.is("999"));
    t.fillZero();
    EXPECT_TRUE(t.is(""));
    EXPECT_EQ(t.byteAt(0), 0);
    EXPECT_EQ(t.byteAt(6), 0);
}

TEST(HasBadChars, FlagsControlCharactersAndUndecodableBytesOnly) {
    const std::pair<QByteArray, bool> cases[] = {
        {encodeGbk(u"A&B大厦"), false},
        // The user-defined areas: rare name characters, decoded as private-use characters.
        {bytes({0xaa, 0xa1, 0xaf, 0xfe}), false},
        {bytes({0xf8, 0xa1, 0xfe, 0xfe}), false},
        {bytes({0xa1, 0x40, 0xa7, 0xa0}), false},
        {QByteArray("A\tB"), false},
        {QByteArray("pile ?1"), false},
        {QByteArray("b\x01"), true},
        {QByteArray("e\x04"), true},
        {QByteArray("b\x02"), true},
        {QByteArray("ok\x0e"), true},
        {QByteArray("ok\x10"), true},
        {bytes({0x80}), false},      // the euro sign of the code page
        {bytes({'A', 0x81}), true},  // a lead byte with nothing after it
        {bytes({0xff, 0xa0}), true}, // no character of the code page
        {QByteArray(), false},
        {QByteArray("AB\0\x01", 4), false}, // only the text before the first NUL counts
    };
    for (const auto& [in, bad] : cases)
        EXPECT_EQ(HasBadChars(QByteArrayView(in)), bad) << in.toHex().toStdString();
    EXPECT_FALSE(HasBadChars(QStringView(u"名称 A&B")));
    EXPECT_FALSE(HasBadChars(QStringView(u"张\uE000\tB")));
    EXPECT_TRUE(HasBadChars(QStringView(u"a\u0001")));
    EXPECT_TRUE(HasBadChars(QStringView(u"a\u007f")));
    EXPECT_TRUE(HasBadChars(QStringView(u"a\uFFFD")));
}

TEST(ClockText, MinutesOfClockTexts) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"08:05", 485}, {u"--:--", 0},    {u"     ", 0},  {u"11111", 0},   {u"12:", 720},
        {u":30", 30},    {u"25:70", 1570}, {u"1:2:3", 62}, {u"7a:05", 425}, {u"", 0},
    };
    for (auto [text, minutes] : cases)
        EXPECT_EQ(TimeToMinutes(QString::fromUtf16(text)), minutes)
            << QString::fromUtf16(text).toStdString();
}

// The clock read in place from a field's bytes reads as the text does wherever it reads one;
// every other field (blanks, marks, letters, a short or long clock) is left to the text.
TEST(ClockText, AFieldOfFiveClockBytesReadsAsItsText) {
    const std::pair<const char*, bool> cases[] = {
        {"08:05", true},  {"00:00", true},   {"99:99", true},  {"23:59", true},  {"--:--", false},
        {"11111", false}, {" 8:05", false},  {"8:05 ", false}, {"08:0a", false}, {"08.05", false},
        {"8:05", false},  {"08:055", false}, {"", false},
    };
    for (auto [bytes, plain] : cases) {
        const std::optional<std::int32_t> minutes = plainClockMinutes(bytes);
        EXPECT_EQ(minutes.has_value(), plain) << bytes;
        if (minutes) {
            EXPECT_EQ(*minutes, TimeToMinutes(QString::fromLatin1(bytes))) << bytes;
        }
    }
}

// Only a time of the day is a clock time: the marks, an empty field and a text of hours past 23
// or minutes past 59 are none, as the field's bytes and as a text alike.
TEST(ClockText, OnlyATimeOfTheDayIsAClockTime) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"08:05", 485},          {"8:05", 485},
        {" 08:05 ", 485},        {"00:00", 0},
        {"23:59", 1439},         {"24:00", std::nullopt},
        {"99:99", std::nullopt}, {"12:60", std::nullopt},
        {"--:--", std::nullopt}, {"11111", std::nullopt},
        {"", std::nullopt},      {"     ", std::nullopt},
        {"12:", std::nullopt},   {":30", std::nullopt},
        {"8:5", std::nullopt},   {"1:2:3", std::nullopt},
        {"08:0a", std::nullopt}, {"008:05", std::nullopt},
        {"-1:30", std::nullopt},
    };
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(clockMinutes(std::string_view(text)), minutes) << text;
        EXPECT_EQ(clockMinutes(QString::fromLatin1(text)), minutes) << text;
    }
    EXPECT_EQ(clockMinutes(QStringLiteral("０８:０５")), std::nullopt); // full-width digits
}

TEST(ClockText, MinutesBetweenTwoClockTimesCrossMidnightOnce) {
    const std::tuple<const char*, const char*, std::optional<std::int32_t>> cases[] = {
        {"08:00", "08:30", 30},
        {"08:30", "08:30", 0},
        {"23:58", "00:03", 5},
        {"08:31", "08:30", 1439},
        {"99:99", "08:00", std::nullopt},
        {"08:00", "--:--", std::nullopt},
        {"", "08:00", std::nullopt},
    };
    for (const auto& [from, to, minutes] : cases) {
        EXPECT_EQ(minutesBetween(QString::fromLatin1(from), QString::fromLatin1(to)), minutes)
            << from << " " << to;
        EXPECT_EQ(minutesBetween(std::string_view(from), std::string_view(to)), minutes)
            << from << " " << to;
    }
}

TEST(ClockText, ClockTextsOfMinuteCountsWrapAroundTheDay) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},
        {485, "08:05"},
        {1439, "23:59"},
        {1440, "00:00"},
        {1441, "00:01"},
        {1530, "01:30"},
        {2879, "23:59"},
        {-75, "22:45"},
        {-1440, "00:00"},
        {-1, "23:59"},
        {32767 * 60 + 59, "07:59"},
    };
    for (auto [minutes, text] : cases)
        EXPECT_EQ(MinutesToTime(minutes).toStdString(), text) << minutes;
    EXPECT_EQ(MinutesToTime(32768 * 60), u"");
    EXPECT_EQ(MinutesToTime(-32768 * 60), u"");
}

} // namespace
