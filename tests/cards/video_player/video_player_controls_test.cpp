// The controls bar and the key actions on the headless toolkit: the transport group with a still
// image, the timestamp entry, the speed menu and button, the marks and the key action table.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cards/video_player/player_layout_contracts.h"
#include "cards/video_player/timestamp_text.h"
#include "cards/video_player/video_player_controls.h"
#include "cards/video_player/video_player_marks.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/notification_title.h"
#include "gui/widgets/button.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/text.h"
#include "cards/encoding/render_layout_contracts.h"
#include "support/layout_contract_check.h"
#include "support/test_paths.h"
#include "video_player_test_support.h"

namespace {

[[maybe_unused]] testing::Environment* const PlayerLayoutContractCheck = testing::AddGlobalTestEnvironment(
    new test_support::LayoutContractCheck([](gui::LayoutContracts& contracts) {
        gui::registerToolkitLayoutContracts(contracts);
        registerPlayerLayoutContracts(contracts);
        // The burned-in text selector that the player's tool row opens.
        registerRenderLayoutContracts(contracts);
    }));

using video_player_test::PlayerFixture;
using video_player_test::ScriptedClip;

class VideoPlayerControlsBar : public PlayerFixture {
protected:
    VideoPlayerControls& controls() { return *state().controls; }
    std::string label(gui::Button& button) { return button.hasText() ? button.label().getText() : std::string(); }
};

TEST_F(VideoPlayerControlsBar, AStillImageTurnsTheTransportGroupOff) {
    player->setClip(std::make_shared<ScriptedClip>(1.0f, 1, clip::ClipKind::image), false, false);
    for (const char* id : {"button_play_pause", "button_speed", "video_frame_prev", "video_frame_next",
                           "button_backward", "button_forward", "but_timestamp"})
        EXPECT_FALSE(controls().button(id).isEnabled()) << id;
    EXPECT_FALSE(controls().seekSlider().isEnabled());
    for (const char* id : {"button_speaker", "button_fullscreen", "button_detach", "button_duplicate"})
        EXPECT_TRUE(controls().button(id).isEnabled()) << id;
    EXPECT_TRUE(controls().volumeSlider().isEnabled());

    playClip();
    EXPECT_TRUE(controls().button("button_play_pause").isEnabled());
    EXPECT_TRUE(controls().seekSlider().isEnabled());
}

// The entry reads m:ss, m:ss.cc and h:mm:ss and lands on the frame that holds the time; anything
// else says which forms it takes and moves nothing.
TEST_F(VideoPlayerControlsBar, TheTimestampEntryReadsMinutesSecondsAndFractions) {
    struct Case {
        const char* text;
        int frame;  // -1: refused, no seek
    };
    const Case cases[] = {
        {"1:30", 2250},       {" 2 : 05 ", 3125},  {"0:01.48", 37},   {"0:01.5", 37},    {"0:00.039", 0},
        {"0:00.04", 1},       {"12:00.99", 18024}, {"1:02:03", 93075}, {"0:00:01.48", 37}, {"90:00", 135000},
        {"1:75", -1},         {"1:02:60", -1},     {"1:60:00", -1},    {"1:30:", -1},      {"1:30s", -1},
        {"90", -1},           {":30", -1},         {"1:2:3:4", -1},    {"a:10", -1},       {"-1:10", -1},
        {"0:01.", -1},        {"0:01.1234567", -1}, {"0:01,48", -1},   {"", -1},
    };
    std::vector<gui::NotificationTitle> notes;
    SignalConnection<gui::NotificationTitle, bool> watch;
    root->onNotification->connect(watch, [&](gui::NotificationTitle title, bool) { notes.push_back(title); });
    auto clip = playClip(200000);
    player->setPaused(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        notes.clear();
        clip->seekFrame(7);
        controls().applyTimestamp(c.text);
        if (c.frame < 0) {
            EXPECT_EQ(clip->currentFrame(), 7);
            EXPECT_EQ(notes, std::vector<gui::NotificationTitle>{gui::NotificationTitle::ERROR});
        } else {
            EXPECT_EQ(clip->currentFrame(), c.frame);
            EXPECT_TRUE(notes.empty());
        }
    }
    // The entry's title and its refusal name the accepted forms.
    std::ifstream english(std::string(test_paths::sourceDir()) + "/resources/lang/en.json");
    const std::string texts(std::istreambuf_iterator<char>(english), {});
    EXPECT_NE(texts.find(R"x("ENTER_TIMESTAMP": "Go to time (m:ss, m:ss.cc or h:mm:ss)")x"), std::string::npos);
    EXPECT_NE(texts.find(R"x("TIMESTAMP_REFUSED": "Not a time: write it as m:ss, m:ss.cc or h:mm:ss)x"), std::string::npos);

    // The entry opens with the current time to the hundredth, and only while playback is enabled.
    clip->seekFrame(1625);
    controls().openTimestampEntry();
    ASSERT_NE(controls().timestampPopup(), nullptr);
    player->setPlaybackEnabled(false);
    controls().applyTimestamp("0:01");
    EXPECT_EQ(clip->currentFrame(), 25);
}

// Applying the opening text unchanged keeps the frame, at frame rates whose frames do not start
// on a hundredth.
TEST_F(VideoPlayerControlsBar, TheTimestampEntrysOpeningTextKeepsTheFrame) {
    for (const float fps : {25.0f, 29.97f, 30.0f, 59.94f, 100.0f}) {
        SCOPED_TRACE(fps);
        auto clip = playClip(4000, fps);
        player->setPaused(true);
        for (const int frame : {0, 1, 37, 1001, 3999}) {
            clip->seekFrame(frame);
            controls().applyTimestamp(goToTimeEntryText(clip->currentTime()));
            EXPECT_EQ(clip->currentFrame(), frame) << goToTimeEntryText(clip->currentTime());
        }
    }
}

TEST_F(VideoPlayerControlsBar, TheSpeedMenuOffersTwentyOneSpeedsAndDismissingGivesOne) {
    playClip();
    controls().openSpeedMenu();
    auto* menu = dynamic_cast<gui::ContextMenu*>(controls().speedMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> texts;
    int separators = 0;
    for (const gui::ContextMenu::Entry& entry : menu->entries()) {
        if (entry.separator) {
            ++separators;
            continue;
        }
        EXPECT_EQ(entry.id, VideoPlayerSpeedFirstId + texts.size());
        texts.push_back(entry.button->label().getText());
    }
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts.front(), "-4x");
    EXPECT_EQ(texts[4], "0.1x");
    EXPECT_EQ(texts[8], "1x");
    EXPECT_EQ(texts.back(), "15x");
    EXPECT_EQ(separators, 2);

    controls().applySpeedChoice(VideoPlayerSpeedFirstId + 3);
    EXPECT_EQ(state().speed, -0.5f);
    controls().applySpeedChoice(0);
    EXPECT_EQ(state().speed, 1.0f);
    EXPECT_EQ(state().lastPopupText, "1x");
}

TEST_F(VideoPlayerControlsBar, TheSpeedButtonShowsAnythingButNormalSpeed) {
    playClip();
    gui::Button& speed = controls().button("button_speed");
    const float height = speed.dimensions.y;
    struct Case {
        float speed;
        const char* text;
        float width;
    };
    for (const Case& c : {Case{1.25f, "1.25x", 72.0f}, Case{-0.5f, "-0.50x", 72.0f}, Case{0.1f, "0.10x", 72.0f},
                          Case{1.0f, "", height}}) {
        SCOPED_TRACE(c.text);
        state().setSpeed(c.speed);
        EXPECT_EQ(label(speed), c.text);
        EXPECT_EQ(speed.dimensions.x, c.width);
    }
}

TEST_F(VideoPlayerControlsBar, MarksAreRebuiltOncePerChangeAtTheirWholeClipPositions) {
    playClip(2500);
    state().tick();
    int changes = 0;
    state().marksChanged.subscribe(state().watcherMaster, [&] { ++changes; });
    {
        VideoPlayerMarks marks(*player);
        marks.add(250, "a", 1.0f, 0.0f, 0.0f);
        marks.add(250, "b", 0.0f, 1.0f, 0.0f);
        marks.add(1000, "c", {0.0f, 0.0f, 1.0f, 0.5f});
        state().tick();
        EXPECT_EQ(changes, 1);
        controls().seekSlider().setDimensions({600, 20});
        controls().rebuildMarks();
        ASSERT_EQ(controls().marksStrip().children.size(), 3u);
        EXPECT_EQ(controls().marksStrip().children[0]->position.x, 56.0f);
        EXPECT_EQ(controls().marksStrip().children[2]->position.x, 236.0f);

        player->setPlayRange(10.0f, 20.0f);
        controls().rebuildMarks();
        EXPECT_EQ(controls().marksStrip().children[0]->position.x, 56.0f);
    }
    state().tick();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(controls().marksStrip().children.empty());
}

TEST_F(VideoPlayerControlsBar, KeyActionsRunInTableOrder) {
    auto clip = playClip(1000);
    player->setPaused(true);
    clip->seekFrame(500);
    auto press = [&](u8 key, u8 modifiers = 0) {
        return player->handleKeyAction(gui::Event::keyPress(key, modifiers));
    };
    constexpr u8 Shift = KeyModifier::Shift;

    EXPECT_TRUE(press(62));  // right: next frame while paused
    EXPECT_EQ(clip->currentFrame(), 501);
    EXPECT_TRUE(press(61));  // left: previous frame
    EXPECT_EQ(clip->currentFrame(), 500);
    EXPECT_TRUE(press(66));  // end
    EXPECT_EQ(clip->currentFrame(), 1000 - 0);
    EXPECT_TRUE(press(65));  // home
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_TRUE(press(57));  // space
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(press(59));  // up: speed
    EXPECT_EQ(state().speed, 1.25f);
    EXPECT_TRUE(press(59, Shift));  // shift up: volume stays at 1, the popup shows
    EXPECT_EQ(state().volume, 1.0f);
    EXPECT_EQ(state().lastPopupText, "100%\n");
    EXPECT_TRUE(press(60, Shift));
    EXPECT_FLOAT_EQ(state().volume, 0.95f);
    EXPECT_TRUE(press(52));  // m
    EXPECT_TRUE(state().muted);
    // Escape outside fullscreen falls through every action.
    EXPECT_FALSE(press(1));
    EXPECT_TRUE(press(40));  // f
    EXPECT_TRUE(player->isFullscreen());
    EXPECT_TRUE(press(1));
    EXPECT_FALSE(player->isFullscreen());

    // With a still image, the pause key runs nothing.
    player->setClip(std::make_shared<ScriptedClip>(1.0f, 1, clip::ClipKind::image), false, false);
    EXPECT_FALSE(press(57));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerControlsBar, ALayoutWithoutAnElementFailsTheBarWithItsId) {
    resources["layouts/card/video_player_controls.xml"] = video_player_test::sourceFile(
        "resources/layouts/card/video_player_controls.xml");
    std::string& text = resources["layouts/card/video_player_controls.xml"];
    text.replace(text.find("button_duplicate"), 16, "button_other");
    auto holder = add(*root, {0, 0}, {600, 60});
    try {
        player->createControls(*holder, false);
        FAIL() << "the bar was built";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element button_duplicate");
    }
}

TEST_F(VideoPlayerControlsBar, ShippedLayoutsOfferWhatThePlayerFetches) {
    gui::LayoutContracts contracts;
    registerPlayerLayoutContracts(contracts);
    ASSERT_GE(contracts.all().size(), 2u);
    for (const gui::LayoutContract& contract : contracts.all()) {
        SCOPED_TRACE(contract.file);
        if (!resources.contains(contract.file))
            resources[contract.file] = video_player_test::sourceFile("resources/" + contract.file);
        auto holder = add(*root, {0, 0}, {300, 300});
        gui::XmlLayout layout = gui::loadLayout(*holder, contract.file);
        for (const gui::LayoutContractElement& element : contract.elements)
            EXPECT_NE(layout.getElement(element.id, element.kind), nullptr) << element.id;
        holder->removeFromParent();
    }
}

}  // namespace
