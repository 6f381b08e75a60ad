// Box texts of stored numbers: the box's own pattern, widened to the decimals the value has.
#include "core/base/BoxText.h"

#include "core/base/VbNumber.h"

#include <cmath>
#include <type_traits>

namespace vrt {

namespace boxtext {
namespace {

// Decimals a box shows at most before it takes the plain text with its exponent.
constexpr int MostDecimals = 15;

template <class T> bool readsBackAs(const QString& text, T value) {
    const std::optional<double> read = toNumber(text);
    return read && static_cast<T>(*read) == value;
}

// The text of singleText or doubleText, or, when its digits give back another number, the
// exponent form with every digit the value needs.
template <class T> QString plainText(T value) {
    constexpr bool single = std::is_same_v<T, float>;
    const QString plain = single ? singleText(float(value)) : doubleText(double(value));
    if (readsBackAs(plain, value)) return plain;
    return QString::number(double(value), 'G', single ? 9 : 17);
}

// `pattern` with `decimals` places at most, the ones beyond its own optional.
QString widened(QStringView pattern, int decimals) {
    QString wide = pattern.toString();
    const qsizetype point = wide.indexOf(u'.');
    const int own = point < 0 ? 0 : int(wide.size() - point - 1);
    if (decimals <= own) return wide;
    if (point < 0) wide += u'.';
    return wide + QString(decimals - own, u'#');
}

int decimalsOf(QStringView pattern) {
    const qsizetype point = pattern.indexOf(u'.');
    return point < 0 ? 0 : int(pattern.size() - point - 1);
}

template <class T> QString boxTextOf(T value, QStringView pattern) {
    const QString shown = formatNumber(value, pattern);
    if (!std::isfinite(value) || readsBackAs(shown, value)) return shown;
    const int own = decimalsOf(pattern);
    // The value's own digits first (a single's seven, a double's fifteen), ...
    for (int d = own + 1; d <= MostDecimals; ++d)
        if (QString text = formatNumber(value, widened(pattern, d)); readsBackAs(text, value))
            return text;
    // ... then, for a single that seven digits do not give back, the digits it holds exactly.
    if constexpr (std::is_same_v<T, float>)
        for (int d = own; d <= MostDecimals; ++d)
            if (QString text = formatNumber(double(value), widened(pattern, d));
                readsBackAs(text, value))
                return text;
    return plainText(value);
}

} // namespace
} // namespace boxtext

QString boxText(float value, QStringView pattern) {
    return boxtext::boxTextOf(value, pattern);
}

QString boxText(double value, QStringView pattern) {
    return boxtext::boxTextOf(value, pattern);
}

} // namespace vrt
