// The burned-in text as the render job writes it: a 640x360 MP4 of a test pattern with a two-line
// text and an icon, its first frame decoded back, probed and written as
// build/test-output/burnout_frame.png to be looked at. Also the band's rules without a file:
// placement, the bottom line's colour and the level meter.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "clip/burnout_band_renderer.h"
#include "clip/clip_kinds_support.h"
#include "clip/frame_draw.h"
#include "encoding/encode_jobs_tick.h"
#include "encoding/gl_frame_drawer.h"
#include "gl_test_support.h"
#include "support/test_media.h"
#include "util/image/stb_codecs.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<u8> rgb;
    std::array<int, 3> at(int x, int y) const {
        const u8* p = rgb.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }
};

// The first decoded video frame of the file as RGB rows, top row first.
RgbPicture firstFrameRgb(const std::string& path) {
    RgbPicture picture;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return picture;
    avformat_find_stream_info(input, nullptr);
    const int stream = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(input->streams[stream]->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, input->streams[stream]->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool got = false;
    while (!got && av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) == 0)
            got = avcodec_receive_frame(decoder, frame) == 0;
        av_packet_unref(packet);
    }
    if (!got) {
        avcodec_send_packet(decoder, nullptr);
        got = avcodec_receive_frame(decoder, frame) == 0;
    }
    if (got) {
        picture.width = frame->width;
        picture.height = frame->height;
        picture.rgb.resize(std::size_t(frame->width) * std::size_t(frame->height) * 3);
        SwsContext* convert = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                             frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        u8* planes[1] = {picture.rgb.data()};
        const int strides[1] = {frame->width * 3};
        sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, strides);
        sws_freeContext(convert);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return picture;
}

class EncodeFontHost : public ws_test::FakeHost {
public:
    clip::YuvShader* yuvShader() override { return shader; }
    clip::YuvShader* shader = nullptr;
};

class BurnoutFrame : public gltest::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        library = FontLibrary::create();
        regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        thick.init(*library, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");
    }
    void TearDown() override {
        regular.unload();
        thick.unload();
        library.reset();
        RendererTest::TearDown();
    }
    clip::FontLookup fonts() {
        return [this](std::string_view name) -> Font* {
            if (name == "regular") return &regular;
            if (name == "thick") return &thick;
            return nullptr;
        };
    }

    uniqptr<FontLibrary> library;
    Font regular;
    Font thick;
};

// A 32x32 orange disc on transparency, written as a PNG file.
std::string writeIcon(const std::string& path) {
    std::vector<u8> pixels(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) > 15.0 * 15.0) continue;
            u8* p = pixels.data() + (y * 32 + x) * 4;
            p[0] = 255;
            p[1] = 140;
            p[2] = 0;
            p[3] = 255;
        }
    }
    std::vector<u8> png;
    EXPECT_TRUE(image::stb::writePng(png, 32, 32, 4, pixels.data(), 32 * 4));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return path;
}

TEST_F(BurnoutFrame, TheRenderedFileShowsTheBandAccentBarIconAndTwoLines) {
    clip::YuvShader shader;
    ASSERT_TRUE(shader.create(*renderer));
    EncodeFontHost host;
    host.shader = &shader;
    ws_test::TempDir dir;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    auto file = clip_kinds_test::fileMedia(
        *ws, test_media::patternVideo("libx264", "yuv420p", "640x360", "25", "1", "mp4", "mp4"));
    BurnoutTextData text;
    text.text = "Orvanta 2:1\nSecond half, 63rd minute";
    text.text_color = {1.0f, 0.85f, 0.2f};
    text.icon.absolutePath = writeIcon(dir.file("icon.png"));
    file->setBurnout(text);

    std::filesystem::create_directories(test_paths::testOutputDir());
    const std::string path = (std::filesystem::path(test_paths::testOutputDir()) / "burnout_frame.mp4").string();
    std::filesystem::remove(path);
    Shared<encoding::EncodeJob> job = encoding::makeProgramEncodeJob(*renderer, fonts());
    encoding::EncodeSettings settings;
    settings.videoCodec = AV_CODEC_ID_H264;
    settings.crf = 16;
    settings.begin = 0.0f;
    settings.end = 0.2f;
    job->configureFile(file, path, settings);
    ws->processingTaskAdd(job);
    const bool finished = clip_kinds_test::tickUntil(*ws, [&] {
        if (!encoding::tickEncodeJobs(*ws, 1).empty()) return true;
        return std::holds_alternative<workspace::processing::TaskDone>(job->status());
    });
    ASSERT_TRUE(finished);
    ASSERT_TRUE(std::holds_alternative<workspace::processing::TaskDone>(job->status())) << job->statusText();

    const RgbPicture picture = firstFrameRgb(path);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);
    std::vector<u8> png;
    ASSERT_TRUE(image::stb::writePng(png, picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3));
    const std::string pngPath = (std::filesystem::path(test_paths::testOutputDir()) / "burnout_frame.png").string();
    std::ofstream(pngPath, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));

    // Two lines of 8 px at 360 px (0.0225 x 360) stand on a band at the bottom edge: the accent
    // bar (0.01 x 360 = 3.6 px wide) in the text colour runs from the band's top to the bottom.
    const auto accent = picture.at(1, 352);
    EXPECT_GT(accent[0], 200);
    EXPECT_GT(accent[1], 170);
    EXPECT_LT(accent[2], 110);
    int accentRows = 0;
    for (int y = 300; y < 360; ++y) {
        const auto p = picture.at(1, y);
        if (p[0] > 200 && p[1] > 170 && p[2] < 110) ++accentRows;
    }
    // Band height: icon of 1.75 x 8 px = 14 px or two lines, plus 0.022 x 360 = 8 px.
    EXPECT_GE(accentRows, 20);
    EXPECT_LE(accentRows, 40);
    // The icon's orange near the left of the band.
    int orange = 0;
    for (int y = 320; y < 360; ++y) {
        for (int x = 5; x < 40; ++x) {
            const auto p = picture.at(x, y);
            if (p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 60) ++orange;
        }
    }
    EXPECT_GT(orange, 60) << "the icon";
    // Text pixels right of the icon inside the band: the main line's yellow, and the white bottom
    // line over the pattern's red bar (dimmed to (128, 0, 0) by the band), whose thin strokes
    // come back greyed by the 4:2:0 chroma but keep their green and blue.
    int yellow = 0;
    for (int y = 320; y < 360; ++y) {
        for (int x = 25; x < 300; ++x) {
            const auto p = picture.at(x, y);
            if (p[0] > 200 && p[1] > 170 && p[2] < 110) ++yellow;
        }
    }
    int white = 0;
    for (int y = 347; y < 360; ++y) {
        for (int x = 25; x < 105; ++x) {
            const auto p = picture.at(x, y);
            if (p[1] > 90 && p[2] > 90) ++white;
        }
    }
    EXPECT_GT(yellow, 40) << "the main line";
    EXPECT_GT(white, 20) << "the bottom line";

    ws->processingTaskRemove(job.get());
    job.reset();
    file.reset();
    ws.reset();
}

TEST_F(BurnoutFrame, EmptyTextDrawsBandAndAccentBarAndBottomPlacementMovesTheFrameOffset) {
    // 1080 px high, on white: the band of an empty text is 0.022 x 1080 = 23.8 px high.
    gltest::Canvas canvas(*renderer, 1920, 1080);
    clip::BurnoutBandRenderer burnout(*renderer, fonts());
    struct Case {
        BurnoutTextData::AlignVert vert;
        float alpha;
        bool band;
        float offset;
    };
    const Case cases[] = {
        {BurnoutTextData::AlignVert::bottom, 0.5f, true, 0.02f - 0.022f},
        {BurnoutTextData::AlignVert::center, 0.5f, true, 0.0f},
        {BurnoutTextData::AlignVert::bottom, 0.0f, false, 0.02f - 0.022f},
    };
    for (const Case& c : cases) {
        canvas.framebuffer().clear(true, false, {1.0f, 1.0f, 1.0f, 1.0f});
        BurnoutTextData data;
        data.align_vert = c.vert;
        data.background_color[3] = c.alpha;
        data.text_color = {1.0f, 0.0f, 0.0f};
        burnout.endFrame();
        burnout.draw(canvas.framebuffer(), nullptr, data);
        EXPECT_NEAR(burnout.frameOffset(), c.offset, 1e-6f);
        canvas.read();
        const gltest::Rgba accent = canvas.at(5, 1075);
        EXPECT_EQ(accent.r, 255);
        EXPECT_EQ(accent.g, 0);
        const gltest::Rgba band = canvas.at(960, 1075);
        EXPECT_EQ(canvas.at(15, 1075).g, band.g) << "the accent bar is 0.01 wide";
        if (c.band) {
            EXPECT_NEAR(band.r, 128, 2);
        } else {
            EXPECT_EQ(band.r, 255);
        }
        EXPECT_EQ(canvas.at(960, 1050).r, 255) << "above the band";
    }
}

TEST(BurnoutBandRules, PlacementFollowsTheAlignments) {
    struct Case {
        BurnoutTextData::AlignHoriz horiz;
        BurnoutTextData::AlignVert vert;
        float textX, textTop, bandTop;
    };
    const float aspect = 16.0f / 9.0f;
    const float bw = 0.4f;
    const float bh = 0.05f;
    const Case cases[] = {
        {BurnoutTextData::AlignHoriz::left, BurnoutTextData::AlignVert::bottom, 0.025f, 1 - bh - 0.012f, 1 - bh - 0.022f},
        {BurnoutTextData::AlignHoriz::center, BurnoutTextData::AlignVert::center, aspect / 2 - bw / 2, 1 - bh - 0.012f,
         1 - bh - 0.022f},
        {BurnoutTextData::AlignHoriz::right, BurnoutTextData::AlignVert::top, aspect - bw - 0.025f, 0.012f, 0.0f},
    };
    for (const Case& c : cases) {
        BurnoutTextData data;
        data.align_horiz = c.horiz;
        data.align_vert = c.vert;
        const clip::BurnoutBandLayout layout = clip::burnoutBandLayout(data, aspect, bw, bh);
        EXPECT_FLOAT_EQ(layout.textX, c.textX);
        EXPECT_FLOAT_EQ(layout.textTop, c.textTop);
        EXPECT_FLOAT_EQ(layout.bandTop, c.bandTop);
        EXPECT_FLOAT_EQ(layout.bandHeight, bh + 0.022f);
    }
}

TEST(BurnoutBandRules, BlackOrWhiteBottomLinesTurnAgainstTheBand) {
    struct Case {
        std::array<float, 3> bottom;
        std::array<float, 4> band;
        Vec3f expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0, 0.5f}, {1, 1, 1}},
        {{0, 0, 0}, {0.9f, 0.9f, 0.9f, 0.5f}, {0, 0, 0}},
        {{1, 1, 1}, {0.9f, 0.9f, 0.9f, 0.0f}, {0, 0, 0}},
        {{0.5f, 0.5f, 0.5f}, {0.9f, 0.9f, 0.9f, 1.0f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        BurnoutTextData data;
        data.bottom_text_color = c.bottom;
        data.background_color = c.band;
        const Vec3f color = clip::burnoutBottomTextColor(data);
        EXPECT_EQ(color.x, c.expected.x);
        EXPECT_EQ(color.y, c.expected.y);
        EXPECT_EQ(color.z, c.expected.z);
    }
}

class BurnoutLevelMeter : public gltest::RendererTest {};

TEST_F(BurnoutLevelMeter, BarTurnsRedAboveNinetyFivePercentAndThePeakLineStandsAtItsLevel) {
    // 1000 px high: the meter's box spans rows 670 to 970, the left channel columns 20 to 35.
    gltest::Canvas canvas(*renderer, 1000, 1000);
    clip::BurnoutBandRenderer::drawAudioLevelMeter(*renderer, canvas.framebuffer(), {0.96f, 16384}, true);
    clip::BurnoutBandRenderer::drawAudioLevelMeter(*renderer, canvas.framebuffer(), {0.95f, 0}, false);
    canvas.read();
    const gltest::Rgba red = canvas.at(27, 900);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 50);
    const gltest::Rgba green = canvas.at(42, 900);
    EXPECT_LT(green.r, 50);
    EXPECT_GT(green.g, 150);
    // The peak line's top at 0.97 - 0.5 x 0.30 - 0.005 = 0.815.
    const gltest::Rgba peak = canvas.at(27, 817);
    EXPECT_LT(peak.r, 50);
    EXPECT_GT(peak.g, 240);
}

}  // namespace
