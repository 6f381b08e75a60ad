// The "生成图像" command: the proposed names, each picture kind written as its filter says and
// read back, and the questions and messages around the write.
#include "render/ChartImageExport.h"
#include "core/charts/CurveViews.h"
#include "core/platform/Asker.h"
#include "support/OpenedFixture.h"
#include "support/SvgGlyphs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vrt;

namespace {

// Creates the application object that Qt's font and text painting needs. It is made once per
// process and never deleted, and one that another test already made is reused. QGuiApplication
// keeps references to argc and argv, so they are static and outlive this call.
void ensureImageExportApp() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// The slow test's Q-s chart as the window shows it, the test named `P1.vrt` in `dir`.
struct ImageExportFixture {
    std::unique_ptr<Session> s = openFixture("slow-test.vrt");
    ChartCanvas canvas;
    explicit ImageExportFixture(const QString& dir) {
        ensureImageExportApp();
        ChartContext context;
        showCurve(*s, QsCurve, context, canvas);
        // Set after the chart is drawn, as the export takes the folder and base name of its
        // proposal from here. No P1.vrt is written to the folder: the path serves as a name, from
        // which "P1QS" is built.
        s->CurrentFilePath = QDir(dir).filePath(QStringLiteral("P1.vrt"));
    }
    // Exports at 600 x 500 pixels, the size the read-back test expects of the pictures.
    CommandResult run(ScriptedAsker& asker) {
        return exportChartImage(*s, canvas.displayList(), QSize(600, 500), asker);
    }
};

const QString ImageTitle = QStringLiteral("保存图像");

} // namespace

TEST(ChartImageExport, ProposesTheDataFileNameWithTheSuffixOfTheCurveInView) {
    struct Case {
        int kind, curve;
        const char16_t* name;
    };
    // The suffix depends on the data kind and the curve together: curve 1 gives "QS" for ordinary
    // readings but "H0-t-Y0" for horizontal ones. Curves without a suffix of their own, such as
    // ordinary 4 and 5, get the bare file name.
    const Case cases[] = {
        {DataKindCode::Ordinary, 1, u"/d/P1QS"},
        {DataKindCode::Ordinary, 2, u"/d/P1lgQ"},
        {DataKindCode::Ordinary, 3, u"/d/P1lgt"},
        {DataKindCode::Ordinary, 4, u"/d/P1"},
        {DataKindCode::Ordinary, 5, u"/d/P1"},
        {DataKindCode::Horizontal, 1, u"/d/P1H0-t-Y0"},
        {DataKindCode::Horizontal, 2, u"/d/P1H0-△Y0△H0"},
        {DataKindCode::Horizontal, 3, u"/d/P1"},
    };
    for (const Case& c : cases) {
        Session s;
        s.CurrentFilePath = QStringLiteral("/d/P1.vrt");
        s.test.DataKind = c.kind;
        s.view.CurveView = c.curve;
        EXPECT_EQ(proposedChartImageName(s), QString::fromUtf16(c.name))
            << c.kind << " " << c.curve;
    }
    // A dot in a folder's name must survive: the extension is cut from the file name alone.
    // Cutting at the path's first dot would turn "/d/a.b/P2.vmk" into "/d/aQS".
    Session dotted;
    dotted.CurrentFilePath = QStringLiteral("/d/a.b/P2.vmk");
    dotted.view.CurveView = 1;
    EXPECT_EQ(proposedChartImageName(dotted), QStringLiteral("/d/a.b/P2QS"));
}

TEST(ChartImageExport, TheFilterChosenDecidesTheExtension) {
    struct Case {
        const char* chosen;
        int filter;
        const char* written;
    };
    // Filters 1 to 4 stand for JPEG, BMP, JPG and WMF, and 0 falls back to BMP. A typed extension
    // stays when it fits the chosen kind, whatever its case, and either JPEG filter accepts both
    // spellings. Otherwise the filter's extension is appended, not swapped in: "a.png" with filter
    // 2 becomes "a.png.BMP".
    const Case cases[] = {
        {"/d/P1QS", 1, "/d/P1QS.JPEG"},  {"/d/P1QS", 2, "/d/P1QS.BMP"},
        {"/d/P1QS", 3, "/d/P1QS.JPG"},   {"/d/P1QS", 4, "/d/P1QS.WMF"},
        {"/d/a.bmp", 2, "/d/a.bmp"},     {"/d/a.jpg", 1, "/d/a.jpg"},
        {"/d/a.jpeg", 3, "/d/a.jpeg"},   {"/d/a.wmf", 4, "/d/a.wmf"},
        {"/d/a.png", 2, "/d/a.png.BMP"}, {"/d/a.bmp", 1, "/d/a.bmp.JPEG"},
        {"/d/a.jpg", 4, "/d/a.jpg.WMF"}, {"/d/P1QS", 0, "/d/P1QS.BMP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chartImagePath(QString::fromLatin1(c.chosen), c.filter),
                  QString::fromLatin1(c.written))
            << c.chosen << " " << c.filter;
}

TEST(ChartImageExport, JpegAndBmpAreWrittenAsTheFilterSaysAndReadBack) {
    QTemporaryDir dir;
    ImageExportFixture f(dir.path());
    // A name typed with another picture's extension still gets the chosen kind.
    const std::tuple<int, const char*, const char*, QByteArray> cases[] = {
        {1, "P1QS", "P1QS.JPEG", "jpeg"},
        {2, "P1QS", "P1QS.BMP", "bmp"},
        {3, "P1QS", "P1QS.JPG", "jpeg"},
        {2, "shot.jpg", "shot.jpg.BMP", "bmp"},
    };
    // The four written names differ, so no pass meets a file left by an earlier one and the
    // replace question, for which nothing is scripted, does not come up.
    for (const auto& [filter, typed, written, format] : cases) {
        SCOPED_TRACE(written);
        ScriptedAsker asker;
        asker.expectFile(ImageTitle, dir.filePath(QString::fromLatin1(typed)), filter);
        const CommandResult out = f.run(asker);
        EXPECT_TRUE(asker.done());
        // The proposal comes from the test's path and the curve, so it stays "P1QS" even in the
        // pass where "shot.jpg" is typed. The dialog likewise starts on filter 2 in each pass,
        // whichever was chosen before.
        EXPECT_EQ(asker.lastSuggested, dir.filePath(QStringLiteral("P1QS")));
        EXPECT_EQ(asker.lastFilterIndex, 2);
        const QString path = dir.filePath(QString::fromLatin1(written));
        EXPECT_FALSE(out.changed());
        EXPECT_EQ(out.message.title, QStringLiteral("提醒"));
        EXPECT_EQ(out.message.text, QStringLiteral("图像已导出到目标文件：\n") + path);
        QImageReader reader(path);
        // Both JPEG spellings read back as "jpeg", which is why the cases list the format apart
        // from the extension.
        EXPECT_EQ(reader.format(), format);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(600, 500));
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        // 500 of the 300,000 pixels is under 0.2 percent, low enough to allow for differences in
        // fonts and line smoothing, while a blank white picture would count 0.
        EXPECT_GT(dark, 500); // the frame, labels and curve, not a blank picture
    }
}

TEST(ChartImageExport, WmfIsReadBackWithTheChartsTexts) {
    QTemporaryDir dir;
    ImageExportFixture f(dir.path());
    ScriptedAsker asker;
    asker.expectFile(ImageTitle, dir.filePath(QStringLiteral("P1QS")), 4);
    const CommandResult out = f.run(asker);
    const QString path = dir.filePath(QStringLiteral("P1QS.WMF"));
    ASSERT_EQ(out.message.text, QStringLiteral("图像已导出到目标文件：\n") + path);

    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    // A missing converter fails the test; it does not skip it.
    ASSERT_FALSE(wmf2svg.isEmpty()) << "wmf2svg (libwmf-bin, scripts/setup) reads metafiles back";
    QProcess p;
    p.start(wmf2svg, {path});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString svg = vrt::testsupport::svgGlyphs(QString::fromUtf8(p.readAllStandardOutput()));
    int checked = 0;
    for (const DrawCall& call : f.canvas.calls()) {
        if (call.kind != DrawCall::Kind::Text || call.text.size() < 2) continue;
        const QString text = call.text.trimmed();
        // Starts false for a text of blanks, since the loop below would find no character to
        // reject. Texts with a point, a hyphen, an inner blank or a non-ASCII character drop out:
        // "1000" is looked for, "0.5" is not.
        bool plain = !text.isEmpty();
        for (QChar c : text) plain = plain && c.unicode() < 128 && c.isLetterOrNumber();
        if (!plain) continue;
        EXPECT_TRUE(svg.contains(text)) << text.toStdString();
        ++checked;
    }
    // Guards against a filter that lets nothing through, with which the loop would pass without
    // having compared a text.
    EXPECT_GT(checked, 3); // the axis numbers at least
}

TEST(ChartImageExport, QuestionsAndFailuresAroundTheWrite) {
    QTemporaryDir dir;
    ImageExportFixture f(dir.path());
    const QString path = dir.filePath(QStringLiteral("P1QS.BMP"));

    // No test open, or the dialog cancelled: nothing asked further, nothing told.
    Session none;
    ScriptedAsker silent;
    EXPECT_EQ(exportChartImage(none, f.canvas.displayList(), QSize(10, 10), silent),
              CommandResult());
    EXPECT_TRUE(silent.log.isEmpty());
    ScriptedAsker cancel;
    // An empty file name stands for the cancelled dialog.
    cancel.expectFile(ImageTitle, QString());
    EXPECT_EQ(f.run(cancel), CommandResult());

    // An existing file is replaced only on Yes.
    {
        // The inner scope closes the file, so "keep" is on disk before the export looks at it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep");
    }
    ScriptedAsker no;
    // The typed name has no extension, yet the question comes: existence is checked for the
    // completed name, P1QS.BMP.
    no.expectFile(ImageTitle, dir.filePath(QStringLiteral("P1QS")))
        .expect(QStringLiteral("文件已存在！是否替换？"), Answer::No);
    EXPECT_EQ(f.run(no), CommandResult());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    // Closed before the next export, as Windows may refuse to replace a file that is still open.
    kept.close();
    ScriptedAsker yes;
    yes.expectFile(ImageTitle, dir.filePath(QStringLiteral("P1QS")))
        .expect(QStringLiteral("文件已存在！是否替换？"), Answer::Yes);
    EXPECT_EQ(f.run(yes).message.title, QStringLiteral("提醒"));
    // The old content "keep" is no bitmap, so reading the format as "bmp" shows that the file was
    // really replaced.
    EXPECT_EQ(QImageReader(path).format(), QByteArray("bmp"));

    // A folder that does not exist: the warning, and no file anywhere.
    ScriptedAsker missing;
    missing.expectFile(ImageTitle, dir.filePath(QStringLiteral("no/P1QS")));
    const CommandResult failed = f.run(missing);
    EXPECT_EQ(failed.message.title, QStringLiteral("警告"));
    EXPECT_EQ(failed.message.icon, Icon::Exclamation);
    EXPECT_EQ(
        failed.message.text,
        QStringLiteral("导出图像保存失败！\n\n可能该文件正在被您打开中、或目标驱动器无法使用。"
                       "\n如果您仍需导出，请更改导出文件名称、或关闭文件。\n\n无法写入文件 "
                       "%1：文件或文件夹不存在")
            .arg(dir.filePath(QStringLiteral("no/P1QS.BMP"))));
    // The export must not create the missing folder on its way to failing.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}
