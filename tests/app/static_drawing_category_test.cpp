// The static drawing category in a program: the frame selector in the main window's panels opens
// the requested video at once in the program's player, the confirmed moment is remembered, a
// closed drawing brings the selector back at that media and moment, and a drawing kept for the
// media list is revealed there.

#include <gtest/gtest.h>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "app/video_player_factory.h"
#include "cards/frame_selector/frame_selector.h"
#include "categories/media_list/registration.h"
#include "categories/static_drawing/program_frame_selector_shell.h"
#include "categories/static_drawing/registration.h"
#include "categories/static_drawing/static_drawing_category.h"
#include "clip/clip.h"
#include "gui/widgets/button.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "support/test_media.h"
#include "welcome_support.h"
#include "workspace/media/file.h"
#include "workspace/media_save.h"

namespace {

// Records what the selector hands the program's player.
class FramePlayer final : public PlayerHost::Player {
public:
    void setClip(const Shared<clip::Clip>& clip, bool play, bool revealPanel) override {
        clip_ = clip;
        calls.push_back(std::string(clip ? "clip" : "empty") + (play ? " playing" : "") + (revealPanel ? " shown" : ""));
    }
    clip::Clip* clip() const override { return clip_.get(); }
    bool isPlaying() const override { return false; }
    void setPaused(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
    void closeQuickDraw() override {}

    std::vector<std::string> calls;

private:
    Shared<clip::Clip> clip_;
};

class StaticDrawingCategory : public apptest::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        categories::static_drawing::registerCategories();
        categories::media_list::registerCategories();
        app::setVideoPlayerFactory([this](gui::Widget&, PlayerHost&, Workspace&) {
            player = std::make_shared<FramePlayer>();
            return Shared<PlayerHost::Player>(player);
        });
        startProgram();
        ASSERT_TRUE(program);
        ASSERT_TRUE(run(program->openWorkspace(makeWorkspaceDir("Drawing ws"), {true, false, true})).isOk());
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        app::setVideoPlayerFactory({});
        app::unregisterCategory(app::CategoryType::staticDrawing);
        app::unregisterCategory(app::CategoryType::mediaList);
    }

    Workspace& ws() { return *program->workspace(); }
    Shared<media::File> addVideo() {
        const std::string path = test_media::generate(
            {"-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=2", "-pix_fmt", "yuv420p", "-c:v", "mpeg4",
             "-f", "mp4"},
            "mp4");
        Shared<media::File> file = workspace::createFileMedia(ws(), {}, false);
        EXPECT_TRUE(file->setPath(path));
        WatcherMaster scope;
        EXPECT_TRUE(run(workspace::mediaSave(ws(), scope, file, {})).ok());
        return file;
    }
    category::StaticDrawing::P& screen() {
        auto* shown = dynamic_cast<category::StaticDrawing*>(program->currentCategory());
        EXPECT_NE(shown, nullptr);
        return shown->p();
    }
    // The selector has the media's clip in the player and waits for the confirmation.
    bool positioned(category::StaticDrawing::P& p) {
        return p.frameSelector && p.frameSelector->clip() && p.frameSelector->createButton().isEnabled();
    }

    Shared<FramePlayer> player;
};

TEST_F(StaticDrawingCategory, TheChosenMomentIsKeptAndTheSelectorReturnsThere) {
    Shared<media::File> video = addVideo();
    program->switchCategory(app::CategoryType::staticDrawing, app::MediaCategoryArgs{video->id().value});
    category::StaticDrawing::P& p = screen();
    ASSERT_TRUE(p.frameSelector);
    EXPECT_TRUE(p.frameSelector->hasListCard()) << "the list card shows while the media loads";
    gui::Split* split = program->mainSplitTopBottom();
    ASSERT_NE(split, nullptr);
    EXPECT_TRUE(split->isFromEnd()) << "the selector's bar is counted from the bottom";
    EXPECT_EQ(split->getRequestedSplitPos(), -100.0f);

    ASSERT_TRUE(pumpUntil([&] { return positioned(p); }));
    EXPECT_FALSE(p.frameSelector->hasListCard());
    EXPECT_FALSE(p.frameSelector->selectMediaText().visible);
    EXPECT_EQ(player->clip(), p.frameSelector->clip().get());
    EXPECT_EQ(player->calls, std::vector<std::string>{"clip shown"}) << "paused, in the side panel";

    // The user scrubs to a moment and confirms it twice: one frame.
    std::vector<Shared<clip::Clip>> frames;
    p.onFrameReady = [&](const Shared<clip::Clip>& clip) { frames.push_back(clip); };
    ASSERT_TRUE(p.frameSelector->clip()->seekTime(1.0f));
    const float moment = p.frameSelector->clip()->currentTime();
    p.frameSelector->createButton().click();
    p.frameSelector->createButton().click();
    ASSERT_TRUE(pumpUntil([&] { return !frames.empty(); }));
    pump();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(p.frameSelector) << "the selector goes once the frame is chosen";
    EXPECT_EQ(p.originMedia, Optional<MediaID>(video->id()));
    ASSERT_TRUE(p.originTime);
    EXPECT_FLOAT_EQ(*p.originTime, moment);

    // The card closes without a drawing: the selector is back on that media at that moment.
    p.onClose(nullptr, false);
    ASSERT_TRUE(pumpUntil([&] { return positioned(p); }));
    EXPECT_NEAR(p.frameSelector->clip()->currentTime(), moment, 0.11f);
    EXPECT_EQ(p.frameSelector->clip()->media()->id(), video->id());

    // A drawing kept for the media list is revealed there.
    p.onClose(video, true);
    ASSERT_TRUE(pumpUntil([&] { return program->currentCategoryType() == app::CategoryType::mediaList; }));
    const auto* args = std::any_cast<category::MediaListArgs>(&program->categoryArgs());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->revealMedia, Optional<MediaID>(video->id()));
}

TEST_F(StaticDrawingCategory, WithoutACardAChosenFrameReopensTheSelectorAndLeavingDropsThePendingClose) {
    Shared<media::File> video = addVideo();
    program->switchCategory(app::CategoryType::staticDrawing, category::MediaEditorArgs{video->id()});
    category::StaticDrawing::P& p = screen();
    ASSERT_TRUE(pumpUntil([&] { return positioned(p); }));
    p.frameSelector->createButton().click();
    // The selector goes, then comes back at the media that was picked.
    ASSERT_TRUE(pumpUntil([&] { return !p.frameSelector || !p.frameSelector->clip(); }));
    ASSERT_TRUE(pumpUntil([&] { return positioned(p); }));
    EXPECT_EQ(p.frameSelector->clip()->media()->id(), video->id());

    // Leaving while a close is queued: the close never runs.
    p.onClose(video, true);
    program->switchCategory(app::CategoryType::welcome);
    pump();
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::welcome);
}

}  // namespace
