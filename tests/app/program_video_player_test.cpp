// The program's video player: made through the factory for an open workspace into the video pane,
// where it shows its placeholder, moved into a window of its own and back, and dropped with the
// workspace.

#include <gtest/gtest.h>

#include "app/program.h"
#include "app/video_player_factory.h"
#include "app_test_support.h"
#include "cards/video_player/program_video_player.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_controls.h"
#include "cards/video_player/video_player_state.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"

namespace {

class ProgramVideoPlayerTest : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        app::setVideoPlayerFactory(programVideoPlayerFactory());
        startProgram();
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::setVideoPlayerFactory({});
    }
    VideoPlayer& player() { return dynamic_cast<VideoPlayer&>(program->videoPlayer()); }
};

TEST_F(ProgramVideoPlayerTest, AnOpenWorkspaceShowsThePlayersPlaceholderInTheVideoPane) {
    EXPECT_THROW(
        {
            try {
                program->videoPlayer();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Video player is not initialized");
                throw;
            }
        },
        std::runtime_error);
    run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
    ASSERT_NE(program->workspace(), nullptr);
    ASSERT_NE(program->videoPlayerOrNull(), nullptr);
    EXPECT_EQ(player().clip(), nullptr);
    EXPECT_TRUE(player().state().placeholder.lock());
    EXPECT_FALSE(program->playerHost().isVideoPlayerPlaying());

    // Into a window of its own and back; a player each time, in the pane again at the end.
    gui::Root& root = *program->guiRoot();
    const std::size_t rootChildren = root.children.size();
    program->toggleVideoPlayerWindow();
    EXPECT_EQ(root.children.size(), rootChildren + 1);
    ASSERT_NE(program->videoPlayerOrNull(), nullptr);
    program->toggleVideoPlayerWindow();
    EXPECT_EQ(root.children.size(), rootChildren);
    ASSERT_NE(program->videoPlayerOrNull(), nullptr);
    EXPECT_TRUE(player().state().placeholder.lock());

    run(program->cleanupWorkspace(program->watcherMaster()));
    EXPECT_EQ(program->videoPlayerOrNull(), nullptr);
}

// The controls' detach button moves the player only after its click has been handled: the move
// rebuilds the player, whose button and bar would otherwise go inside their own handler.
TEST_F(ProgramVideoPlayerTest, TheDetachButtonMovesThePlayerOnTheNextFrameAndBack) {
    run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
    gui::Root& root = *program->guiRoot();
    const std::size_t rootChildren = root.children.size();
    // Out into a window of its own, then back into the pane.
    struct Move {
        std::size_t windowsBefore;
        std::size_t windowsAfter;
    };
    for (const Move& move : {Move{0, 1}, Move{1, 0}}) {
        // By weak reference: the new player may well reuse the old one's address.
        const std::weak_ptr<VideoPlayer> before = player().weak_from_this();
        ASSERT_TRUE(player().state().controls);
        player().state().controls->button("button_detach").click();
        settle();
        // Clicked, not yet moved.
        EXPECT_EQ(&player(), before.lock().get());
        EXPECT_EQ(root.children.size(), rootChildren + move.windowsBefore);
        root.tick();
        ASSERT_NE(program->videoPlayerOrNull(), nullptr);
        EXPECT_TRUE(before.expired());
        EXPECT_EQ(root.children.size(), rootChildren + move.windowsAfter);
        EXPECT_TRUE(player().state().placeholder.lock());
    }
    run(program->cleanupWorkspace(program->watcherMaster()));
}

}  // namespace
