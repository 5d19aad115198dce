#include <gtest/gtest.h>

#include "cards/video_player/video_player_popup.h"
#include "gui/widgets/window.h"
#include "video_player_test_support.h"

namespace {

using namespace video_player_test;

class VideoPlayerPopupTest : public PlayerFixture {
protected:
    std::size_t rootChildren() const { return root->children.size(); }
    // Escape asks the window to close, as its close button does.
    static void pressEscape(gui::Window& window) {
        gui::Event event;
        event.kind = gui::EventKind::KeyDown;
        event.key.key = gui::KeyEscape;
        window.onEvent(event);
    }
    // Runs what the windows queued (a close request goes through the window's queue).
    void runQueued() { mainWindow().eventQueue()->process(10); }
};

// A window of its own, playing the range, with the viewport holding the keyboard; a second open
// replaces the player and the window; the window's close and the holder's close both leave nothing.
TEST_F(VideoPlayerPopupTest, OpensPlaysTheRangeAndGoesWithItsWindow) {
    const std::size_t before = rootChildren();
    auto clip = std::make_shared<ScriptedClip>(25.0f, 250);
    {
        VideoPlayerPopup popup;
        popup.open(*host, nullptr, clip, 2.0f, 4.0f);
        ASSERT_TRUE(popup.player());
        ASSERT_TRUE(popup.window());
        EXPECT_EQ(rootChildren(), before + 1);
        EXPECT_TRUE(popup.player()->isPlaying());
        EXPECT_EQ(popup.player()->state().rangeStart, Optional<float>(2.0f));
        EXPECT_EQ(popup.player()->state().rangeEnd, Optional<float>(4.0f));
        EXPECT_EQ(root->getFocused(), popup.player()->viewport());

        const Weak<gui::Window> firstWindow = popup.window();
        popup.open(*host, nullptr, clip, 1.0f, 2.0f);
        EXPECT_TRUE(firstWindow.expired()) << "the first window went";
        EXPECT_EQ(rootChildren(), before + 1);

        pressEscape(*popup.window());
        runQueued();
        EXPECT_FALSE(popup.player());
        EXPECT_FALSE(popup.window());
        EXPECT_EQ(rootChildren(), before);

        popup.open(*host, nullptr, clip, 0.0f, 1.0f);
        EXPECT_EQ(rootChildren(), before + 1);
    }
    EXPECT_EQ(rootChildren(), before) << "the holder's end removes its window";
}

// A close the window queued before its holder went is dropped, not run on a dead holder.
TEST_F(VideoPlayerPopupTest, AQueuedCloseAfterTheHolderWentDoesNothing) {
    const std::size_t before = rootChildren();
    auto clip = std::make_shared<ScriptedClip>(25.0f, 50);
    Shared<gui::Window> window;
    {
        VideoPlayerPopup popup;
        popup.open(*host, nullptr, clip, 0.0f, 1.0f);
        window = popup.window();
        pressEscape(*window);
    }
    runQueued();
    EXPECT_EQ(rootChildren(), before) << "removed by the holder; the dropped close touched nothing";
}

}  // namespace
