#pragma once
// The private state of VideoPlayer and the operations the player's files share: construction and
// set-clip (video_player.cpp), the update and the tick (video_player_tick.cpp), the render pass
// (video_player_render.cpp), navigation, speed and the sound feed (video_player_navigation.cpp),
// the status layers (video_player_status.cpp), the viewport input (video_player_input.cpp) and
// the small view reactions: zoom steps, fades, text removal, detaching (video_player_view_callbacks.cpp).

#include <climits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "cards/static_drawing/canvas_document.h"
#include "cards/video_player/duplicated_view.h"
#include "cards/video_player/frame_color_strip.h"
#include "cards/video_player/player_popup.h"
#include "cards/video_player/player_spectrum.h"
#include "cards/video_player/player_zoom.h"
#include "cards/video_player/progress_overlay.h"
#include "cards/video_player/screenshot_crop.h"
#include "clip/burnout_band_renderer.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_marks.h"
#include "gui/event.h"
#include "gui/widget.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/uuid.h"

namespace clip {
class Frame;
}
namespace media {
class Media;
}
namespace gui {
class Button;
class Flow;
class Image;
class Painter;
class RectangleSelection;
class Root;
class Split;
class Text;
}  // namespace gui

// One channel of the level meters: the block's peak, the held peak and the shown level.
class SaveFileDialog;
class BurnoutText;
class CanvasEditor;
class StaticDrawingEditor;
namespace dialogs {
class PopupSelectResolution;
}
class Texture;
struct ThumbnailImage;

struct LevelMeter {
    i16 peak = 0;
    i16 held = 0;
    float level = 0.0f;
};

struct VideoPlayer::P {
    P(VideoPlayer& owner, gui::Widget& parent, PlayerHost& host, Workspace* workspace, VideoPlayerOptions options,
      TickTimer::Clock clock);
    ~P();

    // ---- set-clip, pause, speed, mute ----
    void setClip(const Shared<clip::Clip>& clip, bool play, bool revealPanel);
    // Always emits playingChanged; pausedChanged only on a change.
    void setPaused(bool paused);
    void setPausedIfChanged(bool paused);
    // Always emits speedChanged and drops the queued sound.
    void setSpeed(float speed);
    void setSpeedIfChanged(float speed);
    void setMuted(bool muted);
    void setVolume(float volume);
    void setPlaybackEnabled(bool enabled);
    void setAudioDisabled(bool disabled);
    void setDetachAllowed(bool allowed);
    // The controls' detach button: leaves fullscreen, then moves the player into a window of its
    // own (or back) from the root's frame queue, after the click has been handled.
    void toggleDetachedWindow();
    // The deferred move itself; the host rebuilds the program's player, destroying this one.
    void toggleSeparateWindow();

    // ---- per frame ----
    void update();
    void tick();
    void onPlaybackFailure(const std::exception& error);

    // ---- rendering ----
    bool renderFrame();
    // The audio clip's page on the bound target: the spectrum under a page 1 high.
    void drawSoundPage();
    void renderOnce();

    // ---- navigation ----
    void seekFrame(int frame);
    void seekTime(float seconds);
    void prevFrame();
    void nextFrame();
    void seekBackward(float seconds);
    void seekForward(float seconds);
    void seekToRangeStart();
    void seekToRangeEnd();
    void rewind();
    void fastForward();
    void notifyFrameChanged();
    // The step of one rewind or fast-forward press, in seconds, and its text ("7s").
    float gradualStep(int direction);
    void feedAudio();

    // ---- status layers ----
    void showNoVideoPlaceholder();
    void setBuffering(bool show, Optional<float> progress);
    void showControls(bool resetIdle);
    void hideControls();
    // Moves the split between the picture and the controls bar over that many animation frames.
    void slideControls(float from, float to, float frames);
    bool setFullscreen(bool on);
    void resetIdle();
    // One more mirror window of the picture; closing it empties its entry.
    void openDuplicatedView();
    // The tallest picture an open duplicated view draws (0 without one).
    int duplicatedViewsHeight() const;

    // ---- input ----
    bool handleViewportEvent(const gui::Event& event);
    bool handleKeyAction(const gui::Event& event);
    bool handlePointerMove();
    bool handlePointerPress(const gui::Event& event);
    bool handlePointerRelease(const gui::Event& event);
    bool isPointerOverViewport() const;
    bool isPointerOverViewportParent() const;
    Vec2f pointerInFrame() const;

    // ---- popups: the on-screen icons come with the player's extras; the texts are kept ----
    void showPopup(std::string_view icon, std::string_view text, u8 holdFrames = 0);
    void showSpeedPopup();
    void showVolumePopup();
    void showVolumeOrMutedPopup();

    void forgetProgressOverlay(ProgressOverlay* overlay);

    // ---- toolbar ----
    void buildToolbar();
    void openToolsMenu();
    // The burned-in text of the clip's media, the static drawing editor on the current frame, and
    // quick drawing over the picture (video_player_tools.cpp).
    void openBurnOutTextSettings();
    // The selector's removal: the media keeps no burned-in text, is saved and drawn again.
    void removeBurnoutText(media::Media& media);
    void openStaticDrawing();
    void toggleQuickDraw();
    // Closes the quick-draw editor and removes every stroke.
    void closeQuickDraw();
    // The strokes over the bound target (a frame or a screenshot); nothing without strokes.
    void drawQuickDrawLayer(Framebuffer& target, bool bottomRowFirst);
    // The screenshot of a drawing clip asks for its size first.
    void askScreenshotResolution(const ScreenshotRegion& region);
    // The "HDR" button leads the tool row exactly while the shown frame has wide samples.
    void showHdrWarning();
    void removeHdrWarning();

    // ---- screenshots ----
    void takeScreenshot(const ScreenshotRegion& region);
    // Region mode: the next rectangle dragged over the picture is saved.
    void startScreenshotRegion();
    // The rectangle in window coordinates, as the selection reports it.
    void screenshotRegionChosen(Vec4f rectangle, bool cancelled);
    bool handleRegionPointer(const gui::Event& event);
    void openScreenshotSaveDialog(u32 width, u32 height, const ScreenshotRegion& region);
    // Renders the frame at that size, cuts the region out and writes it; false when nothing was
    // written.
    bool saveScreenshot(const ScreenshotRegion& region, u32 width, u32 height, const std::string& path);

    // ---- zoom ----
    // The tool row's buttons: a step of 1.2 in, of 0.5 out, within 1..5, then a new render.
    void onZoomIn();
    void onZoomOut();
    // The pointer over the drawn picture (or the viewport widget) as unclamped fractions.
    Vec2f pointerOverPicture(bool overDrawnPicture) const;
    bool handleOverviewPointer(const gui::Event& event);
    void resetZoom();
    void requestRender();
    // The overview map: the whole frame at 256 pixels high, its place, and the window outline.
    void renderOverview();
    void layoutOverview();
    void drawOverviewFrame(gui::Painter& painter);

    // ---- the information text ----
    // The technical summary of the clip and its last frame (defaults without them).
    std::string videoInfoText();
    void logVideoInfo();
    // Follows the panel switch: creates, refreshes or removes the panel over the picture.
    void updateInfoPanel();

    // ---- the audio clip's cover picture ----
    void requestCoverPicture();
    void coverPictureArrived(ThumbnailImage&& picture);
    // The step of the cover's half-second fade-in: its opacity, then a new render.
    void setPreviewFade(float value);

    // ---- marks ----
    void registerMark(VideoPlayerMark* mark);
    void unregisterMark(VideoPlayerMark* mark);

    VideoPlayer& owner;
    PlayerHost& host;
    Workspace* workspace;
    Audio* audio;
    Renderer* renderer;
    // Null without a renderer. Clips draw upright in GL terms (bottom row first); the viewport
    // shows it turned over accordingly.
    uniqptr<Framebuffer> frameTarget;
    WatcherMaster lifetimeWatchers;
    WatcherMaster clipWatchers;
    VideoPlayerOptions options;
    gui::WidgetHandle fullscreenBackdrop;
    bool needsRender = false;
    bool windowWasFullscreen = false;
    bool playbackEnabled = true;
    bool audioDisabled = false;
    bool renderedThisTick = false;
    bool loop = true;
    Vec3f backgroundColour{0.0f, 0.0f, 0.0f};
    std::vector<VideoPlayerMark*> marks;
    float wheelAccumulator = 0.0f;
    Uuid lastAudioBlock;
    float aspectRatio = 16.0f / 9.0f;
    u32 updateCount = 0;
    int bufferingSkip = 0;
    gui::Image* liveBadge = nullptr;
    gui::WidgetHandle placeholder;
    Vec2f pointerPosition{0.0f, 0.0f};
    bool pressInside = false;
    bool meterOn = false;
    LevelMeter left;
    LevelMeter right;
    bool paused = false;
    bool muted = false;
    bool fullscreen = false;
    bool controlsShown = false;
    bool controlsSliding = false;
    u32 idleTicks = 0;
    u32 idleTicksNoPointer = 0;
    TickTimer playTimer;
    int shownFrame = -1;
    int lastAudioFrame = -1;
    Optional<float> rangeStart;
    Optional<float> rangeEnd;
    // The player's voice in the sound output.
    u64 audioStream = 0;
    SignalConnection<> updateSubscription;
    SignalConnection<float> tickSubscription;
    gui::EventConnection viewportListener;
    gui::Image* viewport = nullptr;
    gui::Root* root = nullptr;
    Weak<gui::Widget> content;
    gui::Split* split = nullptr;
    gui::Widget* controlsParent = nullptr;
    gui::WidgetHandle bufferingIndicator;
    Weak<gui::Text> bufferingText;
    bool scrubbing = false;
    bool marksDirty = false;
    float speed = 1.0f;
    bool detachAllowed = true;
    float volume = 1.0f;
    // Gradual seeking: the update count of the last press, the streak and its direction.
    u64 lastSeekPress = 0;
    int seekStreak = 0;
    int seekDirection = -1;
    Shared<clip::Clip> clip;
    Shared<clip::Frame> frame;
    bool infoLogged = false;
    bool infoPanelOn = false;
    Weak<gui::Widget> infoPanel;
    Weak<gui::Text> infoPanelText;
    // The key and text of the last on-screen popup raised.
    std::string lastPopupIcon;
    std::string lastPopupText;
    uniqptr<PlayerPopup> popups;
    PlayerZoom zoom;
    // Whether the zoomed window is placed through the overview map instead of following the pointer.
    bool zoomMapSetting = true;
    uniqptr<Framebuffer> overviewTarget;
    Weak<gui::Image> overviewImage;
    Weak<gui::Widget> viewportDrawHook;
    WatcherMaster overlayWatchers;
    PlayerSpectrum spectrum;
    // The audio clip's cover picture, fading in from its arrival; empty without one.
    Shared<Texture> coverTexture;
    float coverOpacity = 0.0f;
    uniqptr<SaveFileDialog> saveDialog;
    std::vector<ProgressOverlay*> progressOverlays;
    // At the bottom of the viewport: the column of progress bands above the column of frame
    // colour strips, so that long work and per-frame results stack instead of overlapping.
    gui::Flow* overlayFlow = nullptr;
    gui::Flow* overlayColumn = nullptr;
    gui::Flow* stripParent = nullptr;
    std::vector<FrameColorStrip*> frameStrips;
    // Entries stay when their view closes; the render pass skips the empty ones.
    std::vector<uniqptr<DuplicatedView>> duplicatedViews;
    Weak<gui::Widget> toolbarRow;
    Weak<gui::Widget> hdrButton;
    // Off for montages, whose frames are made of other media.
    Weak<gui::Button> staticDrawingButton;
    Weak<gui::Button> burnoutButton;
    uniqptr<BurnoutText> burnoutText;
    uniqptr<StaticDrawingEditor> staticDrawingEditor;
    CanvasDocument quickDrawLayer;
    // Offscreen RGBA layer the strokes are drawn into before they are blended onto a frame.
    uniqptr<Framebuffer> quickDrawTarget;
    uniqptr<CanvasEditor> canvasEditor;
    SignalConnection<> canvasChanged;
    uniqptr<dialogs::PopupSelectResolution> resolutionPopup;
    gui::WidgetHandle toolsMenu;
    bool regionMode = false;
    uniqptr<gui::RectangleSelection> regionSelector;
    SignalConnection<Vec4f, bool, bool> regionDone;

    Signal<> positionChanged;
    Signal<> seekReleased;
    Signal<bool(gui::Event)> fullscreenInput;
    Signal<bool> playingChanged;
    Signal<Vec2f> pointerMoved;
    Signal<bool(u32, Vec2f)> pointerPressed;
    Signal<bool(u32, Vec2f)> pointerReleased;
    Signal<> endReached;
    Signal<> frameChanged;
    Signal<> marksChanged;
    Signal<> beforeRender;
    Signal<> scrubTick;
    Signal<float> seekLimitReached;
    Signal<Framebuffer*> frameRendered;
    Signal<> clipChanged;
    Signal<bool> playbackEnabledChanged;
    Signal<bool> audioDisabledChanged;
    Signal<bool> pausedChanged;
    Signal<bool> mutedChanged;
    Signal<float> speedChanged;
    Signal<bool> detachAllowedChanged;
    Signal<float> volumeChanged;
    Signal<bool(gui::Event)> keyEvent;

    uniqptr<VideoPlayerControls> controls;
    int seekLimit = INT_MAX;
    // Made with the first frame drawn, when the renderer and the root's fonts are known.
    uniqptr<clip::BurnoutBandRenderer> burnoutRenderer;
    // The burned-in text renderer, made on first use with the root's fonts (frames, screenshots
    // and the overview map all draw through it).
    clip::BurnoutBandRenderer& burnoutBand();
    // Declared last, destroyed first: deferred work of the player stops here.
    WatcherMaster watcherMaster;
};

// Interleaved stereo 16-bit samples played at `speed` (not 1): every n-th frame above 1,
// interpolated below 1.
std::vector<i16> timeStretchStereo(const std::vector<i16>& samples, float speed);
