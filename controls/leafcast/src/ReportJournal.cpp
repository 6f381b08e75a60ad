// The report file: one line per call, the tag and its arguments joined by "_", ended by CR LF.
#include "ReportJournal.h"

#include <cstdio>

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

bool ReportJournal::write(const QByteArray& tag, const QList<QByteArray>& fields, QString* error) {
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

namespace {

QByteArray escaped(const QByteArray& raw) {
    QByteArray out;
    out.reserve(raw.size());
    for (const char c : raw) {
        switch (c) {
        case '%':
            out += "%25";
            break;
        case '_':
            out += "%5F";
            break;
        case '\r':
            out += "%0D";
            break;
        case '\n':
            out += "%0A";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QByteArray ReportJournal::single(float value) {
    if (value == 0) value = 0; // no "-0"
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", double(value));
    QByteArray digits(buffer);
    if (digits.startsWith("0.")) digits.remove(0, 1);
    if (digits.startsWith("-0.")) digits.remove(1, 1);
    return value >= 0 ? ' ' + digits : digits;
}

QByteArray ReportJournal::text(const QString& value) {
    return escaped(value.toLocal8Bit());
}

QByteArray ReportJournal::path(const QString& value) {
    return escaped(QFile::encodeName(value));
}

QByteArray ReportJournal::unescaped(const QByteArray& field) {
    if (!field.contains('%')) return field;
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QByteArray next = field.mid(i, 3);
        if (next == "%25" || next == "%5F" || next == "%0D" || next == "%0A") {
            out += char(next.mid(1).toInt(nullptr, 16));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

} // namespace leafcast
