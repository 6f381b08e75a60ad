// zlib's raw deflate into a file written with the system's calls (its errno names a full disk),
// and a libzip source that hands the deflated bytes over as compressed data.
#include "core/export/DeflatedPart.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace vrt {

namespace {

// Room for one round of deflated output, 256 KiB. Its size is passed to zlib as a uInt, so it must
// stay within 32 bits.
constexpr std::size_t OutputRoom = 1 << 18;

} // namespace

// Only a part left unfinished still holds zlib's state here, since finish() frees it and clears
// deflating_. The work file itself is closed but not deleted.
DeflatedPart::~DeflatedPart() {
    if (deflating_) deflateEnd(&stream_);
    if (fd_ >= 0) ::close(fd_);
}

// Returns false so that a failing step can record its cause and leave in one statement. Either a
// nonzero error or a non-empty text blocks later write() and finish() calls.
bool DeflatedPart::fail(int systemError, const QString& text) {
    systemError_ = systemError;
    errorText_ = text;
    return false;
}

bool DeflatedPart::open(const QString& path) {
    // Opened for reading too, because command() reads the deflated bytes back through this same
    // descriptor.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) return fail(errno, {});
    // Raw deflate (no zlib header): the zip entry holds the deflated stream itself.
    if (deflateInit2(&stream_, Level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return fail(0, QStringLiteral("压缩出错"));
    deflating_ = true;
    out_.resize(OutputRoom);
    crc_ = crc32(0L, Z_NULL, 0);
    return true;
}

// Runs deflate until it leaves part of the room unused. If a round fills all 262144 bytes, another
// follows, and with Z_FINISH the loop also waits for Z_STREAM_END.
bool DeflatedPart::spill(int flush) {
    for (;;) {
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
        const int result = deflate(&stream_, flush);
        // Z_BUF_ERROR is let through: it only means that an extra round had nothing to do, as
        // after output that exactly filled the room.
        if (result == Z_STREAM_ERROR) return fail(0, QStringLiteral("压缩出错"));
        const std::size_t made = out_.size() - stream_.avail_out;
        for (std::size_t done = 0; done < made;) {
            const ssize_t n = ::write(fd_, out_.data() + done, made - done);
            if (n < 0 && errno == EINTR) continue;
            // A recorded error of 0 would read as zlib's failure, so EIO stands in when errno is
            // 0.
            if (n <= 0) return fail(errno ? errno : EIO, {});
            done += static_cast<std::size_t>(n);
        }
        compressedSize_ += made;
        // More output waits while zlib filled the whole room.
        if (stream_.avail_out != 0 && (flush != Z_FINISH || result == Z_STREAM_END)) return true;
    }
}

bool DeflatedPart::write(const char* data, std::size_t size) {
    if (fd_ < 0 || !deflating_ || systemError_ || !errorText_.isEmpty()) return false;
    while (size > 0) {
        // zlib counts in 32 bits.
        const uInt piece = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        const auto* bytes = reinterpret_cast<const Bytef*>(data);
        // The zip entry's CRC covers the bytes before deflating, so it is taken from the input,
        // piece by piece.
        crc_ = crc32(crc_, bytes, piece);
        stream_.next_in = const_cast<Bytef*>(bytes);
        stream_.avail_in = piece;
        if (!spill(Z_NO_FLUSH)) return false;
        size_ += piece;
        data += piece;
        size -= piece;
    }
    return true;
}

// Must succeed before source() is used: until then the stream lacks its end and compressedSize_ is
// not final. Afterwards write() and a second finish() return false.
bool DeflatedPart::finish() {
    if (fd_ < 0 || !deflating_ || systemError_ || !errorText_.isEmpty()) return false;
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    if (!spill(Z_FINISH)) return false;
    deflateEnd(&stream_);
    deflating_ = false;
    return true;
}

long long DeflatedPart::command(void* self, void* data, unsigned long long length, int cmd) {
    auto* part = static_cast<DeflatedPart*>(self);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Each opening starts again at the first byte. pread takes its own offset, so the file
        // position left by the writing doesn't matter.
        part->readAt_ = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // With 1000 deflated bytes, 900 already read and 8192 asked for, want is 100; at the end
        // it is 0, and the read returns 0 as end of data.
        const std::size_t want =
            static_cast<std::size_t>(std::min(length, part->compressedSize_ - part->readAt_));
        for (;;) {
            const ssize_t n = ::pread(part->fd_, data, want, static_cast<off_t>(part->readAt_));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                part->systemError_ = errno;
                return -1;
            }
            part->readAt_ += static_cast<unsigned long long>(n);
            return n;
        }
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        // Compressed data: libzip copies it as it is, given its method, size and CRC.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                    ZIP_STAT_ENCRYPTION_METHOD;
        st->size = part->size_;
        st->comp_size = part->compressedSize_;
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = static_cast<zip_uint32_t>(part->crc_);
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        zip_error_t error;
        zip_error_init(&error);
        zip_error_set(&error, ZIP_ER_READ, part->systemError_);
        const zip_int64_t n = zip_error_to_data(&error, data, length);
        zip_error_fini(&error);
        return n;
    }
    case ZIP_SOURCE_FREE:
        // Nothing is freed, as the part belongs to the caller and not to libzip.
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return -1;
    }
}

// The source points at this part and shares its readAt_, so two sources of one part must not be
// read at the same time.
zip_source_t* DeflatedPart::source(zip_t* zip) {
    return zip_source_function(
        zip,
        [](void* self, void* data, zip_uint64_t length, zip_source_cmd_t cmd) -> zip_int64_t {
            return command(self, data, length, cmd);
        },
        this);
}

} // namespace vrt
