#include <gtest/gtest.h>

#include <vector>

#include <zlib.h>

#include "test_archive.h"
#include "util/programdata/compression.h"

using test_archive::noise;
using test_archive::prose;

namespace {

// A gzip member (RFC 1952) made with zlib, as the font files are.
std::vector<std::uint8_t> gzipOf(const std::vector<std::uint8_t>& data) {
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&s, data.size()) + 32);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::vector<std::uint8_t> toVector(const uniqdata<unsigned char>& data) { return {data.begin(), data.end()}; }

}  // namespace

TEST(Inflate, DeflateBufferRoundTripsAtEveryLevelIncludingIncompressibleInput) {
    // Incompressible input needs more than length + 8 bytes of zlib stream; the stream must
    // still be complete.
    const std::vector<std::vector<std::uint8_t>> inputs = {noise(1), noise(100), noise(1 << 20), prose(300'000)};
    for (const auto& input : inputs) {
        for (int level : {0, 1, 3, 6, 9}) {
            SCOPED_TRACE(testing::Message() << input.size() << " bytes at level " << level);
            uniqdata<unsigned char> packed = deflateBuffer(input.data(), static_cast<u32>(input.size()), level);
            ASSERT_FALSE(packed.empty());
            // zlib's own reader agrees that the stream is complete.
            std::vector<std::uint8_t> check(input.size());
            uLongf checkSize = check.size();
            ASSERT_EQ(uncompress(check.data(), &checkSize, packed.data(), packed.size()), Z_OK);
            uniqdata<unsigned char> expanded;
            ASSERT_TRUE(inflateBuffer(packed.data(), static_cast<u32>(packed.size()), expanded, false,
                                      static_cast<u32>(input.size())));
            EXPECT_EQ(toVector(expanded), input);
        }
    }
}

TEST(Inflate, DeflateOfEmptyInputIsACompleteStreamOfNothing) {
    uniqdata<unsigned char> packed = deflateBuffer(nullptr, 0, 9);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed[0], 0x78) << "zlib header";
    uniqdata<unsigned char> expanded = uniqdata<unsigned char>::allocate(10);
    EXPECT_TRUE(inflateBuffer(packed.data(), static_cast<u32>(packed.size()), expanded, false, 0));
    EXPECT_EQ(expanded.size(), 0u);
}

TEST(Inflate, GrowsWhenTheExpandedLengthIsUnknownOrTooSmall) {
    const std::vector<std::uint8_t> input = prose(200 * 1024);
    uniqdata<unsigned char> packed = deflateBuffer(input.data(), static_cast<u32>(input.size()), 9);
    for (u32 expected : {0u, 1u, 32768u, 200u * 1024u - 1u, 200u * 1024u}) {
        SCOPED_TRACE(expected);
        uniqdata<unsigned char> out;
        ASSERT_TRUE(inflateBuffer(packed.data(), static_cast<u32>(packed.size()), out, false, expected));
        EXPECT_EQ(out.size(), input.size());
        EXPECT_EQ(toVector(out), input);
    }
}

// gzip=false is the zlib format (RFC 1950), gzip=true the gzip format; neither accepts the
// other or a raw deflate stream.
TEST(Inflate, ZlibAndGzipFormatsAreKeptApart) {
    const std::vector<std::uint8_t> input = prose(50'000);
    uniqdata<unsigned char> zlibStream = deflateBuffer(input.data(), static_cast<u32>(input.size()), 6);
    const std::vector<std::uint8_t> gzipStream = gzipOf(input);
    const std::vector<std::uint8_t> rawDeflate(zlibStream.begin() + 2, zlibStream.end() - 4);

    uniqdata<unsigned char> out;
    EXPECT_TRUE(inflateBuffer(gzipStream.data(), static_cast<u32>(gzipStream.size()), out, true, 0));
    EXPECT_EQ(toVector(out), input);

    EXPECT_FALSE(inflateBuffer(gzipStream.data(), static_cast<u32>(gzipStream.size()), out, false, 0));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(inflateBuffer(zlibStream.data(), static_cast<u32>(zlibStream.size()), out, true, 0));
    EXPECT_FALSE(inflateBuffer(rawDeflate.data(), static_cast<u32>(rawDeflate.size()), out, false, 0));
}

TEST(Inflate, CorruptOrTruncatedDataFails) {
    const std::vector<std::uint8_t> input = prose(20'000);
    uniqdata<unsigned char> packed = deflateBuffer(input.data(), static_cast<u32>(input.size()), 9);
    const std::vector<std::uint8_t> truncated(packed.begin(), packed.end() - 10);
    std::vector<std::uint8_t> flipped(packed.begin(), packed.end());
    flipped.back() ^= 1;
    const std::vector<std::uint8_t> badChecksum = flipped;
    const std::vector<std::uint8_t> garbage = noise(4096, 7);
    for (const std::vector<std::uint8_t>* data : {&truncated, &badChecksum, &garbage}) {
        uniqdata<unsigned char> out;
        EXPECT_FALSE(inflateBuffer(data->data(), static_cast<u32>(data->size()), out, false, 0));
        EXPECT_TRUE(out.empty());
    }
}
