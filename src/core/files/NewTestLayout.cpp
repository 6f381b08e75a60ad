// The reading counts of a new test's levels by kind and standard, and its header captions.
#include "core/files/NewTestLayout.h"

#include "core/files/NewTestDialog.h"

#include <initializer_list>
#include <utility>

namespace vrt {

namespace {

// A row of a kind's table: codes (pairs of first and last code of a range), then the counts.
struct CountRow {
    std::initializer_list<std::pair<int, int>> codes;
    int load, unload, final;
};

bool listed(const CountRow& row, int code) {
    for (const auto& [first, last] : row.codes)
        if (code >= first && code <= last) return true;
    return false;
}

using P = std::pair<int, int>;
P one(int c) {
    return {c, c};
}

const CountRow PileCounts[] = {
    {{one(0), one(149)}, 12, 4, 4},
    {{one(1), one(18), one(33), one(87), one(123)}, 8, 3, 7},
    {{one(4), one(153), one(164), one(174)}, 5, 2, 4},
    {{one(5), one(8), P(64, 65), one(69), one(85), one(146), one(151), one(177), one(260)},
     7,
     3,
     7},
    {{one(7), one(34), one(139)}, 5, 2, 6},
    {{one(11), one(47), one(161)}, 5, 2, 5},
    {{one(12), P(103, 104)}, 8, 4, 8},
    {{one(14)}, 5, 3, 36},
    {{one(35)}, 7, 4, 8},
    {{one(46)}, 6, 2, 6},
    {{one(48), one(75), one(86)}, 4, 2, 4},
    {{one(54)}, 6, 2, 3},
    {{one(60)}, 7, 3, 5},
    {{one(72)}, 3, 2, 2},
    {{P(73, 74)}, 5, 3, 9},
    {{one(78)}, 4, 4, 8},
    {{one(88)}, 7, 3, 3},
    {{P(89, 90)}, 7, 6, 18},
    {{one(91)}, 5, 3, 5},
    {{one(92)}, 5, 5, 9},
    {{one(137)}, 7, 1, 3},
    {{one(138)}, 5, 2, 3},
    {{one(150)}, 8, 6, 10},
    {{P(249, 250)}, 5, 3, 6},
    {{one(251)}, 5, 3, 7},
    {{one(252)}, 9, 2, 3},
};

const CountRow PlateCounts[] = {
    {{one(2), one(32), one(172)}, 7, 3, 7},
    {{one(3), one(102)}, 3, 3, 3},
    {{one(6), one(122), one(261)}, 2, 1, 6},
    {{one(16)}, 8, 1, 6},
    {{one(17), one(71), one(175)}, 8, 3, 7},
    {{one(53)}, 6, 2, 5},
    {{one(57), one(63), one(176)}, 7, 3, 5},
    {{one(58)}, 4, 3, 3},
    {{one(59)}, 2, 2, 3},
    {{one(68)}, 5, 4, 12},
    {{one(79)}, 5, 1, 6},
    {{P(103, 104)}, 8, 4, 8},
    {{one(119), one(168), one(173)}, 3, 2, 3},
    {{one(120)}, 7, 2, 6},
    {{one(121)}, 6, 2, 3},
    {{one(136)}, 8, 4, 12},
    {{P(141, 142)}, 1, 1, 1},
    {{one(155)}, 12, 6, 5},
    {{one(156)}, 8, 6, 18},
    {{one(167)}, 7, 1, 2},
    {{one(248)}, 7, 1, 6},
    {{one(291)}, 1, 1, 6},
};

const CountRow UpliftCounts[] = {
    {{one(13), one(147), one(152), one(178)}, 7, 3, 7},
    {{one(19), one(70)}, 6, 3, 7},
    {{one(81)}, 8, 4, 8},
    {{one(115)}, 8, 3, 7},
    {{one(118)}, 5, 2, 5},
    {{one(140), one(287)}, 5, 3, 7},
    {{one(154)}, 5, 2, 4},
    {{one(169)}, 8, 3, 4},
};

// The multi-cycle rows first: every code not listed as single-cycle stays multi-cycle.
const CountRow HorizontalCyclicCounts[] = {
    {{one(62), one(76), one(144), one(157), one(159), one(165), one(170)}, 0, 0, 0},
};
const CountRow HorizontalSingleCounts[] = {
    {{one(77), one(288)}, 4, 2, 3}, {{one(93), one(166), one(203), one(403)}, 7, 3, 7},
    {{one(145)}, 5, 3, 7},          {{one(158)}, 8, 4, 8},
    {{one(160)}, 8, 3, 7},          {{one(171)}, 8, 6, 10},
    {{one(253)}, 4, 4, 4},
};

const CountRow SelfBalancedCounts[] = {
    {{one(15), one(179)}, 6, 6, 6}, {{one(31)}, 8, 3, 7},
    {{one(45)}, 7, 4, 8},           {{one(50), one(83)}, 5, 2, 6},
    {{P(51, 52)}, 6, 4, 8},         {{one(61), one(80), one(82), one(84), one(286)}, 7, 3, 7},
};

const CountRow AnchorCounts[] = {
    {{P(20, 21), P(23, 30), P(36, 37)}, 3, 0, 0},
    {{one(22), one(39), one(41), one(43), one(44)}, 4, 1, 1},
    {{one(38), one(40), one(42)}, 6, 1, 4},
    {{P(55, 56)}, 3, 2, 2},
    {{P(66, 67)}, 7, 3, 5},
    {{P(94, 96), one(98), one(99), P(106, 114), P(116, 117), P(124, 135), one(148), P(162, 163),
      P(180, 181), P(185, 202), P(205, 247)},
     0,
     0,
     0},
    {{one(97), P(182, 184)}, 6, 3, 3},
    {{one(100), one(105)}, 1, 1, 1},
    {{one(204)}, 2, 4, 2},
};

template <std::size_t N> const CountRow* find(const CountRow (&rows)[N], int code) {
    for (const CountRow& row : rows)
        if (listed(row, code)) return &row;
    return nullptr;
}

void take(NewTestLayout& layout, const CountRow* row) {
    if (!row) return;
    layout.loadReadings = row->load;
    layout.unloadReadings = row->unload;
    layout.finalReadings = row->final;
}

} // namespace

NewTestLayout newTestLayout(int testKind, int standardCode, const QString& plateAreaText) {
    NewTestLayout layout;
    const std::array<QString, 6> pile{
        "工程名称: ", "检测日期: ", "流水号: ", "试桩编号: ", "桩 径(mm): ", "桩 长(m): "};
    switch (testKind) {
    case NewTestKind::Pile:
        take(layout, find(PileCounts, standardCode));
        layout.captions = pile;
        break;
    case NewTestKind::Plate:
        take(layout, find(PlateCounts, standardCode));
        layout.captions = {"工程名称: ",
                           "检测日期: ",
                           "流水号: ",
                           "试点编号: ",
                           "最大试验荷载(kPa): ",
                           QStringLiteral("压板面积(\u33A1): ") + plateAreaText.trimmed()};
        break;
    case NewTestKind::Uplift:
        take(layout, find(UpliftCounts, standardCode));
        layout.captions = pile;
        break;
    case NewTestKind::SelfBalanced:
        take(layout, find(SelfBalancedCounts, standardCode));
        layout.dataKind = 2;
        layout.captions = pile;
        break;
    case NewTestKind::Anchor:
        take(layout, find(AnchorCounts, standardCode));
        layout.captions = {
            "工程名称:", "试验日期:", "流水号:", "试验编号:", "锚孔直径:", "锚固段长度:"};
        break;
    case NewTestKind::Horizontal:
        if (const CountRow* single = find(HorizontalSingleCounts, standardCode)) {
            take(layout, single);
            layout.captions = pile;
        } else {
            take(layout, find(HorizontalCyclicCounts, standardCode));
            layout.cyclicHorizontal = true;
            layout.dataKind = 4;
            layout.gaugeSpacing = QStringLiteral("500");
            layout.captions = pile;
            layout.captions[2] = QStringLiteral("上下表距: 500");
        }
        break;
    default:
        break;
    }
    return layout;
}

} // namespace vrt
