// A libFuzzer target of the metafile drawing library's picture players (VRT_FUZZ_PICTURE "emf"
// or "wmf"): the fuzzer's bytes are read as a picture file is when it is placed on a page, once
// on its own to check it and then fitted into a box of the page, with fonts to measure its texts.
#include "EmfPlayer.h"
#include "FittedCanvas.h"
#include "RecordingCanvas.h"
#include "WmfPlayer.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Text is measured with the fonts of an application, as on a page.
void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

} // namespace

// Fontconfig keeps its caches until the process ends, which the leak check at the end of a run
// would report; the players' own memory is still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    startApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    leafcast::RecordingCanvas check, page;
    QMap<QString, int> skipped;
    const bool enhanced = std::strcmp(VRT_FUZZ_PICTURE, "emf") == 0;
    QRectF source;
    if (enhanced) {
        const std::optional<leafcast::MetafilePage> header = leafcast::metafileHeader(bytes);
        if (!header || !leafcast::playMetafile(bytes, check)) return 0;
        const leafcast::Rect& f = header->frame;
        source = QRectF(f.left, f.top, double(f.right) - f.left, double(f.bottom) - f.top);
    } else {
        leafcast::WindowsMetafileFrame frame;
        if (!leafcast::windowsMetafileFrame(bytes, &frame, nullptr) ||
            !leafcast::playWindowsMetafile(bytes, check))
            return 0;
        source = frame.window;
    }
    leafcast::FittedCanvas fitted(page, source, leafcast::Rect{236, 236, 1417, 827});
    if (enhanced)
        leafcast::playMetafile(bytes, fitted, nullptr, &skipped);
    else
        leafcast::playWindowsMetafile(bytes, fitted, nullptr, &skipped);
    return 0;
}
