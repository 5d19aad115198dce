// The check box drawn with plain shapes, for when its sprite sheet is not in the archive: the
// frame number drives the same transition the sheet shows.

#include <algorithm>

#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/check_box.h"

namespace gui {

namespace {

Vec4f mix(Vec4f a, Vec4f b, float t) { return a + (b - a) * t; }

}  // namespace

void CheckBox::drawPlainBox(Vec2f position) {
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) return;
    const float t = static_cast<float>(frame_) / LastFrame;
    const float eased = t * t * (3.0f - 2.0f * t);
    const float h = dimensions.y;
    const float w = boxWidth();
    const bool enabled = isEnabled();
    Vec4f accent = root ? root->getColor("accent") : Vec4f{0.3f, 0.6f, 1.0f, 1.0f};
    const Vec4f off{0.45f, 0.45f, 0.48f, 1.0f};
    const Vec4f white{1.0f, 1.0f, 1.0f, 1.0f};
    const float alpha = enabled ? 1.0f : 0.5f;

    switch (variant_) {
        case CheckBoxVariant::Slider: {
            const Vec2f track{w * 0.8f, h * 0.55f};
            const Vec2f trackPos = position + Vec2f{(w - track.x) / 2, (h - track.y) / 2};
            Vec4f fill = mix(off, accent, eased);
            fill.w *= alpha;
            backend->drawRoundedRectAt(fill, trackPos, track, false, track.y / 2, 1.0f);
            const float knob = track.y - 4.0f;
            const float x = trackPos.x + 2.0f + (track.x - knob - 4.0f) * eased;
            backend->drawRoundedRectAt({1.0f, 1.0f, 1.0f, alpha}, {x, trackPos.y + 2.0f}, {knob, knob}, false,
                                       knob / 2, 1.0f);
            break;
        }
        case CheckBoxVariant::Rectangle:
        case CheckBoxVariant::Radio: {
            const bool round = variant_ == CheckBoxVariant::Radio;
            const float side = h * 0.7f;
            const Vec2f boxPos = position + Vec2f{(w - side) / 2, (h - side) / 2};
            const float radius = round ? side / 2 : 4.0f;
            Vec4f border = mix(off, accent, eased);
            border.w *= alpha;
            Vec4f fill = round ? Vec4f{0.0f, 0.0f, 0.0f, 0.0f} : mix({0, 0, 0, 0}, accent, eased);
            fill.w *= alpha;
            backend->drawRoundedRectBorderedAt(fill, boxPos, {side, side}, false, radius, 2.0f, border, 1.0f);
            const float mark = (round ? side * 0.5f : side * 0.45f) * eased;
            if (mark > 0.5f) {
                const Vec4f markColor = round ? Vec4f{accent.x, accent.y, accent.z, alpha} : Vec4f{white.x, white.y, white.z, alpha};
                const Vec2f markPos = boxPos + Vec2f{(side - mark) / 2, (side - mark) / 2};
                backend->drawRoundedRectAt(markColor, markPos, {mark, mark}, false, round ? mark / 2 : 1.5f, 1.0f);
            }
            break;
        }
    }
}

}  // namespace gui
