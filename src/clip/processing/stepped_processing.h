#pragma once
// A processing of a clip that runs on the GUI thread one frame per step, driven by the processing
// progress popup within a time budget of each GUI frame. The cut detection is one.

#include <string>

#include "util/optional.h"

namespace clip {

// The final result of a processing: its error text, or none; cancelled when it was stopped.
struct ClipProcessorResult {
    Optional<std::string> error;
    bool cancelled = false;
};

class SteppedProcessing {
public:
    virtual ~SteppedProcessing() = default;
    // Processes the current frame when it is ready and moves on. The final result once the range
    // is done or the processing was cancelled (each time it is asked from then on), else nothing.
    virtual Optional<ClipProcessorResult> step() = 0;
    // Fraction of the range done, 0 to 1.
    virtual float progress() const = 0;
    // Frames processed in the last full second.
    virtual int framesPerSecond() const = 0;
    // Finishes at once: no error, cancelled.
    virtual void cancel() = 0;
    // While paused a step does nothing.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace clip
