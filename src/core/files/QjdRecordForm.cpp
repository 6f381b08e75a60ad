// The jack and sensor record dialog's boxes and its confirmation: numbers read with a point in
// full single precision, and fields the user left alone stored again byte for byte.
#include "core/files/QjdRecordForm.h"

#include "core/app/ProgramTitle.h"
#include "core/base/VbNumber.h"
#include "core/files/QjdEditor.h"

#include <array>
#include <charconv>

namespace vrt {

namespace {

// The single-precision value of a number typed with a point; nothing for any other text and
// for a number no single-precision value holds.
std::optional<float> singleOf(const QString& text) {
    if (!isNumeric(text)) return std::nullopt;
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed before
    // the call.
    QByteArray ascii = text.trimmed().toLatin1();
    if (ascii.startsWith('+')) ascii.remove(0, 1);
    float value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constEnd(), value);
    // The end is compared as well because from_chars stops without an error at the first character
    // it cannot use: "12,5" would otherwise be read as 12. A number such as 1e39 is refused
    // through the error code.
    if (error != std::errc() || end != ascii.constEnd()) return std::nullopt;
    return value;
}

// Only the characters 0x20 to 0x7E pass, so one character is one byte and the eight that
// confirmQjdRecord allows fit the 20 bytes of Number.
bool singleByteNumber(const QString& number) {
    for (const QChar c : number)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) return false;
    return true;
}

} // namespace

// Without a precision, std::to_chars writes the shortest text that from_chars turns back into the
// same value, so 0.1f shows as "0.1". The grids' rounded text would not do here, as confirming an
// edit could then shift the value.
QString qjdValueText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return singleText(value);
    return QString::fromLatin1(buffer, end - buffer);
}

QjdCaptions qjdCaptions(bool sensor, int type) {
    if (!sensor)
        return {QStringLiteral("千斤顶编号："), QStringLiteral("千斤顶类型："),
                QStringLiteral("额定出力："), QStringLiteral("额定压力：")};
    if (type == 0)
        return {QStringLiteral("传感器编号："), QStringLiteral("传感器类型："),
                QStringLiteral("满量程kN："), QStringLiteral("标定系数：")};
    return {QStringLiteral("传感器编号："), QStringLiteral("传感器类型："),
            QStringLiteral("满量程MPa："), QStringLiteral("灵敏度mV/V：")};
}

// The order matters: an entry's place in the list is the number stored as Type.
QStringList qjdTypeEntries(bool sensor) {
    if (sensor) return {QStringLiteral("力传感器"), QStringLiteral("油压传感器")};
    return {QStringLiteral("单油路"), QStringLiteral("双油路")};
}

// The boxes come in as a copy, and those not named here keep what was typed.
QjdBoxes chooseQjdType(QjdBoxes boxes, bool sensor, int type) {
    boxes.type = type;
    if (!sensor) return boxes;
    if (type == 0) {
        boxes.value1.clear();
        boxes.value1Enabled = true;
    } else {
        boxes.value1 = QStringLiteral("80");
        boxes.value1Enabled = false;
    }
    return boxes;
}

QjdBoxes loadQjdBoxes(const QjdEditor& editor, const QjdEditRequest& request) {
    const auto& records = editor.records();
    if (!request.position || *request.position < 0 || *request.position >= int(records.size())) {
        // A new record starts as type 1, which gives a sensor the fixed "80". A position outside
        // the list also opens this way, but confirmQjdRecord refuses it instead of adding a
        // record.
        QjdBoxes boxes = chooseQjdType({}, request.sensor, 1);
        if (!request.sensor) boxes.value1.clear();
        return boxes;
    }
    const QjdRecord& r = records[std::size_t(*request.position)];
    // The combo has two entries, so any stored Type other than 0 shows as the second. This call
    // must come before the stored values are filled in, because it sets value 1 itself; the
    // disabled state it gives an oil-pressure sensor remains.
    QjdBoxes boxes = chooseQjdType({}, request.sensor, r.Type == 0 ? 0 : 1);
    boxes.number = r.Number.text();
    boxes.value1 = qjdValueText(r.Value1);
    boxes.value2 = qjdValueText(r.Value2);
    boxes.value3 = qjdValueText(r.Value3);
    boxes.value4 = qjdValueText(r.Value4);
    return boxes;
}

// All checks work on a local record, and the editor is touched only by the store at the end, so a
// refusal changes neither list nor file.
QjdConfirmation confirmQjdRecord(QjdEditor& editor, const QjdEditRequest& request,
                                 const QjdBoxes& typed, const QjdBoxes& loaded) {
    const auto refuse = [](const QString& text) {
        return QjdConfirmation{false, programTitle(), text};
    };
    if (typed.number.trimmed().isEmpty() || typed.value1.trimmed().isEmpty() ||
        typed.value2.trimmed().isEmpty())
        return refuse(QStringLiteral("请正确填写！"));
    // The number and the values are named as the dialog labels them, a sensor's as a sensor's.
    const QjdCaptions captions = qjdCaptions(request.sensor, typed.type);
    // The captions end in a full-width colon, which would look wrong inside a message.
    const auto field = [](QString caption) { return caption.remove(u'：'); };
    const QString number = field(captions.number);
    if (typed.number.size() > 8) return refuse(QStringLiteral("%1长度不能超过8位！").arg(number));
    if (!singleByteNumber(typed.number))
        return refuse(QStringLiteral("%1输入错误，请重新输入！（%1为1至8位半角字母、数字或符号）")
                          .arg(number));

    const bool modify = request.position && *request.position >= 0 &&
                        *request.position < int(editor.records().size());
    if (request.position && !modify) return refuse(QStringLiteral("要修改的记录不在参数文件中。"));
    // Starting from the stored record lets every field that is not assigned below keep its old
    // content.
    QjdRecord r = modify ? editor.records()[std::size_t(*request.position)] : QjdRecord{};
    // A box the user left as it opened keeps its field as stored (NUL padding, odd codes).
    const auto kept = [&](const QString QjdBoxes::*box) {
        // Without a record to modify nothing counts as kept: the "80" a new sensor opens with is
        // untouched, yet it must still be parsed and stored.
        return modify && typed.*box == loaded.*box;
    };
    struct ValueBox {
        const QString QjdBoxes::*box;
        float QjdRecord::*stored;
        QString name;
    };
    // Each row ties a box to its record field and to the name used in the error message, so the
    // loop treats all four alike.
    const std::array<ValueBox, 4> values{{
        {&QjdBoxes::value1, &QjdRecord::Value1, field(captions.value1)},
        {&QjdBoxes::value2, &QjdRecord::Value2, field(captions.value2)},
        {&QjdBoxes::value3, &QjdRecord::Value3, QStringLiteral("方程系数a")},
        {&QjdBoxes::value4, &QjdRecord::Value4, QStringLiteral("方程系数b")},
    }};
    for (const ValueBox& v : values) {
        if (kept(v.box)) continue;
        const QString& text = typed.*v.box;
        if (text.trimmed().isEmpty()) { // only the a and b boxes may be left empty
            r.*v.stored = 0;
            continue;
        }
        const auto value = singleOf(text);
        if (!value)
            return refuse(
                QStringLiteral(
                    "%1：数值输入错误，请重新输入！（%1应为数字，如 5000、-12.5 或 0.025，"
                    "绝对值不超过 3.4×10³⁸）")
                    .arg(v.name));
        r.*v.stored = *value;
    }
    if (request.sensor) {
        // A sensor stored with Kind 5 keeps the 5. Only 0 is replaced, since it would put the
        // record in the jack grid.
        if (r.Kind == 0) r.Kind = 1;
    } else {
        r.Kind = 0;
    }
    if (!kept(&QjdBoxes::number)) r.Number.setText(typed.number);
    // A stored Type of 7 opens as entry 1; if the choice is not changed, the 7 stays instead of
    // becoming 1.
    if (!(modify && typed.type == loaded.type)) r.Type = static_cast<std::int16_t>(typed.type);

    // An empty position makes the editor append. When the write fails the editor restores its
    // list, and the refusal leaves `stored` false, so the typed boxes can be confirmed again.
    if (const auto failure = editor.store(modify ? request.position : std::nullopt, r))
        return refuse(QStringLiteral("%1\n记录未保存。").arg(*failure));
    return {true, programTitle(),
            modify ? QStringLiteral("修改成功！") : QStringLiteral("添加成功！")};
}

} // namespace vrt
