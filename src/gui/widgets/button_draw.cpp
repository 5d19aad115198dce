// The button's content layout (label and icon places) and its drawing.

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

// The icon's box width for a height: its aspect (given, or the picture's own) × height.
float iconBoxWidth(std::optional<float> aspect, Image& image, float height) {
    const float ratio = aspect ? *aspect : image.getAspectRatio();
    return (ratio > 0.0f ? ratio : 1.0f) * height;
}

}  // namespace

void Button::layoutContent() {
    const float w = dimensions.x;
    const float h = dimensions.y;
    auto text = label_.lock();
    auto image = icon_.lock();
    const float iconBox = image ? iconBoxWidth(iconAspect_, *image, h) : 0.0f;

    float labelX = 0.0f;
    if (text) {
        text->updateSize();
        const Vec2f size = text->dimensions;
        switch (alignment_) {
            case 1:
                labelX = w / 2 - size.x / 2 + (image && iconBesideText_ ? iconBox / 2 : 0.0f);
                break;
            case 2:
                labelX = w - size.x - 0.25f * h;
                break;
            case 0:
                labelX = 0.25f * h + (image ? iconBox : 0.0f);
                break;
            default:
                break;
        }
        Vec2f place{labelX + 2.0f * nudge_, std::max(0.0f, h / 2 - size.y / 2)};
        if (!hoverAnimating()) place = snapToPixels(place, getScale());
        text->setPosition(place);
        labelX = place.x;
    }
    if (image) {
        float x = 0.0f;
        if (text && (alignment_ == 1 || alignment_ == 2) && iconBesideText_) {
            x = labelX - iconBox;
        } else if (!text && alignment_ == 1) {
            x = w / 2 - iconBox / 2;
        } else if (!text && alignment_ == 2) {
            // A lone icon of a right-aligned button sits at the right edge.
            x = w - iconBox;
        }
        image->setRect({x, 0.0f}, {iconBox, h});
    }
}

Vec2f Button::contentSize() {
    layoutContent();
    auto text = label_.lock();
    const float h = dimensions.y;
    const float width = (text ? h + text->dimensions.x : 0.0f) + (icon_.expired() ? 0.0f : h);
    return {width, h};
}

void Button::updateLayout() {
    Widget::updateLayout();
    if (auto text = label_.lock()) {
        if (autoWidth_) {
            text->setBreakWidth(Text::NoBreak);
        } else if (wrapText_) {
            const float h = dimensions.y;
            const float allowance = iconAspect_ ? h * *iconAspect_ : (icon_.expired() ? 0.35f * h : h);
            const double width = std::trunc(static_cast<double>(dimensions.x - allowance));
            text->setBreakWidth(static_cast<u32>(std::clamp(width, 0.0, 4294967295.0)));
        }
    }
    if (autoWidth_) {
        const Vec2f size = contentSize();
        setDimensions({size.x, dimensions.y});
    }
    layoutDirty_ = true;
}

void Button::drawPlate(Vec2f position) {
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) return;

    Vec4f plate = accent_ ? accentColor_ : background_;
    if (plate.w > 0.0f) {
        const Vec4f shadow{0.0f, 0.0f, 0.0f, 0.6f * std::pow(plate.w, 0.3f)};
        backend->drawRoundedRectAt(shadow, position + Vec2f{0.0f, 1.0f}, dimensions, false, borderRadius_, 3.5f);
    }
    if (glow_ > 0.0f) plate.w += 0.4f * glow_;
    if (pressed_) {
        plate.x *= 0.8f;
        plate.y *= 0.8f;
        plate.z *= 0.8f;
    }
    if (!enabled_) plate.w *= 0.5f;
    if (plate.w <= 0.001f && !borderColor_) return;

    Vec4f border = borderColor_ ? *borderColor_ : defaultBorderColor_;
    if (!enabled_) border.w *= 0.5f;
    if (borderRadius_ == 0) {
        backend->fillRect(plate, position, dimensions);
        // Square corners keep their border: an outline of the border's width.
        if (borderEnabled_) backend->outlineRect(border, position, dimensions, borderWidth_, false);
    } else if (borderEnabled_) {
        backend->drawRoundedRectBorderedAt(plate, position, dimensions, false, borderRadius_, borderWidth_, border,
                                           1.0f);
    } else {
        backend->drawRoundedRectAt(plate, position, dimensions, false, borderRadius_, 1.0f);
    }
}

void Button::draw(Painter& painter) {
    const Vec2f position = painter.currentTransform();
    if (layoutDirty_ || position != cachedDrawPosition_) {
        layoutDirty_ = false;
        layoutContent();
        cachedDrawPosition_ = position;
    }

    Vec4f text = accent_ ? Vec4f{0.15f, 0.15f, 0.15f, textColor_.w} : textColor_;
    Vec4f tint = (accent_ && !accentKeepsIconColor_) ? Vec4f{0.0f, 0.0f, 0.0f, iconColor_.w} : iconColor_;
    auto labelChild = label_.lock();
    if (labelChild && !enabled_) text.w *= 0.5f;

    RendererBackend* backend = rendererBackendOf(*this);
    ScissorScope clip(backend, ScissorRequest{this, position.x - 1.0f, position.y - 1.0f, dimensions.x + 2.0f,
                                              dimensions.y + 2.0f, {}, false, nullptr});
    if (!clip.visible()) return;

    if (labelChild) labelChild->setColor(text);
    if (glow_ > 0.0f) tint.w = std::min(1.0f, tint.w + glow_);
    if (!enabled_) tint.w *= 0.5f;
    drawPlate(position);
    if (auto image = icon_.lock()) image->setColor(tint);
    Widget::draw(painter);

    if (ripplePosition_ && backend) {
        const float side = 2.0f * std::max(dimensions.x, dimensions.y) * rippleProgress_;
        const Vec2f centre = position + *ripplePosition_;
        backend->drawRoundedRectAt({1.0f, 1.0f, 1.0f, (1.0f - rippleProgress_) * 0.4f},
                                   centre - Vec2f{side / 2, side / 2}, {side, side}, false, side / 2, 1.0f);
    }
}

}  // namespace gui
