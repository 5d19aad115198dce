// The cut detection through its whole road: each frame of the three-shot fixture handed over as a
// decoded YUV frame, drawn 256 x 256 grey through the YUV shader on the GPU, and compared.

#include <gtest/gtest.h>

#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/frame_draw.h"
#include "clip/processing/clip_processor.h"
#include "gray_frames_clip.h"
#include "support/cut_media.h"
#include "workspace/workspace_test_support.h"

namespace {

using gltest::GrayFramesClip;
using CutDetectionOnTheGpu = gltest::GrayClipOnTheGpu;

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
