#pragma once
// TimelineView: the time axis every timeline shares: the ruler with its cursor, the zoom in pixels
// per frame (0.002 to 8), the horizontal scroll as first visible frame and the cursor's frame,
// with the seeks that move a clip or, when no clip is alive, the view's own frame counter (which
// also plays on its own). Track areas (TimelineArea) attached to it map frames, seconds and
// pixels only through it. Made as a shared object; GUI thread only.

#include <optional>
#include <utility>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/media/timeline_view_state.h"

class PlayerHost;
class TimelineArea;

namespace clip {
class Clip;
}
namespace gui {
class Painter;
class Slider;
class Widget;
struct Event;
}  // namespace gui
namespace ojson {
class Object;
}

struct TimelineViewOptions {
    // The widget in which the ruler is built; its rectangle is the ruler's.
    Weak<gui::Widget> parent;
    PlayerHost* program = nullptr;
    Weak<clip::Clip> clip;
    // The widget that is to hold the playback bar; the view makes its own when empty.
    Weak<gui::Widget> bar;
};

class TimelineView : public std::enable_shared_from_this<TimelineView>, public media::TimelineViewState {
public:
    static constexpr float MinPixelsPerFrame = 0.002f;
    static constexpr float MaxPixelsPerFrame = 8.0f;

    // Raises std::bad_weak_ptr when the parent is gone.
    static Shared<TimelineView> create(TimelineViewOptions options);
    explicit TimelineView(TimelineViewOptions options);
    ~TimelineView();
    TimelineView(const TimelineView&) = delete;
    TimelineView& operator=(const TimelineView&) = delete;

    // ---- time source: the live clip, else the view's own counter ----
    u32 currentFrame() const;
    u32 frameCount() const;
    float fps() const;
    // (frame count / frame rate, frame rate).
    std::pair<float, float> durationSeconds() const;
    void setFallbackFps(float fps);
    void setFallbackFrameCount(i32 count);

    // ---- mapping; pixels from the left edge of the ruler ----
    float pixelsPerFrame() const;
    float scrollPosition() const;
    float visibleFrames() const;
    float frameToPixel(i32 frame) const;
    float cursorPixel() const;
    i32 pixelToFrame(float x) const;
    float timeToPixel(float seconds) const;
    float pixelToTime(float x) const;
    float hoverTime() const;
    bool isScrubbing() const;
    gui::Widget& widget() const;
    bool isScrollClampedAtZero() const;
    i32 framePosition() const;

    // ---- zoom ----
    void setPixelsPerFrame(float value);
    void zoomToFit();
    void disableAutoFit();
    bool isAutoFit() const;
    bool isFitPending() const;
    // Zooms by (1 + factor) keeping the frame under the anchor (or the middle, or the left edge).
    void zoomBy(std::optional<Vec2f> anchor, float factor);
    // Frames covered by one copy of the current tick mesh: 100, 1000 or 10000.
    float meshFrames() const;
    // The slider position of a zoom, and the zoom of a slider position.
    static float zoomToSliderValue(float zoom);
    void onZoomSliderChanged(float value);

    // ---- scroll and cursor ----
    void setScroll(float frames);
    void centerOn(float frame);
    void centerOnCurrentFrame();
    void setFrame(i32 frame);
    void setFollowCursor(bool follow);

    // ---- seeking ----
    void seekFrame(u32 frame, bool notify);
    void seekTime(float seconds, bool notify);
    void goToStart();
    void goToEnd();
    void seekToHover();
    void togglePlayback();
    bool isPlaying() const;
    // The milliseconds the own playback measures time in (the program clock when null).
    void setPlaybackClock(u64 (*clockMs)());

    // ---- areas and controls ----
    void attachArea(TimelineArea* area);
    void detachArea(TimelineArea* area);
    const std::vector<TimelineArea*>& areas() const;
    void setSeekPastEnd(bool value);
    Shared<gui::Slider> zoomSlider() const;
    void removePlayButton();
    // Whether the pointer lies over the ruler, or over the ruler or an attached area.
    bool pointerOverRuler() const;
    bool pointerOverRulerOrArea() const;
    TimelineArea* areaUnderPointer() const;

    // ---- saved state: {"version": 1, "pixels_per_frame", "frame_position", "scroll_position"} ----
    void saveState(ojson::Object& out) const override;
    bool loadState(const ojson::Object& in) override;

    // ---- the ruler's gestures and drawing (installed on its surface) ----
    bool handleEvent(const gui::Event& event);
    void drawRuler(gui::Painter& painter);
    void updateHover();
    // One frame of the scrub's edge auto-scroll, and whether it is connected.
    void autoScrollTick();
    bool isEdgeScrolling() const;
    // One frame of the own playback.
    void playTick();

    Signal<> seekSignal;
    Signal<> scrollSignal;
    Signal<bool> playingSignal;

    struct Pimpl;

private:
    void buildBar(const Weak<gui::Widget>& givenBar);
    void selectBand();
    void syncZoomSlider();
    void seekOwnOrClip(u32 frame);
    Vec2f pointer() const;
    void connectEdgeScroll();
    void applyPan();
    void drawTimeLabels(Vec2f origin, float width, float height, float scale);

    PlayerHost* program_;
    uniqptr<Pimpl> p_;
};
