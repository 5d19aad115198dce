#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <webp/encode.h>

#include "util/fs/file.h"
#include "util/fs/scratch_dir.h"
#include "util/image/codec.h"
#include "util/image/stb_codecs.h"
#include "util/thread_info.h"

namespace {

// A gentle gradient that lossy WebP keeps within a few levels; alpha varies in steps.
Image gradient(i32 width, i32 height, Pixel format) {
    Image img = image::allocate(width, height, format);
    const int bpp = image::bytesPerPixel(format);
    for (i32 y = 0; y < height; ++y) {
        for (i32 x = 0; x < width; ++x) {
            u8* p = img.pixels.data() + y * img.stride + x * bpp;
            p[0] = static_cast<u8>(60 + 3 * x);
            p[1] = static_cast<u8>(90 + 2 * y);
            p[2] = 140;
            if (format == Pixel::RGBA32) p[3] = static_cast<u8>(x < width / 2 ? 255 : 64 + 8 * y);
        }
    }
    return img;
}

// A test pattern whose every pixel differs; alpha varies too when the format has it.
Image pattern(i32 width, i32 height, Pixel format, i32 stride = 0) {
    Image img;
    img.format = format;
    img.width = width;
    img.height = height;
    img.stride = stride ? stride : width * image::bytesPerPixel(format);
    img.pixels = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(img.stride) * height);
    std::memset(img.pixels.data(), 0xEE, img.pixels.size());  // padding that must never show up
    const int bpp = image::bytesPerPixel(format);
    for (i32 y = 0; y < height; ++y) {
        for (i32 x = 0; x < width; ++x) {
            u8* p = img.pixels.data() + y * img.stride + x * bpp;
            for (int c = 0; c < bpp; ++c) p[c] = static_cast<u8>(x * 40 + y * 17 + c * 60);
            if (format == Pixel::RGBA32) p[3] = static_cast<u8>(255 - (x * 31 + y * 7) % 200);
        }
    }
    return img;
}

u8 channel(const Image& img, i32 x, i32 y, int c) {
    return img.pixels[static_cast<std::size_t>(y) * img.stride + static_cast<std::size_t>(x) * image::bytesPerPixel(img.format) + c];
}

// Compares the visible pixels of two images, channel by channel, within a tolerance.
void expectSamePixels(const Image& a, const Image& b, int tolerance, int channels) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    int worst = 0;
    for (i32 y = 0; y < a.height; ++y)
        for (i32 x = 0; x < a.width; ++x)
            for (int c = 0; c < channels; ++c) worst = std::max(worst, std::abs(channel(a, x, y, c) - channel(b, x, y, c)));
    EXPECT_LE(worst, tolerance);
}

std::vector<u8> pngBytes(const Image& img) {
    std::vector<u8> out;
    EXPECT_TRUE(image::writeSurfacePng(img, [&](const void* data, std::size_t size) {
        out.assign(static_cast<const u8*>(data), static_cast<const u8*>(data) + size);
        return true;
    }));
    return out;
}

// The signature and IHDR chunk of a PNG of the given size and colour type, with no pixel data.
std::vector<u8> pngHeader(u32 width, u32 height, u8 colourType) {
    std::vector<u8> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (u32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<u8>(v >> shift));
    out.insert(out.end(), {8, colourType, 0, 0, 0, 0, 0, 0, 0});
    return out;
}

// The RIFF header and VP8X chunk of an extended WebP with the given canvas, and nothing else.
std::vector<u8> webpCanvasHeader(u32 width, u32 height) {
    std::vector<u8> out = {'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0, 0, 0x10, 0, 0, 0};
    for (u32 v : {width - 1, height - 1})
        for (int shift = 0; shift < 24; shift += 8) out.push_back(static_cast<u8>(v >> shift));
    return out;
}

class VerifyThrows {
public:
    VerifyThrows() : previous_(verifyFailureMode()) { setVerifyFailureMode(1); }
    ~VerifyThrows() { setVerifyFailureMode(previous_); }

private:
    int previous_;
};

}  // namespace

TEST(ImageCodec, WebpWithAndWithoutAlphaDecodesToTheMatchingFormat) {
    const Image withAlpha = gradient(21, 13, Pixel::RGBA32);
    uniqdata<unsigned char> webp = image::encode(withAlpha, ImageFileType::WebP);
    ASSERT_FALSE(webp.empty());
    EXPECT_EQ(std::memcmp(webp.data(), "RIFF", 4), 0);
    Optional<Image> decoded = image::decode(webp.data(), webp.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, Pixel::RGBA32);
    EXPECT_EQ(decoded->stride, 21 * 4);
    expectSamePixels(*decoded, withAlpha, 8, 3);  // lossy colour
    for (i32 y = 0; y < 13; ++y)                   // alpha is kept exactly
        for (i32 x = 0; x < 21; ++x) EXPECT_EQ(channel(*decoded, x, y, 3), channel(withAlpha, x, y, 3));

    const Image opaque = gradient(21, 13, Pixel::RGB24);
    webp = image::encode(opaque, ImageFileType::WebP);
    decoded = image::decode(webp.data(), webp.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, Pixel::RGB24);
    EXPECT_EQ(decoded->stride, 64) << "rows of 63 bytes are aligned to 4";
    expectSamePixels(*decoded, opaque, 8, 3);
}

// Encoding honours the caller's stride (padding never leaks into the file), and decoding hands
// out rows aligned to four bytes.
TEST(ImageCodec, PngWrittenWithAStrideReadsBackExactly) {
    for (Pixel format : {Pixel::RGB24, Pixel::RGBA32}) {
        SCOPED_TRACE(static_cast<int>(format));
        const Image source = pattern(5, 7, format, 40);
        uniqdata<unsigned char> png = image::encode(source, ImageFileType::PNG);
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(std::vector<u8>(png.begin(), png.end()), pngBytes(source));

        Optional<Image> decoded = image::decode(png.data(), png.size());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->format, format);
        EXPECT_EQ(decoded->stride, format == Pixel::RGB24 ? 16 : 20);
        EXPECT_EQ(decoded->pixels.size(), static_cast<std::size_t>(decoded->stride) * 7);
        expectSamePixels(*decoded, source, 0, image::bytesPerPixel(format));
    }
}

TEST(ImageCodec, DecodeIntoARequestedFormat) {
    const Image rgba = pattern(6, 4, Pixel::RGBA32);
    uniqdata<unsigned char> png = image::encode(rgba, ImageFileType::PNG);

    AsyncResult<Image> same = image::decode(png.data(), png.size(), Pixel::RGBA32);
    ASSERT_TRUE(same.ok());
    expectSamePixels(same.get(), rgba, 0, 4);

    AsyncResult<Image> rgb = image::decode(png.data(), png.size(), Pixel::RGB24);
    ASSERT_TRUE(rgb.ok());
    EXPECT_EQ(rgb.get().format, Pixel::RGB24);
    expectSamePixels(rgb.get(), rgba, 0, 3);

    AsyncResult<Image> grey = image::decode(png.data(), png.size(), Pixel::Gray8);
    ASSERT_TRUE(grey.ok());
    EXPECT_EQ(grey.get().format, Pixel::Gray8);
    EXPECT_EQ(grey.get().stride, 8);
    const u8* p = rgba.pixels.data() + 2 * rgba.stride + 3 * 4;
    EXPECT_EQ(channel(grey.get(), 3, 2, 0), (77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);

    const Image rgbSource = pattern(3, 3, Pixel::RGB24);
    png = image::encode(rgbSource, ImageFileType::PNG);
    AsyncResult<Image> widened = image::decode(png.data(), png.size(), Pixel::RGBA32);
    ASSERT_TRUE(widened.ok());
    expectSamePixels(widened.get(), rgbSource, 0, 3);
    EXPECT_EQ(channel(widened.get(), 2, 2, 3), 255);
}

TEST(ImageCodec, UndecodableShortAndGreyInputsFail) {
    const std::vector<u8> greyPixels(16 * 16, 128);
    std::vector<u8> greyPng, greyAlphaPng;
    ASSERT_TRUE(image::stb::writePng(greyPng, 16, 16, 1, greyPixels.data(), 16));
    ASSERT_TRUE(image::stb::writePng(greyAlphaPng, 8, 8, 2, greyPixels.data(), 16));
    uniqdata<unsigned char> png = image::encode(pattern(4, 4, Pixel::RGB24), ImageFileType::PNG);
    const std::vector<u8> fifteen(png.begin(), png.begin() + 15);
    const std::vector<u8> truncated(png.begin(), png.begin() + png.size() / 2);
    std::vector<u8> riffNotWebp(32, 0);
    std::memcpy(riffNotWebp.data(), "RIFF\x18\0\0\0WAVEfmt ", 16);

    for (const std::vector<u8>* bytes : std::vector<const std::vector<u8>*>{&greyPng, &greyAlphaPng, &fifteen, &truncated, &riffNotWebp}) {
        EXPECT_FALSE(image::decode(bytes->data(), bytes->size()));
        AsyncResult<Image> result = image::decode(bytes->data(), bytes->size(), Pixel::RGBA32);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.errorText(), "Failed to load image from memory");
    }
}

// Headers announcing huge images are refused from their dimensions, before the decoder is asked
// for pixels.
TEST(ImageCodec, OversizedHeadersAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        const char* logged;
    } cases[] = {
        // Beyond 16384 per side: refused from the header alone.
        {"PNG wider than 16384", pngHeader(16385, 1, 2), nullptr},
        {"PNG of 100000 squared", pngHeader(100000, 100000, 2), nullptr},
        {"PNG of 1 GiB RGBA", pngHeader(16000, 16000, 6), "Image of 16000x16000 pixels refused"},
        {"WebP canvas of 1 GiB", webpCanvasHeader(16000, 16000), "Image of 16000x16000 pixels refused"},
        {"WebP canvas taller than 16384", webpCanvasHeader(4, 20000), "Image of 4x20000 pixels refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(image::decode(c.bytes.data(), c.bytes.size()));
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.logged) {
            EXPECT_NE(err.find(c.logged), std::string::npos) << err;
        }
    }
    EXPECT_TRUE(image::withinLimits(8192, 8192, Pixel::RGBA32));
    EXPECT_FALSE(image::withinLimits(8192, 8193, Pixel::RGBA32));
    EXPECT_TRUE(image::withinLimits(16384, 16384, Pixel::Gray8));
    EXPECT_FALSE(image::withinLimits(0, 10, Pixel::RGB24));
}

TEST(ImageCodec, OnlyColourImagesCanBeEncoded) {
    VerifyThrows verifyThrows;
    const Image grey = pattern(4, 4, Pixel::Gray8);
    for (ImageFileType type : {ImageFileType::PNG, ImageFileType::WebP}) {
        try {
            image::encode(grey, type);
            ADD_FAILURE() << "no failed check";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Unsupported pixel format for png write"), std::string::npos);
        }
    }
    bool sinkCalled = false;
    EXPECT_FALSE(image::writeSurfacePng(grey, [&](const void*, std::size_t) { return sinkCalled = true; }));
    EXPECT_FALSE(sinkCalled);
}

TEST(ImageCodec, SaveSurfacePngWritesAFileOnlyForColourImages) {
    ScratchDir dir;
    const Image rgb = pattern(9, 3, Pixel::RGB24);
    ASSERT_TRUE(image::saveSurfacePng(rgb, dir / "shot.png"));
    EXPECT_FALSE(image::saveSurfacePng(pattern(9, 3, Pixel::Gray8), dir / "grey.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "grey.png"));
    EXPECT_FALSE(image::saveSurfacePng(rgb, dir / "missing/shot.png"));

    bool error = false;
    File file;
    ASSERT_TRUE(file.open(dir / "shot.png", "rb"));
    uniqdata<unsigned char> bytes = file.readAll(&error);
    Optional<Image> back = image::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    expectSamePixels(*back, rgb, 0, 3);
}

TEST(ImageCodec, FileTypeFromPath) {
    struct Case {
        const char* path;
        std::optional<ImageFileType> type;
    } cases[] = {
        {"avatar.webp", ImageFileType::WebP}, {"dir/avatar.WebP", ImageFileType::WebP},
        {"AVATAR.WEBP", ImageFileType::WebP}, {"shots/report.png", ImageFileType::PNG},
        {"x.PnG", ImageFileType::PNG},        {"report.png.gz", {}},
        {".png", {}},                         {"dir/.png", {}},
        {"png", {}},                          {"photo.jpg", {}},
        {"dir.png/photo", {}},                {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(std::optional<ImageFileType>(image::fileTypeFromPath(c.path)), c.type) << c.path;
}
