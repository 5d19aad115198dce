#pragma once
// The automatic cut detection: walks a range of frames of a clip, one frame per step on the GUI
// thread, draws each small and grey on the GPU and compares it with the previous one (see
// clip/frame_analysis/cut_analyser.h); hard scene changes are reported through onCut.

#include "clip/processing/stepped_processing.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace clip {

class Clip;

struct ClipProcessorParams {
    Shared<Clip> clip;
    int start = 0;
    // Not included; 0 means the clip's frame count.
    int end = 0;
    // Frame, score, and the mean shift since the previous cut.
    Func<void(int frame, float score, float averageShift)> onCut;
    // Every frame whose index is a multiple of 100: fraction done, frames done, frames in the range.
    Func<void(float fraction, int done, int total)> onProgress;
};

class ClipProcessor final : public SteppedProcessing {
public:
    // Side of the grey picture each frame is analysed at.
    static constexpr int AnalysisSize = 256;

    // Seeks the clip to start. Without a renderer or YUV shader on the workspace's host the
    // processing finishes at once with the error "No renderer".
    explicit ClipProcessor(ClipProcessorParams params);
    ~ClipProcessor() override;

    Optional<ClipProcessorResult> step() override;
    float progress() const override;
    int framesPerSecond() const override;
    void cancel() override;
    void setPaused(bool paused) override;

    int position() const;

    // The millisecond clock of the speed count; tests replace it.
    void setClock(Func<u64()> clock);

private:
    struct P;
    uniqptr<P> p_;
};

}  // namespace clip
