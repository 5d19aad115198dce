// The label's drawing data: the text tag cache of a renderable, and where the icon stands.

#include <gtest/gtest.h>

#include "dynamic_drawing/objects/object_overlay.h"
#include "dynamic_drawing/objects/render_context.h"

namespace {

using dynamic_drawing::placeOverlayIcon;

TEST(OverlayRenderState, TheTextCacheIsMadeOnFirstUseAndKept) {
    dynamic_drawing::ObjectRenderable renderable;
    EXPECT_FALSE(renderable.overlay.hasTextCache());
    dynamic_drawing::NameTagCache& cache = renderable.overlay.textCache();
    EXPECT_TRUE(renderable.overlay.hasTextCache());
    EXPECT_EQ(cache.text, nullptr);
    EXPECT_FALSE(cache.loadedStyle);
    cache.loadedStyle = dynamic_drawing::NameStyle::rounded;
    EXPECT_EQ(&renderable.overlay.textCache(), &cache);
    EXPECT_EQ(renderable.overlay.textCache().loadedStyle, dynamic_drawing::NameStyle::rounded);
}

TEST(OverlayRenderState, TheIconStandsOnTheTagOrTheAnchor) {
    struct Case {
        float textSize, iconSize, aspect, fadeIn, fadeOut;
        float offsetY, width, alpha;
    };
    const Case cases[] = {
        // A tag of 0.05: the icon's bottom 0.054 above the anchor.
        {0.05f, 0.03f, 1.0f, 1.0f, 1.0f, -0.054f, 0.03f, 1.0f},
        // No tag: on the anchor; a 2:1 image is twice as wide as high.
        {0.0f, 0.04f, 2.0f, 1.0f, 1.0f, 0.0f, 0.08f, 1.0f},
        // Fading in at 0.3, not yet out: alpha 0.3; fading out wins when it is the smaller.
        {0.03f, 0.03f, 1.0f, 0.3f, 1.0f, -0.034f, 0.03f, 0.3f},
        {0.03f, 0.03f, 1.0f, 1.0f, 0.2f, -0.034f, 0.03f, 0.2f},
    };
    for (const Case& c : cases) {
        const auto placed = placeOverlayIcon(c.textSize, c.iconSize, c.aspect, c.fadeIn, c.fadeOut);
        EXPECT_FLOAT_EQ(placed.offsetY, c.offsetY) << c.textSize;
        EXPECT_FLOAT_EQ(placed.height, c.iconSize);
        EXPECT_FLOAT_EQ(placed.width, c.width);
        EXPECT_FLOAT_EQ(placed.alpha, c.alpha);
    }
}

}  // namespace
