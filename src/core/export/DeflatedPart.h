// A part of a zip package deflated as it is written, into a work file: a part of hundreds of
// megabytes (the body of a batch document) is never held whole, and the package takes its
// deflated bytes as they are instead of deflating it once more.
#pragma once

#include <QString>
#include <cstddef>
#include <vector>
#include <zlib.h>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

namespace vrt {

class DeflatedPart {
public:
    // zlib's fastest level: the XML of long tables deflates some 50 to 1 all the same.
    static constexpr int Level = 1;

    DeflatedPart() = default;
    DeflatedPart(const DeflatedPart&) = delete;
    DeflatedPart& operator=(const DeflatedPart&) = delete;
    ~DeflatedPart();

    // Makes the work file; false when it cannot be made (systemError() says why).
    bool open(const QString& path);
    bool write(const char* data, std::size_t size);
    // The last bytes deflated and written: the part is whole.
    bool finish();
    // The errno of the failed step (0 when it was zlib's), and the words for a failure that has
    // none.
    int systemError() const { return systemError_; }
    QString errorText() const { return errorText_; }

    // A source of the deflated bytes with their size and CRC for zip_file_add; it stays this
    // part's (it must outlive the zip's closing).
    zip_source_t* source(zip_t* zip);

    unsigned long long size() const { return size_; }

private:
    bool spill(int flush);
    bool fail(int systemError, const QString& text);
    static long long command(void* self, void* data, unsigned long long length, int command);

    int fd_ = -1;
    z_stream stream_{};
    bool deflating_ = false;
    std::vector<unsigned char> out_;
    unsigned long crc_ = 0;
    unsigned long long size_ = 0, compressedSize_ = 0, readAt_ = 0;
    int systemError_ = 0;
    QString errorText_;
};

} // namespace vrt
