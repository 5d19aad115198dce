#pragma once
// The private state of a TimelineView, shared by its model, drawing and gesture files.

#include <array>
#include <vector>

#include "cards/timeline/timeline_view.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/text/text.h"
#include "util/text/text_cache.h"
#include "util/ticks.h"

class Shape;

namespace gui {
class Button;
class Custom;
}  // namespace gui

// Zoom bands of the ruler's tick meshes: fine from 2 pixels per frame, middle from 0.2, else coarse.
enum class TimelineZoomBand : u8 { fine = 0, middle = 1, coarse = 2 };

struct TimelineView::Pimpl {
    Shared<gui::Widget> parent;
    Weak<gui::Widget> bar;
    Weak<gui::Slider> zoomSlider;
    Weak<gui::Button> fitButton;
    Weak<gui::Button> startButton;
    Weak<gui::Button> centreButton;
    Weak<gui::Button> endButton;
    Weak<gui::Button> playButton;
    Vec4f textColour{1, 1, 1, 1};
    SignalConnection<bool(gui::Event)> eventListener;
    Shared<gui::Custom> surface;
    Weak<clip::Clip> clip;
    std::vector<TimelineArea*> areas;
    bool fitPending = false;
    bool autoFit = true;
    bool pausedPlayer = false;
    bool seekPastEnd = true;
    float pixelsPerFrame = 1.0f;
    i32 framePosition = 0;
    float scroll = 0.0f;
    bool panning = false;
    i32 panStartScroll = 0;
    float panStartX = 0.0f;
    bool scrubbing = false;
    float hoverTime = 0.0f;
    // Built at the first draw, when a renderer is there.
    std::array<uniqptr<Shape>, 3> tickMeshes;
    uniqptr<TextCache> labelCache;
    Text hoverLabel;
    Text cursorLabel;
    std::string timeText;
    TimelineZoomBand band = TimelineZoomBand::middle;
    float meshFrames = 1000.0f;
    float meshWidth = 1000.0f;
    bool followCursor = true;
    float autoScrollSpeed = 0.0f;
    SignalConnection<> autoScrollTick;
    u32 ownFrame = 0;
    u32 ownFrameCount = 0;
    float fallbackFps = 30.0f;
    bool isPlaying = false;
    u64 playStartMs = 0;
    // The clock of the own playback; the program clock unless a test sets its own.
    u64 (*clockMs)() = &getTicksMs;
    u64 playStartFrame = 0;
    SignalConnection<> playTick;
    // Declared last, destroyed first: the bar's clicks and the surface's drawing stop here.
    WatcherMaster watchers;
};
