// The heatmap view: generation of the density picture, its drawing and the press test.

#include "gui/charts/pitch_heatmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/charts/chart_support.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "util/log.h"
#include "util/math/vec.h"
#include "util/render/texture.h"

namespace gui {

PitchHeatmap::PitchHeatmap(const Shared<Widget>& parent, Shared<visual::Pitch> pitch) : PitchDataView(parent) {
    setPitch(std::move(pitch));
}

PitchHeatmap::~PitchHeatmap() = default;

void PitchHeatmap::setColors(Vec4f colorMin, Vec4f colorMax) {
    colorMin_ = colorMin;
    colorMax_ = colorMax;
    dirty_ = true;
}

void PitchHeatmap::setIntensity(float intensity) {
    // A base of 1 or less has no positive logarithm, which the cell scale divides by.
    intensity_ = std::max(intensity, MinHeatmapIntensity);
    dirty_ = true;
}

void PitchHeatmap::setOnClick(Shared<Watcher> watcher, Shared<ClickCallback> callback) {
    clickWatcher_ = std::move(watcher);
    onClick_ = std::move(callback);
}

void PitchHeatmap::draw(Painter& painter) {
    PitchDataView::draw(painter);
    const Vec2f origin = painter.currentTransform();
    const Vec2f mouse = lastMousePosition(*this) - origin;
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOverlay(canvas, origin, mouse); });
}

void PitchHeatmap::generate(ChartCanvas& canvas, const PitchRectF& fullImage) {
    const auto size = heatmapGridSize(fullImage.size, isVertical());
    log::write(log::Trace, "generating heatmap with {} points size=({}, {}) color_min=({}, {}, {}, {}) "
               "color_max=({}, {}, {}, {}) intensity={}",
               points.size(), size.x, size.y, colorMin_.x, colorMin_.y, colorMin_.z, colorMin_.w, colorMax_.x,
               colorMax_.y, colorMax_.z, colorMax_.w, intensity_);
    std::vector<Vec2f> positions;
    positions.reserve(points.size());
    for (const PitchDataPoint& p : points) positions.push_back(p.position);
    grid_ = computeHeatmapGrid(positions, size.x, size.y, intensity_);
    if (!grid_.cells.empty()) {
        float largest = 0.0f;
        for (float c : grid_.cells) largest = std::max(largest, c);
        log::write(log::Trace, "old max: {},  new max: {}", grid_.largest, largest);
    }
    const std::vector<u8> pixels = heatmapPixels(grid_, colorMin_, colorMax_);
    canvas.uploadRgba(heatmapTexture_, pixels, grid_.width, grid_.height);
    dirty_ = false;
}

void PitchHeatmap::drawOverlay(ChartCanvas& canvas, Vec2f origin, Vec2f mouse) {
    const PitchRectF p = pitchRect();
    const bool visible = canvas.pushClip(origin + p.position, p.size);
    if (visible && !points.empty()) {
        const PitchRectF full = fullImageRect(origin);
        if (dirty_) generate(canvas, full);
        const Vec4f white{1.0f, 1.0f, 1.0f, 1.0f};
        if (!isVertical()) {
            canvas.texture(heatmapTexture_.get(), white, full.position, full.size, {0.0f, 0.0f}, 0.0f);
        } else {
            // The grid lies in the pitch's own orientation: turned a quarter turn onto the view.
            canvas.texture(heatmapTexture_.get(), white, {full.position.x + full.size.x, full.position.y},
                           {full.size.y, full.size.x}, {0.0f, 0.0f}, std::numbers::pi_v<float> / 2.0f);
        }
        for (const PitchDataPoint& point : points) {
            const Vec2f at = toWidget(point.position);
            if (vec::distance2(at, mouse) < PickRadius) canvas.dot({1.0f, 1.0f, 1.0f, 0.3f}, origin + at, 3.0f, 3.0f);
        }
    }
    canvas.popClip();
}

bool PitchHeatmap::onEvent(Event& event) {
    if (event.kind != EventKind::MouseDown) return false;
    const Vec2f mouse = pointerPosition(*this, event) - cachedPosition;
    const PitchRectF p = pitchRect();
    if (!insideInclusive(mouse, p.position, p.size)) return false;
    if (!onClick_ || !*onClick_ || !clickWatcher_ || !clickWatcher_->isValid()) return false;
    std::vector<std::reference_wrapper<const PitchDataPoint>> near;
    for (const PitchDataPoint& point : points) {
        if (vec::distance2(toWidget(point.position), mouse) < PickRadius) near.emplace_back(point);
    }
    if (near.empty()) return false;
    (*onClick_)(near);
    return true;
}

}  // namespace gui
