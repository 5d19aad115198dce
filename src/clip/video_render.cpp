// Drawing a video clip: the frame of the position through the YUV shader, uploaded only when the
// position has moved to another frame.

#include "clip/frame_draw.h"
#include "clip/video_decoder.h"
#include "clip/video_view.h"

namespace clip {

RenderResult Video::render(Renderer& renderer, Framebuffer& target, const RenderOptions& options) {
    (void)options;
    return renderRegion(renderer, target, 0.0f, 1.0f, 1.0f, 0.0f);
}

RenderResult Video::renderRegion(Renderer& renderer, Framebuffer& target, float left, float right, float top,
                                 float bottom) {
    Shared<Frame> frame;
    if (!acquireFrame(frame) || !frame || !view_->shader || !view_->textures) return {};
    const int current = currentFrame();
    FrameDrawJob job;
    job.renderer = &renderer;
    job.shader = view_->shader;
    job.textures = view_->textures.get();
    job.frame = frame.get();
    job.target = &target;
    job.changed = current != view_->lastRenderedFrame;
    job.left = left;
    job.right = right;
    job.top = top;
    job.bottom = bottom;
    if (!drawFrame(job)) return {};
    view_->lastRenderedFrame = current;
    RenderResult result;
    result.drawn = true;
    result.madeByProgram = decoder_->madeByProgram.load();
    return result;
}

}  // namespace clip
