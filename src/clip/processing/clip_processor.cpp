#include "clip/processing/clip_processor.h"

#include "clip/clip.h"
#include "clip/frame_analysis/cut_analyser.h"
#include "clip/frame_draw.h"
#include "util/ticks.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace clip {

struct ClipProcessor::P {
    ClipProcessorParams params;
    int position = 0;
    bool finished = false;
    Optional<std::string> error;
    bool cancelled = false;
    bool paused = false;
    int fps = 0;
    int framesThisSecond = 0;
    u64 secondStartedAt = 0;
    YuvShader* shader = nullptr;
    uniqptr<FrameRenderTarget> target;
    CutAnalyser analyser;
    Func<u64()> clock = [] { return getTicksMs(); };

    void analyseFrame();
};

ClipProcessor::ClipProcessor(ClipProcessorParams params) : p_(std::make_unique<P>()) {
    P& p = *p_;
    p.params = std::move(params);
    Clip& clip = *p.params.clip;
    workspace::Host& host = clip.workspace().host();
    Renderer* renderer = host.renderer();
    p.shader = host.yuvShader();
    if (renderer && p.shader) {
        p.target = std::make_unique<FrameRenderTarget>(*renderer);
    } else {
        p.finished = true;
        p.error = std::string("No renderer");
    }
    clip.seekFrame(p.params.start);
    p.position = p.params.start;
    if (p.params.end == 0) p.params.end = clip.frameCount();
    p.secondStartedAt = p.clock();
}

ClipProcessor::~ClipProcessor() = default;

void ClipProcessor::setClock(Func<u64()> clock) {
    p_->clock = std::move(clock);
    p_->secondStartedAt = p_->clock();
}

void ClipProcessor::P::analyseFrame() {
    Clip& clip = *params.clip;
    Shared<Frame> frame;
    if (!clip.acquireFrame(frame) || !frame) return;
    framesThisSecond += 1;
    const u64 now = clock();
    if (now - secondStartedAt > 1000) {
        fps = framesThisSecond;
        framesThisSecond = 0;
        secondStartedAt = now;
    }
    const int total = params.end - params.start;
    if (position % 100 == 0 && params.onProgress && total > 0) {
        params.onProgress(float(position - params.start) / float(total), position - params.start, total);
    }
    GrayImageRequest request;
    request.shader = shader;
    request.frame = std::move(frame);
    request.flip = false;
    request.size = ClipSize{AnalysisSize, AnalysisSize};
    const Image gray = renderFrameToGrayImage(*target, request);
    // A frame that cannot be drawn still moves the position on; the next is compared with the
    // last one drawn.
    if (!gray.pixels) return;
    if (Optional<CutFound> cut = analyser.analyse(gray, position); cut && params.onCut) {
        params.onCut(cut->frame, cut->score, cut->averageShift);
    }
}

Optional<ClipProcessorResult> ClipProcessor::step() {
    P& p = *p_;
    if (p.finished) return ClipProcessorResult{p.error, p.cancelled};
    Clip& clip = *p.params.clip;
    if (p.paused || !clip.isFrameReady()) return {};
    p.analyseFrame();
    p.position += 1;
    if (p.position < p.params.end && p.position < clip.frameCount()) {
        clip.seekFrame(p.position);
    } else {
        p.finished = true;
    }
    return {};
}

float ClipProcessor::progress() const {
    const int total = p_->params.end - p_->params.start;
    return total > 0 ? float(p_->position - p_->params.start) / float(total) : 1.0f;
}

int ClipProcessor::framesPerSecond() const { return p_->fps; }

void ClipProcessor::cancel() {
    p_->finished = true;
    p_->error.reset();
    p_->cancelled = true;
}

void ClipProcessor::setPaused(bool paused) { p_->paused = paused; }

int ClipProcessor::position() const { return p_->position; }

}  // namespace clip
