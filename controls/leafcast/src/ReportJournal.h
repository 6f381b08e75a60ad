// The report file: one line per call, the tag and its arguments joined by "_", ended by CR LF.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdint>

namespace leafcast {

class ReportJournal {
public:
    // Creates the file or empties it; false with the system's reason.
    bool open(const QString& path, QString* error);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    // Writes one record; false with the system's reason when the line did not reach the file.
    bool write(const QByteArray& tag, const QList<QByteArray>& fields, QString* error);
    // The path of the open file, as it was opened.
    QString fileName() const { return file_.fileName(); }

    // A whole number: a blank before one of 0 or more, the minus sign before a negative one.
    static QByteArray number(int32_t value);
    // An angle: up to 7 significant digits, no zero before the point, an exponent for very
    // large or small values, and the sign rule of number().
    static QByteArray single(float value);
    static QByteArray boolean(bool value) { return value ? "True" : "False"; }
    // A text in the locale's 8-bit encoding, a file name as the system's bytes. "_", a line
    // break and "%" itself are written as "%5F", "%0D", "%0A" and "%25", so the text stays
    // one field of one line.
    static QByteArray text(const QString& value);
    static QByteArray path(const QString& value);
    // A text field as written; anything but those four escapes stands as it is, so a file
    // written without escapes reads as it was.
    static QByteArray unescaped(const QByteArray& field);

private:
    QFile file_;
};

} // namespace leafcast
