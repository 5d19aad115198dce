#include "dynamic_drawing/objects/overlay_render_state.h"

#include <algorithm>

#include "dynamic_drawing/objects/object_overlay.h"
#include "util/render/texture.h"
#include "util/text/text.h"

namespace dynamic_drawing {

namespace {

// The gap between a text tag and the icon standing on it, in view heights.
constexpr float kIconGap = 0.004f;

}  // namespace

NameTagCache::NameTagCache() = default;
NameTagCache::~NameTagCache() = default;

OverlayRenderState::OverlayRenderState() = default;
OverlayRenderState::~OverlayRenderState() = default;

NameTagCache& OverlayRenderState::textCache() {
    if (!textCache_) textCache_ = std::make_unique<NameTagCache>();
    return *textCache_;
}

OverlayIconPlacement placeOverlayIcon(float textSize, float iconSize, float textureAspect, float fadeIn,
                                      float fadeOut) {
    OverlayIconPlacement placement;
    placement.offsetY = textSize != 0.0f ? -(textSize + kIconGap) : 0.0f;
    placement.height = iconSize;
    placement.width = iconSize * textureAspect;
    placement.alpha = std::min(fadeIn, fadeOut);
    return placement;
}

}  // namespace dynamic_drawing
