// Commands without a handler are disabled wherever they stand; the built ones stay usable.
#include "MenuTestSupport.h"

#include "app/UnbuiltCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace vrt;
using namespace vrt::menutest;

namespace {

// Checks disableUnbuiltCommands from both sides: on the tool states of an open test after it has
// run, and on the list from unbuiltCommands itself. States are held per band and key, so a command
// standing on a menu and on the toolbar has to be checked, and listed, once for each place. The
// last test ties the two places together, so that neither can be forgotten.
const QString Help = QStringLiteral("mnuHelp");

// A full ordinary test with something to paste: menuinfo enables all it can.
ToolStates menusOfAnOpenTest() {
    MenuContext context;
    context.CopyPending = true;
    ToolStates tools = run(*openTest(), context);
    // Has to come after run, which works out the states from the test and the context: the
    // disabling must have the last word over whatever run enabled.
    disableUnbuiltCommands(tools);
    return tools;
}

TEST(UnbuiltCommands, BuiltCommandsStayEnabledOnMenuAndToolbar) {
    const ToolStates tools = menusOfAnOpenTest();
    const std::pair<QString, const char*> built[] = {
        {File, "miFOpen"},  {File, "miFMRU1"},     {File, "miFMRU4"},   {File, "miFExit"},
        {Bar, "miFOpen"},   {Chart, "miCjlb"},     {Chart, "miChzcjb"}, {Chart, "miChzb"},
        {Bar, "miCjlb"},    {Bar, "miChzcjb"},     {Bar, "miChzb"},     {Curve, "miCQS"},
        {Curve, "miClgQ"},  {Curve, "miClgt"},     {Bar, "miCQS"},      {Bar, "miClgQ"},
        {Bar, "miClgt"},    {Help, "miHContents"}, {Help, "miHzxsj"},   {Help, "miHAbout"},
        {Main, "mnuChart"}, {Main, "mnuCurve"},
    };
    for (const auto& [band, key] : built)
        EXPECT_TRUE(tools.enabled(band, key)) << band.toStdString() << " " << key;

    // The list is checked too, whatever the band: a built command entered under a band not named
    // above would slip past the checks on enabled states.
    for (const auto& [band, key] : unbuiltCommands()) {
        EXPECT_NE(key, u"miFOpen");
        EXPECT_FALSE(key.startsWith(u"miFMRU"));
        EXPECT_FALSE(key.startsWith(u"miH")) << key.toStdString();
        EXPECT_FALSE(key == u"miCjlb" || key == u"miChzcjb" || key == u"miChzb");
        EXPECT_FALSE(key == u"miCQS" || key == u"miClgQ" || key == u"miClgt");
        EXPECT_NE(key, u"miFExit");
    }
}

TEST(UnbuiltCommands, CommandsWithoutHandlersAreDisabledEvenWhenTheTestWouldAllowThem) {
    const ToolStates tools = menusOfAnOpenTest();
    // Save, for one, stands here under File and under Bar, since disabling one entry says nothing
    // about the other.
    const std::pair<QString, const char*> unbuilt[] = {
        {File, "miFSave"},
        {Bar, "miFSave"},
        {File, "miFNew"},
        {Bar, "miFNew"},
        {File, "miFtoExcel"},
        {File, "miFPrint"},
        {Bar, "miFPrintPreview"},
        {Edit, "miEPaste"},
        {Edit, "miECopy"},
        {Table, "miThuifujlb"},
        {Chart, "miCyssj"},
        {Curve, "miCBJ"},
        {Curve, "miCcurveDB"},
        {Curve, "miCfd"},
        {Curve, "miCJxfs2"},
        {Bar, "miCsslgt"},
        {Bar, "miCh0t"},
        {Bar, "miPgfxz"},
        {Bar, "miEUndo"},
        {QStringLiteral("mnuParameter"), "miPSB"},
        {QStringLiteral("mnuDxzh"), "miDdxzz"},
    };
    for (const auto& [band, key] : unbuilt)
        EXPECT_FALSE(tools.enabled(band, key)) << band.toStdString() << " " << key;
}

TEST(UnbuiltCommands, EveryToolbarButtonWithoutAHandlerIsListedOnTheToolbarToo) {
    // As a set, a pair entered twice counts once, so count below is 0 or 1.
    std::set<std::pair<QString, QString>> listed(unbuiltCommands().begin(),
                                                 unbuiltCommands().end());
    const char* toolbar[] = {"miFNew",       "miFOpen",         "miFSave",
                             "miFPrint",     "miFPrintPreview", "miFPageSetup",
                             "miPgfxz",      "miPtd",           "miPparameterSetup",
                             "miEUndo",      "miERedo",         "miTinsertOne",
                             "miTdeleteOne", "miChzb",          "miChzcjb",
                             "miCjlb",       "miCQS",           "miClgQ",
                             "miClgt",       "miCsslgt",        "miCap",
                             "miCh0t",       "miCh0y"};
    for (const char* key : toolbar) {
        // True if the key is listed under a band other than the toolbar.
        const bool onAMenu = std::any_of(listed.begin(), listed.end(), [&](const auto& tool) {
            return tool.first != Bar && tool.second == QLatin1String(key);
        });
        // The equality works both ways. miFSave is listed on a menu, so its toolbar entry must be
        // there; miFOpen is on no list, so both sides are false. A key listed for the toolbar
        // alone fails as well.
        EXPECT_EQ(listed.count({Bar, QString::fromLatin1(key)}) == 1, onAMenu) << key;
    }
}

} // namespace
