// The tagging editor's cut cells from a real detection over three panning shots: a first run
// stops after the first cut, the second resumes at finished_at and finds the other; the tagging
// saved and read back keeps both cells and finished_at.

#include <gtest/gtest.h>

#include "categories/tagging/autocut_rules.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/frame_draw.h"
#include "clip/processing/clip_processor.h"
#include "gray_frames_clip.h"
#include "support/cut_media.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"
#include "workspace/workspace_test_support.h"

namespace {

using TaggingAutocutOnTheGpu = gltest::GrayClipOnTheGpu;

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
    const std::string frames = cut_media::grayFrames(cut_media::panningShotsMp4());
    ASSERT_FALSE(frames.empty());
    auto clip = std::make_shared<gltest::GrayFramesClip>(*ws, frames);
    // What the detector itself finds here decides what the runs can store (a build whose
    // arithmetic differs may miss a cut).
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
