#include <gtest/gtest.h>

#include "clip/frame.h"
#include "util/ffmpeg/holders.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
}

namespace {

// A decoded frame of that format and size with its own buffers; `align` pads the rows.
ffmpeg::FrameHolder decodedFrame(AVPixelFormat format, int width, int height, int align = 32) {
    ffmpeg::FrameHolder frame;
    frame.reset();
    frame->format = format;
    frame->width = width;
    frame->height = height;
    EXPECT_EQ(av_frame_get_buffer(frame.get(), align), 0);
    return frame;
}

TEST(FrameRecord, PixelFormatsMapToTheDrawingKinds) {
    struct Case {
        AVPixelFormat format;
        clip::FrameKind kind;
        int chromaRowsOf100;
    };
    const Case cases[] = {
        {AV_PIX_FMT_YUV420P, clip::FrameKind::planarYuv, 50},
        {AV_PIX_FMT_YUVJ420P, clip::FrameKind::planarYuv, 50},
        {AV_PIX_FMT_YUV420P10LE, clip::FrameKind::planarYuv, 50},
        {AV_PIX_FMT_YUV422P, clip::FrameKind::planarYuv, 100},
        {AV_PIX_FMT_YUV444P, clip::FrameKind::planarYuv, 100},
        {AV_PIX_FMT_YUV422P10LE, clip::FrameKind::planarYuv, 100},
        {AV_PIX_FMT_RGB24, clip::FrameKind::packed3, 100},
        {AV_PIX_FMT_BGR24, clip::FrameKind::packed3, 100},
        {AV_PIX_FMT_RGBA, clip::FrameKind::packed4, 100},
        {AV_PIX_FMT_ARGB, clip::FrameKind::packed4, 100},
        {AV_PIX_FMT_NV12, clip::FrameKind::none, 100},
        {AV_PIX_FMT_YUV444P10LE, clip::FrameKind::none, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clip::frameKindOfFormat(c.format), c.kind) << av_get_pix_fmt_name(c.format);
        EXPECT_EQ(clip::chromaRowsOfFormat(c.format, 100), c.chromaRowsOf100) << av_get_pix_fmt_name(c.format);
    }
    EXPECT_EQ(clip::chromaRowsOfFormat(AV_PIX_FMT_YUV420P, 101), 50) << "the odd row is dropped";
}

TEST(FrameRecord, WrappingKeepsPlanarPlanesAndCopiesPackedPictures) {
    {
        ffmpeg::FrameHolder decoded = decodedFrame(AV_PIX_FMT_YUV420P, 320, 180);
        decoded->color_range = AVCOL_RANGE_MPEG;
        bool high = true;
        Shared<clip::Frame> frame = clip::wrapDecodedFrame(decoded.get(), high, 0, 1.0f);
        EXPECT_FALSE(high);
        EXPECT_EQ(frame->kind, clip::FrameKind::planarYuv);
        EXPECT_TRUE(frame->limitedRange);
        EXPECT_EQ(frame->uRows, 90);
        auto planes = frame->planes();
        ASSERT_TRUE(planes);
        EXPECT_EQ(planes.value()[0].data, decoded->data[0]) << "used in place";
        decoded.free();
        EXPECT_NE(frame->planes().value()[1].data, nullptr) << "the frame keeps its own reference";
    }
    {
        ffmpeg::FrameHolder decoded = decodedFrame(AV_PIX_FMT_YUV420P10LE, 320, 180);
        bool high = false;
        Shared<clip::Frame> frame = clip::wrapDecodedFrame(decoded.get(), high, 1, 1.0f);
        EXPECT_TRUE(high);
        EXPECT_TRUE(frame->highBitDepth);
        EXPECT_EQ(frame->displaySize(), (clip::ClipSize{180, 320}));
    }
    {
        ffmpeg::FrameHolder decoded = decodedFrame(AV_PIX_FMT_RGB24, 10, 4);
        for (int i = 0; i < decoded->linesize[0] * 4; ++i) decoded->data[0][i] = static_cast<u8>(i);
        bool high = false;
        Shared<clip::Frame> frame = clip::wrapDecodedFrame(decoded.get(), high, 0, 1.0f);
        EXPECT_EQ(frame->kind, clip::FrameKind::packed3);
        ASSERT_EQ(frame->packed3.size(), static_cast<std::size_t>(decoded->linesize[0] * 4));
        EXPECT_EQ(frame->packed3[5], 5);
        EXPECT_FALSE(frame->decoded);
        EXPECT_TRUE(frame->packedPlane());
        EXPECT_FALSE(frame->planes());
    }
    {
        ffmpeg::FrameHolder decoded = decodedFrame(AV_PIX_FMT_NV12, 64, 64);
        bool high = false;
        Shared<clip::Frame> frame = clip::wrapDecodedFrame(decoded.get(), high, 0, 1.0f);
        EXPECT_EQ(frame->kind, clip::FrameKind::none) << "stored, but never drawn";
        EXPECT_EQ(frame->format, AV_PIX_FMT_NV12);
    }
}

TEST(FrameRecord, DisplaySizeAndAspectFollowRotationAndPixelShape) {
    clip::Frame frame;
    frame.width = 720;
    frame.height = 576;
    frame.sampleAspectRatio = 4.0f / 3.0f;
    EXPECT_EQ(frame.displaySize(), (clip::ClipSize{720, 576}));
    EXPECT_FLOAT_EQ(frame.displayAspect(), 720.0f / 576.0f * 4.0f / 3.0f);
    frame.rotation = 1;
    EXPECT_EQ(frame.displaySize(), (clip::ClipSize{576, 720}));
    EXPECT_FLOAT_EQ(frame.displayAspect(), 576.0f / 720.0f * 4.0f / 3.0f);
    frame.rotation = 2;
    EXPECT_EQ(frame.displaySize(), (clip::ClipSize{720, 576}));

    EXPECT_FALSE(frame.planes()) << "no planes of any source";
    frame.ownY.assign(720 * 576, 16);
    frame.ownU.assign(360 * 288, 128);
    EXPECT_FALSE(frame.planes()) << "all three own planes are needed";
    frame.ownV.assign(360 * 288, 128);
    frame.lumaStride = 720;
    frame.uStride = frame.vStride = 360;
    frame.uRows = frame.vRows = 288;
    auto planes = frame.planes();
    ASSERT_TRUE(planes);
    EXPECT_EQ(planes.value()[2].bytes, 360u * 288u);
    EXPECT_EQ(planes.value()[0].rows, 576);
}

}  // namespace
