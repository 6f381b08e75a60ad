// The card-definition file: where it is found, its lists and limits, and the lookup of a card
// function's definition.
#include "CardFile.h"
#include "cardvane.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const char* const smallFile = "% CARDSERIES=AT24:A CARDSERIES=END:X %\n%\n"
                              "CARDTYPE=AT24C01A:a.hex:3000 CARDTYPE=END:x\n";

std::string listsWithSections(const std::string& sections) {
    return std::string(smallFile) + sections;
}

class CardFile : public ::testing::Test {
protected:
    void TearDown() override { gen_SetCurCardName(""); }
    DataFolder folder;
};

} // namespace

TEST_F(CardFile, ReadsBothListsAndReadsTheSameTheSecondTime) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(folder.openDefinitions(smallFile), 0);
        EXPECT_EQ(gen_GetCardTypeNum(), 1);
        EXPECT_EQ(gen_GetCardNameNum(), 1);
        EXPECT_STREQ(g_szCardType[0], "AT24");
        EXPECT_STREQ(g_szCardAB[0], "A");
        EXPECT_STREQ(g_szCardName[0], "AT24C01A");
    }
}

TEST_F(CardFile, AMalformedFileIsAnErrorThatLeavesNoListsBehind) {
    std::string hundredAndOne;
    for (int i = 0; i < 101; ++i) hundredAndOne += "CARDSERIES=S" + std::to_string(i) + ":v ";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a token of 52 characters",
         "% CARDSERIES=AT24:A " + std::string(52, 'x') + " CARDSERIES=END:X %% CARDTYPE=END:x"},
        {"a token of 52 characters in a section",
         std::string(smallFile) + "[AT24C01A] ID=1 " + std::string(52, 'x') + " END"},
        {"101 card series", "% " + hundredAndOne + "CARDSERIES=END:X %% CARDTYPE=END:x"},
        {"no end of the card types", "% CARDSERIES=AT24:A CARDSERIES=END:X %% CARDTYPE=T:a:1"},
        {"no end of the card series", "% CARDSERIES=AT24:A"},
        {"no second percent sign", "% CARDSERIES=END:X % CARDTYPE=END:x"},
        {"no percent sign", "CARDSERIES=END:X CARDTYPE=END:x"},
        {"a NUL byte", std::string("% CARDSERIES=A:B\0 CARDSERIES=END:X %% CARDTYPE=END:x", 51)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(folder.openDefinitions(smallFile), 0);
        EXPECT_EQ(folder.openDefinitions(c.text), 1) << c.what;
        EXPECT_EQ(gen_GetCardTypeNum(), 0) << c.what;
        EXPECT_EQ(gen_GetCardNameNum(), 0) << c.what;
        EXPECT_FALSE(cardFileIsOpen()) << c.what;
    }
    // At the limits: a 51-character token and 100 entries are fine.
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "CARDTYPE=T" + std::to_string(i) + ":a.hex:1 ";
    EXPECT_EQ(folder.openDefinitions("% CARDSERIES=" + std::string(37, 'S') +
                                     ":AB CARDSERIES=END:X %% " + hundred + "CARDTYPE=END:x"),
              0);
    EXPECT_EQ(gen_GetCardNameNum(), 100);
    EXPECT_EQ(std::strlen(g_szCardType[0]), 37u);
}

// The header before the first "%" is ignored, whatever its lines hold: the token limit starts at
// the lists, and a section is still found behind a long header line.
TEST_F(CardFile, AHeaderBeforeTheFirstPercentSignIsNotHeldToTheTokenLimit) {
    const std::string header = "; see http://readers.example.com/" + std::string(60, 'd') + "\n" +
                               std::string(72, '=') + "\n";
    ASSERT_EQ(folder.openDefinitions(header + smallFile +
                                     "[AT24C01A] ID=1 FUNC_INDEX=0x11 CMDTOMSR=0x21 SEND(0) "
                                     "TIMEOUT=10 END\n"),
              0);
    EXPECT_EQ(gen_GetCardTypeNum(), 1);
    EXPECT_STREQ(g_szCardName[0], "AT24C01A");
    uint8_t index = 0, command = 0;
    FunctionCursor cursor;
    gen_SetCurCardName("AT24C01A");
    ASSERT_EQ(findFunction(1, &index, &command, &cursor), 0);
    EXPECT_EQ(index, 0x11);
    EXPECT_EQ(command, 0x21);
    // From the first "%" on the limit holds.
    EXPECT_EQ(folder.openDefinitions(header + "% " + std::string(52, 'x') + " " + (smallFile + 1)),
              1);
}

TEST_F(CardFile, NoFileInEitherFolderFailsAndTheFallbackFolderServes) {
    EXPECT_EQ(gen_FileOpen(), 1);
    DataFolder fallback; // points the library at itself: move the setting back to the first
    setenv("CARDVANE_DATA_DIR", folder.path().c_str(), 1);
    setFallbackDataFolder(fallback.path().c_str());
    fallback.write("info.inf", smallFile);
    EXPECT_EQ(gen_FileOpen(), 0);
    EXPECT_EQ(gen_GetCardNameNum(), 1);
}

TEST_F(CardFile, TheBuiltLibraryFindsTheSampleFileBesideItself) {
    unsetenv("CARDVANE_DATA_DIR");
    void* library = dlopen(CARDVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto fileOpen = reinterpret_cast<int (*)()>(dlsym(library, "gen_FileOpen"));
    auto typeCount = reinterpret_cast<int (*)()>(dlsym(library, "gen_GetCardNameNum"));
    auto names = static_cast<char(*)[50]>(dlsym(library, "g_szCardName"));
    ASSERT_TRUE(fileOpen && typeCount && names);
    EXPECT_EQ(fileOpen(), 0);
    EXPECT_EQ(typeCount(), 2);
    EXPECT_STREQ(names[1], "SLE4442");
    dlclose(library);
}

TEST_F(CardFile, FunctionsAreFoundByTheLowByteOfTheirIdInTheFirstSectionOfTheExactName) {
    ASSERT_EQ(folder.openDefinitions(listsWithSections(
                  "[AT24C01A] ID=1 FUNC_INDEX=0x11 CMDTOMSR=0x21 SEND(0) TIMEOUT=10\n"
                  "ID=2 FUNC_INDEX=0x12 CMDTOMSR=0X2a SEND(1) $01ADDRESS:addr:=2 TIMEOUT=20 END\n"
                  "[AT24C01A] ID=3 FUNC_INDEX=0x13 CMDTOMSR=0x23 SEND(0) TIMEOUT=30 END\n")),
              0);
    uint8_t index = 0, command = 0;
    FunctionCursor cursor;
    gen_SetCurCardName("AT24C01A");
    ASSERT_EQ(findFunction(258, &index, &command, &cursor), 0);
    EXPECT_EQ(index, 0x12);
    EXPECT_EQ(command, 0x2A);
    int count = 0, width = 0, timeout = 0;
    char name[FieldNameCapacity + 1];
    ASSERT_EQ(readSendCount(&cursor, &count), 0);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(readField(&cursor, name, &width), 0);
    EXPECT_STREQ(name, "ADDRESS");
    EXPECT_EQ(width, 2);
    ASSERT_EQ(readTimeout(&cursor, &timeout), 0);
    EXPECT_EQ(timeout, 20);
    // The second section of the same name is never reached.
    EXPECT_EQ(findFunction(3, &index, &command, &cursor), 1);
    // Names are compared byte for byte.
    gen_SetCurCardName("at24c01a");
    EXPECT_EQ(findFunction(1, &index, &command, &cursor), 1);
}

// The request carries one byte of each value: what a definition writes beyond it is cut to the
// low byte, and a bare prefix is 0.
TEST_F(CardFile, FunctionIndexAndCommandAreTheLowByteOfTheirValues) {
    ASSERT_EQ(folder.openDefinitions(listsWithSections(
                  "[AT24C01A] ID=1 FUNC_INDEX=0x1FF CMDTOMSR=0x SEND(0) TIMEOUT=10\n"
                  "ID=2 FUNC_INDEX=0x1_2 CMDTOMSR=0x12345 SEND(0) TIMEOUT=10 END\n")),
              0);
    gen_SetCurCardName("AT24C01A");
    uint8_t index = 0, command = 0xEE;
    FunctionCursor cursor;
    ASSERT_EQ(findFunction(1, &index, &command, &cursor), 0);
    EXPECT_EQ(index, 0xFF);
    EXPECT_EQ(command, 0);
    ASSERT_EQ(findFunction(2, &index, &command, &cursor), 0);
    EXPECT_EQ(index, 0x12);
    EXPECT_EQ(command, 0x45);
}

TEST_F(CardFile, ADefinitionNeverBorrowsTheLinesOfTheNextOneOrOfTheNextSection) {
    ASSERT_EQ(folder.openDefinitions(listsWithSections(
                  "[AT24C01A] ID=1 FUNC_INDEX=0x11 CMDTOMSR=0x21 SEND(2) $01ADDRESS:a:1\n"
                  "ID=2 FUNC_INDEX=0x12 CMDTOMSR=0x22 SEND(0) $01COMMAND:c:1 TIMEOUT=20\n"
                  "ID=4 FUNC_INDEX=0x14 END [SLE4442] CMDTOMSR=0x24 SEND(0) TIMEOUT=1 END\n"
                  "[AT24C02] ID=1 FUNC_INDEX=11 CMDTOMSR=0x21 END\n")),
              0);
    gen_SetCurCardName("AT24C01A");
    uint8_t index, command;
    FunctionCursor cursor;
    int count = 0, width, timeout;
    char name[FieldNameCapacity + 1];
    ASSERT_EQ(findFunction(1, &index, &command, &cursor), 0);
    ASSERT_EQ(readSendCount(&cursor, &count), 0);
    EXPECT_EQ(readField(&cursor, name, &width), 0);
    EXPECT_EQ(readField(&cursor, name, &width), 1); // the next field line is function 2's
    ASSERT_EQ(findFunction(1, &index, &command, &cursor), 0);
    EXPECT_EQ(readTimeout(&cursor, &timeout), 1);
    EXPECT_EQ(findFunction(4, &index, &command, &cursor), 1); // CMDTOMSR lies past END
    gen_SetCurCardName("AT24C02");
    EXPECT_EQ(findFunction(1, &index, &command, &cursor), 1); // no 0x prefix
}

TEST(CardFileValues, HexadecimalValuesNeedTheirPrefixAndPassOverOtherCharacters) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"0x1F", 0x1F},  {"0XaB", 0xAB},      {"0x00", 0},        {"0xFFFF", 0xFFFF},
                 {"1F", -1},      {"x1F", -1},         {"0x", 0},          {"0x1G", 1},
                 {"0x1-F", 0x1F}, {"0x12345", 0x2345}, {"0x1FFFF", 0xFFFF}};
    for (const auto& c : cases) EXPECT_EQ(parseHexValue(c.text), c.value) << c.text;
}

TEST(CardFileReading, AFileIsKeptInABufferOfItsOwnSizeUpToTheLimit) {
    DataFolder folder;
    const std::string sample = [] {
        std::ifstream in(CARDVANE_SAMPLE_DATA "/info.inf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_GT(sample.size(), 1000u);
    struct Case {
        const char* what;
        std::string text;
        size_t limit;
        int result;
    } cases[] = {
        {"the sample definition file", sample, CardFileMaxBytes, 0},
        {"an empty file", "", CardFileMaxBytes, 0},
        {"a file at the limit", std::string(5000, 'x'), 5000, 0},
        {"a file a byte over the limit", std::string(5001, 'x'), 5000, 1},
    };
    for (const auto& c : cases) {
        folder.write("whole.txt", c.text);
        const int descriptor = open((folder.path() + "/whole.txt").c_str(), O_RDONLY);
        ASSERT_GE(descriptor, 0);
        char* text = nullptr;
        size_t length = 99;
        EXPECT_EQ(readWholeFile(descriptor, c.limit, &text, &length), c.result) << c.what;
        if (c.result != 0) {
            EXPECT_EQ(text, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(text, nullptr) << c.what;
        EXPECT_EQ(std::string(text, length), c.text) << c.what;
        EXPECT_EQ(text[length], 0) << c.what;
        // The text and its NUL, rounded up by the allocator, never the limit's worth.
        EXPECT_LT(malloc_usable_size(text), c.text.size() + 64) << c.what;
        std::free(text);
    }
}
