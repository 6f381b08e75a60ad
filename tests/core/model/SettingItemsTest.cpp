// The names of the settings fields: one place each, the places the settings file uses, and the
// accessors by name.
#include "core/model/SettingItems.h"

#include "core/model/Settings.h"
#include "core/report/SettingsCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vrt;

namespace {

// Checks the table of setting names against the records of the settings file, the catalogue and
// the accessors. The first test gathers the place, a record and a field, of every named setting
// and report title and compares each pair, so no two names can share a value. The next two tie the
// places to the catalogue and to positions written out by hand. The last one runs validateSettings
// first, since the values it expects are put in by that call, and then compares reading with and
// without the catalogue's defaults.
TEST(SettingNames, EverySettingHasAPlaceOfItsOwn) {
    std::vector<SettingPlace> places;
    for (const auto& [setting, place] : SettingPlaces) places.push_back(placeOf(setting));
    for (int k = 0; k < ReportTitleCount; ++k) places.push_back(reportTitleSetting(k));
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "record " << places[i].record);
        EXPECT_GE(places[i].record, 0);
        EXPECT_LT(places[i].record, SettingsRecords::RecordCount);
        EXPECT_NE(places[i].field, Field::D);
        EXPECT_NE(places[i].field, Field::E);
        for (std::size_t j = i + 1; j < places.size(); ++j) EXPECT_FALSE(places[i] == places[j]);
    }
}

// Goes from the catalogue to the names: an entry whose record and field no name points to fails
// here, with its meaning in the message.
TEST(SettingNames, EveryCataloguedFieldHasAName) {
    for (const SettingsEntry& e : settingsCatalogue()) {
        SCOPED_TRACE(e.meaning);
        bool named = false;
        for (const auto& [setting, place] : SettingPlaces)
            named = named || place == SettingPlace{e.record, e.field};
        EXPECT_TRUE(named);
    }
}

// One expected position: the place found through a name, beside the record and field it must come
// to. The numbers are typed in, so a wrong entry in the table of names cannot confirm itself.
struct KnownSettingPlace {
    SettingPlace place;
    int record;
    Field field;
};

// The places as the settings file lays them out, written out apart from the table of names.
TEST(SettingNames, AValueWrittenByNameIsReadBackByRecordAndField) {
    // Several entries share a record and differ in the field, as with record 60 and its fields A,
    // B and C. The first and the last report title pin the two ends of their range, records 100
    // and 149.
    const KnownSettingPlace known[] = {
        {placeOf(Setting::PrintRecordTable), 0, Field::B},
        {placeOf(Setting::PrintEquipmentTable), 16, Field::B},
        {placeOf(Setting::RightMargin), 44, Field::B},
        {placeOf(Setting::PageHeaderText), 41, Field::C},
        {placeOf(Setting::SignatureLines), 50, Field::C},
        {placeOf(Setting::LastSerialNumber), 56, Field::A},
        {placeOf(Setting::SelfBalancedTableVariant), 53, Field::C},
        {placeOf(Setting::DrawManualReadings), 60, Field::A},
        {placeOf(Setting::TimeEditMode), 60, Field::B},
        {placeOf(Setting::SlgtDrawsUnloading), 60, Field::C},
        {placeOf(Setting::OilPressureFormat), 63, Field::A},
        {placeOf(Setting::ClockWalk), 65, Field::A},
        {placeOf(Setting::PrintSingleCycleLogCurve), 77, Field::B},
        {placeOf(Setting::NewTestUnloading), 78, Field::B},
        {placeOf(Setting::SummaryWithReducedCurves), 78, Field::A},
        {placeOf(Setting::DashedUnloading), 85, Field::A},
        {placeOf(Setting::GridLineColour), 90, Field::B},
        {placeOf(Setting::SpareOption3), 97, Field::A},
        {reportTitleSetting(0), 100, Field::C},
        {reportTitleSetting(ReportTitleCount - 1), 149, Field::C},
        {placeOf(Setting::LastHostNumber), 150, Field::C},
        {placeOf(Setting::LastTester), 165, Field::C},
        {placeOf(Setting::LastPressureMode), 167, Field::C},
    };
    SettingsRecords settings;
    int n = 0;
    for (const KnownSettingPlace& k : known) {
        SCOPED_TRACE(testing::Message() << "record " << k.record);
        // Each entry writes a number of its own, so a value left by an earlier entry cannot pass
        // for this one.
        const QString value = QString::number(++n);
        // Written through the place and read back through the bare record and field, so the two
        // ways of addressing have to agree.
        settings.setText(k.place, value);
        EXPECT_EQ(settings.text(k.record, k.field), value);
    }
}

TEST(SettingNames, AccessorsByNameReadTheValidatedOptions) {
    SettingsRecords settings;
    // Fills in the options it knows. The values expected down to the grid line colour depend on
    // this call, as nothing else has been stored.
    validateSettings(settings);
    EXPECT_TRUE(settings.flag(Setting::DrawManualReadings));
    EXPECT_FALSE(settings.flag(Setting::ClockWalk));
    EXPECT_EQ(settings.number(Setting::NewTestMaxLoadingDisplacement), 12);
    EXPECT_EQ(settings.number(Setting::NewTestFinalDisplacement), 6);
    EXPECT_EQ(settings.text(Setting::FirstBackgroundColour), u"15987699");
    EXPECT_TRUE(settings.isNumber(Setting::GridLineColour));
    // Fields nobody validates stay empty: no number, and the fallback stands in for one.
    EXPECT_FALSE(settings.isNumber(Setting::PrintRecordTable));
    // The fallback 7 is returned because the field is empty; settingNumber below takes no fallback
    // and finds the default in the catalogue instead.
    EXPECT_EQ(settings.number(Setting::PrintRecordTable, 7), 7);
    // The report's reading gives such a field its catalogued default.
    EXPECT_TRUE(settingOn(settings, Setting::PrintSummaryTable));
    EXPECT_EQ(settingNumber(settings, Setting::PageNumberFormat), 2);
    // Stops the test when there is no entry, since the next line reads through the pointer.
    ASSERT_NE(catalogueEntry(Setting::SignatureLines), nullptr);
    // The default is text, compared character by character, so its leading zeros count.
    EXPECT_STREQ(catalogueEntry(Setting::SignatureLines)->load, "001000");
}

} // namespace
