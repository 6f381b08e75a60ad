// The report file: one line per call, the tag and its arguments joined by "_", ended by CR LF.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "OutputFile.h"

namespace leafcast {

// The longest line a journal holds (its CR LF included): a text of a page, however long, stays far
// below it. Longer lines are not written, and a replay refuses them before they are read whole.
inline constexpr qsizetype JournalLineLimit = qsizetype(1) << 20;

// One field of a journal line. A text or a file name is converted to its bytes only when the line
// is written, so that a call with no report file open converts nothing, and one too long for a
// line is refused before it is converted.
class JournalField {
public:
    JournalField(QByteArray bytes) : bytes_(std::move(bytes)) {}
    JournalField(const char* bytes) : bytes_(bytes) {}
    // The value must outlive the field: fields live for the call that journals them.
    static JournalField text(const QString& value) { return JournalField(&value, false); }
    static JournalField path(const QString& value) { return JournalField(&value, true); }
    // At most as many bytes as the field takes, known without converting it: each UTF-16 unit
    // of a text takes one byte or more.
    qsizetype leastSize() const { return source_ ? source_->size() : bytes_.size(); }
    QByteArray bytes() const;

private:
    JournalField(const QString* source, bool path) : source_(source), path_(path) {}
    QByteArray bytes_;
    const QString* source_ = nullptr;
    bool path_ = false;
};

class ReportJournal {
public:
    // Creates the file or empties it; false with the system's reason. Only a regular file is
    // opened (a pipe is not waited on, a device not written) and never the page being drawn.
    bool open(const QString& path, QString* error, std::optional<FileIdentity> page = {});
    void close();
    bool isOpen() const { return file_.isOpen(); }
    // The open file by its device and inode.
    std::optional<FileIdentity> identity() const;
    // The journal being replayed, while it is read: no page is written over it either.
    void setReplayed(std::optional<FileIdentity> journal) { replayed_ = journal; }
    // The files no page may be written over: this one and the one being replayed.
    std::vector<FileIdentity> journals() const;

    // Writes one record; false with the reason when the line did not reach the file, or would
    // pass the line bound (and then nothing of it is written).
    bool write(const QByteArray& tag, const QList<JournalField>& fields, QString* error);
    // The path of the open file, as it was opened.
    QString fileName() const { return file_.isOpen() ? path_ : QString(); }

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
    QFile file_; // opened on its descriptor, which keeps no name
    QString path_;
    std::optional<FileIdentity> replayed_;
};

// A journal read line by line from a regular file: a pipe or a device is refused before anything
// is read, no line is held longer than the line bound, and a read the system fails is a failure,
// never the journal's end.
class JournalReader {
public:
    JournalReader() = default;
    ~JournalReader();
    JournalReader(const JournalReader&) = delete;
    JournalReader& operator=(const JournalReader&) = delete;

    bool open(const QString& path, QString* error);
    enum class Next { Line, End, TooLong, Failed };
    // The next line without its line break, or why there is none; `error` tells a failure.
    Next next(QByteArray* line);
    FileIdentity identity() const { return identity_; }
    qint64 sizeWhenOpened() const { return size_; }
    qint64 bytesRead() const { return read_; }
    QString error() const { return error_; }

private:
    // More bytes into the buffer; false at the end or on a failure.
    bool fill();
    int fd_ = -1;
    FileIdentity identity_;
    qint64 size_ = 0, read_ = 0;
    QString error_;
    QByteArray buffer_;
    qsizetype at_ = 0;
};

} // namespace leafcast
