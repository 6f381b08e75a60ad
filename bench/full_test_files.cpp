// Writes the full test of the benchmarks as data files and a settings file with every report
// section on, for measuring whole processes (vrtdump, LibreOffice) from outside:
// vrt_full_test_files FOLDER COUNT  ->  FOLDER/FT-1.vrt ... FT-COUNT.vrt, FOLDER/every-section.dat
#include "BatchCaller.h"
#include "FullTest.h"
#include "core/files/SaveFile.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vrt_full_test_files FOLDER COUNT\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) return 1;
    auto s = computedFullTest();
    for (int i = 1; i <= std::atoi(argv[2]); ++i)
        if (vrt::saveTestAs(*s, folder.filePath(QStringLiteral("FT-%1.vrt").arg(i)))) return 1;
    const vrt::Session caller = everySectionCaller();
    const QString settings = folder.filePath(QStringLiteral("every-section.dat"));
    return vrt::writeSettingsFile(caller.options.SettingsTable, settings).ok ? 0 : 1;
}
