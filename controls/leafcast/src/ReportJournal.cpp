// The report file: one line per call, the tag and its arguments joined by "_", ended by CR LF.
#include "ReportJournal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leafcast {

// Writes a journal of calls as bounded lines and reads such files back line by line. Opening first
// closes the file held before, then takes a descriptor that may not be the page's own file. Fields
// are escaped so that separators and line breaks inside them cannot be taken for the format's own,
// and unescaped reverses that. Writer and reader hold lines to the same limit, line break
// included. Failures come back as a result with a text, not as exceptions.
bool ReportJournal::open(const QString& path, QString* error, std::optional<FileIdentity> page) {
    close();
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Opened as a page's file is, never over the page being drawn.
    QString why;
    std::vector<FileIdentity> notOver;
    if (page) notOver.push_back(*page);
    const int fd = openOutputFile(path, notOver, QStringLiteral("the page being drawn"), &why);
    if (fd < 0) return fail(why);
    path_ = path;
    // Unbuffered: a line is on disk when its call returns, and a write that fails says so then.
    if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file_.errorString());
    }
    return true;
}

std::optional<FileIdentity> ReportJournal::identity() const {
    FileIdentity identity;
    // Identity is asked of the open descriptor, not the path, so it stays that of the file being
    // written even if the path is renamed.
    if (!file_.isOpen() || !identityOf(file_.handle(), &identity)) return std::nullopt;
    return identity;
}

std::vector<FileIdentity> ReportJournal::journals() const {
    std::vector<FileIdentity> out;
    if (const auto own = identity()) out.push_back(*own);
    if (replayed_) out.push_back(*replayed_);
    return out;
}

QByteArray JournalField::bytes() const {
    if (!source_) return bytes_;
    return path_ ? ReportJournal::path(*source_) : ReportJournal::text(*source_);
}

void ReportJournal::close() {
    if (file_.isOpen()) file_.close();
}

bool ReportJournal::write(const QByteArray& tag, const QList<JournalField>& fields,
                          QString* error) {
    auto tooLong = [&] {
        if (error)
            *error =
                QStringLiteral("a line would pass the bound of %1 bytes").arg(JournalLineLimit);
        return false;
    };
    // The 2 is for CR LF and the 1 for each "_": a tag of 3 bytes with two fields of at least 4
    // needs at least 15. An oversized line is thus refused before any field is built.
    qsizetype least = tag.size() + 2;
    for (const JournalField& f : fields) least += 1 + f.leastSize();
    if (least > JournalLineLimit) return tooLong();
    QByteArray line = tag;
    for (const JournalField& f : fields) line += '_' + f.bytes();
    line += "\r\n";
    // Escaping can make three bytes of one, so the finished line is measured again; a refused line
    // writes nothing.
    if (line.size() > JournalLineLimit) return tooLong();
    if (file_.write(line) != line.size()) {
        if (error) *error = file_.errorString();
        return false;
    }
    return true;
}

// A space takes the place of the minus sign: 5 gives " 5" and -5 gives "-5".
QByteArray ReportJournal::number(int32_t value) {
    return value >= 0 ? ' ' + QByteArray::number(value) : QByteArray::number(value);
}

namespace {

// The percent sign is escaped as well, or a literal "%5F" in the input would read back as "_". For
// example "a_b%" becomes "a%5Fb%25".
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
        // Just the four sequences that escaped writes are decoded; any other percent sign stays.
        // Skipping past each match keeps its result from being decoded again: "%255F" gives "%5F",
        // not "_".
        if (next == "%25" || next == "%5F" || next == "%0D" || next == "%0A") {
            out += char(next.mid(1).toInt(nullptr, 16));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

JournalReader::~JournalReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool JournalReader::open(const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    // The system call would stop at the null character and open a different, shorter path.
    if (path.contains(QChar(0))) return *error = std::strerror(ENOENT), false;
    // Without O_NONBLOCK, opening a pipe would wait for a writer and never reach the regular-file
    // test below; O_NOCTTY keeps a terminal from becoming the controlling one.
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return *error = QString::fromLocal8Bit(std::strerror(errno)), false;
    if (!S_ISREG(st.st_mode))
        return *error = QStringLiteral("%1 is no regular file").arg(path), false;
    identity_ = {st.st_dev, st.st_ino};
    size_ = st.st_size;
    return true;
}

bool JournalReader::fill() {
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got > 0) {
            buffer_.append(chunk, qsizetype(got));
            read_ += got;
            return true;
        }
        // False means the end or a failure; callers tell them apart by error_, which is set only
        // for a failure.
        if (got == 0) return false;
        if (errno == EINTR) continue;
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
}

JournalReader::Next JournalReader::next(QByteArray* line) {
    line->clear();
    // A read failure is lasting: later calls report it again.
    if (!error_.isEmpty()) return Next::Failed;
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', at_);
        // An unfinished line already past the limit ends the search, so a file without line breaks
        // is not read whole into memory.
        if (end >= 0 || buffer_.size() - at_ > JournalLineLimit) {
            const qsizetype length = end >= 0 ? end + 1 - at_ : buffer_.size() - at_;
            // The position does not move, so another call reports the same line as too long again.
            if (length > JournalLineLimit) return Next::TooLong;
            *line = buffer_.mid(at_, length);
            // Taken lines are only stepped over here; the buffer is shifted when more must be
            // read, not once a line.
            at_ += length;
            break;
        }
        // What is left moves to the front, so the buffer holds at most a line and a chunk.
        buffer_.remove(0, at_);
        at_ = 0;
        if (fill()) continue;
        if (!error_.isEmpty()) return Next::Failed;
        if (buffer_.isEmpty()) return Next::End;
        *line = buffer_; // a last line without a line break
        if (line->size() > JournalLineLimit) return Next::TooLong;
        // With the buffer empty, the next call finds nothing more to read and reports the end.
        buffer_.clear();
        break;
    }
    while (line->endsWith('\n') || line->endsWith('\r')) line->chop(1);
    return Next::Line;
}

} // namespace leafcast
