// The player's extras on the headless toolkit: the popup widget's life over the viewport and the
// tool row's zoom buttons.

#include <gtest/gtest.h>

#include "cards/video_player/progress_overlay.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "video_player_test_support.h"

namespace {

using video_player_test::PlayerFixture;

class VideoPlayerExtras : public PlayerFixture {
protected:
    bool popupShown() { return state().popups && state().popups->isShown(); }
};

TEST_F(VideoPlayerExtras, APopupHoldsFadesAndGoesAtItsTickAndANewOneReplacesIt) {
    for (const auto& [raise, goneAt] : {std::pair<int, int>{0, 61}, {1, 51}}) {
        if (raise == 0) {
            state().setVolume(0.4f);
            state().showVolumeOrMutedPopup();
            EXPECT_EQ(state().popups->iconKey(), "video_player_popup_volume_med");
            EXPECT_EQ(state().popups->text(), "40%\n");
        } else {
            state().showSpeedPopup();
        }
        ASSERT_TRUE(popupShown());
        tick(goneAt - 1);
        EXPECT_TRUE(popupShown());
        tick();
        EXPECT_FALSE(popupShown());
    }
    // Two speed changes in a row: the second is at full opacity at once, with one widget.
    state().showSpeedPopup();
    tick(20);
    state().setSpeed(2.0f);
    state().showSpeedPopup();
    EXPECT_EQ(state().popups->fade().opacity, 1.0f);
    EXPECT_EQ(state().popups->text(), "2x");
    int popupWidgets = 0;
    for (const auto& child : state().viewport->children)
        if (child->getType() == gui::WidgetType::Custom) ++popupWidgets;
    // The overlay hook and the popup.
    EXPECT_EQ(popupWidgets, 2);
}

TEST_F(VideoPlayerExtras, WithoutPopupsNothingIsShownAndTheToolRowZooms) {
    makePlayer({.showPopups = false});
    state().setMuted(true);
    state().showSpeedPopup();
    EXPECT_FALSE(state().popups);

    auto row = std::dynamic_pointer_cast<gui::Flow>(state().toolbarRow.lock());
    ASSERT_TRUE(row);
    ASSERT_GE(row->children.size(), 2u);
    auto& zoomIn = dynamic_cast<gui::Button&>(*row->children[0]);
    auto& zoomOut = dynamic_cast<gui::Button&>(*row->children[1]);
    for (int i = 0; i < 8; ++i) {
        zoomIn.click();
        tick();
    }
    EXPECT_FLOAT_EQ(state().zoom.zoomTarget, 4.29981696f);
    zoomIn.click();
    tick();
    EXPECT_FLOAT_EQ(state().zoom.zoomTarget, 5.0f);
    zoomOut.click();
    tick();
    EXPECT_FLOAT_EQ(state().zoom.zoomTarget, 2.5f);
}

TEST_F(VideoPlayerExtras, AProgressOverlayShowsItsPercentageCancelsAndOutlivesItsPlayer) {
    Shared<ProgressOverlay> first = player->createProgressOverlay();
    Shared<ProgressOverlay> second = player->createProgressOverlay();
    EXPECT_EQ(first->size(), 32.0f);
    EXPECT_EQ(second->size(), 16.0f);
    first->update("Cutting", 0.424f);
    EXPECT_EQ(first->label(), "Cutting (42%)");
    EXPECT_TRUE(first->isShown());
    ASSERT_NE(first->cancelButton(), nullptr);
    EXPECT_FALSE(first->cancelButton()->isVisible());

    int cancelled = 0;
    WatcherMaster scope;
    first->setOnCancel(scope, [&cancelled] { ++cancelled; });
    EXPECT_TRUE(first->cancelButton()->isVisible());
    first->cancelButton()->click();
    tick();
    EXPECT_EQ(cancelled, 1);
    scope.cancelAll();
    first->cancelButton()->click();
    tick();
    EXPECT_EQ(cancelled, 1);

    second->close();
    EXPECT_EQ(state().progressOverlays.size(), 1u);
    player.reset();
    first->update("Cutting", 0.9f);
    EXPECT_FALSE(first->isShown());
    first.reset();
}

}  // namespace
