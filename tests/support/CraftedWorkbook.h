// An .xlsx workbook zipped part by part, for what no workbook writer at hand makes (a formula
// without its result, a crafted part): the reader finds workbook, sheet, strings and styles by
// their usual names when the workbook has no relationships.
#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>

namespace vrt::testsupport {

using WorkbookParts = std::map<std::string, std::string>;

inline void writeWorkbookParts(const QString& path, const WorkbookParts& parts) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, text] : parts) {
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip); // compresses the buffers, still alive
}

inline const std::string CraftedWorkbookXml =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<sheets><sheet name="S" sheetId="1"/></sheets></workbook>)";

inline std::string craftedSheetOf(const std::string& rows) {
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

} // namespace vrt::testsupport
