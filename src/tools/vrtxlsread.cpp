// vrtxlsread PATH: writes the cells of the first sheet of the ".xls" workbook at PATH to its
// standard output as frames (files/XlsReaderProtocol.h) and tells by its exit code how the read
// went. libfreexl trusts the lengths a file gives (a crafted text length runs past its record),
// so the program reads workbooks through this separate process: a file that trips the library
// ends this process, never the program.
#include "core/files/XlsReaderProtocol.h"

#include <freexl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace vrt::xlsreader;

namespace {

// Ends at once: the library's memory goes back with the process, and no exit handler of a
// half-read workbook runs.
[[noreturn]] void finish(ExitCode code) {
    std::fflush(stdout);
    std::_Exit(code);
}

bool writeAll(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vrtxlsread PATH\n", stderr);
        finish(Usage);
    }
    const void* xls = nullptr;
    const int opened = freexl_open(argv[1], &xls);
    if (opened == FREEXL_FILE_NOT_FOUND) finish(CannotOpen);
    if (opened == FREEXL_INSUFFICIENT_MEMORY) finish(TooLarge);
    if (opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND) finish(NotWorkbook); // another compound file
    if (opened != FREEXL_OK) finish(Damaged);
    unsigned int info = 0;
    if (freexl_get_info(xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        finish(Encrypted);
    if (freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        finish(NoSheet);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(xls, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls, &rows, &cols) != FREEXL_OK)
        finish(Damaged);

    // The frames are gathered first, so that a workbook that fails half-way sends nothing.
    std::string out;
    auto put = [&](const void* data, std::size_t size) {
        out.append(static_cast<const char*>(data), size);
    };
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint16_t c = 0; c < cols; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls, r, c, &value) != FREEXL_OK) finish(Damaged);
            const void* data = nullptr;
            std::uint32_t size = 0;
            CellType type = Text;
            if (value.type == FREEXL_CELL_INT) {
                type = Integer;
                data = &value.value.int_value;
                size = sizeof value.value.int_value;
            } else if (value.type == FREEXL_CELL_DOUBLE) {
                type = Double;
                data = &value.value.double_value;
                size = sizeof value.value.double_value;
            } else if (value.type != FREEXL_CELL_NULL && value.value.text_value) {
                data = value.value.text_value;
                size = static_cast<std::uint32_t>(std::strlen(value.value.text_value));
            }
            if (!data) continue;
            put(&r, 4);
            put(&c, 2);
            put(&type, 1);
            put(&size, 4);
            put(data, size);
            if (out.size() > std::size_t(MaxOutputBytes)) finish(TooLarge);
        }
    }
    finish(writeAll(out) ? Read : Damaged);
}
