// Drawing of the slider: track, fill bar, step marks, handle and, while hovered, its inner dot.

#include <algorithm>

#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/widgets/slider_state.h"
#include "util/render/renderer.h"

namespace gui {

namespace {

// Corners this round give the track and the fill semicircular ends.
constexpr float kRoundEnds = 32.0f;
constexpr float kSoftness = 1.0f;
constexpr Vec4f kMarkColor{1.0f, 1.0f, 1.0f, 0.5f};

float cornerRadius(float radius, Vec2f size) { return std::min(radius, std::min(size.x, size.y) / 2); }

Vec4f withAlpha(Vec3f color, float alpha) { return {color.x, color.y, color.z, alpha}; }

}  // namespace

void Slider::draw(Painter& painter) {
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) {
        Widget::draw(painter);
        return;
    }
    Impl& s = *impl_;
    const Vec2f o = painter.currentTransform();
    const float w = dimensions.x;
    const float h = dimensions.y;
    const float t = s.trackThickness;
    const float value = s.value;
    const Vec2f trackSize = s.horizontal ? Vec2f{w, t} : Vec2f{t, h};

    if (s.geometryDirty || o != s.cachedOrigin) {
        Vec2f centre;
        if (s.horizontal) {
            s.trackTransform = Mat4::translateScale({o.x, o.y + h / 2 - t / 2}, trackSize);
            centre = {o.x + w * value, o.y + h / 2};
            s.handleDiameter = s.handleFactor * h;
        } else {
            s.trackTransform = Mat4::translateScale({o.x + w / 2 - t / 2, o.y}, trackSize);
            centre = {o.x + w / 2, o.y + (1.0f - value) * h};
            s.handleDiameter = s.handleFactor * w;
        }
        const float d = s.handleDiameter;
        s.handleTransform = Mat4::translateScale(centre - Vec2f{d, d} / 2, {d, d});
        s.dotTransform = Mat4::translateScale(centre - Vec2f{d, d} * 0.375f, Vec2f{d, d} * 0.75f);
        s.marksTransform = Mat4::translateScale({o.x, o.y + h / 2}, {1.0f, 1.0f});
        s.cachedOrigin = o;
        s.geometryDirty = false;
    }

    const float a = s.enabled ? 1.0f : 0.5f;
    backend->drawRoundedRectBordered(withAlpha(s.trackColor, 0.35f), s.trackTransform, trackSize, false,
                                     cornerRadius(kRoundEnds, trackSize), 2.0f, withAlpha(s.trackColor, a), kSoftness);

    const float f = 1.3f * t + 2.0f;
    const Vec2f fillPosition = s.horizontal ? Vec2f{o.x, o.y + h / 2 - f / 2} : Vec2f{o.x + w / 2 - f / 2, o.y + h - value * h};
    const Vec2f fillSize = s.horizontal ? Vec2f{value * w, f} : Vec2f{f, value * h};
    if (fillSize.x > 0.0f && fillSize.y > 0.0f)
        backend->drawRoundedRectAt(withAlpha(s.fillColor, 1.0f), fillPosition, fillSize, false,
                                   cornerRadius(kRoundEnds, fillSize), kSoftness);

    if (!s.markPositions.empty()) {
        if (!s.marks) s.marks.emplace();
        if (!s.marksUploaded) {
            std::vector<Vec2f> segments;
            segments.reserve(s.markPositions.size() * 2);
            for (float x : s.markPositions) {
                segments.push_back({x, -MarkReach});
                segments.push_back({x, MarkReach});
            }
            s.marks->setPositions(segments);
            s.marks->setColor(kMarkColor);
            s.marksUploaded = true;
        }
        s.marks->drawColoredLines(backend->renderer(), s.marksTransform);
    }

    const float d = s.handleDiameter;
    if (d > 0.0f) {
        backend->drawRoundedRect(withAlpha(s.fillColor, a), s.handleTransform, {d, d}, false,
                                 cornerRadius(16.0f * s.handleFactor, {d, d}), kSoftness);
        if (s.hovering)
            backend->drawRoundedRect({0.0f, 0.0f, 0.0f, a}, s.dotTransform, Vec2f{d, d} * 0.75f, false,
                                     cornerRadius(16.0f * s.handleFactor, Vec2f{d, d} * 0.75f), kSoftness);
    }
    Widget::draw(painter);
}

}  // namespace gui
