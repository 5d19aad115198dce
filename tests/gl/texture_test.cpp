// Texture uploads, mipmaps, image loading and the texture cache.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <epoxy/gl.h>

#include "gl_test_support.h"
#include "util/fs/file.h"
#include "util/image/codec.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace {

using namespace gltest;

GLint texParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint levelParameter(int level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

// The bound texture's level 0 as tightly packed bytes of the layout.
std::vector<u8> texels(const Texture& texture, GLenum layout, int channels) {
    texture.bind(0);
    std::vector<u8> out(texture.width() * texture.height() * channels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, layout, GL_UNSIGNED_BYTE, out.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return out;
}

Image solidImage(int width, int height, Pixel format, std::array<u8, 4> color) {
    Image image = image::allocate(width, height, format);
    const int channels = image::bytesPerPixel(format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) image.pixels[y * image.stride + x * channels + c] = color[c];
        }
    }
    return image;
}

using TextureUpload = RendererTest;

TEST_F(TextureUpload, SingleChannelRowsOfAnyWidthAndAlignmentIsRestored) {
    Texture texture(renderer.get());
    texture.id(*renderer, TextureFilter::Nearest, 0);
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    const std::array<u8, 6> pixels = {1, 2, 3, 4, 5, 6};  // 3 x 2, rows of 3 bytes
    texture.upload(pixels.data(), 3, 2, TextureFormat::R8);
    EXPECT_EQ(texels(texture, GL_RED, 1), std::vector<u8>(pixels.begin(), pixels.end()));
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_R8);
}

TEST_F(TextureUpload, TwoChannelPixelsKeepBothChannels) {
    Texture texture(renderer.get());
    texture.id(*renderer, TextureFilter::Linear, 1);
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    const std::array<u8, 8> pixels = {10, 20, 30, 40, 50, 60, 70, 80};  // 2 x 2 (red, green) pairs
    texture.upload(pixels.data(), 2, 2, TextureFormat::RG8);
    EXPECT_EQ(texture.size(), (GenericVec::Vec2<u32>{2, 2}));
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 2);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RG8);
    EXPECT_EQ(texels(texture, GL_RG, 2), std::vector<u8>(pixels.begin(), pixels.end()));
}

TEST_F(TextureUpload, ColourUploadsUpdateInPlaceAndReallocateOnANewSize) {
    Texture texture(renderer.get());
    texture.id(*renderer, TextureFilter::Nearest, 0);
    std::vector<u8> rgb(4 * 2 * 3, 100);
    texture.upload(rgb.data(), 4, 2, TextureFormat::RGB8);
    EXPECT_TRUE(texture.isUploaded());
    std::fill(rgb.begin(), rgb.end(), 200);
    texture.upload(rgb.data(), 4, 2, TextureFormat::RGB8);
    EXPECT_EQ(texels(texture, GL_RGB, 3), rgb);
    std::vector<u8> rgba(5 * 3 * 4, 7);
    texture.upload(rgba.data(), 5, 3, TextureFormat::RGBA8);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 5);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    EXPECT_EQ(texels(texture, GL_RGBA, 4), rgba);
    EXPECT_FLOAT_EQ(texture.aspect(), 5.0f / 3.0f);
}

TEST_F(TextureUpload, MipmapsAverageTheLevelsAndTurnOnAnisotropy) {
    Texture texture(renderer.get());
    texture.id(*renderer, TextureFilter::Linear, 0);
    // 2 x 2: two red and two blue texels average to purple.
    const std::array<u8, 16> pixels = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255};
    texture.upload(pixels.data(), 2, 2, TextureFormat::RGBA8);
    EXPECT_FALSE(texture.isMipmapped());
    texture.generateMipmaps(true);
    EXPECT_TRUE(texture.isMipmapped());
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 1);
    std::array<u8, 4> level1{};
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1.data());
    EXPECT_NEAR(level1[0], 128, 1);
    EXPECT_NEAR(level1[2], 128, 1);
    if (Texture::anisotropySupported()) {
        GLfloat anisotropy = 0;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        EXPECT_EQ(anisotropy, Texture::maxAnisotropy());
        EXPECT_GT(Texture::maxAnisotropy(), 1.0f);
    }
    // An upload keeps the mipmapped flag and does not rebuild the levels.
    texture.upload(pixels.data(), 2, 2, TextureFormat::RGBA8);
    EXPECT_TRUE(texture.isMipmapped());
}

TEST_F(TextureUpload, EncodedImagesLoadAsRgbOrRgba) {
    const uniqdata<unsigned char> rgbPng =
        image::encode(solidImage(3, 5, Pixel::RGB24, {10, 20, 30, 0}), ImageFileType::PNG);
    Texture rgb(renderer.get());
    ASSERT_TRUE(rgb.loadEncoded(*renderer, rgbPng.data(), rgbPng.size(), TextureFilter::Nearest, 0));
    EXPECT_EQ(rgb.format(), TextureFormat::RGB8);
    EXPECT_EQ(rgb.size(), (GenericVec::Vec2<u32>{3, 5}));
    std::vector<u8> expected;
    for (int i = 0; i < 3 * 5; ++i) expected.insert(expected.end(), {10, 20, 30});
    EXPECT_EQ(texels(rgb, GL_RGB, 3), expected);

    const uniqdata<unsigned char> rgbaPng =
        image::encode(solidImage(2, 2, Pixel::RGBA32, {1, 2, 3, 4}), ImageFileType::PNG);
    Shared<Texture> rgba = Texture::fromEncoded(*renderer, rgbaPng.data(), rgbaPng.size(), TextureFilter::Linear);
    EXPECT_EQ(rgba->format(), TextureFormat::RGBA8);
    EXPECT_EQ(texels(*rgba, GL_RGBA, 4), (std::vector<u8>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));

    const u8 garbage[32] = {};
    Shared<Texture> broken = Texture::fromEncoded(*renderer, garbage, sizeof garbage, TextureFilter::Linear);
    EXPECT_TRUE(broken->isValid());
    EXPECT_EQ(broken->width(), 0u);
}

class TextureCacheTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        directory = outputDirectory() + "/texture_cache_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void writePng(const std::string& name, const Image& image) {
        const uniqdata<unsigned char> png = image::encode(image, ImageFileType::PNG);
        ASSERT_TRUE(writeFile(directory + "/" + name, png.data(), png.size()));
    }
    ImageSource file(const std::string& name) { return {directory + "/" + name, true}; }

    std::string directory;
};

TEST_F(TextureCacheTest, EmptyPathsGiveNothingAndThrowWhenAskedTo) {
    TextureCache cache(*renderer);
    EXPECT_EQ(cache.get({"", false}, 2, false, 0), nullptr);
    try {
        cache.getOrThrow({"", true}, 2, false, 0);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to load texture  (External: true)");
    }
}

TEST_F(TextureCacheTest, ArchiveAndFilePathsAreSeparateAndShared) {
    writePng("a.png", solidImage(4, 4, Pixel::RGB24, {255, 0, 0, 0}));
    TextureCache cache(*renderer);
    Shared<Texture> first = cache.get(file("a.png"), 2, false, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 4u);
    EXPECT_EQ(cache.get(file("a.png"), 2, false, 0), first);
    // The same text as an archive path is another entry (and no such entry exists there).
    Shared<Texture> archive = cache.get({file("a.png").path, false}, 2, false, 0);
    EXPECT_NE(archive, first);
    EXPECT_EQ(archive->width(), 0u);
    EXPECT_EQ(cache.size(), 2u);

    // Asking again with mipmaps builds them on the shared texture.
    EXPECT_FALSE(first->isMipmapped());
    EXPECT_EQ(cache.get(file("a.png"), 2, true, 0), first);
    EXPECT_TRUE(first->isMipmapped());
}

TEST_F(TextureCacheTest, PurgeDropsOnlyTexturesNobodyElseHolds) {
    writePng("a.png", solidImage(2, 2, Pixel::RGB24, {0, 0, 0, 0}));
    writePng("b.png", solidImage(2, 2, Pixel::RGB24, {0, 0, 0, 0}));
    TextureCache cache(*renderer);
    Shared<Texture> held = cache.get(file("a.png"), 2, false, 0);
    cache.get(file("b.png"), 2, false, 0);
    cache.purgeUnused();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.get(file("a.png"), 2, false, 0), held);
    cache.remove(held);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_TRUE(held->isValid());  // the holder keeps it alive
}

TEST_F(TextureCacheTest, AFileThatAppearsLaterIsLoadedIntoTheSameTexture) {
    TextureCache cache(*renderer);
    u64 now = 5000;
    cache.setClock([&] { return now; });
    Shared<Texture> missing = cache.get(file("later.png"), 2, true, 0);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->width(), 0u);
    writePng("later.png", solidImage(6, 2, Pixel::RGBA32, {9, 9, 9, 255}));

    // Within the retry delay the failure stands.
    now += TextureCache::DefaultRetryDelayMs - 1;
    EXPECT_EQ(cache.get(file("later.png"), 2, true, 0)->width(), 0u);
    now += 1;
    Shared<Texture> found = cache.get(file("later.png"), 2, true, 0);
    EXPECT_EQ(found, missing);
    EXPECT_EQ(found->size(), (GenericVec::Vec2<u32>{6, 2}));
    EXPECT_TRUE(found->isMipmapped());

    // Once loaded, a file is not read again.
    std::filesystem::remove(directory + "/later.png");
    now += 10 * TextureCache::DefaultRetryDelayMs;
    EXPECT_EQ(cache.get(file("later.png"), 2, true, 0)->width(), 6u);
}

TEST_F(TextureCacheTest, AMissingArchiveImageStaysCachedWithoutASize) {
    TextureCache cache(*renderer);
    cache.setRetryDelayMs(0);
    Shared<Texture> missing = cache.get({"icons/no_such_icon.webp", false}, 2, false, 0);
    EXPECT_EQ(missing->width(), 0u);
    EXPECT_EQ(cache.get({"icons/no_such_icon.webp", false}, 2, false, 0), missing);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
