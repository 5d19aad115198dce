#pragma once
// The one playable picture source: every kind of media becomes a clip, and players, editors and
// encoders move its position, ask whether the frame is ready, then render it or take the frame.
//
// This header is the whole interface and defines everything the workspace calls (construction,
// update, stop, destruction) inline: the workspace registers and ticks clips without linking the
// `clip` library. Only renderWithOverlay lives in that library.

#include <memory>

#include "clip/clip_size.h"
#include "util/optional.h"
#include "util/types.h"

class Workspace;
class Renderer;
class Framebuffer;

namespace media {
class Media;
}

namespace clip {

class Frame;
class BurnoutTextRenderer;
struct OverlayContext;

// The value of kind(); stored and compared as numbers.
enum class ClipKind : i32 {
    video = 0,
    image = 1,
    audio = 2,
    cut = 3,
    dynamicDrawing = 4,
    assembling = 5,
    playerLayout = 6,
    staticDrawing = 7,
};

struct RenderOptions {
    float zoom = 1.0f;
    // View offsets as fractions of the view.
    float panX = 0.0f;
    float panY = 0.0f;
    // renderWithOverlay also draws the media's burn-out text.
    bool drawOverlay = false;
};

struct RenderResult {
    bool drawn = false;
    // The media was produced by this program (only set together with drawn).
    bool madeByProgram = false;
    // Seconds until the picture should be drawn again; 0 for the still and video kinds.
    float redrawHint = 0.0f;
};

class Clip : public std::enable_shared_from_this<Clip> {
public:
    explicit Clip(Workspace& workspace) : workspace_(&workspace) {}
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    virtual ~Clip() = default;

    virtual ClipKind kind() const = 0;
    // Periodic housekeeping on the GUI thread: every 30th workspace tick for registered clips.
    virtual void update() = 0;
    // May grow for live sources.
    virtual int frameCount() = 0;
    // Asks for `frame` as the current position; whether the kind accepted it.
    virtual bool seekFrame(int frame) = 0;
    // seekFrame of fps × seconds, truncated toward zero.
    virtual bool seekTime(float seconds) { return seekFrame(timeToFrame(seconds)); }
    virtual int currentFrame() = 0;
    virtual float currentTime() = 0;
    virtual float duration() = 0;
    // Width and height in display orientation.
    virtual ClipSize size() = 0;
    // The picture of the current position can be drawn now.
    virtual bool isFrameReady() = 0;
    // 1 when the producer is at the current position, falling to 0 far away; empty when the kind
    // does not tell.
    virtual Optional<float> seekProximity() { return {}; }
    virtual float fps() = 0;
    // Puts the frame of the current position into `out`; whether it holds what the kind can give.
    virtual bool acquireFrame(Shared<Frame>& out) = 0;
    // Draws the current picture into the target with the renderer's current transform.
    virtual RenderResult render(Renderer& renderer, Framebuffer& target, const RenderOptions& options) = 0;
    virtual Shared<media::Media> media() = 0;
    virtual bool isLive() { return false; }
    virtual bool isStill() { return false; }
    virtual bool isAudioOnly() { return false; }
    // Frames kept ready before and after the position; an empty value leaves that side as it is.
    virtual void setBufferWindow(Optional<int> behind, Optional<int> ahead) {
        (void)behind;
        (void)ahead;
    }
    // true: the exact frame of the position is required; false: any fresh picture near it will do.
    virtual void setFrameAccurate(bool accurate) { (void)accurate; }
    // Ends background production now; afterwards the clip is only destroyed.
    virtual void stop() {}

    float frameToTime(int frame) { return static_cast<float>(frame) / fps(); }
    // The frame shown at a time. Times are often a frame's own start computed in float (frame 62 at
    // 10 fps is 6.2f, and 6.2f - 3.0f is 3.1999998f): a time within a fiftieth of a frame of a frame's
    // start is that frame (float times of a two-hour video are that exact), or an angle shifted by whole seconds would show the frame before.
    int timeToFrame(float seconds) {
        const double frames = static_cast<double>(fps()) * static_cast<double>(seconds);
        const int nearest = static_cast<int>(frames >= 0.0 ? frames + 0.5 : frames - 0.5);
        const double off = frames - nearest;
        if (off < FrameStartTolerance && off > -FrameStartTolerance) return nearest;
        return static_cast<int>(frames);
    }
    static constexpr double FrameStartTolerance = 0.02;
    float aspectRatio() {
        const ClipSize s = size();
        return static_cast<float>(s.width) / static_cast<float>(s.height);
    }
    bool isDynamicDrawing() const { return kind() == ClipKind::dynamicDrawing; }
    // The kinds whose picture the program draws itself.
    bool isDrawing() const {
        const ClipKind k = kind();
        return k == ClipKind::dynamicDrawing || static_cast<i32>(k) > static_cast<i32>(ClipKind::assembling);
    }

    // render, then the media's burn-out text when options.drawOverlay asks for it; the burn-out
    // renderer's hint is lowered to the result's and it learns whether the media is the program's.
    RenderResult renderWithOverlay(Renderer& renderer, Framebuffer& target, const OverlayContext* overlay,
                                   BurnoutTextRenderer& burnout, const RenderOptions& options);

    Workspace& workspace() const { return *workspace_; }

private:
    Workspace* workspace_;
};

}  // namespace clip
