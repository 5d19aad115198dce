// The pie chart: slice angles, the ring geometry with its hover highlight, and slice picking.

#include "gui/charts/piechart.h"

#include <cmath>
#include <numbers>

#include "gui/charts/chart_support.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "util/color.h"
#include "util/log.h"
#include "util/math/vec.h"

namespace gui {

Piechart::Piechart(const Shared<Widget>& parent) : Widget(parent) {}

Piechart::~Piechart() = default;

void Piechart::clearSlices() {
    slices_.clear();
    dirty_ = true;
}

void Piechart::addSlice(Vec4f color, float value) {
    slices_.push_back({value, color});
    dirty_ = true;
}

void Piechart::setOnClick(WatcherMaster& owner, Func<ClickCallback> callback) { onClick_.set(owner, std::move(callback)); }

std::vector<std::pair<float, float>> Piechart::sliceAngles() const {
    float sum = 0.0f;
    for (const Slice& s : slices_) sum += s.value;
    std::vector<std::pair<float, float>> angles;
    angles.reserve(slices_.size());
    // Without a positive sum the shares are undefined: every slice gets an empty range.
    if (!(sum > 0.0f) || !std::isfinite(sum)) {
        angles.assign(slices_.size(), {0.0f, 0.0f});
        return angles;
    }
    float running = 0.0f;
    for (const Slice& s : slices_) {
        const float end = running + s.value / sum * FullTurn;
        angles.emplace_back(running, end);
        running = end;
    }
    return angles;
}

float Piechart::angleAbout(Vec2f p, Vec2f c) {
    float a = std::numbers::pi_v<float> / 2 + std::atan2(p.y - c.y, p.x - c.x);
    if (a < 0.0f) a += 2 * std::numbers::pi_v<float>;
    return a;
}

int Piechart::sliceAt(Vec2f point, Vec2f position, Vec2f size) const {
    const Vec2f c = position + size * 0.5f;
    const float r = std::min(size.x, size.y) / 2;
    if (!(r > 0.0f)) return -1;
    const float a = angleAbout(point, c);
    const float d = vec::distance2(point, c) / r;
    if (!(d < OuterRadius)) return -1;
    const auto angles = sliceAngles();
    for (std::size_t i = 0; i < angles.size(); ++i) {
        if (angles[i].first < a && a < angles[i].second) return static_cast<int>(i);
    }
    return -1;
}

std::vector<Piechart::SliceShape> Piechart::buildShapes(Vec2f mouse, Vec2f position) const {
    std::vector<Slice> shown = slices_;
    std::vector<std::pair<float, float>> angles = sliceAngles();
    const bool noShares = !angles.empty() && angles.back().second == 0.0f;
    if (shown.empty() || noShares) {
        // Nothing to share out: one grey ring.
        shown = {{1.0f, EmptyColor}};
        angles = {{0.0f, FullTurn}};
    }
    const Vec2f c = position + dimensions * 0.5f;
    const float r = std::min(dimensions.x, dimensions.y) * 0.5f;
    const float phi = angleAbout(mouse, c);
    const float d = r > 0.0f ? vec::distance2(mouse, c) / r : INFINITY;

    std::vector<SliceShape> shapes;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const auto [start, end] = angles[k];
        if (!(start < end)) {
            log::write(log::Warn, "Piechart: slice start angle {} >= end angle {}, skipping", start, end);
            continue;
        }
        const bool hovered = d < OuterRadius && start < phi && phi < end;
        SliceShape shape{hovered ? Color::lighten(shown[k].color, 0.2f) : shown[k].color, {}};
        const float span = end - start;
        const int steps = static_cast<int>(10.0f * span + 3.0f);
        auto at = [&](int i, float radius) {
            const float theta = start + static_cast<float>(i) / static_cast<float>(steps) * span -
                                std::numbers::pi_v<float> / 2;
            return Vec2f{std::cos(theta), std::sin(theta)} * radius;
        };
        shape.triangles.reserve(static_cast<std::size_t>(steps) * 6);
        for (int i = 1; i <= steps; ++i) {
            const Vec2f prevInner = at(i - 1, InnerRadius), prevOuter = at(i - 1, OuterRadius);
            const Vec2f inner = at(i, InnerRadius), outer = at(i, OuterRadius);
            shape.triangles.insert(shape.triangles.end(), {prevInner, prevOuter, inner, inner, prevOuter, outer});
        }
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

void Piechart::draw(Painter& painter) {
    const Vec2f origin = painter.currentTransform();
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOn(canvas, origin, lastMousePosition(*this)); });
    Widget::draw(painter);
}

void Piechart::drawOn(ChartCanvas& canvas, Vec2f origin, Vec2f mouse) {
    if (canvas.pushClip(origin - Vec2f{1.0f, 1.0f}, dimensions + Vec2f{2.0f, 2.0f})) {
        if (dirty_) {
            shapes_ = buildShapes(mouse, origin);
            dirty_ = false;
        }
        const Vec2f centre = origin + dimensions * 0.5f;
        const float r = std::min(dimensions.x, dimensions.y) * 0.5f;
        std::vector<Vec2f> placed;
        for (const SliceShape& shape : shapes_) {
            placed.clear();
            for (const Vec2f p : shape.triangles) placed.push_back(centre + p * r);
            canvas.triangles(shape.color, placed);
        }
    }
    canvas.popClip();
}

bool Piechart::onEvent(Event& event) {
    if (event.kind == EventKind::MouseMove) {
        dirty_ = true;
        invalidate();
        return false;
    }
    if (event.kind != EventKind::MouseDown || event.mouse.button != MouseButton::Left) return false;
    const Vec2f m = pointerPosition(*this, event);
    if (!insideInclusive(m, cachedPosition, dimensions) || slices_.empty()) return false;
    const int hit = sliceAt(m, cachedPosition, dimensions);
    if (hit < 0) return false;
    const u32 fromEnd = static_cast<u32>(slices_.size()) - 1 - static_cast<u32>(hit);
    if (!onClick_.isLive()) return false;
    return (*onClick_.callable)(fromEnd, *this);
}

}  // namespace gui
