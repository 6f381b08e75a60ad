// The progress of a Word export on the status band: a label and a percentage that only rises,
// fixed milestones from the export and steps for the chart tables between 30 and 92 percent,
// the seconds of a ".doc" conversion while it runs, and at the end where the document went.
#pragma once

#include <QString>
#include <functional>

namespace vrt {

class ExportProgress {
public:
    // `show` writes the status text; `lockCommand` disables (true) or restores (false) the
    // export command while the progress runs.
    explicit ExportProgress(std::function<void(const QString&)> show,
                            std::function<void(bool)> lockCommand = {})
        : show_(std::move(show)), lock_(std::move(lockCommand)) {}

    // The label in front of the percentage ("导出Word"); empty keeps the progress off.
    void setLabel(const QString& label) { label_ = label; }
    // Starts at 0 % and locks the command; nothing without a label or while running.
    void begin();
    // Raises the percentage (clamped to 0..100); never lowers it.
    void set(int percent);
    // The chart tables to expect beyond `base` of `documentTables`; the percentage becomes 30.
    void tables(int base, int documentTables);
    // One chart table done: 30 + 62 × done / total (3 a table without a total), at most 92.
    void step();
    // The office program has been converting the document for `seconds`: the percentage stays,
    // and the text says that the conversion runs and how long it has taken (once a second).
    void converting(int seconds);
    // 100 % when `ok`, then, when `written` names the document, that it is done and where, and
    // how many pictures it lacks when `missingPictures` says some; else the label alone.
    // Unlocks the command.
    void end(bool ok, const QString& written = {}, int missingPictures = 0);

    bool active() const { return active_; }
    int percent() const { return percent_; }

private:
    void showPercent();

    std::function<void(const QString&)> show_;
    std::function<void(bool)> lock_;
    QString label_;
    bool active_ = false;
    int percent_ = 0, shown_ = -1, done_ = 0, total_ = 0, convertingShown_ = -1;
};

} // namespace vrt
