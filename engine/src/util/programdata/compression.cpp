#include "util/programdata/compression.h"

#include <algorithm>
#include <memory>

#include <libdeflate.h>
#include <zlib.h>

#include "util/log.h"

namespace {

constexpr std::size_t kInitialCapacity = 32768;

// Deflate expands at most about 1032:1, so a buffer beyond this bound can never be too small for
// valid data; growing past it would only chase corrupt input.
std::size_t expansionBound(u32 length) { return static_cast<std::size_t>(length) * 1032u + 1024u; }

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool inflateBuffer(const void* input, u32 length, uniqdata<unsigned char>& output, bool gzip, u32 expected) {
    output.reset();
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return false;

    std::size_t capacity = expected != 0 ? expected : kInitialCapacity;
    const std::size_t bound = expansionBound(length);
    for (;;) {
        output.resize(capacity);
        std::size_t produced = 0;
        libdeflate_result rc =
            gzip ? libdeflate_gzip_decompress(decompressor.get(), input, length, output.data(), capacity, &produced)
                 : libdeflate_zlib_decompress(decompressor.get(), input, length, output.data(), capacity, &produced);
        if (rc == LIBDEFLATE_SUCCESS) {
            output.resize(produced);  // a size of 0 releases the buffer
            return true;
        }
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE || capacity >= bound) break;
        capacity *= 4;
    }
    output.reset();
    return false;
}

uniqdata<unsigned char> deflateBuffer(const void* input, u32 length, int level) {
    level = std::clamp(level, 0, 9);
    // compressBound is enough for any input, incompressible data included, so the stream
    // always ends within the buffer.
    uLongf capacity = compressBound(length);
    uniqdata<unsigned char> output = uniqdata<unsigned char>::allocate(capacity);
    int rc = compress2(output.data(), &capacity, static_cast<const Bytef*>(input), length, level);
    if (rc != Z_OK) {
        log::write(log::Error, "deflateBuffer: zlib error {}", rc);
        return {};
    }
    output.resize(capacity);
    return output;
}
