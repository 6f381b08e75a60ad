// Decodes the instrument's status flags of a raw reading into the remarks text.
#include "core/model/StatusRemarks.h"

#include "core/files/DataFileFormats.h"
#include "core/model/Header.h"
#include "core/model/TestDocument.h"

namespace vrt {

// Turns the 20-byte status field of a raw reading into Chinese remarks, or returns its stored text
// when the file kind keeps no flags there. statusReadingOf gathers what depends on the open test,
// and statusRemarks then needs only that and the field's bytes. Byte 1 holds the basic flags and
// byte 6 the under-pressure flag, while bytes 8 and 9 count only for a delayed reading with the
// extra firmware bits. A new file kind with flag bytes must be added to the switch, or its bytes
// are shown as text.
bool statusIsFlagCoded(const QString& path) {
    switch (dataFileKind(path)) {
    case DataFileKind::Vrt:
    case DataFileKind::Vmk:
    case DataFileKind::Horizontal:
    case DataFileKind::SelfBalanced:
        return true;
    case DataFileKind::Vhn:
    case DataFileKind::Other:
        break;
    }
    return false;
}

StatusReading statusReadingOf(const TestDocument& s) {
    const RowTable& t = s.test.RecordTable;
    const auto kind = headerNumber(t, HeaderItem::RawCopySensorKind);
    const double k = kind ? *kind : 1.0;
    // Affects only the wording for an unconnected sensor: kinds 1 and 2 name the oil pressure
    // sensor, any other, such as 3, the force sensor.
    return {statusIsFlagCoded(s.CurrentFilePath), isInstrumentFile(t), s.test.FirmwareExtras,
            k == 1.0 || k == 2.0};
}

QString statusRemarks(const FixedText<20>& status, const StatusReading& how) {
    if (!how.flagCoded) return status.text();
    // A field of blanks only is one nothing was ever recorded in: the program pads its own rows
    // with blanks, and a blank's 0x20 would otherwise read as delayed acquisition.
    if (status == FixedText<20>()) return {};
    const std::uint8_t b1 = status.byteAt(1);
    QString text;
    // The word for displacement is written once, ahead of the gauge numbers: 0x05 gives "位移1 3".
    if (b1 & 0x0F) text = QStringLiteral("位移");
    if (b1 & 0x01) text += u"1 ";
    if (b1 & 0x02) text += u"2 ";
    if (b1 & 0x04) text += u"3 ";
    if (b1 & 0x08) text += u"4 ";
    if (b1 & 0x10) text += u"时间 ";
    const bool delayed = b1 & 0x20;
    // Put in front because the gauge and time words are already in the text: 0x21 starts with
    // "延时采集 位移1".
    if (delayed) text.prepend(u"延时采集 ");
    if (b1 & 0x40) text += u"手动 ";
    if (how.instrumentFile && (status.byteAt(6) & 0x01)) text += u"欠压 ";
    // Without the extra firmware bits a delayed reading shows this one remark and drops the words
    // gathered so far, so 0x21 gives just "延时采集".
    if (delayed && !how.firmwareExtras) return QStringLiteral("延时采集");
    if (delayed) {
        static const char16_t* const first[8] = {
            u"主机断电 ", u"测控器断电 ",     u"通信故障 ",       u"荷载低于补载值 ",
            nullptr,      u"位移传感器未连 ", u"加载保护时间到 ", u"位移不均匀报警 "};
        const std::uint8_t a1 = status.byteAt(8);
        for (int bit = 0; bit < 8; ++bit) {
            if (!(a1 & (1u << bit))) continue;
            // Bit 4 has no entry in the table because its wording depends on the sensor, so it
            // must be caught before the table is indexed.
            if (bit == 4)
                text += how.oilSensor ? u"油压传感器未连 " : u"测力传感器未连 ";
            else
                text += QStringView(first[bit]);
        }
        static const char16_t* const second[3] = {u"位移平均值报警 ", u"位移量程报警 ",
                                                  u"手动暂停 "};
        const std::uint8_t a2 = status.byteAt(9);
        // Only the low three bits have a meaning here; higher ones are ignored. 0x05 adds "位移平均值报警
        // 手动暂停".
        for (int bit = 0; bit < 3; ++bit)
            if (a2 & (1u << bit)) text += QStringView(second[bit]);
    }
    return text.trimmed();
}

} // namespace vrt
