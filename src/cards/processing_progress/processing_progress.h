#pragma once
// Runs a frame-by-frame processing of a clip on the main thread, in a slice of each GUI frame,
// behind a small popup with its status and a CANCEL button, and hands the final result to the
// opener. The montage editor opens it for its scene-cut detection ("CUTTING_FOOTAGE", throttle 0),
// the tagging editor for its automatic cut detection ("PROCESSING", throttle 1).

#include <string>

#include "clip/processing/clip_processor.h"
#include "clip/processing/stepped_processing.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Widget;
}
class ProcessingProgressPopup;

struct ProcessingProgressOptions {
    // Translation key of the window title.
    std::string title;
    // Time budget per GUI frame: 16 / (throttle + 1) ms.
    u8 throttle = 0;
    // Receives the final result; the popup closes after it. May be empty: a finished processing
    // then keeps its popup open.
    Func<void(const clip::ClipProcessorResult&)> onFinished;
};

class ProcessingProgress {
public:
    // Opens the popup over `parent` and runs the cut detection of the parameters, stepped in a
    // slice of every GUI frame of the parent's root.
    ProcessingProgress(gui::Widget& parent, clip::ClipProcessorParams params, ProcessingProgressOptions options);
    // The same for any processing stepped frame by frame.
    ProcessingProgress(gui::Widget& parent, uniqptr<clip::SteppedProcessing> processor,
                       ProcessingProgressOptions options);
    // The tick registration, the popup and the processor go with it. Never from onFinished.
    ~ProcessingProgress();
    ProcessingProgress(const ProcessingProgress&) = delete;
    ProcessingProgress& operator=(const ProcessingProgress&) = delete;

    // Milliseconds of each GUI frame given to the processing.
    static u32 sliceBudgetMs(u8 throttle) { return 16u / (u32(throttle) + 1u); }

    void setPaused(bool paused);
    void addCut() { ++cuts_; }
    void removeCut() {
        if (cuts_ > 0) --cuts_;
    }
    i32 cuts() const { return cuts_; }

    // One GUI frame's share: steps until the budget is spent or the processing finished, then
    // refreshes the status. Nothing once the popup is gone.
    void tick();

    // The popup while it is open.
    ProcessingProgressPopup* popup() const { return popup_.get(); }
    // The millisecond clock of the slices (getTicksMs); tests replace it.
    void setClock(Func<u64()> clock) { clock_ = std::move(clock); }

private:
    void refreshStatus();

    // Declared first, destroyed last (after the popup): it guards the tick and the close callable.
    WatcherMaster watchers_;
    uniqptr<ProcessingProgressPopup> popup_;
    uniqptr<clip::SteppedProcessing> processor_;
    std::string title_;
    u8 throttle_;
    Func<void(const clip::ClipProcessorResult&)> onFinished_;
    i32 cuts_ = 0;
    Func<u64()> clock_;
};
