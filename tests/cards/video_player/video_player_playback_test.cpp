// The player's core on the headless toolkit: construction, set-clip, the tick's playback with its
// end handling and catch-up, the failure path, seeks, gradual steps and the sound feed.

#include <gtest/gtest.h>

#include <SDL.h>

#include "gui/popups/notification_title.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/audio/audio.h"
#include "video_player_test_support.h"

namespace {

using video_player_test::PlayerFixture;
using video_player_test::ScriptedClip;

using VideoPlayerCore = PlayerFixture;

TEST_F(VideoPlayerCore, StartsPausedWithThePlaceholderAndAMissingElementLeavesNothing) {
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(state().lastPopupIcon, "video_player_popup_pause");
    EXPECT_TRUE(state().placeholder.lock());
    EXPECT_TRUE(state().playbackEnabled);
    EXPECT_TRUE(state().loop);
    EXPECT_EQ(state().speed, 1.0f);

    // A layout without the controls pane's id fails construction and leaves the parent empty.
    resources["layouts/card/video_player.xml"] =
        R"(<layout><split id="split" dimensions="parent"><first><image id="viewport"/></first></split></layout>)";
    auto empty = add(*root, {0, 0}, {100, 100});
    try {
        VideoPlayer broken(*empty, *host, nullptr, {}, &video_player_test::readClock);
        FAIL() << "construction succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot fetch element controls_parent");
    }
    EXPECT_TRUE(empty->children.empty());
}

TEST_F(VideoPlayerCore, OnlyPlayersThatShowControlsTakeAnEmptyKeyboardFocus) {
    root->setFocused(nullptr);
    state().update();
    EXPECT_EQ(root->getFocused(), static_cast<gui::Widget*>(player->viewport()));

    makePlayer({.controlsStayHidden = true,
                .withToolbar = false,
                .showPopups = false,
                .showNoVideoText = false,
                .withControls = false});
    root->setFocused(nullptr);
    state().update();
    EXPECT_EQ(root->getFocused(), nullptr);
}

TEST_F(VideoPlayerCore, SetClipResetsRangeLoopLimitAndSpeed) {
    std::vector<float> speeds;
    state().speedChanged.subscribe(state().watcherMaster, [&](float s) { speeds.push_back(s); });
    auto clip = playClip();
    EXPECT_EQ(speeds, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(state().placeholder.lock());

    player->setPlayRange(2.0f, 3.0f);
    player->setLoop(false);
    player->setSeekLimit(10u);
    player->setSpeed(0.0f);
    speeds.clear();
    player->setClip(clip, false, true);
    EXPECT_EQ(speeds, (std::vector<float>{1.0f}));
    EXPECT_FALSE(state().rangeStart.has_value());
    EXPECT_FALSE(state().rangeEnd.has_value());
    EXPECT_TRUE(state().loop);
    EXPECT_EQ(state().seekLimit, INT_MAX);
    EXPECT_EQ(host->reveals, 1);

    // An image: playback off (announced once), paused whatever `play` says.
    std::vector<bool> enabled;
    state().playbackEnabledChanged.subscribe(state().watcherMaster, [&](bool on) { enabled.push_back(on); });
    auto image = std::make_shared<ScriptedClip>(1.0f, 1, clip::ClipKind::image);
    player->setClip(image, true, false);
    player->setClip(image, true, false);
    EXPECT_EQ(enabled, std::vector<bool>{false});
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerCore, PlaysFramesInRealTimeAndCatchesUpAtMostTenPeriods) {
    auto clip = playClip();
    int positions = 0;
    player->positionChanged.subscribe(state().watcherMaster, [&] { ++positions; });
    advance(1.0f);
    EXPECT_EQ(clip->currentFrame(), 1);
    advance(3.0f);
    EXPECT_EQ(clip->currentFrame(), 4);
    // A stall of 15 periods advances 10 frames and drops the rest of the backlog.
    advance(15.0f);
    EXPECT_EQ(clip->currentFrame(), 14);
    advance(1.0f);
    EXPECT_EQ(clip->currentFrame(), 15);
    EXPECT_EQ(positions, 15);
}

struct EndCase {
    const char* name;
    float speed;
    bool loop;
    int startFrame;
    int expectedFrame;
    bool playingAfter;
};

TEST_F(VideoPlayerCore, AtTheEndLoopsOrPausesInEitherDirection) {
    const EndCase cases[] = {
        {"forward, loop", 1.0f, true, 9, 0, true},
        {"forward, no loop", 1.0f, false, 9, 9, false},
        {"reverse, loop", -1.0f, true, 0, 9, true},
        {"reverse, no loop", -1.0f, false, 0, 0, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = playClip(10);
        player->setLoop(c.loop);
        state().setSpeed(c.speed);
        clip->seekFrame(c.startFrame);
        int ends = 0;
        WatcherMaster scope;
        player->endReached.subscribe(scope, [&] { ++ends; });
        advance(1.0f);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(clip->currentFrame(), c.expectedFrame);
        EXPECT_EQ(player->isPlaying(), c.playingAfter);
    }
}

TEST_F(VideoPlayerCore, ARangeEndingPastTheClipEndsWithTheClip) {
    auto clip = playClip(10);
    player->setPlayRange(0.2f, 4.0f);
    clip->seekFrame(9);
    int ends = 0;
    WatcherMaster scope;
    player->endReached.subscribe(scope, [&] { ++ends; });
    advance(1.0f);
    EXPECT_EQ(ends, 1);
    // Looped to the range's start, never past the clip's last frame.
    EXPECT_EQ(clip->currentFrame(), 5);
    for (int seek : clip->seeks) EXPECT_LE(seek, 9);
}

TEST_F(VideoPlayerCore, ALiveClipNeverEnds) {
    auto clip = playClip(10);
    clip->live = true;
    clip->seekFrame(9);
    int ends = 0;
    player->endReached.subscribe(state().watcherMaster, [&] { ++ends; });
    advance(3.0f);
    EXPECT_EQ(clip->currentFrame(), 12);
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoPlayerCore, AThrowingClipGivesOneNotificationAndThePlaceholder) {
    std::vector<gui::NotificationTitle> notifications;
    SignalConnection<gui::NotificationTitle, bool> watch;
    root->onNotification->connect(watch, [&](gui::NotificationTitle title, bool) { notifications.push_back(title); });
    auto clip = playClip();
    clip->throwOnAcquire = true;
    advance(3.0f);
    advance(3.0f);
    EXPECT_EQ(notifications, std::vector<gui::NotificationTitle>{gui::NotificationTitle::ERROR});
    EXPECT_EQ(player->clip(), nullptr);
    EXPECT_TRUE(state().placeholder.lock());
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerCore, AFrameNotReadyWhilePlayingShowsTheBufferingProgress) {
    auto clip = playClip();
    clip->ready = false;
    struct Case {
        float proximity;
        const char* text;
    };
    for (const Case& c : {Case{0.005f, "Buffering"}, Case{0.237f, "24%"}}) {
        SCOPED_TRACE(c.text);
        clip->proximity = c.proximity;
        state().bufferingSkip = 0;
        advance(1.0f);
        ASSERT_TRUE(state().bufferingIndicator.lock());
        Shared<gui::Text> text = state().bufferingText.lock();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->getText(), c.text);
    }
    EXPECT_EQ(clip->currentFrame(), 0);
    // Ready again: the indicator closes and playback goes on.
    clip->ready = true;
    advance(1.0f);
    EXPECT_FALSE(state().bufferingIndicator.lock());
    EXPECT_EQ(clip->currentFrame(), 1);
}

// An idle user's wait is re-checked about once a second, yet a frame that arrives ends it at the
// next period; a clip that goes takes its indicator with it.
TEST_F(VideoPlayerCore, BufferingEndsAsSoonAsTheFrameArrivesAndGoesWithItsClip) {
    auto clip = playClip();
    clip->ready = false;
    clip->proximity = 0.0f;
    state().idleTicksNoPointer = 100;
    advance(1.0f);
    ASSERT_TRUE(state().bufferingIndicator.lock());
    EXPECT_EQ(state().bufferingSkip, 25);
    // Still waiting: the periods pass without a new check.
    state().idleTicksNoPointer = 100;
    advance(3.0f);
    EXPECT_TRUE(state().bufferingIndicator.lock());
    EXPECT_EQ(state().bufferingSkip, 22);
    clip->ready = true;
    state().idleTicksNoPointer = 100;
    advance(1.0f);
    EXPECT_FALSE(state().bufferingIndicator.lock());
    EXPECT_EQ(clip->currentFrame(), 1);

    clip->ready = false;
    state().bufferingSkip = 0;
    advance(1.0f);
    ASSERT_TRUE(state().bufferingIndicator.lock());
    player->setClip(nullptr, false, false);
    frame();
    EXPECT_FALSE(state().bufferingIndicator.lock());
    EXPECT_TRUE(state().placeholder.lock());
}

TEST_F(VideoPlayerCore, SeeksAreClampedToTheLimit) {
    auto clip = playClip();
    player->setPaused(true);
    std::vector<float> reached;
    state().seekLimitReached.subscribe(state().watcherMaster, [&](float f) { reached.push_back(f); });
    player->setSeekLimit(40u);
    state().seekFrame(70);
    EXPECT_EQ(clip->currentFrame(), 40);
    EXPECT_EQ(reached, std::vector<float>{0.7f});
    state().seekFrame(-5);
    EXPECT_EQ(clip->currentFrame(), 0);
    player->setSeekLimit({});
    EXPECT_EQ(state().seekLimit, INT_MAX);
}

TEST_F(VideoPlayerCore, GradualRewindGrowsItsStepAndAFixedStepShowsItsSeconds) {
    auto clip = playClip(2500);
    player->setPaused(true);
    clip->seekFrame(2000);
    std::vector<int> seconds;
    for (int press = 0; press < 6; ++press) {
        const int before = clip->currentFrame();
        state().rewind();
        seconds.push_back((before - clip->currentFrame()) / 25);
        state().update();
    }
    EXPECT_EQ(seconds, (std::vector<int>{1, 2, 5, 8, 10, 10}));
    // The other direction starts a new streak.
    const int before = clip->currentFrame();
    state().fastForward();
    EXPECT_EQ(clip->currentFrame() - before, 25);
    EXPECT_EQ(state().lastPopupText, "1s");

    host->settingsRecord.video_player_gradual_seeking = false;
    host->settingsRecord.video_player_seeking_step_secs = 7;
    state().fastForward();
    EXPECT_EQ(state().lastPopupIcon, "video_player_popup_ff");
    EXPECT_EQ(state().lastPopupText, "7s");
    // Rewinding from 0.5 s stops at 0.
    clip->seekFrame(12);
    state().rewind();
    EXPECT_EQ(clip->currentFrame(), 0);
}

TEST(VideoPlayerTimeStretch, SpeedTwoHalvesABlockAndHalfSpeedDoublesIt) {
    std::vector<i16> block;
    for (int i = 0; i < 8; ++i) {
        block.push_back(static_cast<i16>(100 * i));
        block.push_back(static_cast<i16>(-100 * i));
    }
    const std::vector<i16> fast = timeStretchStereo(block, 2.0f);
    EXPECT_EQ(fast, (std::vector<i16>{0, 0, 200, -200, 400, -400, 600, -600}));
    const std::vector<i16> slow = timeStretchStereo(block, 0.5f);
    ASSERT_EQ(slow.size(), 32u);
    EXPECT_EQ(slow.front(), 0);
    EXPECT_EQ(slow[30], 700);
    EXPECT_EQ(slow[31], -700);
}

// The sound output on SDL's dummy driver, so that queued blocks can be counted.
class VideoPlayerSound : public PlayerFixture {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<Audio>();
        audio->init();
        PlayerFixture::SetUp();
        host->audio = audio.get();
        makePlayer({});
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    uniqptr<Audio> audio;
};

TEST_F(VideoPlayerSound, QueuesOneBlockPerShownFrameAndKeepsTheQueueShort) {
    auto clip = playClip();
    advance(1.0f);
    EXPECT_EQ(audio->queuedBufferCount(0), 1);
    // The same frame shown again queues nothing.
    state().tick();
    EXPECT_EQ(audio->queuedBufferCount(0), 1);
    for (int i = 0; i < 10; ++i) advance(1.0f);
    EXPECT_EQ(audio->queuedBufferCount(0), 3);
    state().setSpeed(2.0f);
    for (int i = 0; i < 10; ++i) advance(1.0f, 50.0f);
    EXPECT_EQ(audio->queuedBufferCount(0), 4);
    state().setSpeed(1.0f);

    // Stepping while paused queues the block of each newly shown frame.
    player->setPaused(true);
    audio->stopVoice(0);
    state().nextFrame();
    advance(1.0f);
    EXPECT_EQ(audio->queuedBufferCount(0), 1);

    // Below 0.2 nothing is fed; a speed change drops the queue.
    player->setPaused(false);
    state().setSpeed(0.1f);
    EXPECT_EQ(audio->queuedBufferCount(0), 0);
    for (int i = 0; i < 5; ++i) advance(1.0f, 2.5f);
    EXPECT_EQ(audio->queuedBufferCount(0), 0);

    // Muted: nothing either.
    state().setSpeed(1.0f);
    player->setMuted(true);
    for (int i = 0; i < 3; ++i) advance(1.0f);
    EXPECT_EQ(audio->queuedBufferCount(0), 0);
}

}  // namespace
