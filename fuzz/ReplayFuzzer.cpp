// A libFuzzer target of the metafile library's journal replay: the fuzzer's bytes become a
// journal, replayed into a private output folder (pages written, overwriting allowed) and drawn
// on a painter as well, as a host previews a journal, so that every page, picture and text call
// the journal can name runs through both the metafile writer and the painter.
#include "leafcast/Leafdraw.h"
#include "leafcast/ReferenceDevice.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A private folder, on tmpfs where there is one: the journal beside an output folder.
const QTemporaryDir& folder() {
    static const QTemporaryDir dir((QDir(QStringLiteral("/dev/shm")).exists()
                                        ? QStringLiteral("/dev/shm")
                                        : QDir::tempPath()) +
                                   QStringLiteral("/leafcast-fuzz-XXXXXX"));
    if (!dir.isValid()) std::abort();
    return dir;
}

} // namespace

// Fontconfig keeps what Qt asked it for until the process ends, and the application is never
// torn down: that is no leak of the replay, and the only one passed over.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts and text metrics need an application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::shared_ptr<leafcast::ReferenceDevice> device =
        std::make_shared<leafcast::VirtualReferenceDevice>();
    const QString journal = folder().filePath(QStringLiteral("journal.txt"));
    const QString out = folder().filePath(QStringLiteral("out"));
    {
        QFile file(journal);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    // Each input starts from an empty output folder.
    QDir(out).removeRecursively();
    if (!QDir().mkpath(out)) std::abort();

    QImage sheet(200, 280, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.scale(200.0 / 4961, 280.0 / 7016);
    leafcast::ReplayOptions options;
    options.outputFolder = out;
    options.overwrite = true;
    options.painter = &painter;
    leafcast::Leafdraw draw(device);
    // A refused or stopped replay is an outcome, not a fault.
    (void)draw.FromReport(journal, options);
    return 0;
}
