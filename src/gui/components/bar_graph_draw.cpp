// Drawing of the bar graph: background, grid with its value texts, bars, value texts, category
// labels and the slot ticks.

#include <cmath>

#include "gui/components/bar_graph.h"
#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/color.h"
#include "util/str/value_text.h"
#include "util/text/text.h"
#include "util/text/text_cache.h"

namespace gui {

namespace {

constexpr u32 kTextPoints = 12;
constexpr float kTickLength = 5.0f;
constexpr float kTextGap = 8.0f;

bool containsInclusive(Vec4f rect, Vec2f p) {
    return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}

}  // namespace

void BarGraph::draw(Painter& painter) {
    RendererBackend* backend = rendererBackendOf(*this);
    const Vec2f position = painter.currentTransform();
    {
        ScissorScope clip(backend, *this, position);
        if (backend && clip.visible()) {
            backend->fillRect(fillColor, position, dimensions);
            const Vec2f size = plotSize();
            if (!values_.empty() && size.x > 0.0f && size.y > 0.0f) drawGrid();
            for (u32 slot = 0, slots = slotCount(); slot < slots; ++slot) {
                drawSlot(slot);
                if (slot + 1 == slots) continue;
                const Vec4f s = slotRect(slot);
                const Vec2f origin = plotOrigin();
                if (horizontal) {
                    backend->fillRect(majorGridColor, {origin.x - kTickLength, s.y + s.w}, {kTickLength, 1.0f});
                } else {
                    backend->fillRect(majorGridColor, {s.x + s.z, origin.y + size.y}, {1.0f, kTickLength});
                }
            }
            if (axisTexts_) {
                axisTexts_->sweep();
                valueTexts_->sweep();
                labelTexts_->sweep();
            }
        }
    }
    drawChildren(painter);
}

void BarGraph::drawGrid() {
    RendererBackend& backend = *rendererBackendOf(*this);
    const Vec2f origin = plotOrigin();
    const Vec2f size = plotSize();
    const float step = gridStep();
    const float spacing = axisLength() / axisMaximum() * step;
    if (!(spacing > 0.0f)) return;
    const bool texts = ensureTexts();
    const float bottom = origin.y + size.y;
    for (u32 k = 0;; ++k) {
        const bool major = k % 5 == 0;
        const Vec4f color = major ? majorGridColor : minorGridColor;
        if (horizontal) {
            const float x = origin.x + static_cast<float>(k) * spacing;
            if (!(x < origin.x + size.x + 1.0f)) break;
            backend.fillRect(color, {x, origin.y}, {1.0f, size.y});
            continue;
        }
        const float y = bottom - static_cast<float>(k) * spacing;
        if (!(y >= origin.y - 1.0f)) break;
        backend.fillRect(color, {origin.x, y}, {size.x, 1.0f});
        if (!major || !texts) continue;
        // k × step is the line's value exactly; measuring it back from y could print 14 for 15.
        ::Text& text = axisTexts_->get(formatValue(valueFormat, static_cast<float>(k) * step));
        text.setPtSize(kTextPoints);
        text.setColor(textColor);
        const Vec2f extent = text.scaledSize(1.0f);
        text.draw({std::round(origin.x - kTextGap - extent.x), std::round(y - extent.y * 0.5f)}, 1.0f);
    }
}

void BarGraph::drawSlot(u32 slot) {
    RendererBackend& backend = *rendererBackendOf(*this);
    const Root* r = root.get();
    const Vec2f mouse = r ? r->getMousePos() : Vec2f{NeverDrawn, NeverDrawn};
    const float scale = getScale();
    const bool texts = ensureTexts();
    const u32 points = static_cast<u32>(static_cast<float>(kTextPoints) * scale);

    for (u32 series = 0; series < seriesCount(); ++series) {
        if (slot >= seriesCount_[series]) continue;
        const Vec4f bar = barRect(series, slot);
        const Vec4f color = containsInclusive(bar, mouse) ? Color::lighten(seriesColors[series], 0.2f) : seriesColors[series];
        backend.fillRect(color, {bar.x, bar.y}, {bar.z, bar.w});
        const float value = valueOf(series, slot);
        if (!(value > 0.0f) || !texts) continue;
        ::Text& text = valueTexts_->get(formatValue(valueFormat, value));
        text.setPtSize(points);
        text.setColor(textColor);
        const Vec2f extent = text.scaledSize(scale);
        const Vec2f at = horizontal ? Vec2f{bar.x + bar.z + kTextGap, bar.y + bar.w * 0.5f - extent.y * 0.5f}
                                    : Vec2f{bar.x + bar.z * 0.5f - extent.x * 0.5f, bar.y - kTextGap - extent.y};
        text.draw(snapToPixels(at, scale), scale);
    }

    if (!showCategoryLabels || slot >= categoryLabels_.size() || !texts) return;
    const Vec4f s = slotRect(slot);
    ::Text& label = labelTexts_->get(categoryLabels_[slot]);
    label.setPtSize(points);
    label.setColor(textColor);
    label.setEllipsis(true);
    label.setBreakWidth(static_cast<u32>(std::max(0.0f, (horizontal ? LeftMarginRight : s.z) * scale)));
    const Vec2f extent = label.scaledSize(scale);
    const Vec2f at = horizontal ? Vec2f{s.x - extent.x - kTextGap, s.y + s.w * 0.5f - extent.y * 0.5f}
                                : Vec2f{s.x + s.z * 0.5f - extent.x * 0.5f, s.y + s.w + kTextGap};
    label.draw(snapToPixels(at, scale), scale);
}

}  // namespace gui
