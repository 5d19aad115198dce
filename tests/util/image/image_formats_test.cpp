// JPEG, PNG and BMP decoding: valid files of each kind give their pixels in the format the file
// holds, damaged ones fail. The files are written here with libjpeg and libpng themselves.

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include "support/log_capture.h"
#include "util/image/codec.h"

namespace {

// Never wraps for the sizes used here: JPEG keeps smooth ramps within a few levels.
u8 patternValue(i32 x, i32 y, int c) { return static_cast<u8>(20 + x * 2 + y * 2 + c * 40); }

// Smooth colours that JPEG keeps within a few levels.
std::vector<u8> smoothPixels(i32 width, i32 height, int channels) {
    std::vector<u8> pixels(static_cast<std::size_t>(width) * height * channels);
    for (i32 y = 0; y < height; ++y)
        for (i32 x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) pixels[(y * width + x) * channels + c] = patternValue(x, y, c);
    return pixels;
}

struct JpegOptions {
    bool progressive = false;
    bool grey = false;
    bool cmyk = false;
    const std::vector<jpeg_scan_info>* scans = nullptr;  // a scan script of the caller's own
};

// A valid progressive script of many scans: the DC coefficients of all three components, then
// each AC coefficient of each component on its own, sent in `bits` + 1 successive steps.
std::vector<jpeg_scan_info> manyScans(int bits) {
    std::vector<jpeg_scan_info> scans;
    scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k) {
            scans.push_back({1, {c, 0, 0, 0}, k, k, 0, bits});
            for (int al = bits - 1; al >= 0; --al) scans.push_back({1, {c, 0, 0, 0}, k, k, al + 1, al});
        }
    return scans;
}

std::vector<u8> writeJpeg(i32 width, i32 height, JpegOptions options = {}) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = options.grey ? 1 : options.cmyk ? 4 : 3;
    cinfo.in_color_space = options.grey ? JCS_GRAYSCALE : options.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (options.progressive) jpeg_simple_progression(&cinfo);
    if (options.scans) {
        cinfo.scan_info = options.scans->data();
        cinfo.num_scans = static_cast<int>(options.scans->size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    const std::vector<u8> pixels = smoothPixels(width, height, cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<u8*>(pixels.data()) + cinfo.next_scanline * width * cinfo.input_components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<u8> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

struct PngOptions {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    bool transparentColour = false;  // a tRNS chunk
};

// Samples are patternValue, in the high byte at 16 bits; a palette holds patternValue(i, 0, c).
std::vector<u8> writePng(i32 width, i32 height, PngOptions options = {}) {
    std::vector<u8> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t size) {
            auto* o = static_cast<std::vector<u8>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, options.bitDepth, options.colourType,
                 options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const bool palette = options.colourType == PNG_COLOR_TYPE_PALETTE;
    std::vector<png_color> colours(16);
    std::vector<u8> alphas(16);
    for (int i = 0; i < 16; ++i) {
        colours[i] = {patternValue(i, 0, 0), patternValue(i, 0, 1), patternValue(i, 0, 2)};
        alphas[i] = static_cast<u8>(i * 16);
    }
    if (palette) png_set_PLTE(png, info, colours.data(), 16);
    png_color_16 transparent{};
    transparent.red = patternValue(1, 1, 0) << (options.bitDepth - 8);
    transparent.green = patternValue(1, 1, 1) << (options.bitDepth - 8);
    transparent.blue = patternValue(1, 1, 2) << (options.bitDepth - 8);
    if (options.transparentColour) png_set_tRNS(png, info, palette ? alphas.data() : nullptr, palette ? 16 : 0, &transparent);
    png_write_info(png, info);
    if (options.interlaced) png_set_interlace_handling(png);
    const int channels = palette ? 1 : options.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    const int bytesPerSample = options.bitDepth / 8;
    std::vector<u8> rows(static_cast<std::size_t>(width) * height * channels * bytesPerSample);
    std::vector<png_bytep> rowPointers(height);
    for (i32 y = 0; y < height; ++y) {
        rowPointers[y] = rows.data() + static_cast<std::size_t>(y) * width * channels * bytesPerSample;
        for (i32 x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                u8* sample = rowPointers[y] + (x * channels + c) * bytesPerSample;
                sample[0] = palette ? static_cast<u8>((x + y) % 16) : patternValue(x, y, c);
                if (bytesPerSample == 2) sample[1] = 0x5A;  // dropped by the decoder
            }
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

u8 sampleAt(const Image& img, i32 x, i32 y, int c) {
    return img.pixels[static_cast<std::size_t>(y) * img.stride + static_cast<std::size_t>(x) * image::bytesPerPixel(img.format) + c];
}

int worstDifference(const Image& img, int channels) {
    int worst = 0;
    for (i32 y = 0; y < img.height; ++y)
        for (i32 x = 0; x < img.width; ++x)
            for (int c = 0; c < channels; ++c) worst = std::max(worst, std::abs(sampleAt(img, x, y, c) - patternValue(x, y, c)));
    return worst;
}

bool paddingIsZero(const Image& img) {
    const int rowBytes = img.width * image::bytesPerPixel(img.format);
    for (i32 y = 0; y < img.height; ++y)
        for (int i = rowBytes; i < img.stride; ++i)
            if (img.pixels[static_cast<std::size_t>(y) * img.stride + i] != 0) return false;
    return true;
}

Optional<Image> decodeBytes(const std::vector<u8>& bytes) { return image::decode(bytes.data(), bytes.size()); }

}  // namespace

TEST(ImageFormats, JpegDecodesToRgb) {
    struct Case {
        const char* what;
        JpegOptions options;
        int tolerance;
    } cases[] = {
        {"baseline", {}, 6},
        {"progressive", {.progressive = true}, 6},
        // Ink values come back as colour × black / 255 of the stored bytes.
        {"CMYK", {.cmyk = true}, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<u8> jpeg = writeJpeg(37, 21, c.options);
        Optional<Image> decoded = decodeBytes(jpeg);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->format, Pixel::RGB24);
        EXPECT_EQ(decoded->width, 37);
        EXPECT_EQ(decoded->height, 21);
        EXPECT_EQ(decoded->stride, 112) << "rows of 111 bytes aligned to four";
        EXPECT_TRUE(paddingIsZero(*decoded));
        EXPECT_LE(worstDifference(*decoded, 3), c.tolerance);
        if (c.options.cmyk) {
            const u8 cyan = patternValue(10, 10, 0), black = patternValue(10, 10, 3);
            EXPECT_NEAR(sampleAt(*decoded, 10, 10, 0), cyan * black / 255, 6);
        }
    }
}

TEST(ImageFormats, DamagedOrGreyJpegFails) {
    const std::vector<u8> good = writeJpeg(64, 48);
    const std::vector<u8> progressive = writeJpeg(64, 48, {.progressive = true});
    struct Case {
        const char* what;
        std::vector<u8> bytes;
    } cases[] = {
        {"grey", writeJpeg(16, 16, {.grey = true})},
        {"cut in the scan", {good.begin(), good.begin() + good.size() * 2 / 3}},
        {"no end marker", {good.begin(), good.end() - 2}},
        {"progressive cut after its first scans", {progressive.begin(), progressive.begin() + progressive.size() / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decodeBytes(c.bytes));
    }
    // A corrupt byte inside the entropy-coded data: libjpeg warns and would guess; that fails.
    std::vector<u8> corrupt = good;
    corrupt[corrupt.size() - 40] = 0xFF;
    corrupt[corrupt.size() - 39] = 0xD3;  // a restart marker where none belongs
    EXPECT_FALSE(decodeBytes(corrupt));
}

// The offset of the first marker FF `code` after the start-of-image marker.
std::size_t markerOffset(const std::vector<u8>& jpeg, u8 code) {
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
    return jpeg.size();
}

// Camera files often carry stray bytes between two segments, which libjpeg reads past with a
// warning; so are an unknown JFIF revision and an application segment nobody knows. None of
// them changes a pixel: such a file decodes exactly as the clean one does. Damage that leaves
// pixels undefined is still refused (DamagedOrGreyJpegFails, ImageHostile).
TEST(ImageFormats, JpegWarningsThatKeepPixelsAreRead) {
    const std::vector<u8> clean = writeJpeg(40, 24);
    const Optional<Image> expected = decodeBytes(clean);
    ASSERT_TRUE(expected);
    const auto inserted = [&clean](u8 beforeMarker, std::vector<u8> bytes) {
        std::vector<u8> out = clean;
        const std::size_t at = markerOffset(out, beforeMarker);
        EXPECT_LT(at, out.size());
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min(at, out.size())), bytes.begin(), bytes.end());
        return out;
    };
    std::vector<u8> newerJfif = clean;
    const std::size_t app0 = markerOffset(newerJfif, 0xE0);
    ASSERT_EQ(std::string(newerJfif.begin() + app0 + 4, newerJfif.begin() + app0 + 8), "JFIF");
    newerJfif[app0 + 9] = 3;  // version 3.01
    struct Case {
        const char* what;
        std::vector<u8> bytes;
    } cases[] = {
        {"extraneous bytes before the quantisation table", inserted(0xDB, {0x00, 0x12, 0x34, 0x56})},
        {"extraneous bytes before the scan", inserted(0xDA, {0xAB, 0xCD})},
        {"an unknown application segment", inserted(0xDB, {0xFF, 0xE9, 0x00, 0x06, 'x', 'y', 'z', 0x00})},
        {"a comment", inserted(0xDA, {0xFF, 0xFE, 0x00, 0x05, 'c', 'a', 'm'})},
        {"an unknown JFIF revision", newerJfif},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        const Optional<Image> decoded = decodeBytes(c.bytes);
        ASSERT_TRUE(decoded) << capture.take();
        EXPECT_EQ(decoded->width, expected->width);
        EXPECT_EQ(decoded->height, expected->height);
        EXPECT_EQ(decoded->stride, expected->stride);
        const std::size_t size = static_cast<std::size_t>(expected->stride) * expected->height;
        EXPECT_EQ(std::memcmp(decoded->pixels.data(), expected->pixels.data(), size), 0) << "the pixels of the clean file";
    }
}

// A header announcing far more pixels than the file's bytes can encode is refused before the
// decoder allocates anything: here a valid file whose frame header is patched to 16000x4000.
TEST(ImageFormats, JpegHeaderLargerThanItsDataIsRefused) {
    std::vector<u8> jpeg = writeJpeg(16, 16);
    std::size_t sof = 2;
    while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
    ASSERT_LT(sof + 9, jpeg.size());
    const u8 size[] = {0x0F, 0xA0, 0x3E, 0x80};  // height 4000, width 16000
    std::memcpy(&jpeg[sof + 5], size, 4);
    LogCapture capture;
    EXPECT_FALSE(decodeBytes(jpeg));
    const std::string log = capture.take();
    EXPECT_NE(log.find("JPEG of 16000x4000 pixels refused: " + std::to_string(jpeg.size()) + " bytes cannot hold it"),
              std::string::npos)
        << log;
}

// Every scan of a progressive file is a pass over the whole image: a file of more scans than any
// encoder writes is refused, so many tiny scans cannot multiply the work.
TEST(ImageFormats, ProgressiveJpegScansAreLimited) {
    const std::vector<jpeg_scan_info> within = manyScans(1), beyond = manyScans(2);
    ASSERT_LT(within.size(), 500u);
    ASSERT_GT(beyond.size(), 500u);
    Optional<Image> decoded = decodeBytes(writeJpeg(16, 16, {.scans = &within}));
    ASSERT_TRUE(decoded);
    EXPECT_LE(worstDifference(*decoded, 3), 6);

    LogCapture capture;
    EXPECT_FALSE(decodeBytes(writeJpeg(16, 16, {.scans = &beyond})));
    const std::string log = capture.take();
    EXPECT_NE(log.find("JPEG refused: more scans than a progressive image needs"), std::string::npos) << log;
}

TEST(ImageFormats, PngColourTypesAndDepths) {
    struct Case {
        const char* what;
        PngOptions options;
        Pixel format;
    } cases[] = {
        {"RGB", {}, Pixel::RGB24},
        {"RGBA", {.colourType = PNG_COLOR_TYPE_RGB_ALPHA}, Pixel::RGBA32},
        {"RGB 16 bits", {.bitDepth = 16}, Pixel::RGB24},
        {"RGBA 16 bits", {.colourType = PNG_COLOR_TYPE_RGB_ALPHA, .bitDepth = 16}, Pixel::RGBA32},
        {"interlaced", {.interlaced = true}, Pixel::RGB24},
        {"RGB with a transparent colour", {.transparentColour = true}, Pixel::RGBA32},
        {"palette", {.colourType = PNG_COLOR_TYPE_PALETTE}, Pixel::RGB24},
        {"palette with alpha", {.colourType = PNG_COLOR_TYPE_PALETTE, .transparentColour = true}, Pixel::RGBA32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Optional<Image> decoded = decodeBytes(writePng(13, 9, c.options));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->format, c.format);
        EXPECT_EQ(decoded->width, 13);
        EXPECT_EQ(decoded->height, 9);
        EXPECT_EQ(decoded->stride, c.format == Pixel::RGB24 ? 40 : 52);
        EXPECT_TRUE(paddingIsZero(*decoded));
        if (c.options.colourType == PNG_COLOR_TYPE_PALETTE) {
            const int index = (4 + 3) % 16;
            for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(sampleAt(*decoded, 4, 3, ch), patternValue(index, 0, ch));
            if (c.format == Pixel::RGBA32) {
                EXPECT_EQ(sampleAt(*decoded, 4, 3, 3), index * 16);
            }
        } else {
            EXPECT_EQ(worstDifference(*decoded, c.options.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3), 0);
        }
        if (c.options.transparentColour && c.options.colourType == PNG_COLOR_TYPE_RGB) {
            EXPECT_EQ(sampleAt(*decoded, 1, 1, 3), 0) << "the transparent colour";
            EXPECT_EQ(sampleAt(*decoded, 2, 1, 3), 255);
        }
    }
}

TEST(ImageFormats, DamagedPngFails) {
    const std::vector<u8> good = writePng(40, 30);
    ASSERT_TRUE(decodeBytes(good));
    std::vector<u8> badCrc = good;
    badCrc[good.size() - 20] ^= 0x55;  // inside the image data
    struct Case {
        const char* what;
        std::vector<u8> bytes;
    } cases[] = {
        {"cut in the image data", {good.begin(), good.begin() + good.size() / 2}},
        {"no end chunk", {good.begin(), good.end() - 12}},
        {"damaged image data", badCrc},
        {"grey", writePng(8, 8, {.colourType = PNG_COLOR_TYPE_GRAY})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decodeBytes(c.bytes));
    }
}

TEST(ImageFormats, BmpStillDecodesAndATruncatedOneFails) {
    // 3x2, 24 bits, bottom-up rows of 12 bytes (9 of pixels, 3 of padding), blue-green-red.
    std::vector<u8> bmp = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                           1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x) bmp.insert(bmp.end(), {static_cast<u8>(10 * x), static_cast<u8>(100 + row), 200});
        bmp.insert(bmp.end(), {0, 0, 0});
    }
    Optional<Image> decoded = decodeBytes(bmp);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, Pixel::RGB24);
    EXPECT_EQ(sampleAt(*decoded, 2, 0, 0), 200);
    EXPECT_EQ(sampleAt(*decoded, 2, 0, 1), 101) << "the top row is stored last";
    EXPECT_EQ(sampleAt(*decoded, 2, 0, 2), 20);

    bmp.resize(bmp.size() - 8);
    EXPECT_FALSE(decodeBytes(bmp));
}
