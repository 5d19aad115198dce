// The zones view: counting, colours, drawing and the press on a zone.

#include "gui/charts/pitch_zones_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "gui/charts/chart_support.h"
#include "visual/pitch/pitch.h"
#include "gui/event.h"
#include "gui/painter.h"
#include "util/color.h"
#include "util/log.h"

namespace gui {

PitchZonesView::PitchZonesView(const Shared<Widget>& parent, Shared<visual::Pitch> pitch) : PitchDataView(parent) {
    setPitch(std::move(pitch));
}

PitchZonesView::~PitchZonesView() = default;

void PitchZonesView::setRowDividers(std::optional<std::vector<float>> dividers) { rowDividers_ = std::move(dividers); }

void PitchZonesView::setColumnDividers(std::optional<std::vector<float>> dividers) {
    columnDividers_ = std::move(dividers);
}

void PitchZonesView::setOnClick(Shared<Watcher> watcher, Shared<ClickCallback> callback) {
    clickWatcher_ = std::move(watcher);
    onClick_ = std::move(callback);
}

std::vector<float> PitchZonesView::rowDividerList() const {
    if (rowDividers_) return completeDividers(*rowDividers_);
    return completeDividers(pitch() ? pitch()->hgrid.values() : std::vector<float>{});
}

std::vector<float> PitchZonesView::columnDividerList() const {
    if (columnDividers_) return completeDividers(*columnDividers_);
    return completeDividers(pitch() ? pitch()->vgrid.values() : std::vector<float>{});
}

GenericVec::Vec2<u32> PitchZonesView::zoneCount() const {
    const ZoneGrid grid = zoneGrid();
    return {grid.columnCount(), grid.rowCount()};
}

PitchRectF PitchZonesView::zoneScreenRect(const ZoneGrid& grid, u32 column, u32 row, Vec2f origin) const {
    const PitchFrame f = frame();
    const Vec4f z = grid.zoneRect(column, row);
    const Vec2f a = f.toWidget({z.x * f.aspect(), z.y}) + origin;
    const Vec2f b = f.toWidget({(z.x + z.z) * f.aspect(), z.y + z.w}) + origin;
    const Vec2f low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2f high{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {low, high - low};
}

std::vector<u64> PitchZonesView::zoneCounts() const {
    std::vector<Vec2f> positions;
    positions.reserve(points.size());
    for (const PitchDataPoint& p : points) positions.push_back(p.position);
    return zoneGrid().count(positions, frame().aspect());
}

Vec4f PitchZonesView::zoneColor(float share, bool hovered) {
    Vec4f color = share < 0.75f ? Color::mixGamma(share / 0.75f, EmptyColor, MiddleColor)
                                : Color::mixGamma((share - 0.75f) * 4.0f, MiddleColor, FullColor);
    if (hovered) color = Color::mixGamma(share < 0.2f ? 0.3f : 0.1f, color, {1.0f, 1.0f, 1.0f, 1.0f});
    return color;
}

void PitchZonesView::draw(Painter& painter) {
    PitchDataView::draw(painter);
    const Vec2f origin = painter.currentTransform();
    const Vec2f mouse = lastMousePosition(*this);
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOverlay(canvas, origin, mouse); });
}

void PitchZonesView::drawOverlay(ChartCanvas& canvas, Vec2f origin, Vec2f mouse) {
    if (!pitch()) return;
    const ZoneGrid grid = zoneGrid();
    const std::vector<u64> counts = zoneCounts();
    const u64 maxCount = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    const PitchRectF p = pitchRect();
    if (canvas.pushClip(origin + p.position, p.size)) {
        const u32 nc = grid.columnCount();
        for (u32 r = 0; r < grid.rowCount(); ++r) {
            for (u32 c = 0; c < nc; ++c) {
                const u64 count = counts[std::size_t{r} * nc + c];
                const float share = maxCount == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(maxCount);
                const PitchRectF zone = zoneScreenRect(grid, c, r, origin);
                canvas.fillRect(zoneColor(share, insideInclusive(mouse, zone.position, zone.size)), zone.position,
                                zone.size);
                if (count == 0) continue;
                const std::string label = fmt::format("{}", count);
                const ChartText text{label, "", 24.0f, {0.0f, 0.0f, 0.0f, 1.0f}};
                const Vec2f size = canvas.textSize(text);
                canvas.text(text, zone.position + (zone.size - size) * 0.5f);
            }
        }
        const PitchFrame f = frame();
        const Vec4f lineColor{0.0f, 0.0f, 0.0f, 0.1f};
        for (std::size_t i = 1; i + 1 < grid.rows.size(); ++i) {
            const float y = grid.rows[i];
            canvas.line(lineColor, origin + f.toWidget({0.0f, y}), origin + f.toWidget({f.aspect(), y}), 3.0f);
        }
        for (std::size_t i = 1; i + 1 < grid.columns.size(); ++i) {
            const float x = grid.columns[i] * f.aspect();
            canvas.line(lineColor, origin + f.toWidget({x, 0.0f}), origin + f.toWidget({x, 1.0f}), 3.0f);
        }
    }
    canvas.popClip();
}

bool PitchZonesView::onEvent(Event& event) {
    if (event.kind == EventKind::MouseMove) {
        invalidate();
        return false;
    }
    if (event.kind != EventKind::MouseDown) return false;
    const Vec2f mouse = pointerPosition(*this, event);
    const Vec2f onPitch = toPitch(mouse - cachedPosition);
    log::write(log::Trace, "mouse pos pitch: ({}, {})", onPitch.x, onPitch.y);
    if (!pitch() || !onClick_ || !*onClick_ || !clickWatcher_ || !clickWatcher_->isValid()) return false;
    const ZoneGrid grid = zoneGrid();
    const float aspect = frame().aspect();
    for (u32 r = 0; r < grid.rowCount(); ++r) {
        for (u32 c = 0; c < grid.columnCount(); ++c) {
            const PitchRectF zone = zoneScreenRect(grid, c, r, cachedPosition);
            if (!insideInclusive(mouse, zone.position, zone.size)) continue;
            log::write(log::Trace, "Clicked zone {},{}", r, c);
            std::vector<std::reference_wrapper<const PitchDataPoint>> inZone;
            for (const PitchDataPoint& point : points) {
                if (grid.contains(c, r, {point.position.x / aspect, point.position.y})) inZone.emplace_back(point);
            }
            (*onClick_)(inZone);
            return true;
        }
    }
    return false;
}

}  // namespace gui
