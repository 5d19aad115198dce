// The render pass of a timeline: the rows, then the overlays of a drag (overlap regions with
// their cursor, the snap line and box), the dimming veil and the highlights editors put on bars.

#include <algorithm>

#include "cards/timeline/entity_shader.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_state.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/player_host.h"
#include "gui/easing.h"
#include "gui/native_window.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/render/renderer.h"

namespace {

constexpr i64 PermanentExpiry = 4294967295LL;

}  // namespace

void Timeline::highlight(TimelineEntity* entity, u32 milliseconds) {
    p_->highlights[entity] = {now() + static_cast<i64>(milliseconds), false};
}

void Timeline::highlightPermanent(TimelineEntity* entity) { p_->highlights[entity] = {PermanentExpiry, true}; }

void Timeline::removeHighlight(TimelineEntity* entity) { p_->highlights.erase(entity); }

void Timeline::clearHighlights() { p_->highlights.clear(); }

const TimelineHighlight* Timeline::highlightOf(const TimelineEntity* entity) const {
    auto it = p_->highlights.find(const_cast<TimelineEntity*>(entity));
    return it == p_->highlights.end() ? nullptr : &it->second;
}

float Timeline::highlightMargin(const TimelineHighlight& entry, i64 remaining) {
    if (entry.persistent) return 4.0f;
    const float t = static_cast<float>(std::min<i64>(remaining, 1500)) / 1500.0f;
    return 40.0f * gui::ease(gui::Easing::InQuad, t);
}

void Timeline::render(gui::Painter& painter, TimelineArea& area, TimelineView& view, bool dimmed) {
    P& p = *p_;
    gui::Widget& areaWidget = area.widget();
    gui::Root* root = areaWidget.root.get();
    if (!p.labelRefreshConnected && root && root->onScaleChanged) {
        root->onScaleChanged->connect(p.labelRefresh, [this, root] { refreshLabelSizes(root->getScale()); });
        p.labelRefreshConnected = true;
    }
    gui::RendererBackend* backend = gui::rendererBackendOf(areaWidget);
    const float scale = areaWidget.getScale();
    if (backend) {
        if (EntityShader* shader = host_.entityShader(); shader && shader->program.isLinked()) {
            shader->program.use();
            shader->program.setUniformFloat(shader->pixelSize, 1.0f / scale);
        }
    }
    const Vec2f origin = painter.currentTransform();
    const float w = areaWidget.dimensions.x;
    const float h = areaWidget.dimensions.y;
    const float v = area.verticalOffset();
    const float rh = options_.rowHeight;
    for (u32 i = 0; i < p.rows.size(); ++i) paintTrack(painter, area, view, p.rows[i].get(), i, origin, w);

    const TimelineEditState& edit = p.edit;
    if (edit.overlapRegions.empty()) {
        p.overlapCursor.reset();
    } else {
        if (!p.overlapCursor) {
            gui::PhysicalWindow* window = areaWidget.getPhysicalWindow();
            if (gui::NativeWindow* native = window ? window->nativeWindow() : nullptr) {
                p.overlapCursor = native->holdImageCursor("cursors/overlapping.webp", {0.5f, 0.5f});
            }
        }
        if (backend) {
            for (const TimelineOverlapRegion& region : edit.overlapRegions) {
                const float x0 = view.timeToPixel(region.start);
                const float x1 = view.timeToPixel(region.end);
                backend->drawRoundedRectBorderedAt({1, 0, 0, 0.1f},
                                                   {origin.x + x0, origin.y + v + static_cast<float>(region.row) * rh},
                                                   {x1 - x0, rh}, false, 5.0f, 2.0f, {1, 0, 0, 1}, 1.0f / scale);
            }
        }
    }
    if (edit.snapShown && backend) {
        backend->fillRect(p.accent, {origin.x + view.timeToPixel(edit.snapTime) - 1.0f, origin.y}, {2.0f, h});
        const float x0 = view.timeToPixel(edit.movedStart);
        const float x1 = view.timeToPixel(edit.movedEnd);
        backend->drawRoundedRectBorderedAt(
            {1, 1, 1, 0.15f}, {origin.x + x0 - 4.0f, origin.y + v + static_cast<float>(edit.snapRow) * rh - 4.0f},
            {x1 - x0 + 8.0f, rh + 8.0f}, false, 5.0f, 2.0f, {1, 1, 1, 1}, 1.0f / scale);
    }
    if (dimmed && backend) backend->fillRect({0.2f, 0.2f, 0.2f, 0.5f}, origin, {w, h});

    if (p.highlights.empty()) return;
    const i64 current = now();
    for (auto it = p.highlights.begin(); it != p.highlights.end();) {
        const i64 remaining = it->second.expiry - current;
        if (remaining <= 0) {
            it = p.highlights.erase(it);
            continue;
        }
        const TimelineEntity* e = it->first;
        const float fade = static_cast<float>(std::min<i64>(remaining, 500)) / 500.0f;
        const float y = origin.y + v + static_cast<float>(trackIndex(e->track)) * rh;
        const float x0 = view.timeToPixel(e->start);
        const float x1 = view.timeToPixel(e->end);
        const float m = highlightMargin(it->second, remaining);
        if (backend) {
            backend->fillRect({1, 1, 1, 0.5f * fade}, {origin.x + x0, y}, {x1 - x0, rh});
            backend->renderer().drawRectOutline({1, 1, 1, fade}, {origin.x + x0 - m, y - m},
                                                {x1 - x0 + 2.0f * m, rh + 2.0f * m}, 2.0f);
        }
        ++it;
    }
    view.widget().invalidate();
}
