// The player's extras on the headless toolkit: the popup widget's life over the viewport and the
// tool row's zoom buttons.

#include <gtest/gtest.h>

#include "cards/video_player/frame_color_strip.h"
#include "cards/video_player/progress_overlay.h"
#include "gui/widgets/empty.h"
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
    EXPECT_FALSE(popupShown());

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
    // Its widgets went with the player: progress and cancel changes touch none of them.
    first->setProgress(0.5f);
    first->setOnCancel(scope, [] {});
    EXPECT_EQ(first->cancelButton(), nullptr);
    first.reset();
}

TEST_F(VideoPlayerExtras, ProgressBandsSlideInAndStackAtTheBottomOfThePicture) {
    Shared<ProgressOverlay> first = player->createProgressOverlay();
    Shared<ProgressOverlay> second = player->createProgressOverlay();
    first->update("Tracking", 0.426f);
    frame();
    Shared<gui::Widget> band = first->band();
    ASSERT_TRUE(band);
    const Vec2f view = state().viewport->dimensions;
    EXPECT_EQ(band->dimensions, (Vec2f{view.x, 0.0f}));
    // Halfway through the 30 steps an eased-out slide is well past half its height.
    tick(15);
    frame();
    EXPECT_GT(band->dimensions.y, 16.0f);
    EXPECT_LT(band->dimensions.y, 32.0f);
    tick(16);
    frame();
    EXPECT_EQ(band->dimensions, (Vec2f{view.x, 32.0f}));
    ASSERT_FALSE(band->children.empty());
    EXPECT_NEAR(band->children[0]->dimensions.x, view.x * 0.426f, 1e-3f);

    second->update("Solving", 0.0f);
    tick(31);
    frame();
    Shared<gui::Widget> below = second->band();
    ASSERT_TRUE(below);
    EXPECT_EQ(below->dimensions.y, 16.0f);
    // The column sits on the viewport's bottom edge, the first band above the second.
    const float bottom = state().viewport->cachedPosition.y + state().viewport->dimensions.y;
    EXPECT_FLOAT_EQ(below->cachedPosition.y + 16.0f, bottom);
    EXPECT_FLOAT_EQ(band->cachedPosition.y + 32.0f, below->cachedPosition.y);

    // Once slid in, a band follows the viewport's width.
    parent->setRect({0, 0}, {600, 500});
    frame();
    frame();
    EXPECT_EQ(band->dimensions.x, state().viewport->dimensions.x);
    EXPECT_NE(state().viewport->dimensions.x, view.x);
    first->close();
    frame();
    EXPECT_FLOAT_EQ(below->cachedPosition.y + 16.0f, state().viewport->cachedPosition.y + state().viewport->dimensions.y);
}

TEST_F(VideoPlayerExtras, AFrameStripMixesItsKeysIntoOneRowRebuiltOncePerBatch) {
    const std::map<u32, Vec3f> redToBlue{{0, {1.0f, 0.0f, 0.0f}}, {100, {0.0f, 0.0f, 1.0f}}};
    const std::vector<u8> row = FrameColorStrip::texelRow(redToBlue, 101);
    ASSERT_EQ(row.size(), 101u * 4);
    EXPECT_EQ(std::vector<u8>(row.begin() + 50 * 4, row.begin() + 51 * 4), (std::vector<u8>{127, 0, 127, 255}));
    // Before the first key and after the last, the nearest key's colour.
    const std::vector<u8> outer = FrameColorStrip::texelRow({{10, {0.0f, 1.0f, 0.0f}}, {20, {0.0f, 0.0f, 1.0f}}}, 30);
    EXPECT_EQ(outer[1], 255);
    EXPECT_EQ(outer[29 * 4 + 2], 255);
    EXPECT_EQ(FrameColorStrip::texelRow(redToBlue, 10000).size(), 2048u * 4);

    playClip(10000);
    Shared<FrameColorStrip> strip = player->createFrameStrip();
    frame();
    EXPECT_EQ(strip->box()->dimensions.y, 0.0f);
    strip->setColorKey(0, {1.0f, 0.0f, 0.0f});
    strip->setColorKey(9999, {0.0f, 0.0f, 1.0f});
    // The rebuild waits for the next frame, and one serves both changes.
    EXPECT_FALSE(strip->isTextureUpToDate());
    tick();
    EXPECT_TRUE(strip->isTextureUpToDate());
    EXPECT_EQ(strip->texels().size(), 2048u * 4);
    frame();
    EXPECT_EQ(strip->box()->dimensions, (Vec2f{state().viewport->dimensions.x, 8.0f}));

    strip->clearKeys();
    tick();
    frame();
    EXPECT_EQ(strip->box()->dimensions.y, 0.0f);
    EXPECT_EQ(strip->texels().size(), 2048u * 4);
    // A strip outliving its player changes nothing when keyed again.
    player.reset();
    strip->setColorKey(5, {1.0f, 1.0f, 1.0f});
    strip.reset();
}

}  // namespace

namespace {

// The walks over the player's bool listeners: a press over the picture stops at the first
// listener that takes it, and in fullscreen an unconsumed event goes on while listeners decline.
TEST_F(VideoPlayerExtras, PointerListenersStopAtTheFirstTakerAndFullscreenListenersAtTheFirstTrue) {
    struct Case {
        std::vector<bool> answers;
        bool taken;
        std::size_t asked;
    };
    for (const Case& c : {Case{{false, false}, false, 2}, Case{{false, true, true}, true, 2}, Case{{true}, true, 1}}) {
        std::size_t asked = 0;
        std::vector<SignalConnection<bool(u32, Vec2f)>> listeners(c.answers.size());
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            player->pointerPressed.connect(listeners[i], [&asked, answer = c.answers[i]](u32, Vec2f) {
                ++asked;
                return answer;
            });
        frame();
        const gui::Image& view = *state().viewport;
        const Vec2f middle = view.cachedPosition + view.dimensions * 0.5f;
        moveTo(static_cast<i32>(middle.x), static_cast<i32>(middle.y));
        EXPECT_EQ(state().handlePointerPress(gui::Event::pointer(gui::EventKind::MouseDown, static_cast<i32>(middle.x),
                                                                 static_cast<i32>(middle.y), 1)),
                  c.taken);
        EXPECT_EQ(asked, c.asked);
    }

    // In fullscreen: the second of three listeners takes the event; the viewport still does not.
    ASSERT_TRUE(state().setFullscreen(true));
    std::size_t fullscreenAsked = 0;
    std::vector<SignalConnection<bool(gui::Event)>> fullscreenListeners(3);
    for (std::size_t i = 0; i < fullscreenListeners.size(); ++i)
        player->fullscreenInput.connect(fullscreenListeners[i], [&fullscreenAsked, i](gui::Event) {
            ++fullscreenAsked;
            return i == 1;
        });
    EXPECT_FALSE(state().handleViewportEvent(gui::Event::of(gui::EventKind::MouseWheel)));
    EXPECT_EQ(fullscreenAsked, 2u);
    ASSERT_TRUE(state().setFullscreen(false));

    bool answered = false;
    EXPECT_TRUE(VideoPlayer::anyHookAnswered(answered, false));
    EXPECT_FALSE(answered);
    EXPECT_FALSE(VideoPlayer::anyHookAnswered(answered, true));
    EXPECT_TRUE(answered);
    // A later false does not take the answer back.
    EXPECT_TRUE(VideoPlayer::anyHookAnswered(answered, false));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(VideoPlayer::negate(false));
    EXPECT_FALSE(VideoPlayer::negate(true));
}

}  // namespace
