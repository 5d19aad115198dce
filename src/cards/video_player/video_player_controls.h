#pragma once
// The controls bar under a player's picture, built from "layouts/card/video_player_controls.xml":
// play/pause, frame steps, backward and forward, the current time (which opens a timestamp entry)
// and the duration or a blinking "LIVE", the seek slider with the player's marks, the speed
// button with its menu and wheel, speaker and volume, fullscreen, detach and duplicate. It keeps
// no playback state: actions call the player, displays follow the player's signals. The player
// builds one for itself; other views may build more (VideoPlayer::createControls) and destroy
// them before the player. GUI thread only.

#include <array>
#include <string_view>

#include "cards/video_player/video_player.h"
#include "gui/event.h"
#include "gui/layout/layout_contract.h"
#include "gui/widget.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"

namespace gui {
class Button;
class EditBox;
class Slider;
class Text;
}  // namespace gui

// The 21 entries of the speed menu, slowest first; entry i has the id 100 + i.
inline constexpr std::array<float, 21> VideoPlayerSpeedChoices{-4.0f, -2.0f, -1.0f, -0.5f, 0.1f, 0.25f, 0.5f,
                                                               0.75f, 1.0f,  1.25f, 1.5f,  2.0f, 2.5f,  3.0f,
                                                               3.5f,  4.0f,  5.0f,  6.0f,  8.0f, 10.0f, 15.0f};
inline constexpr u32 VideoPlayerSpeedFirstId = 100;

class VideoPlayerControls {
public:
    // Loads the layout into `parent` and wires it; a missing element raises "Cannot fetch
    // element {}" and leaves no callable registered.
    VideoPlayerControls(VideoPlayer::P& player, gui::Widget& parent, bool fullscreenEnabled);
    ~VideoPlayerControls();
    VideoPlayerControls(const VideoPlayerControls&) = delete;
    VideoPlayerControls& operator=(const VideoPlayerControls&) = delete;

    // ---- displays ----
    void updatePlayPauseIcon();
    void updateSpeakerButton();
    void updateTransportEnabled();
    void updateDetachEnabled();
    void updateTimeText();
    void updateSpeedButton();

    // ---- actions ----
    void onPlayPauseClicked();
    void onFramePrevClicked();
    void onFrameNextClicked();
    void onBackwardClicked();
    void onForwardClicked();
    void onSpeakerClicked();
    void onFullscreenClicked();
    void onDetachClicked();
    void onDuplicateClicked();
    void openSpeedMenu();
    // 0 (the menu dismissed) chooses 1x.
    void applySpeedChoice(u32 id);
    bool onSpeedWheel(const gui::Event& event);
    void onVolumeChanged();
    void openTimestampEntry();
    // "minutes:seconds"; anything else gives the "EXPRESSION_ERROR" notification and no seek.
    void applyTimestamp(std::string_view text);

    // ---- seek slider and marks ----
    void showPosition(float fraction);
    float sliderFraction() const;
    void onSeekPress();
    void onSeekDrag();
    void onSeekRelease();
    void onScrubTick();
    void onFrameShown();
    void layoutSeekSlider();
    void rebuildMarks();
    void seekToMark(int frame);

    gui::Button& button(std::string_view id) const;
    gui::Slider& seekSlider() const { return *slider_timestamp; }
    gui::Slider& volumeSlider() const { return *slider_volume; }
    gui::Text& durationText() const { return *text_duration; }
    gui::Widget& marksStrip() const { return *marksStrip_; }
    gui::Widget* timestampPopup() const { return timestampPopup_.lock().get(); }
    gui::Widget* speedMenu() const { return speedMenu_.lock().get(); }

private:
    void build(gui::Widget& parent, bool fullscreenEnabled);
    void focusViewport();
    void resetIdle();

    VideoPlayer::P& player;
    gui::WidgetHandle speedMenu_;
    gui::Widget* container = nullptr;
    gui::Button* button_detach = nullptr;
    gui::Button* button_duplicate = nullptr;
    gui::Button* video_frame_prev = nullptr;
    gui::Button* video_frame_next = nullptr;
    gui::Button* button_backward = nullptr;
    gui::Button* button_forward = nullptr;
    gui::Button* button_fullscreen = nullptr;
    gui::Button* button_play_pause = nullptr;
    gui::Button* button_speaker = nullptr;
    gui::Button* button_speed = nullptr;
    gui::Widget* marksStrip_ = nullptr;
    gui::Slider* slider_timestamp = nullptr;
    gui::Slider* slider_volume = nullptr;
    gui::Text* text_duration = nullptr;
    gui::Button* but_timestamp = nullptr;
    gui::EventConnection speedWheelListener;
    gui::WidgetHandle timestampPopup_;
    bool pendingSeek = false;
    // Declared last, destroyed first: every click handler and subscription of the bar ends here.
    WatcherMaster watchers;
};

// What the player's two layouts must offer.
gui::LayoutContract videoPlayerLayoutContract();
gui::LayoutContract videoPlayerControlsLayoutContract();
