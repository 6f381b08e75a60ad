// Start-up of the program. The main window is not built yet: the start reads and checks the
// settings file, opens the data file named on the command line the way the window will, shows
// what it opened as text, and says plainly that the window comes later.
#include "Startup.h"

#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "model/Helpers.h"
#include "model/Session.h"
#include "model/Settings.h"
#include "platform/Asker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>
#include <memory>

namespace vrt {

namespace {

// Messages go to the terminal; questions are answered with the answer that changes nothing.
class ConsoleAsker : public Asker {
public:
    explicit ConsoleAsker(QTextStream& out) : out_(out) {}
    Answer ask(const QString& title, const QString& text, Buttons buttons, Answer, Icon) override {
        out_ << title << ": " << text << "\n";
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
    void tell(const QString& title, const QString& text, Icon) override {
        out_ << title << ": " << text << "\n";
    }
    QString openFileName(const QString&, const QString&, int) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }

private:
    QTextStream& out_;
};

void showOpened(const Session& s, const OpenReport& report, QTextStream& out) {
    out << report.caption << "\n";
    for (const QString& caption : report.panel.captions)
        if (!caption.isEmpty()) out << "  " << caption << "\n";
    out << "  levels: " << s.LevelCount() + 1 << ", readings: " << s.ReadingCount
        << ", maximum load: "
        << (s.LoadHasDecimals ? FormatLoadValue(s.MaxLoad, s.MaxLoad)
                              : formatNumber(s.MaxLoad, u"##0"))
        << ", maximum settlement: " << FormatSettlement(s.MaxDisplacement, s.StandardCode)
        << " mm, residual settlement: " << FormatSettlement(s.ResidualDisplacement, s.StandardCode)
        << " mm\n";
}

} // namespace

int runProgram(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    auto session = std::make_unique<Session>();
    const QString settingsPath = SettingsFilePath();
    session->SettingsTable = loadSettings(settingsPath);

    out << ProgramTitle << "\n";
    out << "settings: " << settingsPath
        << (QFileInfo::exists(settingsPath) ? "" : " (not present; defaults in use)") << "\n";

    // The command line names at most one data file, possibly in double quotes.
    const QStringList args = app.arguments();
    if (args.size() > 1) {
        QString path = args.at(1).trimmed();
        if (path.size() > 1 && path.startsWith(u'"')) {
            path.remove(0, 1);
            if (path.endsWith(u'"')) path.chop(1);
        }
        ConsoleAsker asker(out);
        QSettings store(QStringLiteral("VRT"), QStringLiteral("VRT 3.8.0"));
        RecentFiles recent(store);
        OpenContext context{*session, asker, &recent, nullptr};
        const OpenReport report = FileOpenByName(context, path);
        if (report.outcome == OpenOutcome::Opened) showOpened(*session, report, out);
    }
    out << "The main window is not available in this version yet; nothing else to do.\n";
    return 0;
}

} // namespace vrt
