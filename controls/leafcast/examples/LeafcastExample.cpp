// A caller of the library: records a page with a journal, replays the journal into a folder of
// its own, and prints the page into a PDF file, all on the virtual device.
//   leafcast_example FOLDER   (the folder must exist; page.emf, page.txt, again/ and page.pdf
//                              are written there)
#include <leafcast/Leafdraw.h>
#include <leafcast/ReferenceDevice.h>

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

bool reported(const char* step, const leafcast::Outcome& outcome) {
    if (outcome.ok()) return true;
    std::fprintf(stderr, "%s: %s (%s)\n", step, qPrintable(outcome.message()),
                 qPrintable(outcome.detail));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Text is measured with the system's fonts; no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1])).exists()) {
        std::fprintf(stderr, "usage: leafcast_example FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    auto device = std::make_shared<leafcast::VirtualReferenceDevice>();
    device->setPrintFile(folder.filePath(QStringLiteral("page.pdf")));

    leafcast::Leafdraw page(device);
    if (!reported("WithReport", page.WithReport(folder.filePath(QStringLiteral("page.txt")))))
        return 1;
    if (!reported("OpenMeta", page.OpenMeta(folder.filePath(QStringLiteral("page.emf"))))) return 1;
    // Coordinates are tenths of a millimetre.
    page.setLineWidth(3);
    page.setGradientFill(true);
    page.setBeginColor(0xFFE0C0);
    page.L_Box(100, 100, 2000, 2870);
    page.setGradientFill(false);
    page.TextBox(QStringLiteral("Static load test 静载试验"), 200, 150, 1900, 300, 0, 14, {}, 0,
                 leafcast::TA_Center + leafcast::TA_VertCenter, 1);
    page.L_Grid(200, 400, 1700, 800, 8, 4);
    page.LF_Circle(1050, 2000, 300, 2, 0x0000FF, 0, 0x80FF80);
    if (!reported("CloseMeta", page.CloseMeta())) return 1;

    // The journal draws the same page again, written only into the folder it is given.
    folder.mkpath(QStringLiteral("again"));
    leafcast::ReplayOptions options;
    options.outputFolder = folder.filePath(QStringLiteral("again"));
    options.overwrite = true;
    leafcast::Leafdraw replay(device);
    if (!reported("FromReport",
                  replay.FromReport(folder.filePath(QStringLiteral("page.txt")), options)))
        return 1;
    if (!reported("PrintMeta", page.PrintMeta())) return 1;
    std::printf("%s\n%s\n", qPrintable(page.MetaFile), qPrintable(replay.MetaFile));
    return 0;
}
