#pragma once
// What drawing an object's label keeps and works out: the text tag's render cache held in every
// object's renderable, and where the icon stands and how opaque it is relative to the anchor.

#include <array>

#include "util/optional.h"
#include "util/types.h"

class Text;
class Texture;

namespace dynamic_drawing {

enum class NameStyle : u8;

// The name-tag drawing's cache for one text tag: the laid-out text, the three style images and
// the style they were loaded for.
struct NameTagCache {
    NameTagCache();
    ~NameTagCache();
    NameTagCache(const NameTagCache&) = delete;
    NameTagCache& operator=(const NameTagCache&) = delete;

    uniqptr<Text> text;
    std::array<Shared<Texture>, 3> styleImages;
    Optional<NameStyle> loadedStyle;
};

// Kept in every object's renderable: the text tag's cache, absent until the object's first text
// tag is drawn; freed with its text and images when the renderable goes.
struct OverlayRenderState {
    OverlayRenderState();
    ~OverlayRenderState();
    OverlayRenderState(const OverlayRenderState&) = delete;
    OverlayRenderState& operator=(const OverlayRenderState&) = delete;

    // The cache, made on first use.
    NameTagCache& textCache();
    bool hasTextCache() const { return textCache_ != nullptr; }

private:
    uniqptr<NameTagCache> textCache_;
};

// Where the icon of a label stands, in view heights above the anchor (the screen's y grows
// downwards, so the offset is negative), and its size and opacity.
struct OverlayIconPlacement {
    // Vertical move of the icon's bottom centre from the anchor: with a text tag of size s the
    // icon stands 0.004 above the tag, -(s + 0.004); without one it stands on the anchor.
    float offsetY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // The smaller of the two fade factors.
    float alpha = 1.0f;
};

// `textSize` is the size of the tag drawn first (0 without one); `textureAspect` the icon
// texture's width over height.
OverlayIconPlacement placeOverlayIcon(float textSize, float iconSize, float textureAspect, float fadeIn, float fadeOut);

}  // namespace dynamic_drawing
