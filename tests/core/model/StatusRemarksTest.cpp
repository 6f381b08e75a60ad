// The remarks text of a raw reading's status: flag bytes by position in the flag-coded files,
// the stored words in the others, and which files count as flag-coded.
#include "core/model/StatusRemarks.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using namespace vrt;

namespace {

// A status field of blanks with the given bytes at positions counted from 1.
FixedText<20> statusBytes(std::initializer_list<std::pair<int, int>> bytes) {
    FixedText<20> f;
    for (auto [position, value] : bytes) f.bytes[position - 1] = char(value);
    return f;
}

struct StatusCase {
    std::initializer_list<std::pair<int, int>> bytes;
    StatusReading how;
    const char16_t* expected;
};

} // namespace

TEST(StatusRemarks, FlagBytesReadAsTheirTexts) {
    const StatusReading plain{true, false, false, true};
    const StatusReading instrument{true, true, false, true};
    const StatusReading extras{true, false, true, false};
    const StatusReading extrasOil{true, false, true, true};
    const StatusCase cases[] = {
        {{{1, 0x03}}, plain, u"位移1 2"},
        {{{1, 0x10}}, plain, u"时间"},
        {{{1, 0x00}}, plain, u""},
        {{{1, 0x40}, {6, 0x01}}, instrument, u"手动 欠压"},
        {{{1, 0x40}, {6, 0x01}}, plain, u"手动"},
        {{{1, 0x25}, {8, 0x11}, {9, 0x04}},
         extras,
         u"延时采集 位移1 3 主机断电 测力传感器未连 手动暂停"},
        {{{1, 0x25}, {8, 0x11}, {9, 0x04}},
         extrasOil,
         u"延时采集 位移1 3 主机断电 油压传感器未连 手动暂停"},
        {{{1, 0x25}, {8, 0x11}, {9, 0x04}}, plain, u"延时采集"},
        {{{1, 0x01}, {8, 0xFF}, {9, 0x07}}, extras, u"位移1"},
        {{{1, 0x20}, {8, 0x80}}, extras, u"延时采集 位移不均匀报警"},
        // A delayed manual reading keeps its manual word beside the alarm bytes; without them
        // the delayed-acquisition word stands alone.
        {{{1, 0x60}, {8, 0}, {9, 0}}, extras, u"延时采集 手动"},
        {{{1, 0x61}, {8, 0x01}}, extras, u"延时采集 位移1 手动 主机断电"},
        {{{1, 0x60}}, plain, u"延时采集"},
        {{{1, 0x20}, {8, 0x4E}, {9, 0xFD}},
         extras,
         u"延时采集 测控器断电 通信故障 荷载低于补载值 加载保护时间到 位移平均值报警 手动暂停"},
        {{{1, 0x80}, {6, 0xFE}}, instrument, u""},
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(statusRemarks(statusBytes(c.bytes), c.how), QString::fromUtf16(c.expected))
            << int(c.bytes.begin()->second);
}

TEST(StatusRemarks, PositionsAreBytesNotCharacters) {
    // 0xB0 0xA1 is one GBK character: position 6 is still byte 6, never the byte after it.
    const StatusReading instrument{true, true, false, true};
    EXPECT_EQ(statusRemarks(statusBytes({{1, 0}, {5, 0xB0}, {6, 0xA2}}), instrument), u"");
    EXPECT_EQ(statusRemarks(statusBytes({{1, 0}, {4, 0xB0}, {5, 0xA1}, {6, 0x01}}), instrument),
              u"欠压");
    // The word "手动" stored in a flag-coded file: its first byte 0xCA sets 0x02, 0x08, 0x40.
    FixedText<20> word;
    word.setText(u"手动");
    EXPECT_EQ(statusRemarks(word, instrument), u"位移2 4 手动");
    // Blanks are the padding of a row nothing was recorded in, not 0x20 flags.
    EXPECT_EQ(statusRemarks(FixedText<20>(), instrument), u"");
    EXPECT_EQ(statusRemarks(statusBytes({{1, 0x20}, {2, 0}}), instrument), u"延时采集");
    EXPECT_EQ(statusRemarks(statusBytes({{20, 0}}), instrument), u"延时采集");
    EXPECT_EQ(statusRemarks(statusBytes({{1, 0}, {6, 0x01}}), instrument), u"欠压");
}

TEST(StatusRemarks, OtherFilesShowTheStoredTextUpToItsFirstNul) {
    const StatusReading words{false, true, true, true};
    FixedText<20> f;
    f.setText(u"手动");
    EXPECT_EQ(statusRemarks(f, words), u"手动");
    f.fillZero();
    EXPECT_EQ(statusRemarks(f, words), u"");
    f.setText(u"欠压");
    std::fill(f.bytes.begin() + 4, f.bytes.end(), '\0');
    EXPECT_EQ(statusRemarks(f, words), u"欠压");
    EXPECT_EQ(statusRemarks(statusBytes({{1, 0x25}}), words), u"%");
}

TEST(StatusRemarks, FlagCodedFilesByExtension) {
    for (const char* path : {"a.vrt", "a.VRT", "a.Vrt", "/d/b.vmk", "c.zph", "c.VWY"})
        EXPECT_TRUE(statusIsFlagCoded(QString::fromLatin1(path))) << path;
    for (const char* path : {"a.vhn", "a.VHN", "", "avrt", "a.xls"})
        EXPECT_FALSE(statusIsFlagCoded(QString::fromLatin1(path))) << path;
}
