// The locked columns, key classes and value checks of the main grid, by the rules of the test's
// records, view and column layout; the rules of ordinary reading records.
#include "core/tables/GridEditing.h"

#include "core/base/VbNumber.h"
#include "core/family/Family.h"
#include "core/model/SessionParts.h"
#include "core/tables/ClipboardRows.h"
#include "core/tables/RecordGridStore.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace vrt {

namespace {

// The two views with column rules here; under any other TableView value contentOf answers Unruled,
// so a finished text passes validate unchecked.
constexpr int RecordView = 1;
constexpr int LoadSettlementView = 2;

// The oil-pressure column sits after the load and pushes the time from column 2 to column 3.
int ordinaryTimeColumn(int recordLayout, int) {
    return recordLayout == Layout::VrtOil ? 3 : 2;
}

// The exact matches come before the test against the time column, because that last test calls
// everything further right a reading. An average standing there would otherwise lose its lock in
// cellEditRefused.
ColumnContent ordinaryRecordColumn(const EditSheet& sheet, int col) {
    const recordtable::RecordColumns& cols = sheet.columns;
    if (col == cols.oil()) return ColumnContent::Oil;
    if (col == cols.time()) return ColumnContent::Time;
    if (col == cols.average()) return ColumnContent::Average;
    return col > cols.time() ? ColumnContent::Reading : ColumnContent::Unruled;
}

// Gauges are numbered from 1 in the column layout but from 0 in the result, so the column of gauge
// 3 gives 2. A column without a gauge gives -1.
int ordinaryGaugeOfColumn(const EditSheet& sheet, int col) {
    const recordtable::RecordColumns& cols = sheet.columns;
    for (int k = 1; k <= (cols.twelveGauges() ? 12 : 4); ++k)
        if (col == cols.gauge(k)) return k - 1;
    return -1;
}

KeyClass ordinaryUnruledKeys(const EditSheet&, int) {
    return KeyClass::SignedNumber;
}

// Columns 4 and 5 must be matched before the `col >= 3` test, or the computed increments would
// count as editable readings. Column 1 does not get here as the load, since contentOf answers it
// first.
ColumnContent loadSettlementColumn(int col) {
    if (col == 2) return ColumnContent::Elapsed;
    if (col == 4 || col == 5) return ColumnContent::Increment;
    return col >= 3 ? ColumnContent::Reading : ColumnContent::Unruled;
}

const RecordEditRules& rulesOf(const EditSheet& sheet) {
    return *sheet.rules;
}

// The lock, the key filter, the value check and the messages all start from this answer, so a
// column changed here changes in all of them together. Column 1 is settled as the load before the
// family's recordColumn is asked.
ColumnContent contentOf(const EditSheet& sheet, int col) {
    if (sheet.TableView == RecordView)
        return col == 1 ? ColumnContent::Load : rulesOf(sheet).recordColumn(sheet, col);
    // When the rules leave loadSettlementRules off, this view's columns are all Unruled, column 1
    // included: its keys are still limited to plain numbers by unruledKeyClass, but its finished
    // text is not checked.
    if (sheet.TableView == LoadSettlementView && rulesOf(sheet).loadSettlementRules)
        return col == 1 ? ColumnContent::Load : loadSettlementColumn(col);
    return ColumnContent::Unruled;
}

// Judges one key without looking at the text around it, so "1.2.3" can be typed into a number
// column; the check of the finished text has to catch it.
bool classTakes(KeyClass keys, int code, int mostCycles) {
    if (code == KeyBackspace) return true;
    const bool digit = code >= '0' && code <= '9';
    switch (keys) {
    case KeyClass::Number:
        return digit || code == '.';
    case KeyClass::SignedNumber:
        return digit || code == '.' || code == '-';
    case KeyClass::ClockTime:
        // The minus is here for the "--:--" of a load level's first row.
        return digit || code == ':' || code == '-';
    // With a largest cycle of 5 the keys 1 to 5 pass; with 12 every digit passes and it is left to
    // cycleCheck to refuse a 13.
    case KeyClass::Cycle:
        // Numbers of two digits and more take a 0 too; one digit only those up to the largest.
        return mostCycles >= 10 ? digit : code >= '1' && code <= '0' + mostCycles;
    case KeyClass::Free:
        return true;
    }
    return true;
}

// Views without rules of their own: the load takes plain numbers everywhere.
KeyClass unruledKeyClass(const EditSheet& sheet, int col) {
    if (col == 1) return KeyClass::Number;
    return rulesOf(sheet).unruledKeys(sheet, col);
}

KeyClass keyClassOf(const EditSheet& sheet, int col) {
    switch (contentOf(sheet, col)) {
    case ColumnContent::Load:
        return KeyClass::Number;
    case ColumnContent::Oil:
        // The minus key must pass where "--" stands for no pressure, or that mark could not be
        // typed.
        return rulesOf(sheet).oilDashForNoPressure ? KeyClass::SignedNumber : KeyClass::Number;
    case ColumnContent::Time:
        return KeyClass::ClockTime;
    case ColumnContent::Cycle:
        return KeyClass::Cycle;
    case ColumnContent::Unruled:
        if (sheet.TableView == RecordView && col == 0) return KeyClass::Free;
        return unruledKeyClass(sheet, col);
    // Readings come here, and so do the computed columns, whose editing cellEditRefused turns
    // down.
    default:
        return KeyClass::SignedNumber;
    }
}

// Whether a text's length counts: a typed one's does; a number taken from elsewhere (a
// workbook's cell, with up to 15 digits) is held as a single whatever its length.
enum class Length { Checked, Free };

// Each failing test beeps once: a text too long and too large beeps twice. The value is
// compared as the single it will be stored as.
EditVerdict numberCheck(QStringView text, const NumberRule& rule, Length length) {
    EditVerdict out;
    auto refuse = [&out] {
        out.accepted = false;
        ++out.beeps;
    };
    const std::optional<double> value = toNumber(text);
    // Length and parsing share one test and so one beep. Against a limit of 7 characters and 9999,
    // "12345678" fails here and again at the maximum, which makes two.
    if ((length == Length::Checked && text.size() > rule.maxLength) || !value) refuse();
    if (!value) return out;
    // A value beyond the single range cannot be stored, so it counts as too large.
    if (!std::isfinite(*value) || std::fabs(*value) > double(FLT_MAX)) {
        refuse();
        // Leaving here also protects the narrowing below: converting a double beyond float's range
        // is undefined behaviour.
        return out;
    }
    // Rounding comes before the comparison, so 99999999 against a maximum of 99999999 becomes
    // 100000000 and is refused although it was in range as typed.
    const double single = double(float(*value));
    if (single > rule.maximum || (rule.minimum && single < *rule.minimum)) refuse();
    return out;
}

// Readings take values either side of 0 alike: a displacement, and the average made of it.
NumberRule readingRule(double maximum) {
    // The 7 characters include sign and point: "-999.25" just fits, "-999.255" is one too long
    // when typed.
    return {7, maximum, -maximum};
}

EditVerdict readingCheck(QStringView text, double maximum, Length length) {
    // This must come before numberCheck, which would refuse the mark as no number and beep.
    if (text == u"--") return {}; // a gauge out of use or a row without readings
    return numberCheck(text, readingRule(maximum), length);
}

EditVerdict timeCheck(QStringView text) {
    EditVerdict out;
    // No beep is counted, since beeps stand for failed numeric tests.
    out.accepted = IsTimeStr(text);
    return out;
}

EditVerdict cycleCheck(QStringView text, int mostCycles) {
    EditVerdict out;
    const std::optional<double> value = toNumber(text);
    if (!value) return out; // the cycle may be left empty
    // A value too large for a single stays a double, which avoids an undefined conversion and
    // still fails the range test below.
    const double single = std::fabs(*value) > double(FLT_MAX) ? *value : double(float(*value));
    if (single < 1 || single > mostCycles) {
        out.accepted = false;
        out.beeps = 1;
    }
    return out;
}

// A reading without pressure marked "--" is taken, with the beep of the failed number and one more.
EditVerdict oilCheck(const EditSheet& sheet, QStringView text, Length length) {
    const RecordEditRules& rules = rulesOf(sheet);
    EditVerdict out = numberCheck(text, rules.oil, length);
    if (rules.oilDashForNoPressure && text == u"--") {
        ++out.beeps;
        // Overrides the refusal numberCheck has just set, so it has to follow that call. Since the
        // verdict is accepted, validateEditedText returns it with its beeps and without a message.
        out.accepted = true;
    }
    return out;
}

} // namespace

// One shared object, and its address matters: fieldNameOf compares the sheet's rules pointer with
// it to recognise an ordinary test. A copy with equal contents would lose the gauge numbers and
// the stroke's name in messages.
const RecordEditRules& ordinaryEditRules() {
    static const RecordEditRules rules{
        .timeColumn = ordinaryTimeColumn,
        .recordColumn = ordinaryRecordColumn,
        .unruledKeys = ordinaryUnruledKeys,
        .loadSettlementRules = true,
        .oil = {5, 199, {}},
        .oilDashForNoPressure = true,
        .widerReadingsWithOil = true,
        .averagesChecked = true,
        .gaugeOfColumn = ordinaryGaugeOfColumn,
    };
    return rules;
}

// A family without edit rules of its own falls back to the ordinary ones, so the result always
// refers to a rule set.
const RecordEditRules& editRulesOf(const FamilyRecords& records) {
    return records.editRules ? *records.editRules : ordinaryEditRules();
}

// The view, layout and columns are copied at the time of the call. After the view or the test's
// layout changes, a sheet built earlier describes the old table and must be built again.
EditSheet editSheetOf(const SessionParts& s) {
    EditSheet sheet;
    sheet.rules = &editRulesOf(familyOf(s.test).records);
    sheet.TableView = s.view.TableView;
    sheet.RecordLayout = s.test.RecordLayout;
    sheet.StandardCode = s.test.StandardCode;
    sheet.columns = recordtable::recordColumnsOf(s);
    return sheet;
}

// A locked column can still have a number rule: averages and increments are refused to the editor
// here, yet validate checks them for text that arrives through takesImportedText.
bool cellEditRefused(const EditSheet& sheet, int col) {
    switch (contentOf(sheet, col)) {
    case ColumnContent::Average:
    case ColumnContent::Interval:
    case ColumnContent::Elapsed:
    case ColumnContent::Increment:
        return true;
    default:
        return false;
    }
}

KeyOutcome keyTypedWhileEditing(const EditSheet& sheet, int col, int keyCode, int currentRow,
                                int rowCount) {
    KeyOutcome out;
    out.currentRow = currentRow;
    // Enter is handled ahead of the key classes, which would drop code 13 in every column but a
    // Free one. Rows count from 0: of 10 rows, row 8 moves to 9 and row 9 stays.
    if (keyCode == KeyEnter) {
        if (currentRow + 1 < rowCount) out.currentRow = currentRow + 1;
        return out;
    }
    out.accepted = classTakes(keyClassOf(sheet, col), keyCode, rulesOf(sheet).mostCycles);
    return out;
}

namespace {

// Selects the columns where a text such as "nan" gets its own message and where imported words are
// let through; times and elapsed minutes are not among them.
bool holdsNumbers(ColumnContent content) {
    switch (content) {
    case ColumnContent::Load:
    case ColumnContent::Oil:
    case ColumnContent::Cycle:
    case ColumnContent::Reading:
    case ColumnContent::Average:
    case ColumnContent::Increment:
        return true;
    default:
        return false;
    }
}

double readingMaximum(const EditSheet& sheet) {
    const bool large = rulesOf(sheet).widerReadingsWithOil && sheet.RecordLayout == Layout::VrtOil;
    return large ? 99999 : 9999;
}

// Typed and imported texts share this check and differ in `length` alone, so a limit changed here
// holds for both.
EditVerdict validate(const EditSheet& sheet, int col, QStringView text, Length length) {
    switch (contentOf(sheet, col)) {
    case ColumnContent::Load:
    case ColumnContent::Increment:
        // The dereference relies on numberRuleOf giving a rule for loads and increments in every
        // view. Returning nothing there for either would make this undefined behaviour.
        return numberCheck(text, *numberRuleOf(sheet, col), length);
    case ColumnContent::Oil:
        return oilCheck(sheet, text, length);
    case ColumnContent::Time:
        return timeCheck(text);
    case ColumnContent::Cycle:
        return cycleCheck(text, rulesOf(sheet).mostCycles);
    case ColumnContent::Reading:
        // The load-settlement table goes straight to the number check, so "--" is refused there,
        // unlike in the record view.
        if (sheet.TableView == LoadSettlementView)
            return numberCheck(text, *numberRuleOf(sheet, col), length);
        return readingCheck(text, readingMaximum(sheet), length);
    case ColumnContent::Average:
        if (!rulesOf(sheet).averagesChecked) return {};
        return readingCheck(text, readingMaximum(sheet), length);
    default:
        return {};
    }
}

QString numberText(double value) {
    // Fifteen digits keep limits readable: with the default six, 99999999 would appear as 1e+08.
    return QString::number(value, 'g', 15);
}

// "-9999 至 9999", "不大于 99999999".
QString rangeText(const NumberRule& rule) {
    return rule.minimum
               ? QStringLiteral("%1 至 %2").arg(numberText(*rule.minimum), numberText(rule.maximum))
               : QStringLiteral("不大于 %1").arg(numberText(rule.maximum));
}

// A number in range as typed may still leave it as the single it is stored as:
// "；“99999999”保存为 100000000", or nothing.
QString storedAsNote(QStringView text, const NumberRule& rule) {
    const std::optional<double> value = toNumber(text);
    if (!value) return {};
    const double single = double(float(*value));
    // The typed value must itself be in range. For 10000.1 against 9999 the range already explains
    // the refusal, so no note is added although the single differs.
    if (single != *value && *value <= rule.maximum && (!rule.minimum || *value >= *rule.minimum))
        return QStringLiteral("；“%1”保存为 %2").arg(text.trimmed(), numberText(single));
    return {};
}

// What the column takes, for the engineer: the range, the length, and the marks it takes besides.
QString rangeMessage(const EditSheet& sheet, int col, QStringView text) {
    const QString field = fieldNameOf(sheet, col);
    const ColumnContent content = contentOf(sheet, col);
    // Times and cycles are worded before numberRuleOf is asked, because it has no rule for them
    // and the message would come out empty.
    if (content == ColumnContent::Time)
        return QStringLiteral("%1：请输入 %2 之间的时刻（时:分，如 08:30），"
                              "荷载级的首行为“--:--”。")
            .arg(field, ClockTimeRange);
    if (content == ColumnContent::Cycle)
        return QStringLiteral("%1：请输入 1 至 %2 之间的数字。")
            .arg(field)
            .arg(rulesOf(sheet).mostCycles);
    const std::optional<NumberRule> rule = numberRuleOf(sheet, col);
    if (!rule) return {};
    // For gauge 2 with a maximum of 9999 the whole message reads "位移 2#：请输入 -9999 至 9999 之间的数字（最多
    // 7 个字符）。".
    const QString range = rule->minimum ? QStringLiteral(" %1 之间的数字").arg(rangeText(*rule))
                                        : QStringLiteral("%1 的数字").arg(rangeText(*rule));
    QString message =
        QStringLiteral("%1：请输入%2（最多 %3 个字符）").arg(field, range).arg(rule->maxLength);
    if (content == ColumnContent::Oil && rulesOf(sheet).oilDashForNoPressure)
        message += QStringLiteral("，没有油压的读数输入“--”");
    return message + storedAsNote(text, *rule) + u'。';
}

} // namespace

namespace {

enum class NoFinite { No, OutOfRange, NotANumber };

NoFinite noFiniteKind(QStringView text) {
    const QStringView trimmed = text.trimmed();
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        if (c.unicode() > 0x7f) return NoFinite::No;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    // from_chars takes no '+', and takes "nan" and "inf", which the numeric test never does.
    const std::size_t sign = !ascii.empty() && (ascii[0] == '+' || ascii[0] == '-') ? 1 : 0;
    if (sign == ascii.size()) return NoFinite::No;
    double value = 0;
    const char* last = ascii.data() + ascii.size();
    // For a number outside double's range from_chars still moves `end` past it but leaves `value`
    // at 0, so the text has to tell the two cases apart: "1e400" is out of range, "1e-400" is not.
    const auto [end, error] = std::from_chars(ascii.data() + sign, last, value);
    if (end != last) return NoFinite::No; // no number, or more than a number
    // Out of range is too large, or too small to be anything but 0 (a negative exponent).
    if (error == std::errc::result_out_of_range)
        return ascii.find("e-") == std::string::npos && ascii.find("E-") == std::string::npos
                   ? NoFinite::OutOfRange
                   : NoFinite::No;
    if (error != std::errc{}) return NoFinite::No;
    // NaN must be caught before the comparison below, which is false for it and would report it as
    // too large.
    if (std::isnan(value)) return NoFinite::NotANumber;
    // Catches what a double holds but a single does not, such as 1e39, and also infinity.
    return std::fabs(value) <= double(FLT_MAX) ? NoFinite::No : NoFinite::OutOfRange;
}

} // namespace

bool isNoFiniteSingle(QStringView text) {
    return noFiniteKind(text) != NoFinite::No;
}

bool namesNotANumber(QStringView text) {
    return noFiniteKind(text) == NoFinite::NotANumber;
}

QString noFiniteSingleMessage(QStringView text) {
    if (namesNotANumber(text))
        return QStringLiteral("“%1”不是数值，不能作为数据。").arg(text.trimmed().left(40));
    return QStringLiteral("“%1”超出数值范围（最大约3.4E+38），不能作为数据。")
        .arg(text.trimmed().left(40));
}

std::optional<NumberRule> numberRuleOf(const EditSheet& sheet, int col) {
    const bool loadSettlement = sheet.TableView == LoadSettlementView;
    switch (contentOf(sheet, col)) {
    case ColumnContent::Load:
        // With the larger limit, rounding to a single decides at the top end: 99999995 is stored
        // as 99999992 and passes, 99999996 becomes 100000000 and is refused.
        return loadSettlement ? NumberRule{6, 999999, {}} : NumberRule{9, 99999999, {}};
    case ColumnContent::Oil:
        return rulesOf(sheet).oil;
    case ColumnContent::Reading:
        return readingRule(loadSettlement ? 9999 : readingMaximum(sheet));
    case ColumnContent::Increment:
        return NumberRule{7, 9999, {}};
    case ColumnContent::Average:
        if (!rulesOf(sheet).averagesChecked) return std::nullopt;
        return readingRule(readingMaximum(sheet));
    default:
        return std::nullopt;
    }
}

QString fieldNameOf(const EditSheet& sheet, int col) {
    switch (contentOf(sheet, col)) {
    case ColumnContent::Load:
        return QStringLiteral("荷载");
    case ColumnContent::Oil:
        return QStringLiteral("油压");
    case ColumnContent::Time:
        return QStringLiteral("时间");
    case ColumnContent::Cycle:
        return QStringLiteral("循环号");
    case ColumnContent::Average:
        return QStringLiteral("平均位移");
    case ColumnContent::Increment:
        return QStringLiteral("位移增量");
    // Readings leave the switch to be named below, where the view and the rules decide how exact
    // the name can be.
    case ColumnContent::Reading:
        break;
    default:
        return QStringLiteral("第 %1 列").arg(col);
    }
    // The ordinary record view names its gauges and the jack stroke.
    if (sheet.TableView == RecordView && sheet.rules == &ordinaryEditRules()) {
        const recordtable::RecordColumns& cols = sheet.columns;
        if (col == cols.stroke()) return QStringLiteral("千斤顶行程");
        for (int k = 1; k <= (cols.twelveGauges() ? 12 : 4); ++k)
            if (col == cols.gauge(k)) return QStringLiteral("位移 %1#").arg(k);
    }
    // Also the name for readings of the load-settlement view and of families with their own rules.
    return QStringLiteral("位移");
}

EditVerdict validateEditedText(const EditSheet& sheet, int col, QStringView text) {
    EditVerdict out = validate(sheet, col, text, Length::Checked);
    if (out.accepted) return out;
    // Besides giving the clearer message, this keeps values beyond a single away from
    // rangeMessage, whose stored-as note narrows the number to a float.
    if (holdsNumbers(contentOf(sheet, col)) && isNoFiniteSingle(text))
        out.message = noFiniteSingleMessage(text);
    else
        out.message = rangeMessage(sheet, col, text);
    return out;
}

bool takesImportedText(const EditSheet& sheet, int col, QStringView text) {
    // Decided before validate, which would refuse a word in a load column as a failed number. So
    // "--" or a word passes, while "nan" does not.
    if (holdsNumbers(contentOf(sheet, col)) && !toNumber(text)) return !isNoFiniteSingle(text);
    // Without the length limit an imported 12.3456789 passes in a gauge column, though its 10
    // characters would be refused when typed.
    return validate(sheet, col, text, Length::Free).accepted;
}

QString numberRangeOf(const EditSheet& sheet, int col, QStringView text) {
    const std::optional<NumberRule> rule = numberRuleOf(sheet, col);
    return rule ? rangeText(*rule) + storedAsNote(text, *rule) : QString();
}

} // namespace vrt
