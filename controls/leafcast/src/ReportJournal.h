// The report file: one line per call, the tag and its arguments joined by "_", ended by CR LF.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace leafcast {

class ReportJournal {
public:
    // Creates the file or empties it; false with the system's reason.
    bool open(const QString& path, QString* error);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    // Writes one record; false with the system's reason when the line did not reach the file.
    bool write(const QByteArray& tag, std::initializer_list<QByteArray> fields, QString* error);

    // A whole number: a blank before one of 0 or more, the minus sign before a negative one.
    static QByteArray number(int32_t value);
    static QByteArray boolean(bool value) { return value ? "True" : "False"; }
    // A text as passed, in the locale's 8-bit encoding; a file name as the system's bytes.
    static QByteArray text(const QString& value);
    static QByteArray path(const QString& value) { return QFile::encodeName(value); }

private:
    QFile file_;
};

} // namespace leafcast
