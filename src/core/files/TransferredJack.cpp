// The transferred jack and sensor dialog's loading and confirmation.
#include "core/files/TransferredJack.h"

#include "core/base/VbNumber.h"
#include "core/model/Header.h"
#include "core/model/Session.h"
#include "core/platform/Asker.h"

namespace vrt {

TransferredJack loadTransferredJack(const Session& s) {
    const RowTable& t = s.test.RecordTable;
    TransferredJack j;
    j.jackNumber = headerText(t, 12, Field::A);
    j.pressure = headerText(t, 14, Field::A);
    j.output = headerText(t, 15, Field::A);
    j.jacks = headerText(t, 6, Field::A);
    j.sensorNumber = headerText(t, 9, Field::C);
    j.range = headerText(t, 10, Field::C);
    j.sensitivity = headerText(t, 11, Field::C);
    const auto kind = toNumber(headerText(t, 12, Field::C)).value_or(1);
    j.oilSensor = kind == 1 || kind == 2;
    return j;
}

JackBox confirmTransferredJack(Session& s, const TransferredJack& j, Asker& asker) {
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
    setHeaderText(t, 6, Field::A, j.jacks.trimmed());
    setHeaderText(t, 12, Field::A, j.jackNumber.trimmed());
    setHeaderText(t, 14, Field::A, j.pressure.trimmed());
    setHeaderText(t, 15, Field::A, j.output.trimmed());
    setHeaderText(t, 9, Field::C, j.sensorNumber.trimmed());
    setHeaderText(t, 10, Field::C, j.range.trimmed());
    setHeaderText(t, 11, Field::C, j.sensitivity.trimmed());
    setHeaderText(t, 12, Field::C, j.oilSensor ? u"1" : u"3");
    copyJackData(t); // marks "7K2A" and copies into 1 E to 10 E
    return JackBox::None;
}

} // namespace vrt
