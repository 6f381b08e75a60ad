// The program's name with its version, which the build takes from the project version.
#pragma once

#include <QString>

namespace vrt {

struct TestDocument;

// "VRT 静力载荷数据处理软件": the program's name, as the window's title and the about box say it.
QString programName();
// "3.8.0": the version, from the project version.
QString programVersion();
// "VRT 静力载荷数据处理软件 " and the version: the main window's title, and the program's name in
// messages.
QString programTitle();
// "VRT " and the version: the application name the window's stored settings (the recent files)
// go under.
QString settingsApplicationName();
// The main window's caption with the open test: the title, then the test's file; an untitled
// (new or imported) test is "新文件" with its layout's extension until its first save.
QString windowCaption(const TestDocument& s);

} // namespace vrt
