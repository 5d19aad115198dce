// Damaged and lying image files found in the wild (tests/util/image/hostile/): each is refused
// with a logged reason, or decodes to its real pixels, and never crashes or reads uninitialised
// memory (the asan preset runs these too).

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/test_paths.h"
#include "util/fs/file.h"
#include "util/image/codec.h"

namespace {

std::vector<u8> hostileFile(const char* name) {
    const std::string path = (std::filesystem::path(test_paths::sourceDir()) / "tests/util/image/hostile" / name).string();
    File file;
    if (!file.open(path, "rb")) return {};
    bool error = false;
    uniqdata<unsigned char> bytes = file.readAll(&error);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST(ImageHostile, RefusedWithAReasonBeforeAnyPixelIsMade) {
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {
        // Huffman table counts adding up to more than the table holds.
        {"jpeg_dht_counts_over_256.jpg", "JPEG refused: Bogus Huffman table definition"},
        // Frame headers and tables, then the end marker: no scan, so no pixels at all.
        {"jpeg_no_scan_64x64.jpg", "JPEG refused: Invalid JPEG file structure: missing SOS marker"},
        {"jpeg_baseline_no_scan_64x64.jpg", "JPEG refused: Invalid JPEG file structure: missing SOS marker"},
        // 64 million pixels announced by 175 bytes and no scan: refused from the headers, with
        // nothing allocated (a header with a scan is refused by its size, see ImageFormats).
        {"jpeg_progressive_16000x4000_header.jpg", "JPEG refused: Invalid JPEG file structure: missing SOS marker"},
        // An image data chunk that claims 1.9 GB of a 207-byte file.
        {"png_idat_length_1_9GB.png", "PNG refused:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<u8> bytes = hostileFile(c.file);
        ASSERT_FALSE(bytes.empty());
        LogCapture capture;
        AsyncResult<Image> result = image::decode(bytes.data(), bytes.size(), Pixel::RGBA32);
        const std::string log = capture.take();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.errorText(), "Failed to load image from memory");
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

// A zero-length first image data chunk is valid: the stream simply starts in the next one.
TEST(ImageHostile, EmptyFirstImageDataChunkDecodes) {
    const std::vector<u8> bytes = hostileFile("png_empty_first_idat.png");
    Optional<Image> decoded = image::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, Pixel::RGB24);
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->height, 2);
    ASSERT_EQ(decoded->stride, 8);
    const std::vector<u8> expected = {1, 2, 3, 1, 2, 3, 0, 0, 1, 2, 3, 1, 2, 3, 0, 0};
    EXPECT_EQ(std::vector<u8>(decoded->pixels.begin(), decoded->pixels.end()), expected);
}
