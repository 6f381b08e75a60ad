// The program's title; VRT_VERSION comes from the CMake project version.
#include "core/app/ProgramTitle.h"

#include "core/model/TestDocument.h"

#include <QFileInfo>

namespace vrt {

QString programName() {
    return QStringLiteral("VRT 静力载荷数据处理软件");
}

QString programVersion() {
    return QStringLiteral(VRT_VERSION);
}

QString programTitle() {
    return programName() + u' ' + programVersion();
}

QString settingsApplicationName() {
    return QStringLiteral("VRT ") + QStringLiteral(VRT_VERSION);
}

QString windowCaption(const TestDocument& s) {
    // An untitled test's path is only the name its first save proposes (an imported workbook's
    // beside the workbook): no such file exists yet, so the caption names none.
    if (s.Untitled)
        return programTitle() + QStringLiteral(" - 新文件.") +
               QFileInfo(s.CurrentFilePath).suffix();
    return programTitle() + QStringLiteral(" - ") + s.CurrentFilePath;
}

} // namespace vrt
