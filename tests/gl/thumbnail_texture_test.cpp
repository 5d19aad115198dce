// The texture of a still picture read for display: nothing for a failed or empty read, the packed
// RGB rows of an odd width kept intact, and the RGBA picture winning when the read kept alpha.

#include <gtest/gtest.h>

#include <vector>

#include <epoxy/gl.h>

#include "clip/picture_texture.h"
#include "encoding/picture/read_image.h"
#include "gl_test_support.h"
#include "util/render/texture.h"

namespace {

// A picture whose bytes count up from `first`, so that a shifted row shows.
uniqdata<u8> countingBytes(std::size_t size, u8 first) {
    std::vector<u8> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<u8>(first + i);
    return uniqdata<u8>::copyOf(bytes.data(), bytes.size());
}

std::vector<u8> readBackThumbnail(const Texture& texture, GLenum layout, int channels) {
    texture.bind(0);
    std::vector<u8> out(std::size_t(texture.width()) * texture.height() * channels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, layout, GL_UNSIGNED_BYTE, out.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return out;
}

class ThumbnailTextureTest : public gltest::RendererTest {
protected:
    static ReadImageResult rgbPicture(i32 width, i32 height) {
        ReadImageResult result;
        result.width = width;
        result.height = height;
        result.stride = 3 * width;
        // One spare row, as the readers leave it.
        result.rgb = countingBytes(std::size_t(3 * width) * (height + 1), 1);
        return result;
    }
};

TEST_F(ThumbnailTextureTest, NoTextureWithoutAUsablePicture) {
    ReadImageResult failed = rgbPicture(4, 2);
    failed.failed = true;
    ReadImageResult empty;
    empty.width = 4;
    empty.height = 2;
    ReadImageResult shortRows = rgbPicture(4, 2);
    shortRows.rgb = countingBytes(4 * 3, 0);
    ReadImageResult noSize = rgbPicture(4, 2);
    noSize.width = 0;
    for (const ReadImageResult* result : {&failed, &empty, &shortRows, &noSize})
        EXPECT_EQ(media_util::thumbnailTexture(*result), nullptr);
}

TEST_F(ThumbnailTextureTest, PackedRgbRowsOfAnOddWidthArriveUnshifted) {
    const ReadImageResult picture = rgbPicture(5, 3);
    Shared<Texture> texture = media_util::thumbnailTexture(picture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), (GenericVec::Vec2<u32>{5, 3}));
    EXPECT_EQ(texture->format(), TextureFormat::RGB8);
    const std::vector<u8> expected(picture.rgb.data(), picture.rgb.data() + 5 * 3 * 3);
    EXPECT_EQ(readBackThumbnail(*texture, GL_RGB, 3), expected);
}

TEST_F(ThumbnailTextureTest, TheRgbaPictureReplacesTheRgbOne) {
    ReadImageResult picture = rgbPicture(3, 2);
    picture.rgba = countingBytes(3 * 2 * 4, 100);
    Shared<Texture> texture = media_util::thumbnailTexture(picture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format(), TextureFormat::RGBA8);
    const std::vector<u8> expected(picture.rgba.data(), picture.rgba.data() + picture.rgba.size());
    EXPECT_EQ(readBackThumbnail(*texture, GL_RGBA, 4), expected);

    // Alpha kept from a transparent source, with no RGB picture at all.
    picture.rgb = {};
    texture = media_util::thumbnailTexture(picture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format(), TextureFormat::RGBA8);
}

}  // namespace
