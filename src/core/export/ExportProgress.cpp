// The export's percentage and when it is written.
#include "core/export/ExportProgress.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace vrt {

void ExportProgress::begin() {
    if (label_.isEmpty() || active_) return;
    active_ = true;
    percent_ = 0;
    // No percentage equals -1, so the showPercent() below writes 0 % even if an earlier run had
    // last shown 0.
    shown_ = -1;
    convertingShown_ = -1;
    done_ = 0;
    total_ = 0;
    if (lock_) lock_(true);
    showPercent();
}

void ExportProgress::set(int percent) {
    if (!active_) return;
    percent = std::clamp(percent, 0, 100);
    if (percent <= percent_) return;
    percent_ = percent;
    showPercent();
}

void ExportProgress::tables(int base, int documentTables) {
    if (!active_) return;
    // Fewer tables than `base` count as 0, which step() takes as having no total.
    total_ = std::max(0, documentTables - base);
    done_ = 0;
    percent_ = 30;
    showPercent();
}

void ExportProgress::step() {
    if (!active_) return;
    ++done_;
    // With four tables, the first step gives 30 + 62 × 1 / 4 = 45.5, rounded to 46, and the fourth
    // gives 92. Without a total, steps give 33, 36 and so on. The cap holds when more steps come
    // than were expected.
    const int p =
        total_ > 0 ? 30 + static_cast<int>(std::nearbyint(62.0 * done_ / total_)) : 30 + 3 * done_;
    set(std::min(p, 92));
}

void ExportProgress::converting(int seconds) {
    // The caller may report several times a second; only a changed number of seconds rewrites the
    // text.
    if (!active_ || seconds == convertingShown_) return;
    convertingShown_ = seconds;
    if (show_)
        show_(QStringLiteral("%1 %2% 正在转换为 .doc 文档……已用 %3 秒")
                  .arg(label_)
                  .arg(percent_)
                  .arg(seconds));
}

void ExportProgress::end(bool ok, const QString& written, int missingPictures) {
    if (!active_) return;
    if (ok) {
        percent_ = 100;
        showPercent();
        // A document without some of its pictures is no plain success.
        if (show_ && !written.isEmpty())
            show_(
                missingPictures > 0
                    ? QStringLiteral("%1完成，但有 %2 张图没有放入文档：%3")
                          .arg(label_)
                          .arg(missingPictures)
                          .arg(QDir::toNativeSeparators(written))
                    : QStringLiteral("%1完成：%2").arg(label_, QDir::toNativeSeparators(written)));
    } else if (show_) {
        show_(label_);
    }
    // Cleared only after the last showPercent(), which writes nothing once the progress is
    // inactive.
    active_ = false;
    shown_ = -1;
    // The next begin() does nothing until setLabel() has been called again.
    label_.clear();
    if (lock_) lock_(false);
}

void ExportProgress::showPercent() {
    if (!active_ || shown_ == percent_) return;
    if (show_) show_(label_ + QLatin1Char(' ') + QString::number(percent_) + QLatin1Char('%'));
    shown_ = percent_;
}

} // namespace vrt
