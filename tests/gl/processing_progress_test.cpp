// The progress popup of a clip processing: its time slices, its status line, CANCEL and closing,
// and a picture of it halfway through a cut detection, cut_detection_popup.png.

#include <gtest/gtest.h>

#include "cards/processing_progress/processing_progress.h"
#include "cards/processing_progress/processing_progress_popup.h"
#include "gui/widgets/button.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"

namespace {

using guitest::Pixels;

// A processing of `total` frames that takes `msPerStep` of the test's clock per step.
class FakeProcessing : public clip::SteppedProcessing {
public:
    FakeProcessing(u64& clock, int total, u64 msPerStep) : clock_(clock), total_(total), msPerStep_(msPerStep) {}

    Optional<clip::ClipProcessorResult> step() override {
        ++steps;
        clock_ += msPerStep_;
        if (finished_) return result_;
        if (!paused_ && ++frame_ >= total_) finished_ = true;
        return {};
    }
    float progress() const override { return float(frame_) / float(total_); }
    int framesPerSecond() const override { return fps; }
    void cancel() override {
        finished_ = true;
        result_ = clip::ClipProcessorResult{{}, true};
    }
    void setPaused(bool paused) override { paused_ = paused; }

    int steps = 0;
    int fps = 0;

private:
    u64& clock_;
    int total_;
    u64 msPerStep_;
    int frame_ = 0;
    bool paused_ = false;
    bool finished_ = false;
    clip::ClipProcessorResult result_;
};

TEST(ProcessingStatus, PercentagesRoundHalfAwayFromZero) {
    struct Case {
        float progress;
        const char* shown;
    };
    for (const Case c : {Case{0.426f, "43"}, Case{0.125f, "13"}, Case{1.0f, "100"}, Case{0.0f, "0"}}) {
        EXPECT_EQ(formatProcessingStatus("Status", "Cuts found:", c.progress, 24, 2),
                  fmt::format("Status: {}% (24 FPS)\nCuts found: 2", c.shown));
    }
}

TEST(ProcessingStatus, SlicesShrinkWithTheThrottle) {
    struct Case {
        u8 throttle;
        u32 ms;
    };
    for (const Case c : {Case{0, 16}, Case{1, 8}, Case{2, 5}, Case{3, 4}, Case{15, 1}, Case{16, 0}, Case{255, 0}}) {
        EXPECT_EQ(ProcessingProgress::sliceBudgetMs(c.throttle), c.ms) << int(c.throttle);
    }
}

class ProcessingProgressTest : public guitest::MainWindowPicture {
protected:
    ProcessingProgressTest() : MainWindowPicture(640, 360) {}

    void TearDown() override {
        progress.reset();
        scene.reset();
        MainWindowPicture::TearDown();
    }

    // Opens the popup over a plain scene; each step of the processing takes a millisecond.
    FakeProcessing& open(u8 throttle, int frames, bool withFinish = true) {
        scene = gui::makeChild<gui::Rectangle>(*root);
        scene->setRect({0, 0}, {640, 360});
        scene->setRounded(false);
        scene->setColor({0.16f, 0.18f, 0.22f, 1});
        auto processing = std::make_unique<FakeProcessing>(now, frames, 1);
        FakeProcessing& raw = *processing;
        ProcessingProgressOptions options{"CUTTING_FOOTAGE", throttle, nullptr};
        if (withFinish) options.onFinished = [this](const clip::ClipProcessorResult& r) { finished.push_back(r); };
        progress = std::make_unique<ProcessingProgress>(*scene, std::move(processing), std::move(options));
        progress->setClock([this] { return now; });
        return raw;
    }
    std::string status() { return progress->popup()->statusText()->getText(); }

    u64 now = 1000;
    Shared<gui::Rectangle> scene;
    uniqptr<ProcessingProgress> progress;
    std::vector<clip::ClipProcessorResult> finished;
};

TEST_F(ProcessingProgressTest, EachFrameSpendsItsSliceAndRefreshesTheStatus) {
    FakeProcessing& processing = open(1, 200);
    EXPECT_EQ(status(), "Status: 0% (0 FPS)\nCuts found: 0");
    processing.fps = 57;
    progress->tick();
    EXPECT_EQ(processing.steps, 8) << "throttle 1: 8 ms of one-millisecond steps";
    progress->addCut();
    progress->addCut();
    progress->removeCut();
    progress->tick();
    EXPECT_EQ(status(), "Status: 8% (57 FPS)\nCuts found: 1");

    // Paused: the slice is still spent polling, the status stays.
    progress->setPaused(true);
    progress->tick();
    EXPECT_EQ(status(), "Status: 8% (57 FPS)\nCuts found: 1");
    progress->removeCut();
    progress->removeCut();
    EXPECT_EQ(progress->cuts(), 0) << "removing at 0 cuts leaves 0";
}

TEST_F(ProcessingProgressTest, AThrottleOf16StepsNothingButRefreshes) {
    FakeProcessing& processing = open(16, 10);
    progress->addCut();
    progress->tick();
    EXPECT_EQ(processing.steps, 0);
    EXPECT_EQ(status(), "Status: 0% (0 FPS)\nCuts found: 1");
}

TEST_F(ProcessingProgressTest, TheEndAndCancelReachTheOpenerAndClose) {
    FakeProcessing& processing = open(0, 10);
    progress->tick();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].cancelled);
    EXPECT_EQ(progress->popup(), nullptr);
    progress->tick();
    EXPECT_EQ(finished.size(), 1u) << "later ticks do nothing";
    (void)processing;

    progress.reset();
    finished.clear();
    open(0, 1000);
    progress->popup()->cancelButton()->click();
    render(1);  // the click runs, then the frame's tick hands over the result
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].cancelled);
    EXPECT_FALSE(finished[0].error);
    EXPECT_EQ(progress->popup(), nullptr);
}

TEST_F(ProcessingProgressTest, ClosingTheWindowStopsTheProcessingWithoutAResult) {
    FakeProcessing& processing = open(0, 1000);
    progress->popup()->close();
    EXPECT_EQ(progress->popup(), nullptr);
    render(3);
    progress->tick();
    EXPECT_EQ(processing.steps, 0);
    EXPECT_TRUE(finished.empty());
}

TEST_F(ProcessingProgressTest, PictureHalfwayThroughACutDetection) {
    FakeProcessing& processing = open(0, 32, false);
    processing.fps = 124;
    for (int cut = 0; cut < 3; ++cut) progress->addCut();
    progress->tick();  // 16 of 32 frames
    EXPECT_EQ(status(), "Status: 50% (124 FPS)\nCuts found: 3");
    progress->setPaused(true);  // the frames rendered below keep it halfway
    const Pixels pixels = render(10);
    pixels.savePng("cut_detection_popup.png");
    // The popup sits in the middle, lighter than the scene around it.
    const gui::Window* window = progress->popup()->window();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(pixels.at(320, 180), pixels.at(20, 20));
}

}  // namespace
