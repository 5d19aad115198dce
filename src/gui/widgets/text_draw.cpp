// Drawing of the text widget and of bare renderer text objects.

#include <numbers>

#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/text_state.h"
#include "util/text/text.h"

namespace gui {

namespace {

constexpr float kQuarterTurnBack = -std::numbers::pi_v<float> / 2.0f;

// The share of a laid-out length that an alignment places before the anchor: 0, 1/2 or 1.
float alignShare(u32 alignment) { return alignment == 1 ? 0.5f : (alignment == 2 ? 1.0f : 0.0f); }

}  // namespace

void Text::draw(Painter& painter) {
    drawBackground(painter);
    RendererBackend* backend = rendererBackendOf(*this);
    ::Text* object = getTextObject();
    if (backend && object && object->isValid()) {
        const State& s = *state_;
        const float scale = getScale();
        const Vec2f origin = painter.currentTransform();
        const float textWidth = static_cast<float>(object->width()) / scale;
        const float textHeight = static_cast<float>(object->height()) / scale;
        const float shareX = alignShare(static_cast<u32>(s.horizontalAlign));
        const float shareY = alignShare(static_cast<u32>(s.verticalAlign));
        const Vec2f position = placeText(s.labelMode, s.horizontalAlign, s.verticalAlign, origin, dimensions,
                                         {static_cast<float>(object->width()), static_cast<float>(object->height())},
                                         scale);

        if (s.vertical) {
            // Turned about its alignment point, which is where the unturned text would have it.
            const Vec2f anchor{textWidth * shareX, textHeight * shareY};
            const Vec2f pivot{textWidth > 0.0f ? anchor.x / textWidth : 0.0f,
                              textHeight > 0.0f ? anchor.y / textHeight : 0.0f};
            const float shadow = s.shadowEnabled ? s.shadowOffset : 0.0f;
            if (s.shadowEnabled) {
                object->setColor(s.shadowColor);
                object->drawRotated(position + anchor + Vec2f{shadow, shadow}, pivot, kQuarterTurnBack, scale);
            }
            object->setColor(s.color);
            object->drawRotated(position + anchor, pivot, kQuarterTurnBack, scale);
        } else {
            if (s.shadowEnabled) {
                object->setColor(s.shadowColor);
                object->draw(position + Vec2f{s.shadowOffset, s.shadowOffset}, scale);
            }
            object->setColor(s.color);
            object->draw(position, scale);
        }
        if (Root* r = root.get(); r && r->layoutDebug())
            backend->outlineRect({0.0f, 1.0f, 0.0f, 1.0f}, position, {textWidth, textHeight}, 1.0f, false);
    }
    drawChildren(painter);
}

Vec2f Text::placeText(bool labelMode, AlignHoriz horizontal, AlignVert vertical, Vec2f origin, Vec2f box,
                      Vec2f textPixels, float scale) {
    const Vec2f inside = labelMode ? box : Vec2f{};
    const float shareX = alignShare(static_cast<u32>(horizontal));
    const float shareY = alignShare(static_cast<u32>(vertical));
    const Vec2f text = textPixels / scale;
    return snapToPixels(Vec2f{origin.x + (inside.x - text.x) * shareX, origin.y + (inside.y - text.y) * shareY},
                        scale);
}

void TextRender::draw(::Text& text, Vec4f shadowColor, Vec4f color, Vec2f position, float scale, Vec2f pivot,
                      float angle, float shadowOffset) {
    text.setColor(shadowColor);
    text.drawRotated(position + Vec2f{shadowOffset, shadowOffset}, pivot, angle, scale);
    text.setColor(color);
    text.drawRotated(position, pivot, angle, scale);
}

}  // namespace gui
