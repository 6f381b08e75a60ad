// The transferred jack and sensor dialog's loading and confirmation.
#include "core/files/TransferredJack.h"

#include "core/base/VbNumber.h"
#include "core/model/Header.h"
#include "core/model/TestDocument.h"
#include "core/platform/Asker.h"

namespace vrt {

// Moves seven texts and one flag between the test's header and a plain struct, so the entries can
// be edited without touching the test. Loading only reads; confirming checks five entries before
// its first write, so a refused entry leaves the header as it was.
TransferredJack loadTransferredJack(const TestDocument& s) {
    const RowTable& t = s.test.RecordTable;
    TransferredJack j;
    j.jackNumber = headerText(t, HeaderItem::JackNumber);
    j.pressure = headerText(t, HeaderItem::RatedJackPressure);
    j.output = headerText(t, HeaderItem::RatedJackOutput);
    j.jacks = headerText(t, HeaderItem::JackCount);
    j.sensorNumber = headerText(t, HeaderItem::SensorNumber);
    j.range = headerText(t, HeaderItem::SensorRange);
    j.sensitivity = headerText(t, HeaderItem::SensorSensitivity);
    // Text that is no number counts as 1, so it loads as an oil sensor; 3 gives false.
    const auto kind = toNumber(headerText(t, HeaderItem::SensorKind)).value_or(1);
    j.oilSensor = kind == 1 || kind == 2;
    return j;
}

JackBox confirmTransferredJack(TestDocument& s, const TransferredJack& j, Asker& asker) {
    // The order decides which box is reported when several are wrong. The jack and sensor numbers
    // are not checked, so they may hold any text.
    const std::pair<const QString*, JackBox> checks[] = {{&j.pressure, JackBox::Pressure},
                                                         {&j.output, JackBox::Output},
                                                         {&j.range, JackBox::Range},
                                                         {&j.sensitivity, JackBox::Sensitivity},
                                                         {&j.jacks, JackBox::Jacks}};
    for (const auto& [text, box] : checks)
        if (!toNumber(*text)) {
            asker.tell(QStringLiteral("警告！"), QStringLiteral("请输入数字！"), Icon::Exclamation);
            return box;
        }
    RowTable& t = s.test.RecordTable;
    // The typed text is stored, not the parsed number: " 20.0 " becomes "20.0".
    setHeaderText(t, HeaderItem::JackCount, j.jacks.trimmed());
    setHeaderText(t, HeaderItem::JackNumber, j.jackNumber.trimmed());
    setHeaderText(t, HeaderItem::RatedJackPressure, j.pressure.trimmed());
    setHeaderText(t, HeaderItem::RatedJackOutput, j.output.trimmed());
    setHeaderText(t, HeaderItem::SensorNumber, j.sensorNumber.trimmed());
    setHeaderText(t, HeaderItem::SensorRange, j.range.trimmed());
    setHeaderText(t, HeaderItem::SensorSensitivity, j.sensitivity.trimmed());
    // Only 1 or 3 is written, so a loaded 2 is stored as 1.
    setHeaderText(t, HeaderItem::SensorKind, j.oilSensor ? u"1" : u"3");
    // Runs last, so that the copies take the values just written.
    copyJackData(t); // marks "7K2A" and copies into the raw-data copies
    return JackBox::None;
}

} // namespace vrt
