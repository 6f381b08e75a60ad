// The report file: one line per call, the tag and its arguments joined by "_", ended by CR LF.
#include "ReportJournal.h"

namespace leafcast {

bool ReportJournal::open(const QString& path, QString* error) {
    close();
    file_.setFileName(path);
    // Unbuffered: a line is on disk when its call returns, and a write that fails says so then.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (error) *error = file_.errorString();
        return false;
    }
    return true;
}

void ReportJournal::close() {
    if (file_.isOpen()) file_.close();
}

bool ReportJournal::write(const QByteArray& tag, std::initializer_list<QByteArray> fields,
                          QString* error) {
    QByteArray line = tag;
    for (const QByteArray& f : fields) line += '_' + f;
    line += "\r\n";
    if (file_.write(line) != line.size()) {
        if (error) *error = file_.errorString();
        return false;
    }
    return true;
}

QByteArray ReportJournal::number(int32_t value) {
    return value >= 0 ? ' ' + QByteArray::number(value) : QByteArray::number(value);
}

QByteArray ReportJournal::text(const QString& value) {
    return value.toLocal8Bit();
}

} // namespace leafcast
