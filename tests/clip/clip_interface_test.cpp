#include <gtest/gtest.h>

#include "clip/clip.h"
#include "video_test_support.h"

namespace {

// A kind that only stores what is asked of it, to look at the base's own behaviour.
class StoredPositionClip : public clip::Clip {
public:
    StoredPositionClip(Workspace& workspace, clip::ClipKind kind, float rate)
        : clip::Clip(workspace), kind_(kind), rate_(rate) {}
    clip::ClipKind kind() const override { return kind_; }
    void update() override {}
    int frameCount() override { return 100; }
    bool seekFrame(int frame) override {
        position_ = frame;
        return true;
    }
    int currentFrame() override { return position_; }
    float currentTime() override { return frameToTime(position_); }
    float duration() override { return frameToTime(100); }
    clip::ClipSize size() override { return {1920, 1080}; }
    bool isFrameReady() override { return true; }
    float fps() override { return rate_; }
    bool acquireFrame(Shared<clip::Frame>&) override { return false; }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

private:
    clip::ClipKind kind_;
    float rate_;
    int position_ = 0;
};

class ClipInterface : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    void TearDown() override { ws.reset(); }
    Shared<Workspace> ws;
};

TEST_F(ClipInterface, TimesBecomeFramesTruncatedTowardZero) {
    auto at25 = std::make_shared<StoredPositionClip>(*ws, clip::ClipKind::image, 25.0f);
    EXPECT_TRUE(at25->seekTime(1.999f));
    EXPECT_EQ(at25->currentFrame(), 49);
    auto at30 = std::make_shared<StoredPositionClip>(*ws, clip::ClipKind::image, 30.0f);
    EXPECT_EQ(at30->timeToFrame(-0.5f), -15);
    EXPECT_FLOAT_EQ(at30->frameToTime(45), 1.5f);
    EXPECT_FLOAT_EQ(at30->aspectRatio(), 1920.0f / 1080.0f);
    EXPECT_EQ(&at30->workspace(), ws.get());
    EXPECT_EQ(at30->shared_from_this(), at30) << "a clip hands out references to itself";
}

TEST_F(ClipInterface, AFrameStartComputedInFloatIsThatFrame) {
    // An angle shifted by whole seconds seeks to the master's frame start plus its shift: 6.2f - 3.0f
    // is 3.1999998f, which must still be frame 32 at 10 fps; so for every frame of two hours.
    struct Rate {
        float fps;
        int shiftFrames;
    };
    for (const Rate rate : {Rate{10.0f, 30}, Rate{25.0f, 75}, Rate{30000.0f / 1001.0f, 0}, Rate{60.0f, 180},
                            Rate{60000.0f / 1001.0f, 7}}) {
        auto clip = std::make_shared<StoredPositionClip>(*ws, clip::ClipKind::image, rate.fps);
        const float shift = static_cast<float>(rate.shiftFrames) / rate.fps;
        int wrong = 0;
        for (int frame = rate.shiftFrames; frame < static_cast<int>(7200.0f * rate.fps); ++frame)
            if (clip->timeToFrame(clip->frameToTime(frame) - shift) != frame - rate.shiftFrames) ++wrong;
        EXPECT_EQ(wrong, 0) << rate.fps << " fps";
    }
}

TEST_F(ClipInterface, DefaultsOfTheBaseAndTheDrawingKinds) {
    for (int k = 0; k <= 7; ++k) {
        const auto kind = static_cast<clip::ClipKind>(k);
        StoredPositionClip c(*ws, kind, 30.0f);
        EXPECT_EQ(c.isDrawing(), k == 4 || k == 6 || k == 7) << k;
        EXPECT_EQ(c.isDynamicDrawing(), k == 4) << k;
        EXPECT_FALSE(c.seekProximity().has_value());
        EXPECT_FALSE(c.isLive());
        EXPECT_FALSE(c.isStill());
        EXPECT_FALSE(c.isAudioOnly());
        c.setBufferWindow(1, 1);
        c.setFrameAccurate(false);
        c.stop();
    }
}

}  // namespace
