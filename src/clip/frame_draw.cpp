#include "clip/frame_draw.h"

#include "util/render/framebuffer.h"

namespace clip {

// STUBS until the GPU drawing of frames lands: nothing is built or drawn.

bool YuvShader::create(Renderer& renderer) {
    (void)renderer;
    return false;
}

bool drawFrame(const FrameDrawJob& job) {
    (void)job;
    return false;
}

FrameRenderTarget::FrameRenderTarget(Renderer& renderer)
    : renderer_(&renderer), framebuffer_(std::make_unique<Framebuffer>(renderer)) {}

FrameRenderTarget::~FrameRenderTarget() = default;

Image renderFrameToGrayImage(FrameRenderTarget& target, const GrayImageRequest& request) {
    (void)target;
    (void)request;
    return {};
}

}  // namespace clip
