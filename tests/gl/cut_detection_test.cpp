// The cut detection through its whole road: each frame of the three-shot fixture handed over as a
// decoded YUV frame, drawn 256 x 256 grey through the YUV shader on the GPU, and compared.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/frame_draw.h"
#include "clip/processing/clip_processor.h"
#include "gl_test_support.h"
#include "support/cut_media.h"
#include "workspace/workspace_test_support.h"

namespace {

// The frames of a grey raw file, each acquired as a 4:2:0 frame with neutral chroma.
class GrayFramesClip : public clip::Clip {
public:
    GrayFramesClip(Workspace& workspace, const std::string& path) : Clip(workspace) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    clip::ClipKind kind() const override { return clip::ClipKind::video; }
    void update() override {}
    int frameCount() override { return static_cast<int>(bytes_.size() / FrameBytes); }
    bool seekFrame(int frame) override {
        current_ = frame;
        return true;
    }
    int currentFrame() override { return current_; }
    float currentTime() override { return current_ / fps(); }
    float duration() override { return frameCount() / fps(); }
    clip::ClipSize size() override { return {256, 256}; }
    bool isFrameReady() override { return true; }
    float fps() override { return 25.0f; }
    bool acquireFrame(Shared<clip::Frame>& out) override {
        auto frame = std::make_shared<clip::Frame>();
        frame->format = 0;  // yuv420p
        frame->kind = clip::FrameKind::planarYuv;
        frame->width = 256;
        frame->height = 256;
        frame->lumaStride = 256;
        frame->uStride = frame->vStride = 128;
        frame->uRows = frame->vRows = 128;
        const auto* first = reinterpret_cast<const u8*>(bytes_.data()) +
                            static_cast<std::size_t>(current_) * FrameBytes;
        frame->ownY.assign(first, first + FrameBytes);
        frame->ownU.assign(128 * 128, 128);
        frame->ownV.assign(128 * 128, 128);
        out = std::move(frame);
        return true;
    }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

private:
    static constexpr std::size_t FrameBytes = 256 * 256;
    std::vector<char> bytes_;
    int current_ = 0;
};

class CutDetectionOnTheGpu : public gltest::RendererTest {
protected:
    void SetUp() override {
        gltest::RendererTest::SetUp();
        ASSERT_TRUE(shader.create(*renderer));
        host.clipRenderer = renderer.get();
        host.clipShader = &shader;
        ws = workspace::makeWorkspace(&host, dir.str());
    }
    void TearDown() override {
        ws.reset();
        gltest::RendererTest::TearDown();
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    clip::YuvShader shader;
    Shared<Workspace> ws;
};

TEST_F(CutDetectionOnTheGpu, TheThreeShotFixture) {
    const std::string frames = cut_media::grayFrames(cut_media::fixtureMp4());
    ASSERT_FALSE(frames.empty());
    auto clip = std::make_shared<GrayFramesClip>(*ws, frames);
    ASSERT_EQ(clip->frameCount(), 150);
    std::vector<int> cuts;
    std::vector<int> progressFrames;
    clip::ClipProcessorParams params;
    params.clip = clip;
    params.onCut = [&](int frame, float, float) { cuts.push_back(frame); };
    params.onProgress = [&](float, int done, int) { progressFrames.push_back(done); };
    clip::ClipProcessor processor(std::move(params));
    Optional<clip::ClipProcessorResult> result;
    for (int i = 0; i < 1000 && !result; ++i) result = processor.step();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->error);
    EXPECT_FALSE(result->cancelled);
    EXPECT_FLOAT_EQ(processor.progress(), 1.0f);
    EXPECT_EQ(progressFrames, (std::vector<int>{0, 100}));

    std::string found;
    for (int frame : cuts) found += std::to_string(frame) + " ";
    std::printf("cut fixture on the GPU: known cuts %d and %d; found: %s\n", cut_media::FirstCut, cut_media::SecondCut,
                found.empty() ? "none" : found.c_str());
    testing::Test::RecordProperty("cuts_found", found);
    for (int frame : cuts) {
        EXPECT_TRUE(frame == cut_media::FirstCut || frame == cut_media::SecondCut) << "a cut inside a shot: " << frame;
    }
}

TEST(ClipProcessorWithoutRenderer, FinishesAtOnceWithAnError) {
    ws_test::TempDir dir;
    ws_test::FakeHost host;
    Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
    clip::ClipProcessorParams params;
    params.clip = std::make_shared<GrayFramesClip>(*ws, dir.file("none.gray"));
    clip::ClipProcessor processor(std::move(params));
    Optional<clip::ClipProcessorResult> result = processor.step();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, std::string("No renderer"));
}

}  // namespace
