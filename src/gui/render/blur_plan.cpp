#include "gui/render/blur_plan.h"

#include <algorithm>
#include <cmath>

namespace gui {

u32 blurReduction(u32 radius) {
    if (radius <= 1) return 1;
    if (radius <= 5) return 2;
    if (radius <= 9) return 3;
    if (radius <= 31) return 4;
    return 8;
}

Optional<BlurPlan> planBlur(const BlurRequest& request, float scale, Vec2f targetOffset,
                            GenericVec::Vec2<u32> targetPixels) {
    if (request.radius == 0 || request.radius > 255) return {};
    if (!(scale > 0.0f)) return {};
    // The region in logical units of the target, cut to the target on every side (not only at
    // its top-left corner, which is all the origin clip of a window needs).
    const float targetWidth = static_cast<float>(targetPixels.x) / scale;
    const float targetHeight = static_cast<float>(targetPixels.y) / scale;
    float left = request.x - targetOffset.x;
    float top = request.y - targetOffset.y;
    float right = left + request.width;
    float bottom = top + request.height;
    left = std::max(left, 0.0f);
    top = std::max(top, 0.0f);
    right = std::min(right, targetWidth);
    bottom = std::min(bottom, targetHeight);
    const float width = right - left;
    const float height = bottom - top;
    if (!(width >= 8.0f) || !(height >= 8.0f)) return {};

    const u32 reduction = blurReduction(request.radius);
    const u32 bufferWidth = static_cast<u32>(width) / reduction;
    const u32 bufferHeight = static_cast<u32>(height) / reduction;
    if (bufferWidth <= 3 || bufferHeight <= 3) return {};

    BlurPlan plan;
    plan.x = static_cast<i32>(left * scale);
    plan.y = static_cast<i32>(top * scale);
    plan.width = std::min(static_cast<i32>(width * scale), static_cast<i32>(targetPixels.x) - plan.x);
    plan.height = std::min(static_cast<i32>(height * scale), static_cast<i32>(targetPixels.y) - plan.y);
    if (plan.width <= 0 || plan.height <= 0) return {};
    plan.logicalSize = {width, height};
    plan.bufferSize = {bufferWidth, bufferHeight};
    return plan;
}

}  // namespace gui
