#pragma once
// The image widget's private state. Included only by the widget's own sources.

#include "gui/widgets/image.h"
#include "gui/widgets/image_geometry.h"

namespace gui {

struct Image::State {
    Shared<Texture> texture;
    Vec4f uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Not owned.
    Framebuffer* framebuffer = nullptr;
    Fill fill = Fill::Contain;
    // Drawn clipped to the widget: always (fill == cover).
    bool clip = false;
    u8 roundRadius = 0;
    bool premultiplied = false;
    bool rotated = false;
    visual::BlendingMode blending = visual::BlendingMode::Normal;
    i32 framebufferFilter = 1;
    // The framebuffer holds its picture upright in GL terms (bottom row first).
    bool framebufferBottomUp = false;
    bool supersample = true;
    float scale = 1.0f;
    // The drawing origin at the last geometry; never drawn matches no origin.
    Vec2f lastOrigin{Widget::NeverDrawn, Widget::NeverDrawn};
    bool geometryDirty = true;
    ImageGeometry geometry;
    Vec4f tint{};
    bool hasTint = false;
    AutoSizing autoSizing = AutoSizing::None;
    SpriteCell cell;
    Func<void()> onNextDraw;
};

}  // namespace gui
