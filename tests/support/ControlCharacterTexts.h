// A test whose every printed header text holds control characters (a damaged header item, a
// file read in another layout), with the page header and footer and the equipment page on.
#pragma once

#include "core/model/RecordTable.h"
#include "core/model/Session.h"

#include <QString>

namespace vrt::testsupport {

// "\x01", a vertical tab and "\x1f" around the first characters of a text.
inline QString withControlCharacters(const QString& text) {
    return QChar(0x01) + text.left(6) + QChar(0x0b) + QChar(0x1f);
}

inline void putControlCharactersIntoHeaderTexts(Session& s) {
    for (HeaderItem item :
         {HeaderItem::ProjectCaption, HeaderItem::NumberCaption,    HeaderItem::DateCaption,
          HeaderItem::SizeCaption,    HeaderItem::LengthCaption,    HeaderItem::ProjectName,
          HeaderItem::TestDate,       HeaderItem::JackNumber,       HeaderItem::JackModel,
          HeaderItem::SensorNumber,   HeaderItem::SensorModel,      HeaderItem::InstrumentModel,
          HeaderItem::HostNumber,     HeaderItem::ControllerNumber, HeaderItem::GaugeModel,
          HeaderItem::GaugeNumbers,   HeaderItem::DrawWireModel,    HeaderItem::DrawWireNumber,
          HeaderItem::TestName,       HeaderItem::TestEngineer,     HeaderItem::Tester,
          HeaderItem::StandardName})
        setHeaderText(s.test.RecordTable, item,
                      withControlCharacters(headerText(s.test.RecordTable, item)));
    setHeaderText(s.test.RecordTable, HeaderItem::PileOrTestNumber, u"ZH-17\x01");
    SettingsRecords& settings = s.options.SettingsTable;
    settings.setText(Setting::PageHeaderText, withControlCharacters(QStringLiteral("桩基检测")));
    settings.setText(Setting::PageFooterText, withControlCharacters(QStringLiteral("第%d页")));
    settings.setText(Setting::PrintPageHeader, u"1");
    settings.setText(Setting::PrintPageFooter, u"1");
    settings.setText(Setting::PrintEquipmentTable, u"1");
}

} // namespace vrt::testsupport
