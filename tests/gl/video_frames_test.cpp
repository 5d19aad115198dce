// Video frames drawn through the YUV conversion shader (and the packed path), each beside the
// CPU conversion of the same frame, into build/test-output/video_frames.png.

#include <gtest/gtest.h>

#include <cmath>

#include <SDL.h>

#include "clip/clip_kinds_support.h"
#include "clip/frame.h"
#include "clip/frame_draw.h"
#include "clip/image.h"
#include "clip/workspace_clip.h"
#include "gl_test_support.h"
#include "support/test_media.h"
#include "util/ffmpeg/stream_marks.h"
#include "util/render/texture.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

using gltest::Rgba;

// Twelve bars in the top half carry the frame number (bit b at x = (b + 0.5) W / 12, white for 1);
// the bottom half holds a red, a green and a blue block, so that chroma shows too.
std::vector<std::string> colourBarcodeSource(const std::string& size) {
    const std::string bars = "255*mod(floor(N/pow(2,floor(X*12/W))),2)";
    auto channel = [&](const char* left, const char* middle, const char* right) {
        return fmt::format("if(lt(Y,H/2),{},if(lt(X,W/3),{},if(lt(X,2*W/3),{},{})))", bars, left, middle, right);
    };
    return {"-f", "lavfi", "-i",
            fmt::format("color=c=black:size={}:rate=25:duration=2,format=rgb24,geq=r='{}':g='{}':b='{}'", size,
                        channel("230", "20", "30"), channel("30", "200", "60"), channel("40", "40", "220"))};
}

std::string encoded(const std::string& size, std::vector<std::string> codec, const std::string& extension) {
    std::vector<std::string> args = colourBarcodeSource(size);
    args.insert(args.end(), codec.begin(), codec.end());
    return test_media::generate(args, extension);
}

std::string barcodeYuv420() {
    return encoded("320x180",
                   {"-c:v", "libx264", "-preset", "veryfast", "-crf", "12", "-pix_fmt", "yuv420p", "-f", "mp4"}, "mp4");
}
std::string barcode10Bit() {
    return encoded("320x180",
                   {"-c:v", "libx264", "-preset", "veryfast", "-crf", "12", "-pix_fmt", "yuv420p10le", "-f", "mp4"},
                   "mp4");
}
std::string barcodeRotated90() {
    const std::string source = barcodeYuv420();
    if (source.empty()) return {};
    return test_media::generate({"-i", source, "-c", "copy", "-metadata:s:v:0", "rotate=90", "-f", "mp4"}, "mp4");
}
std::string barcodeRgb24() { return encoded("320x180", {"-c:v", "rawvideo", "-pix_fmt", "rgb24", "-f", "nut"}, "nut"); }
std::string barcodeAnamorphic() {
    return encoded("720x576",
                   {"-vf", "setsar=4/3", "-c:v", "libx264", "-preset", "veryfast", "-crf", "12", "-pix_fmt", "yuv420p",
                    "-f", "mp4"},
                   "mp4");
}

// Frame `index` of the file, decoded with FFmpeg and wrapped as the video decoder wraps it.
Shared<clip::Frame> decodeFrame(const std::string& path, int index) {
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return nullptr;
    Shared<clip::Frame> out;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const AVCodec* codec = nullptr;
    const int stream = avformat_find_stream_info(input, nullptr) >= 0
                           ? av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                           : -1;
    if (stream >= 0 && codec) {
        const AVStream* s = input->streams[stream];
        decoder = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder, s->codecpar);
        if (avcodec_open2(decoder, codec, nullptr) >= 0) {
            int decoded = 0;
            bool draining = false;
            while (!out) {
                if (!draining) {
                    av_packet_unref(packet);
                    if (av_read_frame(input, packet) < 0) {
                        draining = true;
                        avcodec_send_packet(decoder, nullptr);
                    } else if (packet->stream_index == stream) {
                        avcodec_send_packet(decoder, packet);
                    }
                }
                const int got = avcodec_receive_frame(decoder, frame);
                if (got == AVERROR(EAGAIN) && !draining) continue;
                if (got < 0) break;
                if (decoded++ == index) {
                    bool highBitDepth = false;
                    const float sar = s->sample_aspect_ratio.num > 0
                                          ? static_cast<float>(av_q2d(s->sample_aspect_ratio))
                                          : 1.0f;
                    out = clip::wrapDecodedFrame(frame, highBitDepth, ffmpeg::rotationFromDisplayMatrix(s), sar);
                }
                av_frame_unref(frame);
            }
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return out;
}

struct Row {
    std::string label;
    std::string path;
    clip::FrameKind kind;
    bool highBitDepth;
};

// Where a point (u, v) of the coded picture is shown: a quarter turn shows the picture's top on
// the left (the display matrix turns counter-clockwise, as FFmpeg's own players show it).
std::pair<float, float> displayPoint(const clip::Frame& frame, float u, float v) {
    if (frame.rotation == ffmpeg::RotationQuarter) return {v, 1.0f - u};
    return {u, v};
}

class VideoFramesTest : public gltest::RendererTest {};

TEST_F(VideoFramesTest, ShaderPicturesMatchTheCpuConversion) {
    constexpr int Frame = 37;  // bits 0, 2 and 5 set
    const std::vector<Row> rows = {
        {"barcode yuv420p", barcodeYuv420(), clip::FrameKind::planarYuv, false},
        {"barcode yuv420p10le", barcode10Bit(), clip::FrameKind::planarYuv, true},
        {"barcode rotated 90", barcodeRotated90(), clip::FrameKind::planarYuv, false},
        {"barcode rgb24", barcodeRgb24(), clip::FrameKind::packed3, false},
        {"anamorphic 720x576 at SAR 4:3", barcodeAnamorphic(), clip::FrameKind::planarYuv, false},
    };
    clip::YuvShader shader;
    ASSERT_TRUE(shader.create(*renderer));

    constexpr int CellWidth = 340, CellHeight = 200, Picture = 180;
    gltest::Canvas canvas(*renderer, 2 * CellWidth, CellHeight * static_cast<int>(rows.size()));
    std::vector<clip::FrameTextures> textures(rows.size());
    std::vector<Texture> converted(rows.size());
    struct Placed {
        Shared<clip::Frame> frame;
        int x, y, w, h;      // the shader's picture
        int cx, cy, cw, ch;  // the CPU conversion, coded orientation
    };
    std::vector<Placed> placed;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        ASSERT_FALSE(row.path.empty()) << row.label << ": ffmpeg could not generate the file";
        Shared<clip::Frame> frame = decodeFrame(row.path, Frame);
        ASSERT_TRUE(frame) << row.label;
        EXPECT_EQ(frame->kind, row.kind) << row.label;
        if (row.kind == clip::FrameKind::planarYuv) {
            EXPECT_EQ(frame->highBitDepth, row.highBitDepth) << row.label;
        }

        // The picture at its display aspect, at most Picture high and CellWidth - 20 wide.
        const float aspect = frame->displayAspect();
        int h = Picture;
        int w = static_cast<int>(std::lround(h * aspect));
        if (w > CellWidth - 20) {
            w = CellWidth - 20;
            h = static_cast<int>(std::lround(w / aspect));
        }
        const int top = static_cast<int>(i) * CellHeight + 10;
        Placed p{frame, 10, top, w, h, 0, 0, 0, 0};
        {
            StateGuard viewport = renderer->pushViewportTopLeft(p.x, p.y, w, h, canvas.height());
            clip::FrameDrawJob job;
            job.renderer = renderer.get();
            job.shader = &shader;
            job.textures = &textures[i];
            job.frame = frame.get();
            job.target = &canvas.framebuffer();
            ASSERT_TRUE(clip::drawFrame(job)) << row.label;
        }

        // The CPU conversion at the coded orientation, scaled to the display width for a
        // non-square pixel (720 wide at SAR 4:3 comes out 960 wide).
        const bool quarter = ffmpeg::rotationSwapsAxes(frame->rotation);
        const int codedWidth = quarter ? frame->width : static_cast<int>(std::lround(frame->height * aspect));
        std::vector<u8> rgb;
        frame->convertTo(rgb, codedWidth, frame->height, Pixel::RGB24);
        ASSERT_EQ(rgb.size(), static_cast<std::size_t>(codedWidth) * (frame->height + 1) * 3) << row.label;
        converted[i].create(*renderer, TextureFilter::Linear, 0);
        converted[i].upload(rgb.data(), static_cast<u32>(codedWidth), static_cast<u32>(frame->height),
                            TextureFormat::RGB8, UploadOptions{.unpackAlignment = 1});
        p.ch = quarter ? w : h;
        p.cw = static_cast<int>(std::lround(p.ch * static_cast<float>(codedWidth) / frame->height));
        p.cx = CellWidth + 10;
        p.cy = top;
        renderer->drawTexture(converted[i], {static_cast<float>(p.cx), static_cast<float>(p.cy)},
                              {static_cast<float>(p.cw), static_cast<float>(p.ch)});
        placed.push_back(p);
    }
    canvas.read();
    const std::string png = canvas.savePng("video_frames.png");

    // Probes: the middle of every bar and of the three colour blocks, in both pictures.
    std::vector<std::pair<float, float>> probes;
    for (int bit = 0; bit < 12; ++bit) probes.emplace_back((bit + 0.5f) / 12.0f, 0.25f);
    for (int block = 0; block < 3; ++block) probes.emplace_back((block + 0.5f) / 3.0f, 0.75f);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        for (auto [su, sv] : probes) {
            const auto [du, dv] = displayPoint(*p.frame, su, sv);
            const Rgba shaded = canvas.at(p.x + static_cast<int>(du * p.w), p.y + static_cast<int>(dv * p.h));
            const Rgba cpu = canvas.at(p.cx + static_cast<int>(su * p.cw), p.cy + static_cast<int>(sv * p.ch));
            const std::string where = fmt::format("{} at ({:.2f}, {:.2f}) in {}", rows[i].label, su, sv, png);
            EXPECT_NEAR(shaded.r, cpu.r, 16) << where;
            EXPECT_NEAR(shaded.g, cpu.g, 16) << where;
            EXPECT_NEAR(shaded.b, cpu.b, 16) << where;
            if (sv < 0.5f) {
                // The frame number reads back from the bars: 37 has bits 0, 2 and 5.
                const int bit = static_cast<int>(su * 12);
                const bool set = (Frame >> bit) & 1;
                EXPECT_EQ(gltest::brightness(shaded) > 3 * 128, set) << where << " bit " << bit;
            }
        }
        // The red, green and blue blocks keep their hue through the shader.
        const auto [du, dv] = displayPoint(*p.frame, 1 / 6.0f, 0.75f);
        const Rgba red = canvas.at(p.x + static_cast<int>(du * p.w), p.y + static_cast<int>(dv * p.h));
        EXPECT_GT(red.r, 180) << rows[i].label;
        EXPECT_LT(red.g, 80) << rows[i].label;
    }
    // A 720-wide frame at SAR 4:3 is shown 960 wide.
    EXPECT_EQ(std::lround(placed.back().frame->height * placed.back().frame->displayAspect()), 960);
}

TEST_F(VideoFramesTest, GrayPicturesReadBackTopFirstAtTheRequestedSize) {
    const std::string path = barcodeYuv420();
    ASSERT_FALSE(path.empty());
    Shared<clip::Frame> frame = decodeFrame(path, 37);
    ASSERT_TRUE(frame);
    clip::YuvShader shader;
    ASSERT_TRUE(shader.create(*renderer));
    clip::FrameRenderTarget target(*renderer);

    clip::GrayImageRequest request{&shader, frame, false, {}};
    Image gray = clip::renderFrameToGrayImage(target, request);
    ASSERT_EQ(gray.format, Pixel::Gray8);
    ASSERT_EQ(gray.width, 320);
    ASSERT_EQ(gray.height, 180);
    auto at = [&](const Image& image, float u, float v) {
        return image.pixels[static_cast<std::size_t>(v * image.height) * image.stride +
                            static_cast<std::size_t>(u * image.width)];
    };
    // Row 0 is the top: the bars. Bit 0 set, bit 1 clear; the bottom holds the coloured blocks.
    EXPECT_GT(at(gray, 0.5f / 12, 0.1f), 200);
    EXPECT_LT(at(gray, 1.5f / 12, 0.1f), 50);

    // The same frame upside down, squeezed into 256 by 256.
    request.flip = true;
    request.size = clip::ClipSize{256, 256};
    Image flipped = clip::renderFrameToGrayImage(target, request);
    ASSERT_EQ(flipped.width, 256);
    ASSERT_EQ(flipped.height, 256);
    EXPECT_GT(at(flipped, 0.5f / 12, 0.9f), 200);
    EXPECT_LT(at(flipped, 1.5f / 12, 0.9f), 50);
}

}  // namespace

namespace {

class ImageClipRenderTest : public gltest::RendererTest {};

TEST_F(ImageClipRenderTest, FirstRenderMovesThePictureIntoATexture) {
    ws_test::FakeHost host;
    ws_test::TempDir dir;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    auto file = std::make_shared<media::File>(*ws, MediaID{1}, false);
    ASSERT_TRUE(file->setPath(test_media::stillJpg()));
    auto image = std::make_shared<clip::Image>(*ws);
    ASSERT_TRUE(ws_test::run(*ws, image->load(file)));

    gltest::Canvas canvas(*renderer, 96, 64);
    {
        // The picture stretched over a viewport of twice its size, upright.
        StateGuard viewport = renderer->pushViewportTopLeft(0, 0, 96, 64, canvas.height());
        EXPECT_TRUE(image->render(*renderer, canvas.framebuffer(), {}).drawn);
    }
    canvas.read();
    EXPECT_GT(gltest::brightness(canvas.at(10, 32)), 3 * 230) << "left half white";
    EXPECT_LT(gltest::brightness(canvas.at(86, 32)), 3 * 25) << "right half black";

    EXPECT_EQ(image->size(), (clip::ClipSize{48, 32})) << "from the texture now";
    Shared<clip::Frame> frame;
    EXPECT_FALSE(image->acquireFrame(frame)) << "the memory copy is gone";
    EXPECT_TRUE(frame);
    ws.reset();
}

}  // namespace

namespace {

// A host with the program window's part that video clips draw through.
class ShaderHost : public ws_test::FakeHost {
public:
    clip::YuvShader* yuvShader() override { return shader; }
    clip::YuvShader* shader = nullptr;
};

class VideoClipRenderTest : public gltest::RendererTest {};

TEST_F(VideoClipRenderTest, AClipMadeFromAMediaDrawsThroughTheHostsShader) {
    clip::YuvShader shader;
    ASSERT_TRUE(shader.create(*renderer));
    ShaderHost host;
    host.shader = &shader;
    ws_test::TempDir dir;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());

    auto file = std::make_shared<media::File>(*ws, MediaID{1}, false);
    ASSERT_TRUE(file->setPath(test_media::barcodeMp4()));
    workspace::ClipCreateResult made = clip_kinds_test::runTicking(*ws, workspace::clipCreate(*ws, file));
    ASSERT_TRUE(made) << made.errorText();
    Shared<clip::Clip> video = made.get();
    ASSERT_EQ(video->kind(), clip::ClipKind::video);

    gltest::Canvas canvas(*renderer, 320, 180);
    for (int frame : {37, 150, 5}) {
        video->seekFrame(frame);
        ASSERT_TRUE(clip_kinds_test::tickUntil(*ws, [&] { return video->isFrameReady(); })) << frame;
        {
            StateGuard viewport = renderer->pushViewportTopLeft(0, 0, 320, 180, canvas.height());
            ASSERT_TRUE(video->render(*renderer, canvas.framebuffer(), {}).drawn) << frame;
        }
        canvas.read();
        // The bars read back from the drawn picture, top half, left to right.
        int number = 0;
        for (int bit = 0; bit < 12; ++bit) {
            if (gltest::brightness(canvas.at(static_cast<int>((bit + 0.5) * 320 / 12), 45)) > 3 * 128)
                number |= 1 << bit;
        }
        EXPECT_EQ(number, frame);
    }
    video.reset();
    ws.reset();
}

}  // namespace

namespace {

// The conversion shader from its ES sources, on a real OpenGL ES context.
class YuvShaderOnGlEs : public ::testing::Test {
protected:
    void SetUp() override {
        gltest::startVideo();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        WindowSettings settings;
        settings.title = "es";
        settings.width = 64;
        settings.height = 64;
        settings.hasSize = true;
        settings.hidden = true;
        window = Window::create(settings);
        LogCapture capture;
        renderer = std::make_unique<Renderer>(*window);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }

    uniqptr<Window> window;
    uniqptr<Renderer> renderer;
};

TEST_F(YuvShaderOnGlEs, BuildsAndDrawsTenBitFrames) {
    ASSERT_FALSE(isGlslCore());
    clip::YuvShader shader;
    ASSERT_TRUE(shader.create(*renderer));
    const std::string path = barcode10Bit();
    ASSERT_FALSE(path.empty());
    Shared<clip::Frame> frame = decodeFrame(path, 37);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->highBitDepth);

    gltest::Canvas canvas(*renderer, 64, 36);
    clip::FrameTextures textures;
    clip::FrameDrawJob job;
    job.renderer = renderer.get();
    job.shader = &shader;
    job.textures = &textures;
    job.frame = frame.get();
    job.target = &canvas.framebuffer();
    ASSERT_TRUE(clip::drawFrame(job));
    canvas.read();
    // Bit 0 of 37 set, bit 1 clear; the red block below.
    EXPECT_GT(gltest::brightness(canvas.at(64 / 24, 9)), 3 * 200);
    EXPECT_LT(gltest::brightness(canvas.at(3 * 64 / 24, 9)), 3 * 40);
    EXPECT_GT(canvas.at(10, 27).r, 180);
    EXPECT_LT(canvas.at(10, 27).g, 80);
}

}  // namespace
