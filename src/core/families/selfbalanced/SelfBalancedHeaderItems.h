// Where a self-balanced test's header keeps the pile and project data its printed tables are
// headed with: rows whose other families keep other things there.
#pragma once

#include "core/model/HeaderItems.h"

namespace vrt::selfbalancedheader {

inline constexpr ItemPlace PileName{7, Field::C};        // 试桩名称
inline constexpr ItemPlace Site{51, Field::A};           // 工程地点
inline constexpr ItemPlace PileKind{52, Field::A};       // 试桩类型
inline constexpr ItemPlace PileType{53, Field::A};       // 桩型
inline constexpr ItemPlace BearingStratum{54, Field::A}; // 桩端持力层
inline constexpr ItemPlace PileTopLevel{55, Field::A};   // 桩顶高程(m)
inline constexpr ItemPlace LoadingMethod{57, Field::A};  // 加载方法
inline constexpr ItemPlace Client{58, Field::A};         // 建设单位
inline constexpr ItemPlace Contractor{59, Field::A};     // 施工单位

} // namespace vrt::selfbalancedheader
