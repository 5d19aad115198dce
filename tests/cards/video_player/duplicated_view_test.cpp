// Duplicated views on the headless toolkit (no desktop windows: the view floats over the main
// window): opening from the controls bar leaves fullscreen, the button bar follows the mouse,
// closing empties the entry, and a player going first takes its views along.

#include <gtest/gtest.h>

#include "cards/video_player/video_player_controls.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/window.h"
#include "video_player_test_support.h"

namespace {

using video_player_test::PlayerFixture;

class DuplicatedViewLife : public PlayerFixture {};

TEST_F(DuplicatedViewLife, OpensFromTheControlsLeavingFullscreenAndClosingEmptiesItsEntry) {
    ASSERT_TRUE(state().setFullscreen(true));
    state().controls->button("button_duplicate").click();
    tick();
    EXPECT_FALSE(player->isFullscreen());
    ASSERT_EQ(state().duplicatedViews.size(), 1u);
    DuplicatedView& view = *state().duplicatedViews[0];
    EXPECT_TRUE(view.isShowingPlaceholder());
    gui::Window* window = view.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent.lock().get(), root.get());

    state().openDuplicatedView();
    ASSERT_EQ(state().duplicatedViews.size(), 2u);
    // The first view's window is closed by the user: its entry stays, empty, from the next frame.
    ASSERT_NE(window->closeButton(), nullptr);
    window->closeButton()->click();
    for (int i = 0; i < 5 && state().duplicatedViews[0]; ++i) tick();
    EXPECT_FALSE(state().duplicatedViews[0]);
    EXPECT_TRUE(state().duplicatedViews[1]);
    // The player goes with a view still open.
    player.reset();
}

TEST_F(DuplicatedViewLife, TheButtonBarShowsForTwoSecondsAfterAMouseMove) {
    state().openDuplicatedView();
    DuplicatedView& view = *state().duplicatedViews[0];
    frame();
    tick();
    EXPECT_FALSE(view.buttonBar().isVisible());
    nowUs = 10'000'000;
    const Vec2f at = view.image().cachedPosition + view.image().dimensions * 0.5f;
    moveTo(static_cast<i32>(at.x), static_cast<i32>(at.y));
    tick();
    EXPECT_TRUE(view.buttonBar().isVisible());
    nowUs += 1'999'000;
    tick();
    EXPECT_TRUE(view.buttonBar().isVisible());
    nowUs += 2'000;
    tick();
    EXPECT_FALSE(view.buttonBar().isVisible());
}

}  // namespace
