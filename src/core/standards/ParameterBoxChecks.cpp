// The check of a standard's hold time and reading-interval boxes, shared by both dialogs.
#include "core/standards/ParameterBoxChecks.h"

#include "core/base/VbNumber.h"

#include <cmath>

namespace vrt {

namespace {

constexpr int HoldBox = 13;
constexpr int LongestMinutes = 32767;

enum class Field { Hold, Loading, Unloading };

Field fieldOf(int box) {
    if (box == HoldBox) return Field::Hold;
    // The seventh loading interval sits at 29, beyond the unloading run 23 to 28, so it needs its
    // own test. Boxes 14 to 16 also come out as Loading here, which has no effect because the
    // caller skips them before it uses the field.
    return box <= 22 || box == 29 ? Field::Loading : Field::Unloading;
}

QString missing(Field f) {
    switch (f) {
    case Field::Hold:
        return QStringLiteral("请输入维荷时间!");
    case Field::Loading:
        return QStringLiteral("请输入加载定时时间!");
    case Field::Unloading:
        break;
    }
    return QStringLiteral("请输入卸载定时时间!");
}

QString notWholeMinutes(Field f) {
    const QString name = f == Field::Hold      ? QStringLiteral("维荷时间")
                         : f == Field::Loading ? QStringLiteral("加载定时时间")
                                               : QStringLiteral("卸载定时时间");
    return QStringLiteral("%1必须是1到%2的整数!").arg(name).arg(LongestMinutes);
}

} // namespace

std::optional<ParameterBoxRefusal> parameterBoxRefusal(const std::array<QString, 18>& boxes,
                                                       bool customStandard) {
    for (int box = HoldBox; box <= 30; ++box) {
        const Field field = fieldOf(box);
        // A catalogued standard's hold time is its own text; only typed ones are checked.
        if (field == Field::Hold && !customStandard) continue;
        if (box > HoldBox && box < 17) continue; // check interval, count and criterion
        // Box 13 is index 0 and box 30 is index 17, the last of the 18, so the loop bounds and the
        // array size must change together.
        const QString& text = boxes[std::size_t(box - HoldBox)];
        const std::optional<double> minutes = toNumber(text.trimmed());
        if (!minutes) return ParameterBoxRefusal{missing(field), box};
        // A catalogued standard's intervals only have to parse, so 0 or 2.5 passes for them. For a
        // custom standard 0 and 32768 fail the range and 2.5 fails the floor comparison.
        if (customStandard &&
            (*minutes < 1 || *minutes > LongestMinutes || *minutes != std::floor(*minutes)))
            return ParameterBoxRefusal{notWholeMinutes(field), box};
    }
    return std::nullopt;
}

} // namespace vrt
