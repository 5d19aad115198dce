// A render job of a generated video media, ticked as the program frame ticks it, drawing its
// frames through OpenGL: the file appears and its frames carry the source's barcodes in order.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/processing/encoding_task_card.h"
#include "clip/clip_kinds_support.h"
#include "clip/frame_draw.h"
#include "encoding/encode_jobs_tick.h"
#include "encoding/gl_frame_drawer.h"
#include "gl_test_support.h"
#include "support/test_media.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

class EncodeShaderHost : public ws_test::FakeHost {
public:
    clip::YuvShader* yuvShader() override { return shader; }
    clip::YuvShader* shader = nullptr;
};

// The barcode number of every decoded frame of the file's video, in order.
std::vector<int> decodedBarcodes(const std::string& path, int& width, int& height) {
    std::vector<int> numbers;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return numbers;
    avformat_find_stream_info(input, nullptr);
    const int stream = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(input->streams[stream]->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, input->streams[stream]->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto take = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            width = frame->width;
            height = frame->height;
            numbers.push_back(
                test_media::barcodeNumber(frame->data[0], frame->linesize[0], frame->width, frame->height));
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) == 0) take();
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return numbers;
}

class EncodeJobRenderTest : public gltest::RendererTest {};

TEST_F(EncodeJobRenderTest, AQueuedJobTickedByTheProgramFrameWritesTheRangeInOrder) {
    clip::YuvShader shader;
    ASSERT_TRUE(shader.create(*renderer));
    EncodeShaderHost host;
    host.shader = &shader;
    ws_test::TempDir dir;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
    auto file = clip_kinds_test::fileMedia(*ws, test_media::barcodeMp4());

    const std::string path = (std::filesystem::path(test_paths::testOutputDir()) / "encode_job_render.mp4").string();
    std::filesystem::remove(path);
    Shared<encoding::EncodeJob> job = encoding::makeProgramEncodeJob(*renderer);
    encoding::EncodeSettings settings;
    settings.videoCodec = AV_CODEC_ID_H264;
    settings.audioCodec = AV_CODEC_ID_AAC;
    settings.audioBitrate = 128;
    settings.crf = 18;
    settings.begin = 1.0f;
    settings.end = 3.0f;
    job->configureFile(file, path, settings);
    ws->processingTaskAdd(job);
    EXPECT_TRUE(ws->isMediaInProcessing(file->id()));

    // The processing manager's card of the job, as the program makes it.
    workspace::processing::EncodingTaskCard card(ws.get(), {}, job);
    std::string midwayCard;
    float midwayCardProgress = 0;
    float midwayProgress = 0;
    const bool finished = clip_kinds_test::tickUntil(*ws, [&] {
        const std::vector<Shared<encoding::EncodeJob>> failed = encoding::tickEncodeJobs(*ws, 1);
        EXPECT_TRUE(failed.empty()) << job->statusText();
        if (!failed.empty()) return true;
        const float progress = job->progress();
        if (progress > 0 && progress < 1 && midwayCard.empty()) {
            midwayProgress = progress;
            card.tick();
            midwayCard = card.statusText().text;
            midwayCardProgress = card.progress();
        }
        return std::holds_alternative<workspace::processing::TaskDone>(job->status());
    });
    ASSERT_TRUE(finished) << job->statusText();
    EXPECT_GT(midwayProgress, 0.0f) << "progress shows while the job works";
    // The encoder moves on while the card reads it: the card shows some frames of the 50.
    EXPECT_NE(midwayCard.find("/50\n"), std::string::npos) << midwayCard;
    EXPECT_GT(midwayCardProgress, 0.0f);
    EXPECT_EQ(card.name(), "encode_job_render.mp4");
    EXPECT_EQ(job->framesEncoded(), 50u);
    EXPECT_FLOAT_EQ(job->progress(), 1.0f);
    ASSERT_TRUE(std::filesystem::exists(path));

    int width = 0;
    int height = 0;
    const std::vector<int> numbers = decodedBarcodes(path, width, height);
    std::vector<int> expected;
    for (int i = 25; i < 75; ++i) expected.push_back(i);
    EXPECT_EQ(numbers, expected) << "frames 25 to 74, upright";
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 180);
    ws->processingTaskRemove(job.get());
    job.reset();
    file.reset();
    ws.reset();
}

}  // namespace
