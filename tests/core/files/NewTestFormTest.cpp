// The new-test dialog's controls: the opening from the settings, the kind and table rules, the
// key filter and the corrections of the displacement boxes.
#include "core/files/NewTestForm.h"

#include "core/model/Session.h"

#include <gtest/gtest.h>

using namespace vrt;

namespace {

// A session whose settings hold the displacement records and the option flags given.
Session newTestSettings(const char16_t* maximum, const char16_t* final, const char16_t* initial,
                        bool flags = true) {
    Session s;
    // Validation comes before the values are set, so that odd ones such as "abc" or "-3" reach the
    // form as given and the form alone has to deal with them.
    validateSettings(s.options.SettingsTable);
    SettingsRecords& r = s.options.SettingsTable;
    r.setText(87, Field::A, maximum);
    r.setText(88, Field::A, final);
    r.setText(89, Field::A, initial);
    const char16_t* flag = flags ? u"1" : u"0";
    // The four flags move together. 78 B is the tick for unloading; a test that needs it to differ
    // from the rest sets it again afterwards, as the kind rules test does.
    r.setText(78, Field::B, flag);
    r.setText(63, Field::A, flag);
    r.setText(86, Field::A, flag);
    r.setText(93, Field::A, flag);
    return s;
}

TEST(NewTestForm, OpensWithTheRememberedDisplacementsCorrected) {
    struct Case {
        const char16_t *maximum, *final, *initial;
        const char *shownMax, *shownFinal, *shownInitial;
    };
    // The final displacement has to be below the maximum, and being equal is not enough. If it is
    // not, it becomes a smaller whole number that fits two thirds of the maximum with the fraction
    // dropped: 6 gives 4, and 10 gives 6. Text that is no number and negative values count as 0,
    // and a maximum of 0 pulls the final value down to 0.
    const Case cases[] = {
        {u"12", u"9", u"0", "12.00", "9.00", "0.00"},   {u"6", u"9", u"0", "6.00", "4.00", "0.00"},
        {u"10", u"10", u"0", "10.00", "6.00", "0.00"},  {u"0", u"9", u"0", "0.00", "0.00", "0.00"},
        {u"abc", u"-3", u"-1", "0.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        const Session s = newTestSettings(c.maximum, c.final, c.initial);
        // The form is const, so the corrections seen here come from its constructor and not from a
        // later focus loss.
        const NewTestForm d(s, StandardCatalogue::shipped());
        EXPECT_EQ(d.view().maxDisplacement, QString::fromLatin1(c.shownMax)) << c.shownMax;
        EXPECT_EQ(d.view().finalDisplacement, QString::fromLatin1(c.shownFinal)) << c.shownMax;
        EXPECT_EQ(d.view().initialDisplacement, QString::fromLatin1(c.shownInitial));
    }
}

TEST(NewTestForm, EveryOpeningStartsOnASlowPileTest) {
    Session s = newTestSettings(u"12", u"9", u"0", false);
    s.test.StandardCode = 13; // an uplift test open: it does not choose the dialog's start
    const NewTestForm d(s, StandardCatalogue::shipped());
    EXPECT_EQ(d.view().testKind, FamilyId::CompressionPile);
    EXPECT_FALSE(d.view().loadSettlementTable);
    // The text shown and the codes below must belong to the same entry, since the user goes by the
    // text while the new test is built from the codes.
    EXPECT_EQ(d.view().list.at(d.view().position), u"JGJ 106-2014 慢速");
    EXPECT_EQ(d.EntryStandardCode(), 5);
    EXPECT_EQ(d.EntryTestTypeCode(), 1);
    EXPECT_EQ(d.view().startLevel, u"2");
    EXPECT_EQ(d.view().loadUnit, u"kN");
    EXPECT_FALSE(d.view().plateAreaShown);
    EXPECT_EQ(d.view().list.back(), u"自定义");
    // The option flags come from the settings; without "生成位移数据" no displacement box is open.
    EXPECT_FALSE(d.view().includeUnloading);
    EXPECT_FALSE(d.view().includeOil);
    EXPECT_FALSE(d.view().makeDisplacements);
    EXPECT_FALSE(d.view().maxEnabled);
    EXPECT_FALSE(d.view().finalEnabled);
}

TEST(NewTestForm, KindRulesSetUnitStartLevelAndChecks) {
    Session s = newTestSettings(u"12", u"9", u"0");
    // Unloading is off in the settings, so the tick that appears for an anchor can only come from
    // the kind rule, and its going away afterwards shows the return to the settings.
    s.options.SettingsTable.setText(78, Field::B, u"0");
    NewTestForm d(s, StandardCatalogue::shipped());
    // A start level of 4 is not the value of any kind tested here, which makes the reset on a
    // change of kind visible.
    d.setBoxText(NewTestBox::StartLevel, QStringLiteral("4"));

    d.chooseKind(FamilyId::Plate);
    EXPECT_TRUE(d.view().plateAreaShown);
    EXPECT_EQ(d.view().plateArea, u"1.0");
    EXPECT_EQ(d.view().loadUnit, u"kPa");
    EXPECT_EQ(d.view().startLevel, u"1");

    d.chooseKind(FamilyId::Anchor);
    EXPECT_TRUE(d.view().includeUnloading);
    // For an anchor the tick is forced and locked, so the user cannot make an anchor test without
    // unloading here.
    EXPECT_FALSE(d.view().includeUnloadingEnabled);
    EXPECT_EQ(d.view().startLevel, u"2");

    d.chooseKind(FamilyId::CompressionPile);
    EXPECT_FALSE(d.view().includeUnloading); // settings 78 B again
    EXPECT_TRUE(d.view().includeUnloadingEnabled);
    EXPECT_FALSE(d.view().plateAreaShown);
    EXPECT_EQ(d.view().loadUnit, u"kN");

    // Gauges 3# and 4# follow the kinds that read four gauges.
    d.chooseKind(FamilyId::SelfBalanced);
    EXPECT_TRUE(d.view().gauges[2] && d.view().gauges[3]);
    d.chooseKind(FamilyId::Uplift);
    // Both gauges must be off: one left on from the self-balanced choice would make this fail.
    EXPECT_FALSE(d.view().gauges[2] || d.view().gauges[3]);
}

TEST(NewTestForm, LoadSettlementTableIsForPilePlateAndUpliftOnly) {
    const Session s = newTestSettings(u"12", u"9", u"0");
    NewTestForm d(s, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::Uplift);
    // Turning the table on moves the choice from uplift to the pile kind. After that a horizontal
    // choice is ignored without a message, while a plate is accepted.
    d.chooseLoadSettlementTable(true);
    EXPECT_EQ(d.view().testKind, FamilyId::CompressionPile);
    // The pile rule ticks the record options again; they stay out of reach in their frame.
    EXPECT_FALSE(d.view().recordOptionsEnabled);
    d.chooseKind(FamilyId::Horizontal); // cannot be chosen
    EXPECT_EQ(d.view().testKind, FamilyId::CompressionPile);
    d.chooseKind(FamilyId::Plate);
    EXPECT_EQ(d.view().testKind, FamilyId::Plate);

    // Turning the table off keeps the plate chosen under it and opens the horizontal kind again.
    d.chooseLoadSettlementTable(false);
    EXPECT_EQ(d.view().testKind, FamilyId::Plate);
    EXPECT_TRUE(d.view().makeDisplacements);
    EXPECT_TRUE(d.view().kindEnabled[std::size_t(FamilyId::Horizontal)]);
}

// The filter judges one key at a time and knows nothing of the text so far, so "1..2" can still be
// typed and has to be caught later, on focus loss or by OK.
TEST(NewTestForm, KeyFilterTakesDigitsPointAndBackspace) {
    for (QChar key : {QChar(u'0'), QChar(u'9'), QChar(u'.'), QChar(8)})
        EXPECT_TRUE(NewTestForm::takesKey(key)) << int(key.unicode());
    // The minus sign and the control codes 3, 22 and 24, which are Ctrl+C, Ctrl+V and Ctrl+X, are
    // turned away. Text set through setBoxText does not pass this filter, so negative values still
    // need their own checks.
    for (QChar key : {QChar(u'a'), QChar(u'-'), QChar(u','), QChar(3), QChar(22), QChar(24)})
        EXPECT_FALSE(NewTestForm::takesKey(key)) << int(key.unicode());
}

TEST(NewTestForm, DisplacementBoxesAreCorrectedOnFocusLoss) {
    struct Case {
        const char *maximum, *initial, *final;
        int box;
        const char* typed;
        const char *wantMax, *wantInitial, *wantFinal;
    };
    const int I = NewTestBox::InitialDisplacement, F = NewTestBox::FinalDisplacement,
              M = NewTestBox::MaxDisplacement;
    // The maximum is cut to 999. The initial value must stay below the maximum or it becomes 0,
    // while the final one falls back as on opening, 12 giving 8. Both also have a limit of their
    // own: with a maximum of 600, an initial 150 and a final 700 become 0, but a final 99.5 stays.
    // Lowering the maximum rechecks the other two: 4 turns 5 into 0 and 9 into 2.
    const Case cases[] = {
        {"12", "0", "9", M, "1200", "999", "0", "9"},
        {"12", "3", "9", M, "", "0", "0", "0"},
        {"12", "0", "9", I, "12", "12", "0", "9"},
        {"12", "0", "9", F, "12", "12", "0", "8"},
        {"600", "0", "9", I, "150", "600", "0", "9"},
        {"600", "0", "9", F, "700", "600", "0", "0"},
        {"600", "0", "9", F, "99.5", "600", "0", "99.5"},
        {"12", "0", "9", I, "1..2", "12", "0", "9"},
        {"12", "0", "9", F, "1..2", "12", "0", "0"},
        {"20", "5", "9", M, "4", "4", "0", "2"},
    };
    const Session s = newTestSettings(u"12", u"9", u"0");
    for (const Case& c : cases) {
        NewTestForm d(s, StandardCatalogue::shipped());
        d.setBoxText(M, QString::fromLatin1(c.maximum));
        d.setBoxText(I, QString::fromLatin1(c.initial));
        d.setBoxText(F, QString::fromLatin1(c.final));
        // This must follow the three starting values, because the box typed into is one of them
        // and would be overwritten.
        d.setBoxText(c.box, QString::fromLatin1(c.typed));
        d.focusLost(c.box);
        const QString at = QStringLiteral("%1 typed %2").arg(c.box).arg(c.typed);
        EXPECT_EQ(d.view().maxDisplacement, QString::fromLatin1(c.wantMax)) << qPrintable(at);
        EXPECT_EQ(d.view().initialDisplacement, QString::fromLatin1(c.wantInitial))
            << qPrintable(at);
        EXPECT_EQ(d.view().finalDisplacement, QString::fromLatin1(c.wantFinal)) << qPrintable(at);
    }
}

TEST(NewTestForm, HorizontalEntriesDecideTheUnloadingBox) {
    const Session s = newTestSettings(u"12", u"9", u"0");
    NewTestForm d(s, StandardCatalogue::shipped());
    d.chooseKind(FamilyId::Horizontal);
    EXPECT_FALSE(d.view().includeUnloadingEnabled);
    // Find a single-cycle entry and a multi-cycle one in the horizontal list.
    int single = -1, multi = -1;
    // The same list of entries as the dialog shows, so an index found here can be passed to
    // selectPosition.
    const auto entries = StandardCatalogue::shipped().entries(FamilyId::Horizontal, true);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->TestTypeCode == 7 && single < 0) single = int(i);
        if (entries[i]->TestTypeCode == 4 && multi < 0) multi = int(i);
    }
    // Without these checks a missing entry would pass -1 on as a position.
    ASSERT_GE(single, 0);
    ASSERT_GE(multi, 0);
    d.selectPosition(single);
    EXPECT_TRUE(d.view().includeUnloading);
    EXPECT_TRUE(d.view().includeUnloadingEnabled);
    // Going from the single-cycle entry to the multi-cycle one shows that the tick is cleared
    // again, and the final displacement box closes with it even though displacements are being
    // generated.
    d.selectPosition(multi);
    EXPECT_FALSE(d.view().includeUnloading);
    EXPECT_FALSE(d.view().finalEnabled);
}

} // namespace
