// The locked columns, key classes and value checks of the main grid, by data kind, view and
// column layout.
#include "core/tables/GridEditing.h"

#include "core/base/VbNumber.h"
#include "core/model/Session.h"
#include "core/standards/StandardFacts.h"
#include "core/tables/ClipboardRows.h"
#include "core/tables/RecordGridStore.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace vrt {

namespace {

constexpr int RecordView = 1;
constexpr int LoadSettlementView = 2;

// What a column holds, where the grid has rules for it.
enum class Content {
    Unruled, // the row number, and every column of a view without rules
    Load,
    Oil,
    Time,
    Interval,
    Cycle,
    Reading, // gauges, the jack stroke, the displacement of the load-settlement view
    Average,
    Elapsed,
    Increment,
};

Content ordinaryRecordColumn(const recordtable::RecordColumns& cols, int col) {
    if (col == cols.oil()) return Content::Oil;
    if (col == cols.time()) return Content::Time;
    if (col == cols.average()) return Content::Average;
    return col > cols.time() ? Content::Reading : Content::Unruled;
}

Content loadSettlementColumn(int col) {
    if (col == 2) return Content::Elapsed;
    if (col == 4 || col == 5) return Content::Increment;
    return col >= 3 ? Content::Reading : Content::Unruled;
}

Content selfBalancedRecordColumn(const EditSheet& sheet, int col) {
    const bool ownLayout = inFamily(sheet.StandardCode, StandardFamily::SelfBalancedOwnLayout);
    const int shift = ownLayout || sheet.RecordLayout == Layout::VrtOil ? 1 : 0;
    const int firstAverage = ownLayout ? 11 : 8 + shift;
    if (shift && col == 2) return Content::Oil;
    if (col == 2 + shift) return Content::Time;
    if (col == 3 + shift) return Content::Interval;
    if (col == firstAverage || col == firstAverage + 1) return Content::Average;
    return col > 3 + shift ? Content::Reading : Content::Unruled;
}

Content horizontalRecordColumn(const EditSheet& sheet, int col) {
    const int shift = sheet.RecordLayout == Layout::VrtOil ? 1 : 0;
    if (shift && col == 2) return Content::Oil;
    if (col == 2 + shift) return Content::Time;
    if (col == 3 + shift) return Content::Cycle;
    return col > 3 + shift ? Content::Reading : Content::Unruled;
}

bool isOrdinary(const EditSheet& sheet) {
    return sheet.DataKind != DataKindCode::SelfBalanced &&
           sheet.DataKind != DataKindCode::Horizontal;
}

Content contentOf(const EditSheet& sheet, int col) {
    if (sheet.TableView == RecordView) {
        if (col == 1) return Content::Load;
        switch (sheet.DataKind) {
        case DataKindCode::SelfBalanced:
            return selfBalancedRecordColumn(sheet, col);
        case DataKindCode::Horizontal:
            return horizontalRecordColumn(sheet, col);
        default:
            return ordinaryRecordColumn(sheet.columns, col);
        }
    }
    if (sheet.TableView == LoadSettlementView && isOrdinary(sheet))
        return col == 1 ? Content::Load : loadSettlementColumn(col);
    return Content::Unruled;
}

enum class KeyClass { Number, SignedNumber, ClockTime, Cycle, Free };

bool classTakes(KeyClass keys, int code) {
    if (code == KeyBackspace) return true;
    const bool digit = code >= '0' && code <= '9';
    switch (keys) {
    case KeyClass::Number:
        return digit || code == '.';
    case KeyClass::SignedNumber:
        return digit || code == '.' || code == '-';
    case KeyClass::ClockTime:
        return digit || code == ':' || code == '-';
    case KeyClass::Cycle:
        return code >= '1' && code <= '5';
    case KeyClass::Free:
        return true;
    }
    return true;
}

// Views without rules of their own: the load takes plain numbers everywhere.
KeyClass unruledKeyClass(const EditSheet& sheet, int col) {
    if (col == 1) return KeyClass::Number;
    switch (sheet.DataKind) {
    case DataKindCode::Horizontal:
        return KeyClass::Free;
    case DataKindCode::SelfBalanced:
        return col == (inFamily(sheet.StandardCode, StandardFamily::SelfBalancedOwnLayout) ? 4 : 3)
                   ? KeyClass::Free
                   : KeyClass::SignedNumber;
    default:
        return KeyClass::SignedNumber;
    }
}

KeyClass keyClassOf(const EditSheet& sheet, int col) {
    switch (contentOf(sheet, col)) {
    case Content::Load:
        return KeyClass::Number;
    // The ordinary oil pressure takes the "--" of a reading without pressure.
    case Content::Oil:
        return isOrdinary(sheet) ? KeyClass::SignedNumber : KeyClass::Number;
    case Content::Time:
        return KeyClass::ClockTime;
    case Content::Cycle:
        return KeyClass::Cycle;
    case Content::Unruled:
        if (sheet.TableView == RecordView && col == 0) return KeyClass::Free;
        return unruledKeyClass(sheet, col);
    default:
        return KeyClass::SignedNumber;
    }
}

struct NumberRule {
    int maxLength = 0;
    double maximum = 0;
    std::optional<double> minimum;
};

// Each failing test beeps once: a text too long and too large beeps twice. The value is
// compared as the single it will be stored as.
EditVerdict numberCheck(QStringView text, const NumberRule& rule) {
    EditVerdict out;
    auto refuse = [&out] {
        out.accepted = false;
        ++out.beeps;
    };
    const std::optional<double> value = toNumber(text);
    if (text.size() > rule.maxLength || !value) refuse();
    if (!value) return out;
    // A value beyond the single range cannot be stored, so it counts as too large.
    if (!std::isfinite(*value) || std::fabs(*value) > double(FLT_MAX)) {
        refuse();
        return out;
    }
    const double single = double(float(*value));
    if (single > rule.maximum || (rule.minimum && single < *rule.minimum)) refuse();
    return out;
}

EditVerdict readingCheck(QStringView text, double maximum) {
    if (text == u"--") return {}; // a gauge out of use or a row without readings
    return numberCheck(text, {7, maximum, {}});
}

EditVerdict timeCheck(QStringView text) {
    EditVerdict out;
    out.accepted = IsTimeStr(text);
    return out;
}

EditVerdict cycleCheck(QStringView text) {
    EditVerdict out;
    const std::optional<double> value = toNumber(text);
    if (!value) return out; // the cycle may be left empty
    const double single = std::fabs(*value) > double(FLT_MAX) ? *value : double(float(*value));
    if (single < 1 || single > 5) {
        out.accepted = false;
        out.beeps = 1;
    }
    return out;
}

// Ordinary tests mark a reading without pressure with "--": accepted, with two beeps.
EditVerdict ordinaryOilCheck(QStringView text) {
    EditVerdict out = numberCheck(text, {5, 199, {}});
    if (text == u"--") {
        ++out.beeps;
        out.accepted = true;
    }
    return out;
}

EditVerdict oilCheck(const EditSheet& sheet, QStringView text) {
    switch (sheet.DataKind) {
    case DataKindCode::Horizontal:
        return numberCheck(text, {9, 199, 0.0});
    case DataKindCode::SelfBalanced:
        return numberCheck(text, {5, 199, {}});
    default:
        return ordinaryOilCheck(text);
    }
}

} // namespace

EditSheet editSheetOf(const Session& s) {
    EditSheet sheet;
    sheet.DataKind = s.test.DataKind;
    sheet.TableView = s.view.TableView;
    sheet.RecordLayout = s.test.RecordLayout;
    sheet.StandardCode = s.test.StandardCode;
    sheet.columns = recordtable::recordColumnsOf(s);
    return sheet;
}

bool cellEditRefused(const EditSheet& sheet, int col) {
    switch (contentOf(sheet, col)) {
    case Content::Average:
    case Content::Interval:
    case Content::Elapsed:
    case Content::Increment:
        return true;
    default:
        return false;
    }
}

KeyOutcome keyTypedWhileEditing(const EditSheet& sheet, int col, int keyCode, int currentRow,
                                int rowCount) {
    KeyOutcome out;
    out.currentRow = currentRow;
    if (keyCode == KeyEnter) {
        if (currentRow + 1 < rowCount) out.currentRow = currentRow + 1;
        return out;
    }
    out.accepted = classTakes(keyClassOf(sheet, col), keyCode);
    return out;
}

namespace {

bool holdsNumbers(Content content) {
    switch (content) {
    case Content::Load:
    case Content::Oil:
    case Content::Cycle:
    case Content::Reading:
    case Content::Average:
    case Content::Increment:
        return true;
    default:
        return false;
    }
}

EditVerdict validate(const EditSheet& sheet, int col, QStringView text) {
    const bool largeReadings = isOrdinary(sheet) && sheet.RecordLayout == Layout::VrtOil;
    switch (contentOf(sheet, col)) {
    case Content::Load:
        return sheet.TableView == LoadSettlementView ? numberCheck(text, {6, 999999, {}})
                                                     : numberCheck(text, {9, 99999999, {}});
    case Content::Oil:
        return oilCheck(sheet, text);
    case Content::Time:
        return timeCheck(text);
    case Content::Cycle:
        return cycleCheck(text);
    case Content::Reading:
        if (sheet.TableView == LoadSettlementView) return numberCheck(text, {7, 9999, {}});
        return readingCheck(text, largeReadings ? 99999 : 9999);
    case Content::Increment:
        return numberCheck(text, {7, 9999, {}});
    case Content::Average:
        if (sheet.DataKind == DataKindCode::SelfBalanced) return {};
        return readingCheck(text, largeReadings ? 99999 : 9999);
    default:
        return {};
    }
}

} // namespace

bool isNoFiniteSingle(QStringView text) {
    const QStringView trimmed = text.trimmed();
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        if (c.unicode() > 0x7f) return false;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    // from_chars takes no '+', and takes "nan" and "inf", which the numeric test never does.
    const std::size_t sign = !ascii.empty() && (ascii[0] == '+' || ascii[0] == '-') ? 1 : 0;
    if (sign == ascii.size()) return false;
    double value = 0;
    const char* last = ascii.data() + ascii.size();
    const auto [end, error] = std::from_chars(ascii.data() + sign, last, value);
    if (end != last) return false; // no number, or more than a number
    // Out of range is too large, or too small to be anything but 0 (a negative exponent).
    if (error == std::errc::result_out_of_range)
        return ascii.find("e-") == std::string::npos && ascii.find("E-") == std::string::npos;
    return error == std::errc{} && !(std::fabs(value) <= double(FLT_MAX));
}

QString noFiniteSingleMessage(QStringView text) {
    return QStringLiteral("“%1”超出数值范围（最大约3.4E+38），不能作为数据。")
        .arg(text.trimmed().left(40));
}

EditVerdict validateEditedText(const EditSheet& sheet, int col, QStringView text) {
    EditVerdict out = validate(sheet, col, text);
    if (!out.accepted && holdsNumbers(contentOf(sheet, col)) && isNoFiniteSingle(text))
        out.message = noFiniteSingleMessage(text);
    return out;
}

} // namespace vrt
