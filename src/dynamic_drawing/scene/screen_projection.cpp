#include "dynamic_drawing/scene/screen_projection.h"

#include "dynamic_drawing/scene/render_params.h"
#include "util/render/framebuffer.h"
#include "visual/camera_pose.h"

namespace dynamic_drawing {

Mat4 screenProjection(float aspectRatio, float zoom, float panX, float panY) {
    const float centreX = aspectRatio * (0.5f + panX);
    const float centreY = 0.5f + panY;
    const float halfWidth = 0.5f * aspectRatio / zoom;
    const float halfHeight = 0.5f / zoom;
    return Mat4::ortho(centreX - halfWidth, centreX + halfWidth, centreY - halfHeight, centreY + halfHeight);
}

Mat4 screenProjection(const RenderParams& params) {
    // The target's shape when there is one, so the video frame fills it exactly.
    float aspect = params.camera.aspectRatio();
    if (params.target && params.target->height() > 0)
        aspect = static_cast<float>(params.target->width()) / static_cast<float>(params.target->height());
    return screenProjection(aspect, params.zoom, params.panX, params.panY);
}

Mat4 worldProjection(const RenderParams& params) {
    return params.camera.offAxisProjection(params.zoom, params.panX, params.panY, kWorldNear, kWorldFar);
}

}  // namespace dynamic_drawing
