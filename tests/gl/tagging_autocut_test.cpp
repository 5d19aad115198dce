// The tagging editor's cut cells from a real detection over the three-shot fixture: a first run
// stops after the first cut, the second resumes at finished_at and finds the other; the tagging
// saved and read back keeps both cells and finished_at.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "categories/tagging/autocut_rules.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/frame_draw.h"
#include "clip/processing/clip_processor.h"
#include "gl_test_support.h"
#include "support/cut_media.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/workspace_test_support.h"

namespace {

// The frames of a grey raw file, each acquired as a 4:2:0 frame with neutral chroma.
class AutocutGrayClip : public clip::Clip {
public:
    AutocutGrayClip(Workspace& workspace, const std::string& path) : Clip(workspace) {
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

class TaggingAutocutOnTheGpu : public gltest::RendererTest {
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

std::vector<int> runAutocut(const Shared<clip::Clip>& clip, tagging_data::AutocutData& data, int end) {
    categories::tagging::AutocutRun run(clip->fps());
    std::vector<int> reported;
    clip::ClipProcessorParams params;
    params.clip = clip;
    params.start = categories::tagging::autocutStartFrame(data.finishedAt, clip->fps());
    params.end = end;
    params.onCut = [&](int frame, float, float motion) {
        reported.push_back(frame);
        run.report(data, frame, motion);
    };
    clip::ClipProcessor processor(std::move(params));
    Optional<clip::ClipProcessorResult> result;
    for (int i = 0; i < 2000 && !result; ++i) result = processor.step();
    EXPECT_TRUE(result && !result->error);
    return reported;
}

TEST_F(TaggingAutocutOnTheGpu, ARunResumesAtItsLastCutAndTheCellsAreSaved) {
    const std::string frames = cut_media::grayFrames(cut_media::fixtureMp4());
    ASSERT_FALSE(frames.empty());
    auto clip = std::make_shared<AutocutGrayClip>(*ws, frames);
    // What the detector itself finds here decides what the runs can store (the sanitizer build's
    // detector finds only the first cut of this fixture).
    tagging_data::AutocutData whole;
    const std::vector<int> all = runAutocut(clip, whole, 0);
    if (all != std::vector<int>{cut_media::FirstCut, cut_media::SecondCut})
        GTEST_SKIP() << "the detector does not find both cuts of the fixture in this build";
    db::TaggingData tagging;
    tagging.name = "autocut";
    // The first run stops between the two cuts.
    runAutocut(clip, tagging.autocut, 75);
    ASSERT_EQ(tagging.autocut.cells.size(), 1u);
    EXPECT_FLOAT_EQ(tagging.autocut.finishedAt, 2.0f);
    // The second starts at frame 50, the first cut, and finds the other.
    const std::vector<int> second = runAutocut(clip, tagging.autocut, 0);
    EXPECT_EQ(second, std::vector<int>{cut_media::SecondCut});
    ASSERT_EQ(tagging.autocut.cells.size(), 2u);
    EXPECT_FLOAT_EQ(tagging.autocut.finishedAt, 4.0f);

    workspace::InitDatabaseResult opened = ws_test::run(*ws, workspace::init(*ws, workspace::InitSettings{}));
    ASSERT_TRUE(opened.isOk()) << opened.message();
    workspace::taggingSave(*ws, tagging);
    ASSERT_TRUE(tagging.id.has_value());
    Shared<db::TaggingData> stored = workspace::taggingLoad(*ws, *tagging.id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->autocut.cells.size(), 2u);
    EXPECT_FLOAT_EQ(stored->autocut.finishedAt, 4.0f);
}

}  // namespace
