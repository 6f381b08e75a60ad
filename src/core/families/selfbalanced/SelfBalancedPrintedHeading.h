// What the printed tables of a self-balanced test are headed with: the title, the header rows
// that hold the pile's and the project's data, and whether the pile's heading table is asked for.
#pragma once

#include "core/model/HeaderItems.h"

#include <QString>

namespace vrt {

class ReportDocument;
class SettingsRecords;
struct SessionParts;

// Rows whose other families keep other things there.
namespace selfbalancedheader {
inline constexpr ItemPlace PileName{7, Field::C};        // 试桩名称
inline constexpr ItemPlace Site{51, Field::A};           // 工程地点
inline constexpr ItemPlace PileKind{52, Field::A};       // 试桩类型
inline constexpr ItemPlace PileType{53, Field::A};       // 桩型
inline constexpr ItemPlace BearingStratum{54, Field::A}; // 桩端持力层
inline constexpr ItemPlace PileTopLevel{55, Field::A};   // 桩顶高程(m)
inline constexpr ItemPlace LoadingMethod{57, Field::A};  // 加载方法
inline constexpr ItemPlace Client{58, Field::A};         // 建设单位
inline constexpr ItemPlace Contractor{59, Field::A};     // 施工单位
} // namespace selfbalancedheader

// The test's name and `suffix` ("记录表", "汇总表", ...) centred in bold under an empty line,
// an empty line after it; then plain text of 10.5 points.
void printSelfBalancedTitle(ReportDocument& doc, const SessionParts& s, const QString& suffix);

// The pile's heading table over a table: settings record 96 A is 1, or holds no number.
bool pileHeadingAsked(const SettingsRecords& settings);

// Whether the project name `name` takes the heading table's empty last row, across the table
// after its label, rather than its cell of `cellWidth` twips: when that cell would break it into
// more than two lines (a name of 35 characters ran over eight lines of four or five), as the
// chart pages give the name most of their heading's width.
bool projectNameTakesOwnRow(const QString& name, double cellWidth);

} // namespace vrt
