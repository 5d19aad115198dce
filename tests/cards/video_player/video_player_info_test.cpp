// The information text and panel, and the HDR button, on the headless toolkit.

#include <gtest/gtest.h>

#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "support/log_capture.h"
#include "video_player_test_support.h"

namespace {

using video_player_test::PlayerFixture;

class VideoPlayerInfo : public PlayerFixture {};

std::size_t countOf(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(VideoPlayerInfo, TheTextHoldsDefaultsWithoutAClipAndTheFramesValuesWithOne) {
    EXPECT_EQ(state().videoInfoText(),
              "[Resolution 0x0] [Linesize 0] [Rotation normal]\n[HDR 0] [Interlaced 0] [Full color range 1]\n"
              "[FPS 0] [Frames 0/0]\n[Duration -1]\n[Internal pixel ratio 0] [Real aspect ratio 0]\n"
              "[Media type null]\n[Media Root UUID null]\n[Media Cloud UUID null]");

    struct Case {
        int rotation;
        bool hdr;
        const char* rotationText;
        const char* aspectText;
    };
    // Only the quarter and half turns are recognised; the HDR flag means samples wider than 8 bits.
    for (const Case& c : {Case{1, false, "[Rotation 90]", "[Real aspect ratio 0.5625]"},
                          Case{3, true, "[Rotation normal]", "[Real aspect ratio 1.77778]"}}) {
        auto clip = std::make_shared<video_player_test::ScriptedClip>(25.0f, 100);
        clip->frameWidth = 1920;
        clip->frameHeight = 1080;
        clip->rotation = c.rotation;
        clip->highBitDepth = c.hdr;
        player->setClip(clip, false, false);
        advance(1.0f);
        const std::string text = state().videoInfoText();
        EXPECT_NE(text.find(c.rotationText), std::string::npos) << text;
        EXPECT_NE(text.find(c.aspectText), std::string::npos) << text;
        EXPECT_NE(text.find(c.hdr ? "[HDR 1]" : "[HDR 0]"), std::string::npos) << text;
        EXPECT_NE(text.find("[FPS 25] [Frames 0/100]\n[Duration 4]"), std::string::npos) << text;
    }
}

TEST_F(VideoPlayerInfo, TheTextIsLoggedOncePerClipAndThePanelFollowsEveryTenthUpdate) {
    {
        LogCapture capture;
        auto clip = playClip();
        for (int i = 0; i < 5; ++i) advance(1.0f);
        player->setClip(clip, true, false);
        for (int i = 0; i < 5; ++i) advance(1.0f);
        const std::string log = capture.take();
        EXPECT_EQ(countOf(log, "VideoPlayer: Current video info:"), 2u) << log;
        EXPECT_EQ(countOf(log, "[Media Cloud UUID null]"), 2u) << log;
    }

    state().infoPanelOn = true;
    for (int i = 0; i < 10; ++i) state().update();
    Shared<gui::Text> text = state().infoPanelText.lock();
    ASSERT_TRUE(text);
    EXPECT_EQ(state().infoPanel.lock()->parent.lock().get(), state().viewport);
    EXPECT_NE(text->getText().find("[Resolution 320x180]"), std::string::npos);
    // The panel refreshes only at every tenth update.
    while (state().updateCount % 10 != 0) advance(1.0f);
    const std::string before = text->getText();
    for (int i = 0; i < 9; ++i) advance(1.0f);
    EXPECT_EQ(text->getText(), before);
    advance(1.0f);
    EXPECT_NE(text->getText(), before);

    state().infoPanelOn = false;
    for (int i = 0; i < 10; ++i) state().update();
    EXPECT_FALSE(state().infoPanel.lock());
}

TEST_F(VideoPlayerInfo, AWideSampleFrameLeadsTheToolRowWithTheHdrButtonUntilAPlainFrame) {
    auto clip = playClip();
    Shared<gui::Widget> row = state().toolbarRow.lock();
    ASSERT_TRUE(row);
    const std::size_t buttons = row->children.size();
    clip->highBitDepth = true;
    advance(1.0f);
    ASSERT_EQ(row->children.size(), buttons + 1);
    EXPECT_EQ(row->children.front(), state().hdrButton.lock());
    EXPECT_EQ(row->children.front()->dimensions, (Vec2f{80.0f, 24.0f}));
    advance(1.0f);
    EXPECT_EQ(row->children.size(), buttons + 1);
    clip->highBitDepth = false;
    advance(1.0f);
    EXPECT_EQ(row->children.size(), buttons);
    EXPECT_FALSE(state().hdrButton.lock());
}

}  // namespace
