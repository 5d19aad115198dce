#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "cards/media_list/cell_hover_preview.h"
#include "clip/clip.h"
#include "workspace/media/media.h"
#include "workspace/workspace_test_support.h"

namespace {

// A clip of `frames` frames that records its seeks; frame 13 cannot be decoded.
class SeekRecorder final : public clip::Clip {
public:
    SeekRecorder(Workspace& workspace, int frames) : Clip(workspace), frames_(frames) {}
    clip::ClipKind kind() const override { return clip::ClipKind::video; }
    void update() override {}
    int frameCount() override { return frames_; }
    bool seekFrame(int frame) override {
        if (frame == 13) throw std::runtime_error("decoder failed");
        seeks.push_back(frame);
        return true;
    }
    int currentFrame() override { return seeks.empty() ? 0 : seeks.back(); }
    float currentTime() override { return 0; }
    float duration() override { return static_cast<float>(frames_) / 25.0f; }
    clip::ClipSize size() override { return {}; }
    bool isFrameReady() override { return true; }
    float fps() override { return 25; }
    bool acquireFrame(Shared<clip::Frame>&) override { return false; }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

    std::vector<int> seeks;

private:
    int frames_;
};

class CellHoverPreviewTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    Shared<Workspace> ws;
    CellHoverPreview preview;
};

TEST_F(CellHoverPreviewTest, ScrubsToThePointersFrame) {
    const MediaID media{4};
    preview.enter(media);
    const u64 ticket = preview.beginLoad(media);
    EXPECT_EQ(preview.icon(), CellHoverPreview::Icon::sync);
    auto clip = std::make_shared<SeekRecorder>(*ws, 100);
    ASSERT_TRUE(preview.complete(ticket, media, clip));
    EXPECT_EQ(preview.icon(), CellHoverPreview::Icon::play);
    // Thumbnail from x = 200, 128 wide: left edge, quarter, just inside the right edge, past both ends.
    for (float x : {200.0f, 232.0f, 327.9f, 400.0f, 150.0f}) EXPECT_TRUE(preview.scrub(media, x, 200, 128));
    EXPECT_EQ(clip->seeks, (std::vector<int>{0, 25, 99, 99, 0}));
    EXPECT_TRUE(preview.redrawPending());
    EXPECT_FALSE(preview.scrub(MediaID{5}, 210, 200, 128)) << "another cell does not scrub this clip";
    // A seek that throws ends the preview.
    EXPECT_FALSE(preview.scrub(media, 200 + 128 * 0.135f, 200, 128));
    EXPECT_FALSE(preview.clip());
}

TEST_F(CellHoverPreviewTest, NoClipShowsTheErrorIcon) {
    preview.enter(MediaID{4});
    const u64 ticket = preview.beginLoad(MediaID{4});
    EXPECT_FALSE(preview.complete(ticket, MediaID{4}, nullptr));
    EXPECT_EQ(preview.icon(), CellHoverPreview::Icon::error);
    EXPECT_FALSE(preview.clip());
}

TEST_F(CellHoverPreviewTest, ALatePreviewIsDropped) {
    auto clip = std::make_shared<SeekRecorder>(*ws, 50);
    // The pointer left before the clip was made.
    preview.enter(MediaID{4});
    u64 ticket = preview.beginLoad(MediaID{4});
    preview.leave(MediaID{4});
    EXPECT_FALSE(preview.complete(ticket, MediaID{4}, clip));
    EXPECT_FALSE(preview.clip());
    EXPECT_EQ(preview.icon(), CellHoverPreview::Icon::none);
    // The pointer moved on to another cell, whose own load is not disturbed.
    preview.enter(MediaID{4});
    ticket = preview.beginLoad(MediaID{4});
    preview.enter(MediaID{6});
    EXPECT_FALSE(preview.complete(ticket, MediaID{4}, clip));
    EXPECT_FALSE(preview.scrub(MediaID{6}, 10, 0, 100));
    const u64 second = preview.beginLoad(MediaID{6});
    EXPECT_TRUE(preview.complete(second, MediaID{6}, clip));
    // Leaving a cell that is not the hovered one changes nothing.
    preview.leave(MediaID{4});
    EXPECT_TRUE(preview.clip());
    EXPECT_EQ(CellHoverPreview::frameForPointer(5, 0, 0, 10), 0);
    EXPECT_EQ(CellHoverPreview::frameForPointer(5, 0, 10, 0), 0);
}

}  // namespace
