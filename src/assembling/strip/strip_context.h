#pragma once
// assembling::StripContext: what one strip keeps for one playback of its montage (a montage
// clip's ManagerContext makes one per strip on first use): the caches its drawing, sound and
// duration answers need, apart from the strip's document data. The strip kinds with playback
// state of their own add their parts here (the media strip its clip, the text strip its prepared
// text, the timer its banner). Main thread only.

#include "util/co/watcher.h"
#include "util/types.h"

class PlayerHost;

class Renderer;

namespace visual {
struct TextRenderState;
}

namespace assembling {

class ManagerContext;
class Strip;
class StripContextMedia;
struct TimerDisplayState;

class StripContext : public std::enable_shared_from_this<StripContext> {
public:
    StripContext(PlayerHost* program, Weak<ManagerContext> managerContext, Strip* strip);
    ~StripContext();
    // A media strip's playback state (its clip), made on first use.
    StripContextMedia& mediaContext();
    StripContext(const StripContext&) = delete;
    StripContext& operator=(const StripContext&) = delete;

    // The program window of the montage (renderer, assets); null without one.
    PlayerHost* program;
    // Not owned: the key of this context in its manager context.
    Strip* strip;
    Weak<ManagerContext> manager_context;
    // The prepared text of a text strip, made on first use.
    visual::TextRenderState& textContext();
    // The banner of a timer strip, made on its first draw.
    TimerDisplayState& timerContext(Renderer& renderer);

    // The montage frame whose sound the strip last handed over; −1 before the first.
    i64 last_frame = -1;
    uniqptr<StripContextMedia> media_context;
    uniqptr<visual::TextRenderState> text_context;
    uniqptr<TimerDisplayState> timer_context;
    // Declared last: destroyed first, cancelling what was bound to the context.
    WatcherMaster watchers;
};

}  // namespace assembling
