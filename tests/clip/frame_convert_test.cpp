#include <gtest/gtest.h>

#include "clip/frame.h"
#include "util/ffmpeg/holders.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace {

// A 64x48 yuv420p frame in planes of its own: left half luma 235 (white), right half 16 (black),
// neutral chroma, limited range.
Shared<clip::Frame> ownPlanesFrame() {
    auto frame = std::make_shared<clip::Frame>();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->kind = clip::FrameKind::planarYuv;
    frame->width = 64;
    frame->height = 48;
    frame->lumaStride = 64;
    frame->uStride = frame->vStride = 32;
    frame->uRows = frame->vRows = 24;
    frame->ownY.resize(64 * 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) frame->ownY[y * 64 + x] = x < 32 ? 235 : 16;
    }
    frame->ownU.assign(32 * 24, 128);
    frame->ownV.assign(32 * 24, 128);
    return frame;
}

TEST(FrameConvert, ScalesIntoOneRowMoreThanThePicture) {
    const Shared<clip::Frame> frame = ownPlanesFrame();
    struct Case {
        Pixel pixel;
        int w, h, bytesPerPixel;
    };
    for (const Case& c :
         {Case{Pixel::Gray8, 640, 360, 1}, Case{Pixel::RGB24, 64, 48, 3}, Case{Pixel::RGBA32, 32, 24, 4}}) {
        std::vector<u8> out;
        frame->convertTo(out, c.w, c.h, c.pixel);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.w) * (c.h + 1) * c.bytesPerPixel) << c.w;
        // Limited-range white and black come out full range.
        const u8* left = out.data() + (static_cast<std::size_t>(c.h / 2) * c.w + c.w / 8) * c.bytesPerPixel;
        const u8* right = out.data() + (static_cast<std::size_t>(c.h / 2) * c.w + c.w * 7 / 8) * c.bytesPerPixel;
        EXPECT_GT(left[0], 245) << c.w;
        EXPECT_LT(right[0], 10) << c.w;
    }
}

TEST(FrameConvert, PackedPicturesConvertAndFramesWithoutPictureLeaveTheBuffer) {
    // An RGB24 frame as the decoder keeps it: rows padded past the picture.
    auto packed = std::make_shared<clip::Frame>();
    packed->format = AV_PIX_FMT_RGB24;
    packed->kind = clip::FrameKind::packed3;
    packed->width = 10;
    packed->height = 4;
    packed->lumaStride = 32;
    packed->packed3.assign(32 * 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 10; ++x) packed->packed3[y * 32 + x * 3] = 200;  // red
    }
    std::vector<u8> gray;
    packed->convertTo(gray, 10, 4, Pixel::RGB24);
    ASSERT_EQ(gray.size(), 10u * 5 * 3);
    EXPECT_EQ(gray[0], 200);
    EXPECT_EQ(gray[1], 0);

    // The image clip's frames count their stride in pixels and have no kind: nothing to convert.
    auto still = std::make_shared<clip::Frame>();
    still->format = AV_PIX_FMT_RGB24;
    still->width = 4;
    still->height = 4;
    still->lumaStride = 4;
    still->packed3.assign(4 * 4 * 3, 9);
    std::vector<u8> untouched = {1, 2, 3};
    still->convertTo(untouched, 4, 4, Pixel::RGB24);
    EXPECT_EQ(untouched, (std::vector<u8>{1, 2, 3}));
    clip::Frame().convertTo(untouched, 4, 4, Pixel::Gray8);
    EXPECT_EQ(untouched, (std::vector<u8>{1, 2, 3}));
}

TEST(FrameConvert, NarrowEightBitPicturesAreNotWideAndUnstatedRangeIsLimited) {
    // Rows padded to 64 bytes: more than twice the width of a 16 pixel picture, still 8-bit
    // samples (drawn as 16-bit ones they would come out as noise).
    struct Case {
        AVPixelFormat format;
        AVColorRange range;
        bool highBitDepth, limited;
    };
    const Case cases[] = {
        {AV_PIX_FMT_YUV420P, AVCOL_RANGE_UNSPECIFIED, false, true},
        {AV_PIX_FMT_YUV420P, AVCOL_RANGE_JPEG, false, false},
        {AV_PIX_FMT_YUVJ420P, AVCOL_RANGE_UNSPECIFIED, false, false},
        {AV_PIX_FMT_YUV420P10LE, AVCOL_RANGE_UNSPECIFIED, true, true},
        {AV_PIX_FMT_RGB24, AVCOL_RANGE_UNSPECIFIED, false, false},
    };
    for (const Case& c : cases) {
        ffmpeg::FrameHolder decoded;
        decoded.reset();
        decoded->format = c.format;
        decoded->width = 16;
        decoded->height = 16;
        decoded->color_range = c.range;
        ASSERT_EQ(av_frame_get_buffer(decoded.get(), 64), 0);
        ASSERT_GE(decoded->linesize[0], 2 * 16);
        bool high = !c.highBitDepth;
        Shared<clip::Frame> frame = clip::wrapDecodedFrame(decoded.get(), high, 0, 1.0f);
        EXPECT_EQ(high, c.highBitDepth) << c.format;
        EXPECT_EQ(frame->highBitDepth, c.highBitDepth) << c.format;
        EXPECT_EQ(frame->limitedRange, c.limited) << c.format << " " << c.range;
    }
}

}  // namespace
