#pragma once
// VideoPlayer: the card that shows and plays one clip in a viewport. Each program frame it
// updates (keyboard focus, level meters, timer rate, idle controls) on the root's frame signal and
// ticks on the window's before-draw signal: it renders the current frame into its own target
// when it changed, feeds the frame's sound to the sound output and advances as many frames as
// whole frame periods have passed (at most 10 at once), looping or pausing at the end. Its
// controls bar, placeholder and buffering layers and key actions live beside it in this folder.
// GUI thread only.

#include "cards/video_player/player_host.h"
#include "util/math/vec.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/tick_timer.h"
#include "util/types.h"

class Framebuffer;
class Workspace;

namespace gui {
class Image;
class Widget;
struct Event;
}  // namespace gui

class VideoPlayerControls;
class ProgressOverlay;
class FrameColorStrip;

struct VideoPlayerOptions {
    // The controls bar never slides in, and the player never takes an empty keyboard focus.
    bool controlsStayHidden = false;
    bool withToolbar = true;
    bool showPopups = true;
    bool showNoVideoText = true;
    // A controls bar in `controls_parent`; also what allows fullscreen.
    bool withControls = true;
};

class VideoPlayer final : public PlayerHost::Player, public std::enable_shared_from_this<VideoPlayer> {
public:
    struct P;

private:
    // First, so that the signal references below can be bound to it.
    uniqptr<P> p_;

public:
    // Loads "layouts/card/video_player.xml" into `parent`. A missing element raises "Cannot fetch
    // element {}" and leaves nothing in the parent. `workspace` may be null (no thumbnails); a
    // test may pass its own millisecond-agnostic clock of microseconds for the playback timer.
    VideoPlayer(gui::Widget& parent, PlayerHost& host, Workspace* workspace, VideoPlayerOptions options,
                TickTimer::Clock clock = nullptr);
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // ---- the program's face ----
    void setClip(const Shared<clip::Clip>& clip, bool play, bool revealPanel) override;
    clip::Clip* clip() const override;
    bool isPlaying() const override;
    // Only when it differs from the current state.
    void setPaused(bool paused) override;
    // Closes the quick-draw editor and removes every stroke.
    void closeQuickDraw() override;

    gui::Image* viewport() const;
    Framebuffer* renderTarget() const;
    // A progress band over the picture, held by the caller; 32 high, 16 while another is live.
    Shared<ProgressOverlay> createProgressOverlay();
    // A per-frame colour band under the picture, held by the caller.
    Shared<FrameColorStrip> createFrameStrip();
    bool isScrubbing() const;
    bool isPlayingOrScrubbing() const;
    void setPlayRange(Optional<float> start, Optional<float> end);
    void seekToRangeStart();
    void seekToRangeEnd();
    void setSpeed(float speed);
    // An empty value: no limit.
    void setSeekLimit(Optional<unsigned> frame);
    void setLoop(bool loop);
    void setPlaybackEnabled(bool enabled);
    void setAudioDisabled(bool disabled);
    void setDetachAllowed(bool allowed);
    void setMuted(bool muted);
    bool handleKeyAction(const gui::Event& event);
    bool isFullscreen() const;
    // Only while the setting "video_player_volume_meter" is on.
    void setVolumeMeterEnabled(bool enabled);
    void focusViewport();
    void requestRedraw();
    // Renders the current frame now.
    bool refresh();
    // A further controls bar for this player in `parent`; the caller destroys it before the player.
    uniqptr<VideoPlayerControls> createControls(gui::Widget& parent, bool fullscreenEnabled);

    P& state() { return *p_; }

    // Collectors of the walks over listeners that answer with a bool; each returns whether the
    // walk goes on. The first answer true sets `answered` and ends the walk.
    static bool anyHookAnswered(bool& answered, bool answer);
    // Goes on while the listeners answer false.
    static bool negate(bool answer);
    // For a panel that has slid in: at every layout it is as wide as `reference` and `height`
    // high. The reference must outlive the panel (the panel lies inside it).
    static void holdPanelHeight(gui::Widget& panel, gui::Widget& reference, float height);

    Signal<>& positionChanged;
    Signal<>& seekReleased;
    Signal<bool(gui::Event)>& fullscreenInput;
    Signal<bool>& playingChanged;
    Signal<Vec2f>& pointerMoved;
    Signal<bool(u32, Vec2f)>& pointerPressed;
    Signal<bool(u32, Vec2f)>& pointerReleased;
    Signal<>& endReached;
    Signal<>& beforeRender;
    Signal<Framebuffer*>& frameRendered;
    Signal<>& clipChanged;
    // A new frame of the clip shown (drawn, or sought to).
    Signal<>& frameChanged;
    // Every key press that reaches the viewport, before the player's own key actions; a listener
    // returning true takes it (the tagging editor's keys come first).
    Signal<bool(gui::Event)>& keyEvent;
};
