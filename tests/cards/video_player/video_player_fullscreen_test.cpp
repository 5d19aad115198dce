// Fullscreen on the headless toolkit: the player's content moves onto a backdrop over the main
// window, the program's layout is hidden, and the desktop window is switched and given back.

#include <gtest/gtest.h>

#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "video_player_test_support.h"

namespace {

using video_player_test::PlayerFixture;

class VideoPlayerFullscreen : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        container = add(*root, {0, 0}, {800, 600});
        host->container = container.get();
    }
    void TearDown() override {
        player.reset();
        container.reset();
        PlayerFixture::TearDown();
    }

    bool viewportUnder(const gui::Widget& widget) {
        for (gui::Widget* w = state().viewport; w; w = w->parent.lock().get())
            if (w == &widget) return true;
        return false;
    }

    Shared<gui_test::TestWidget> container;
};

TEST_F(VideoPlayerFullscreen, TheContentMovesOntoABackdropAndBack) {
    const std::size_t contentChildren = parent->children.size();
    ASSERT_TRUE(state().setFullscreen(true));
    frame();
    auto backdrop = std::dynamic_pointer_cast<gui::Rectangle>(state().fullscreenBackdrop.lock());
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->parent.lock().get(), root.get());
    EXPECT_TRUE(parent->children.empty());
    EXPECT_TRUE(viewportUnder(*backdrop));
    EXPECT_EQ(backdrop->dimensions, root->dimensions);
    // The picture takes the whole width at once.
    EXPECT_EQ(state().viewport->dimensions.x, root->dimensions.x);
    EXPECT_FALSE(container->isVisible());
    EXPECT_TRUE(window.fullscreen);
    EXPECT_TRUE(player->isFullscreen());
    // A repeated request changes nothing.
    EXPECT_TRUE(state().setFullscreen(true));
    EXPECT_EQ(window.fullscreenSwitches, 1);

    ASSERT_TRUE(state().setFullscreen(false));
    EXPECT_FALSE(state().fullscreenBackdrop.lock());
    EXPECT_EQ(parent->children.size(), contentChildren);
    EXPECT_TRUE(viewportUnder(*parent));
    EXPECT_TRUE(container->isVisible());
    EXPECT_FALSE(window.fullscreen);
}

TEST_F(VideoPlayerFullscreen, AWindowAlreadyFullscreenStaysSoAndAPlayerWithoutControlsRefuses) {
    window.fullscreen = true;
    ASSERT_TRUE(state().setFullscreen(true));
    ASSERT_TRUE(state().setFullscreen(false));
    EXPECT_TRUE(window.fullscreen);
    EXPECT_TRUE(container->isVisible());

    window.fullscreen = false;
    ASSERT_TRUE(state().setFullscreen(true));
    // The player going while in fullscreen gives the layout and the window back.
    player.reset();
    EXPECT_TRUE(container->isVisible());
    EXPECT_FALSE(window.fullscreen);

    makePlayer({.withControls = false});
    EXPECT_FALSE(state().setFullscreen(true));
    EXPECT_FALSE(window.fullscreen);
    EXPECT_FALSE(state().fullscreenBackdrop.lock());
}

TEST_F(VideoPlayerFullscreen, IdleControlsHideOnlyInFullscreenAndNotWhileTheToolsMenuIsOpen) {
    ASSERT_TRUE(state().setFullscreen(true));
    for (int i = 0; i < 301; ++i) state().update();
    EXPECT_FALSE(state().controlsShown);
    // A show while the bar slides out is dropped; the next update asks again.
    state().showControls(true);
    EXPECT_FALSE(state().controlsShown);
    tick(21);
    state().showControls(true);
    EXPECT_TRUE(state().controlsShown);
    state().openToolsMenu();
    ASSERT_TRUE(state().toolsMenu.lock());
    for (int i = 0; i < 301; ++i) state().update();
    EXPECT_TRUE(state().controlsShown);
}

// The detach button first gives the window back, then asks the program to move the player once
// the click has been handled; a player gone by then asks nothing.
TEST_F(VideoPlayerFullscreen, DetachingLeavesFullscreenAtOnceAndMovesThePlayerOnTheNextFrame) {
    ASSERT_TRUE(state().setFullscreen(true));
    state().toggleDetachedWindow();
    EXPECT_FALSE(player->isFullscreen());
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(host->windowToggles, 0);
    root->tick();
    EXPECT_EQ(host->windowToggles, 1);

    state().toggleDetachedWindow();
    player.reset();
    root->tick();
    EXPECT_EQ(host->windowToggles, 1);
}

}  // namespace
