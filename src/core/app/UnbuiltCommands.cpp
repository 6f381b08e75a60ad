// The commands of the main window that have no handler yet.
#include "UnbuiltCommands.h"

#include "platform/ToolStates.h"

namespace vrt {

namespace {

struct BandKeys {
    const char* band;
    std::vector<const char*> keys;
};

// Opening files, exit, the three tables, the three curves and help are built; every other
// command waits for its subsystem. Remove a key here when its handler arrives.
const BandKeys kUnbuilt[] = {
    {"mnuFile",
     {"miFNew", "miFOpen2", "miFSave", "miFSaveAs", "miFqjd", "miFPageSetup", "miFPrintPreview",
      "miFPrint", "miFtoWord", "miFtoExcel", "miFExcelto"}},
    {"mnuEdit", {"miEUndo", "miERedo", "miECut", "miECopy", "miEPaste", "miEPasteCR"}},
    {"mnuTable",
     {"miTinsertOne", "miTdeleteOne", "miTinsertOneJi", "miTdeleteOneJi", "miTWYreverse",
      "miTWYmodify", "miTZJdataFile", "miThandZhuang", "miThuifujlb", "miCxhs"}},
    {"mnuParameter", {"miPgfxz", "miPtd", "miPprojectInfo", "miPSB"}},
    {"mnuChart", {"miCyssj", "miPparameterSetup"}},
    {"mnuCurve",
     {"miCsslgt",     "miCap",      "miCh0t",      "miCh0y",     "miCBJ",           "miCclearBJ",
      "miCfd",        "miCsx",      "miChsym",     "miCcurveDB", "miCcurveCloseDB", "miCcurveYSQX",
      "miCcurveslgt", "miCcurveTX", "miCJxT1time", "miCJxfsqb",  "miCJxfs1",        "miCJxfs2",
      "miCJxfs3",     "miCJxfspj",  "miCzb"}},
    {"mnuDxzh", {"miDdxzz"}},
    {"barStandard",
     {"miFNew", "miFSave", "miFPrint", "miFPrintPreview", "miFPageSetup", "miPgfxz", "miPtd",
      "miPparameterSetup", "miEUndo", "miERedo", "miTinsertOne", "miTdeleteOne", "miCsslgt",
      "miCap", "miCh0t", "miCh0y"}},
};

std::vector<std::pair<QString, QString>> listUnbuilt() {
    std::vector<std::pair<QString, QString>> tools;
    for (const BandKeys& group : kUnbuilt)
        for (const char* key : group.keys)
            tools.emplace_back(QString::fromLatin1(group.band), QString::fromLatin1(key));
    return tools;
}

} // namespace

const std::vector<std::pair<QString, QString>>& unbuiltCommands() {
    static const std::vector<std::pair<QString, QString>> tools = listUnbuilt();
    return tools;
}

void disableUnbuiltCommands(ToolStates& tools) {
    for (const auto& [band, key] : unbuiltCommands()) tools.setEnabled(band, key, false);
}

} // namespace vrt
