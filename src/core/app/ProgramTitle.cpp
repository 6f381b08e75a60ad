// The program's title; VRT_VERSION comes from the CMake project version.
#include "core/app/ProgramTitle.h"

#include "core/model/TestDocument.h"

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
    return programTitle() + QStringLiteral(" - ") + s.CurrentFilePath;
}

} // namespace vrt
