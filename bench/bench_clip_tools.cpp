// The clip tools against Debian's ffmpeg doing the same work, in the same run:
//   thumbnail/ours        a 180-pixel-wide JPEG thumbnail (quality 60) of the ten-second 1080p clip
//                         at a third of its length: renderMediaThumbnail, then the JPEG writer
//   thumbnail/ffmpeg      ffmpeg -ss T -i F -frames:v 1 -vf scale=180:-1 t.jpg
//   cut_detection/ours    the program's cut detection over every frame: clip::Video decodes, the
//                         clip processor draws each frame 256 x 256 grey through the YUV shader
//                         (OpenGL on SDL's offscreen driver) and compares it, stepping as the
//                         progress popup does between ticks of the workspace
//   cut_detection/cpu_frames  the same comparison on frames decoded by FFmpeg in the benchmark
//                         and scaled with swscale: the share of the GPU road and the decoder
//   cut_detection/ffmpeg  ffmpeg -i F -vf scale=256:256,format=gray,select='gt(scene,0.3)' -f null -
// The clip is made at start-up by ffmpeg into build/test-media. Prints ours / ffmpeg at the end;
// below 1 is faster. The ffmpeg runs include starting the process, as a user of it would pay.
//
//   bench_clip_tools [benchmark options]

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "clip/frame_analysis/cut_analyser.h"
#include "clip/frame_draw.h"
#include "clip/processing/clip_processor.h"
#include "clip/video.h"
#include "encoding/picture/media_thumbnail.h"
#include "reference_process.h"
#include "support/cut_media.h"
#include "timing_reporter.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/image/codec.h"
#include "util/programdata/program_data.h"
#include "util/render/renderer.h"
#include "util/sdl/video.h"
#include "util/sdl/window.h"
#include "workspace/headless_host.h"
#include "workspace/media/file.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"
#include "workspace_ticking.h"

namespace {

using bench::runTicking;

std::string clipPath;
std::filesystem::path scratch;

bool runFfmpeg(const std::vector<std::string>& args) {
    std::vector<std::string> full = {test_paths::ffmpegExecutable(), "-nostdin", "-loglevel", "error", "-y"};
    full.insert(full.end(), args.begin(), args.end());
    return bench::runReferenceProcess(full);
}

void ThumbnailOurs(benchmark::State& state) {
    workspace::HeadlessHost host;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, scratch.string());
    auto file = std::make_shared<media::File>(*ws, MediaID{1}, true);
    file->setPath(clipPath);
    std::size_t bytes = 0;
    for (auto _ : state) {
        ThumbnailImage picture;
        ReadImageSettings settings;
        settings.width = 180;
        settings.flattenAlpha = true;
        renderMediaThumbnail(file, picture, settings);
        if (picture.failed) {
            state.SkipWithError("no thumbnail");
            break;
        }
        uniqdata<unsigned char> jpeg = image::encodeJpegRgb(picture.rgb.data(), picture.width, picture.height,
                                                            picture.stride, image::ThumbnailJpegQuality);
        bytes = jpeg.size();
    }
    state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}

void ThumbnailFfmpeg(benchmark::State& state) {
    const std::string out = (scratch / "t.jpg").string();
    for (auto _ : state) {
        if (!runFfmpeg({"-ss", "3.333", "-i", clipPath, "-frames:v", "1", "-vf", "scale=180:-1", out})) {
            state.SkipWithError("ffmpeg failed");
            break;
        }
    }
}

// Decodes every frame, scales it to 256 x 256 grey and runs the cut comparison; the number of cuts.
int detectCuts(const std::string& path) {
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return -1;
    int cuts = 0;
    const AVCodec* codec = nullptr;
    const int stream = avformat_find_stream_info(input, nullptr) >= 0
                           ? av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                           : -1;
    AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (stream >= 0 && decoder && avcodec_parameters_to_context(decoder, input->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, nullptr) >= 0) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* scaler = nullptr;
        clip::CutAnalyser analyser;
        int index = 0;
        auto drain = [&] {
            while (avcodec_receive_frame(decoder, frame) >= 0) {
                scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), 256,
                                              256, AV_PIX_FMT_GRAY8, SWS_BILINEAR, nullptr, nullptr, nullptr);
                Image gray = image::allocate(256, 256, Pixel::Gray8);
                u8* planes[1] = {gray.pixels.data()};
                const int strides[1] = {gray.stride};
                sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
                if (analyser.analyse(gray, index++)) ++cuts;
            }
        };
        while (av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0) drain();
            av_packet_unref(packet);
        }
        avcodec_send_packet(decoder, nullptr);
        drain();
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return cuts;
}

void CutDetectionCpuFrames(benchmark::State& state) {
    int cuts = 0;
    for (auto _ : state) cuts = detectCuts(clipPath);
    state.counters["cuts"] = cuts;
}

// A host with a hidden window's renderer and YUV shader, as the program window gives them.
class GlHost : public workspace::HeadlessHost {
public:
    bool start() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!sdl::isVideoInitialized()) sdl::initVideo();
        if (!ProgramData::isOpen() && !ProgramData::initFromFile(test_paths::builtProgramdata())) return false;
        WindowSettings settings;
        settings.title = "bench";
        settings.width = 320;
        settings.height = 240;
        settings.hasSize = true;
        settings.hidden = true;
        window_ = Window::create(settings);
        if (!window_) return false;
        renderer_ = std::make_unique<Renderer>(*window_);
        return shader_.create(*renderer_);
    }
    Renderer* renderer() override { return renderer_.get(); }
    clip::YuvShader* yuvShader() override { return &shader_; }

private:
    uniqptr<Window> window_;
    uniqptr<Renderer> renderer_;
    clip::YuvShader shader_;
};

void CutDetectionOurs(benchmark::State& state) {
    GlHost host;
    if (!host.start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::filesystem::path directory = scratch / "workspace";
    std::filesystem::create_directories(directory);
    Shared<Workspace> ws = workspace::makeWorkspace(&host, directory.string());
    if (!runTicking(*ws, workspace::init(*ws, {})).isOk()) {
        state.SkipWithError("workspace did not open");
        return;
    }
    int cuts = 0;
    for (auto _ : state) {
        auto media = std::make_shared<media::File>(*ws, MediaID{1}, true);
        media->setPath(clipPath);
        auto video = std::make_shared<clip::Video>(*ws);
        if (!runTicking(*ws, video->load(media, {}, false)).ok()) {
            state.SkipWithError("clip did not load");
            break;
        }
        video->setFrameAccurate(true);
        cuts = 0;
        clip::ClipProcessorParams params;
        params.clip = video;
        params.onCut = [&cuts](int, float, float) { ++cuts; };
        clip::ClipProcessor processor(std::move(params));
        Optional<clip::ClipProcessorResult> result;
        while (!result) {
            // As the popup's slice: steps until the frame is not ready, then the loop goes on.
            for (int i = 0; i < 16 && !result; ++i) result = processor.step();
            ws->tick();
            if (!result) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        video->stop();
    }
    state.counters["cuts"] = cuts;
    ws.reset();
}

void CutDetectionFfmpeg(benchmark::State& state) {
    for (auto _ : state) {
        if (!runFfmpeg(
                {"-i", clipPath, "-vf", "scale=256:256,format=gray,select='gt(scene,0.3)'", "-f", "null", "-"})) {
            state.SkipWithError("ffmpeg failed");
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    clipPath = cut_media::clip1080p();
    if (clipPath.empty()) {
        std::fprintf(stderr, "bench_clip_tools: ffmpeg could not make the test clip\n");
        return 1;
    }
    scratch = std::filesystem::temp_directory_path() / ("bench_clip_tools_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);

    benchmark::RegisterBenchmark("thumbnail/ours", ThumbnailOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("thumbnail/ffmpeg", ThumbnailFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("cut_detection/ours", CutDetectionOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("cut_detection/cpu_frames", CutDetectionCpuFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("cut_detection/ffmpeg", CutDetectionFfmpeg)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const RatioLine lines[] = {
        {"180 px JPEG thumbnail of the 1080p clip", "thumbnail/ours/real_time", "thumbnail/ffmpeg/real_time"},
        {"cut detection over the 10 s 1080p clip", "cut_detection/ours/real_time", "cut_detection/ffmpeg/real_time"},
        {"the same on frames decoded and scaled on the CPU", "cut_detection/cpu_frames/real_time",
         "cut_detection/ffmpeg/real_time"},
    };
    printRatios(reporter, "ours / ffmpeg (time per run; below 1 is faster)", lines);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    benchmark::Shutdown();
    return 0;
}
