#include "gui/charts/location_marker_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/charts/chart_canvas.h"
#include "gui/charts/tagging_location_icons.h"
#include "gui/root.h"
#include "util/image/load.h"
#include "util/math/vec.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace gui {

Vec2f LocationMarkerPainter::toScreen(Vec2f q) const {
    const Vec2f uv = vertical ? Vec2f{1 - q.y, q.x / aspect} : Vec2f{q.x / aspect, q.y};
    const Vec2f insetPx{size.x * inset.x / aspect, size.y * inset.y};
    return origin + insetPx + uv * (size - insetPx * 2.0f);
}

std::optional<MarkerPlan> LocationMarkerPainter::plan(const PitchDataPoint& point) const {
    const std::string path = taggingLocationIconPath(point.locationKind);
    if (path.empty()) return std::nullopt;
    constexpr float pi = std::numbers::pi_v<float>;
    MarkerPlan plan;
    const float minSide = std::min(size.x, size.y);
    plan.lineWidth = std::max(3.0f, minSide / 100.0f * markerScale);

    Vec2f start = point.position;
    Vec2f end = point.endPosition.value_or(point.position);
    if (mirrored) {
        start = {aspect - start.x, 1 - start.y};
        end = {aspect - end.x, 1 - end.y};
    }
    plan.start = toScreen(start);
    plan.end = toScreen(end);
    if (point.endPosition) {
        plan.line = true;
        const float theta = std::atan2(start.y - end.y, start.x - end.x);
        plan.iconAngle = vertical ? theta - pi / 2 : theta - pi;
    }
    if (point.locationKind == LocationKindThinArrow) {
        // A head needs a direction: a movement that ends where it starts has none.
        const Vec2f back = plan.start - plan.end;
        const float length = vec::length2(back);
        if (length > 0.0f) {
            const Vec2f d = back / length;
            constexpr float c = 0.70710677f;
            const Vec2f r[2] = {{c * (d.x - d.y), c * (d.x + d.y)}, {c * (d.x + d.y), c * (d.y - d.x)}};
            plan.arrowhead = true;
            for (int i = 0; i < 2; ++i) {
                plan.strokeFrom[i] = plan.end - r[i] * (plan.lineWidth / 2);
                plan.strokeTo[i] = plan.end + r[i] * 14.0f;
            }
        }
        return plan;
    }
    plan.iconPath = path;
    plan.iconCentre = plan.end;
    plan.iconSide = minSide / 9.0f * markerScale;
    return plan;
}

void LocationMarkerPainter::draw(ChartCanvas& canvas, Root* root, const PitchDataPoint& point, Vec4f color) const {
    const std::optional<MarkerPlan> p = plan(point);
    if (!p) return;
    if (p->line) canvas.line(color, p->start, p->end, p->lineWidth);
    if (p->arrowhead) {
        for (int i = 0; i < 2; ++i) canvas.line(color, p->strokeFrom[i], p->strokeTo[i], p->lineWidth);
    }
    if (p->iconPath.empty()) return;
    Shared<Texture> icon;
    if (TextureCache* cache = root ? root->textureCache() : nullptr)
        icon = cache->get(ImageSource{p->iconPath, false}, TextureFilter::Linear, true, 0);
    if (icon && icon->width() == 0) icon.reset();
    canvas.texture(icon.get(), color, p->iconCentre, {p->iconSide, p->iconSide}, {0.5f, 0.5f}, p->iconAngle);
}

float markerDistance(Vec2f m, Vec2f a, Vec2f b) {
    const Vec2f ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // A marker without a movement is a point: its distance is the distance to it.
    if (len2 == 0.0f) return vec::distance2(m, a);
    const float t = ((m.x - a.x) * ab.x + (m.y - a.y) * ab.y) / len2;
    const Vec2f projected = a + ab * t;
    const bool within = projected.x >= std::min(a.x, b.x) && projected.x <= std::max(a.x, b.x) &&
                        projected.y >= std::min(a.y, b.y) && projected.y <= std::max(a.y, b.y);
    if (within) {
        const Vec2f am = m - a;
        return std::abs(ab.x * am.y - ab.y * am.x) / std::sqrt(len2);
    }
    return std::min(vec::distance2(m, a), vec::distance2(m, b));
}

}  // namespace gui
