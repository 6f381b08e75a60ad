// Reader code images: Intel HEX assembly, the choice of the image, its download and the
// code-loaded flag.
#include "CardSelection.h"
#include "CodeImage.h"
#include "Frames.h"
#include "Link.h"
#include "cardvane.h"
#include "support/DataFolder.h"
#include "support/SimulatedReader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Protocol = SimulatedReader::Protocol;

const std::string endRecord = ":00000001FF\n";

long assemble(const std::string& text, Bytes& image) {
    image.assign(CodeImageCapacity, 0xEE);
    long length = assembleIntelHex(text.data(), text.size(), image.data());
    if (length >= 0) image.resize(static_cast<size_t>(length));
    return length;
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

} // namespace

TEST(IntelHex, RecordsAreAssembledInAddressOrderFromTheLowestAddressOtherThanZero) {
    const std::string low = countingData(16, 0x00), high = countingData(16, 0x40);
    Bytes image;
    EXPECT_EQ(assemble(hexRecord(0x2010, high) + hexRecord(0x2000, low) + endRecord, image), 32);
    EXPECT_EQ(image, bytesOf(low + high));

    EXPECT_EQ(assemble(hexRecord(0x2000, low) + hexRecord(0x2020, high) + endRecord, image), 48);
    EXPECT_EQ(image, bytesOf(low + std::string(16, '\0') + high));

    // A record at 0 beside records elsewhere is no part of the image; alone, it is the image.
    EXPECT_EQ(assemble(hexRecord(0, high) + hexRecord(0x2000, low) + endRecord, image), 16);
    EXPECT_EQ(image, bytesOf(low));
    EXPECT_EQ(assemble(hexRecord(0, high) + endRecord, image), 16);
    EXPECT_EQ(image, bytesOf(high));

    // Empty data records, start records and zero address bases change nothing; CR LF ends lines.
    std::string windows = hexRecord(0x2000, low);
    windows.insert(windows.size() - 1, "\r");
    EXPECT_EQ(assemble(hexRecord(0, std::string("\0\0", 2), 4) + hexRecord(0x2000, "") + windows +
                           hexRecord(0, "\x12\x34\x56\x78", 5) + endRecord,
                       image),
              16);
    EXPECT_EQ(image, bytesOf(low));
    // The top of the address space is reachable, not beyond.
    EXPECT_EQ(assemble(hexRecord(0xFFF0, low) + endRecord, image), 16);
}

TEST(IntelHex, AFileThatCannotBeAssembledFaithfullyIsRefused) {
    const std::string data = countingData(16);
    std::string badChecksum = hexRecord(0x2000, data);
    badChecksum[badChecksum.size() - 2] ^= 1;
    std::string badDigit = hexRecord(0x2000, data);
    badDigit[12] = 'G';
    const std::pair<const char*, std::string> cases[] = {
        {"a wrong checksum", badChecksum + endRecord},
        {"a character that is no digit", badDigit + endRecord},
        {"a record cut short", hexRecord(0x2000, data).substr(0, 20) + "\n" + endRecord},
        {"records that overlap", hexRecord(0x2000, data) + hexRecord(0x2008, data) + endRecord},
        {"two records at one address",
         hexRecord(0x2000, data) + hexRecord(0x2000, data) + endRecord},
        {"a record past 0xFFFF", hexRecord(0xFFF8, data) + endRecord},
        {"a record after the end", hexRecord(0x2000, data) + endRecord + hexRecord(0x2010, data)},
        {"no end-of-file record", hexRecord(0x2000, data)},
        {"a base address above 16 bits",
         hexRecord(0, "\x00\x01", 4) + hexRecord(0x2000, data) + endRecord},
        {"an unknown record type", hexRecord(0x2000, data, 7) + endRecord},
        {"text that is no record", "garbage\n" + endRecord},
    };
    for (const auto& [what, text] : cases) {
        Bytes image;
        EXPECT_EQ(assemble(text, image), -1) << what;
    }
}

namespace {

class CodeDownload : public ::testing::Test {
protected:
    void use(Protocol protocol) {
        g_ProtocolType = protocol == Protocol::Framed ? 1 : 0;
        usb.reset();
        reader = std::make_unique<SimulatedReader>(protocol);
        usb = std::make_unique<InProcessUsb>(*reader);
    }

    void SetUp() override {
        g_ConnectType = LinkUsb;
        g_Status = 0;
        g_IPnumber = 1;
        ownAddress = SimulatedReader::HostAddress;
        readerAddress = 0;
        codeLoaded = false;
        initFrameHeaders();
        use(Protocol::Framed);
        folder.write("b.hex", hexRecord(0x2000, "image B") + endRecord);
        folder.write("a.hex", hexRecord(0x2000, "image A") + endRecord);
        ASSERT_EQ(folder.openDefinitions("% CARDSERIES=END:X %% "
                                         "CARDTYPE=AT88SC1604B:b.hex:100 "
                                         "CARDTYPE=AT88SC1604:a.hex:100 "
                                         "CARDTYPE=END:x"),
                  0);
        gen_SetCurCardName("AT88SC1604");
    }

    void TearDown() override {
        usb.reset();
        g_ProtocolType = 1;
        g_IPnumber = 1;
        codeLoaded = false;
        gen_SetCurCardName("");
    }

    void answerDownloadsWith(uint8_t status) {
        reader->setHandler(
            [status](const SimulatedReader::Request&) -> std::optional<SimulatedReader::Reply> {
                return SimulatedReader::Reply{status, {}};
            });
    }

    std::unique_ptr<SimulatedReader> reader;
    std::unique_ptr<InProcessUsb> usb;
    DataFolder folder;
};

} // namespace

TEST_F(CodeDownload, TheImageOfTheExactCardTypeGoesOutInOneDirectFrame) {
    answerDownloadsWith(0);
    EXPECT_EQ(gen_Init(), 0);
    ASSERT_EQ(reader->requests().size(), 1u);
    EXPECT_EQ(reader->requests()[0].command, DownloadCommand);
    EXPECT_EQ(reader->requests()[0].payload, bytesOf("image A"));
    EXPECT_EQ(reader->frames()[0][33], FrameKindDirect);
    EXPECT_EQ(reader->frames()[0].size(), 46u + 7u);

    gen_SetCurCardName("AT88SC1604B");
    EXPECT_EQ(gen_Init(), 0);
    EXPECT_EQ(reader->requests().back().payload, bytesOf("image B"));

    use(Protocol::Plain);
    answerDownloadsWith(0);
    EXPECT_EQ(gen_Init(), 0);
    EXPECT_EQ(reader->requests().back().payload, bytesOf("image B"));
}

TEST_F(CodeDownload, ImagesStayInsideTheDataFolderAndMustExist) {
    // Both names lead to a.hex, which exists; only a plain name may come from the file. The
    // absolute one goes through the folder's descriptor, as short wherever the folder lies (a
    // token of the file has at most 51 characters).
    std::filesystem::create_directory(folder.path() + "/sub");
    int opened = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(opened, 0);
    const std::string absolute = "/dev/fd/" + std::to_string(opened) + "/a.hex";
    ASSERT_TRUE(std::filesystem::exists(absolute));
    EXPECT_EQ(folder.openDefinitions("% CARDSERIES=END:X %% CARDTYPE=X:" + absolute +
                                     ":100 CARDTYPE=Y:sub/../a.hex:100 "
                                     "CARDTYPE=Z:missing.hex:100 CARDTYPE=END:x"),
              0);
    for (const char* card : {"X", "Y", "Z", "W"}) {
        gen_SetCurCardName(card);
        EXPECT_EQ(gen_Init(), 1) << card;
    }
    EXPECT_TRUE(reader->frames().empty());
    close(opened);
}

TEST_F(CodeDownload, EveryExpectedReaderMustTakeTheImage) {
    g_IPnumber = 2;
    answerDownloadsWith(0);
    EXPECT_EQ(gen_Init(), 1); // one reader answered
    EXPECT_EQ(g_Status, StatusNoAnswer);
    reader->setReaderCount(2);
    EXPECT_EQ(gen_Init(), 0);
    answerDownloadsWith(0x45);
    EXPECT_EQ(gen_Init(), 1);
    EXPECT_EQ(g_Status, 0x45);
}

TEST_F(CodeDownload, TheCodeLoadedFlagFollowsOnlyADownloadTheFramedReaderTook) {
    answerDownloadsWith(0x45);
    gen_SetCurCardName("");
    EXPECT_EQ(selectCard("AT88SC1604"), -1);
    EXPECT_FALSE(codeLoaded);
    answerDownloadsWith(0);
    EXPECT_EQ(selectCard("AT88SC1604"), 0); // the failed download is tried again
    EXPECT_TRUE(codeLoaded);
    size_t sent = reader->requests().size();
    EXPECT_EQ(selectCard("AT88SC1604"), 0); // the reader holds it
    EXPECT_EQ(reader->requests().size(), sent);
    EXPECT_EQ(selectCard("AT88SC1604B"), 0); // a new card type loads its own code
    EXPECT_EQ(reader->requests().size(), sent + 1);
    answerDownloadsWith(0x45);
    EXPECT_EQ(resetInit(), -1);
    EXPECT_FALSE(codeLoaded);
    // A name that does not fit is no card type.
    EXPECT_EQ(selectCard(std::string(50, 'N').c_str()), -1);
}

// A plain reader need not acknowledge its code: one attempt counts, whatever it answered, and the
// card calls that follow run without sending the image again.
TEST_F(CodeDownload, APlainDownloadCountsAfterOneAttemptWhateverTheReaderAnswered) {
    use(Protocol::Plain);
    struct Case {
        const char* name;
        std::optional<uint8_t> status; // none: the reader stays silent
        size_t framesSent;
        uint8_t statusLeft;
    };
    const Case cases[] = {{"silent", std::nullopt, 3, StatusNoAnswer},
                          {"refusing", uint8_t{0x45}, 1, 0x45},
                          {"taking it", uint8_t{0}, 1, 0}};
    for (const Case& c : cases) {
        use(Protocol::Plain);
        codeLoaded = false;
        gen_SetCurCardName("");
        reader->setHandler([&](const SimulatedReader::Request&) {
            return c.status ? std::optional(SimulatedReader::Reply{*c.status, {}}) : std::nullopt;
        });
        EXPECT_EQ(selectCard("AT88SC1604"), 0) << c.name;
        EXPECT_TRUE(codeLoaded) << c.name;
        EXPECT_EQ(g_Status, c.statusLeft) << c.name;
        EXPECT_EQ(reader->requests().size(), c.framesSent) << c.name;
        EXPECT_EQ(selectCard("AT88SC1604"), 0) << c.name;
        EXPECT_EQ(reader->requests().size(), c.framesSent) << c.name;
    }
}

TEST_F(CodeDownload, TheSampleFilesCardTypesAllHaveImagesThatDownload) {
    setenv("CARDVANE_DATA_DIR", CARDVANE_SAMPLE_DATA, 1);
    ASSERT_EQ(gen_FileOpen(), 0);
    answerDownloadsWith(0);
    ASSERT_GT(gen_GetCardNameNum(), 0);
    for (int i = 0; i < gen_GetCardNameNum(); ++i) {
        gen_SetCurCardName(g_szCardName[i]);
        EXPECT_EQ(gen_Init(), 0) << g_szCardName[i];
        EXPECT_FALSE(reader->requests().back().payload.empty());
    }
}
