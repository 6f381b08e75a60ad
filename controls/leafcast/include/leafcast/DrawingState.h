// The ten drawing properties of a Leafdraw object and the names of their useful values.
#pragma once

#include <cstdint>

namespace leafcast {

enum GradType : int32_t {
    GR_Hor = 0,
    GR_Ver = 1,
    GR_HorMid = 2,
    GR_VerMid = 3,
    GR_HorMidRev = 4,
    GR_VerMidRev = 5
};
enum Linetype : int32_t {
    LT_Solid = 0,
    LT_Dash = 1,
    LT_Dot = 2,
    LT_Dashdot = 3,
    LT_Dashdotdot = 4,
    LT_Insideframe = 6,
    LT_None = 5
};
enum AlignType : int32_t {
    TA_Left = 0,
    TA_Top = 0,
    TA_Center = 1,
    TA_Right = 2,
    TA_VertCenter = 36,
    TA_Bottom = 40
};
enum FillType : int32_t {
    FT_Horizontal = 0,
    FT_Vertical = 1,
    FT_Fdiagonal = 2,
    FT_Bdiagonal = 3,
    FT_Cros = 4,
    FT_Diagcross = 5,
    FT_Solid = 8
};

// Plain stored values: nothing is checked when one is set.
struct DrawingState {
    int32_t LineWidth = 1;
    int32_t LineStyle = LT_Solid;
    int32_t LineColor = 0;
    int32_t FillColor = 0xFFFFFF;
    int32_t FillStyle = FT_Solid;
    int32_t BeginColor = 0;
    int32_t EndColor = 0xFFFFFF;
    bool GradientFill = false;
    int32_t GradientType = GR_Hor;
    int32_t GradientAngle = 0; // kept and journaled; nothing draws by it
};

} // namespace leafcast
