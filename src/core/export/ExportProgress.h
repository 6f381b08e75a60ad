// The progress of a Word export on the status band: a label and a percentage that only rises,
// fixed milestones from the export and steps for the chart tables between 30 and 92 percent.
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
    // 100 % when `ok`, else the label alone; unlocks the command.
    void end(bool ok);

    bool active() const { return active_; }
    int percent() const { return percent_; }

private:
    void showPercent();

    std::function<void(const QString&)> show_;
    std::function<void(bool)> lock_;
    QString label_;
    bool active_ = false;
    int percent_ = 0, shown_ = -1, done_ = 0, total_ = 0;
};

} // namespace vrt
