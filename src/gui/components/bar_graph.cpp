// The bar graph's data, geometry, hit tests, hover text and clicks.

#include "gui/components/bar_graph.h"

#include <algorithm>
#include <cmath>

#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/tooltip.h"
#include "util/str/value_text.h"
#include "util/text/text_cache.h"

namespace gui {

namespace {

// A hover text the graph shows and hides itself.
TooltipDesc hoverlessTooltip() {
    TooltipDesc desc;
    desc.hover = false;
    return desc;
}

bool contains(Vec4f rect, Vec2f p) {
    return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}

}  // namespace

std::string cutAtCharacter(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    // Step back over continuation bytes to the start of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

BarGraph::BarGraph(const Shared<Widget>& parent) : Widget(parent) {
    if (Root* r = root.get()) {
        fillColor = r->getColor("background_dark");
        defaultBarColor = r->getColor("accent");
        minorGridColor = r->getColor("background_light");
    }
    tooltip_ = std::make_unique<Tooltip>(*this, watchers_, hoverlessTooltip());
}

BarGraph::~BarGraph() {
    onClick_.reset();
    clickWatcher_.reset();
    tooltip_.reset();
}

// ---- data ----

u32 BarGraph::addSeries(std::vector<BarLabel> labels, std::vector<float> values, std::optional<Vec4f> color) {
    seriesStart_.push_back(static_cast<u32>(values_.size()));
    seriesCount_.push_back(static_cast<u32>(values.size()));
    values_.insert(values_.end(), values.begin(), values.end());
    // One label per value, so that labels stay aligned with the values of later series.
    labels.resize(values.size());
    barLabels_.insert(barLabels_.end(), std::make_move_iterator(labels.begin()), std::make_move_iterator(labels.end()));
    seriesColors.push_back(color.value_or(defaultBarColor));
    axisMaximum_.reset();
    return static_cast<u32>(seriesStart_.size() - 1);
}

void BarGraph::setCategoryLabels(std::vector<std::string> labels) {
    categoryLabels_ = std::move(labels);
    axisMaximum_.reset();
}

void BarGraph::clear() {
    values_.clear();
    seriesStart_.clear();
    seriesCount_.clear();
    barLabels_.clear();
    seriesColors.clear();
    axisMaximum_.reset();
}

void BarGraph::setValue(u32 slot, u32 series, float value) {
    if (series >= seriesCount() || slot >= seriesCount_[series]) return;
    values_[seriesStart_[series] + slot] = value;
    axisMaximum_.reset();
}

void BarGraph::setOnClick(WatcherMaster& owner, ClickCallable callable) {
    onClick_ = std::make_shared<ClickCallable>(std::move(callable));
    clickWatcher_ = owner.makeWatcher();
}

// ---- geometry ----

Vec2f BarGraph::plotOrigin() const {
    const float margin = horizontal ? LeftMarginRight : LeftMarginUpwards;
    return cachedPosition + Vec2f{Inset + margin, Inset};
}

Vec2f BarGraph::plotSize() const {
    const float margin = horizontal ? LeftMarginRight : LeftMarginUpwards;
    return {dimensions.x - 2.0f * Inset - margin, dimensions.y - 2.0f * Inset - BottomMargin};
}

float BarGraph::axisLength() const { return horizontal ? plotSize().x : plotSize().y; }

u32 BarGraph::slotCount() const {
    u32 slots = 0;
    for (const u32 count : seriesCount_) slots = std::max(slots, count);
    return slots;
}

float BarGraph::gridStep() const {
    const Vec2f size = plotSize();
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return 1.0f;
    float largest = 0.0f;
    for (const float v : values_) largest = std::max(largest, v);
    // A graph of nothing above zero is scaled like one whose largest value is 1.
    const float top = std::isfinite(largest) && largest > 0.0f ? std::ceil(largest) : 1.0f;
    float spacing = axisLength() / top * 5.0f;
    float step = 1.0f;
    // Bounded: a value near the float limit must not loop for ever.
    for (int i = 0; i < 64 && spacing < 50.0f; ++i) {
        spacing *= 5.0f;
        step *= 5.0f;
    }
    return step;
}

float BarGraph::axisMaximum() {
    if (axisMaximum_) return *axisMaximum_;
    float largest = 0.0f;
    for (const float v : values_) largest = std::max(largest, v);
    const float major = 5.0f * gridStep();
    const float majors = std::isfinite(largest) ? std::ceil(largest / major) : 1.0f;
    axisMaximum_ = major * std::max(1.0f, majors);
    return *axisMaximum_;
}

Vec4f BarGraph::slotRect(u32 slot) const {
    const Vec2f origin = plotOrigin();
    const Vec2f size = plotSize();
    const float slots = static_cast<float>(std::max(1u, slotCount()));
    const float j = static_cast<float>(slot);
    if (horizontal) return {origin.x, origin.y + j * size.y / slots, size.x, size.y / slots};
    return {origin.x + j * size.x / slots, origin.y, size.x / slots, size.y};
}

Vec4f BarGraph::barRect(u32 series, u32 slot) {
    const Vec4f s = slotRect(slot);
    const float n = static_cast<float>(seriesCount());
    const float i = static_cast<float>(series);
    const float extent = horizontal ? s.w : s.z;
    const float thickness = extent / n * barRatio;
    const float gap = (extent - n * thickness) / (n + 1.0f);
    const float offset = (i + 1.0f) * gap + i * thickness;
    const float fraction = valueOf(series, slot) / axisMaximum();
    if (horizontal) return {s.x, s.y + offset, fraction * s.z, thickness};
    return {s.x + offset, s.y + s.w - fraction * s.w, thickness, fraction * s.w};
}

std::vector<BarGraph::BarHit> BarGraph::barHitRects() {
    std::vector<BarHit> hits;
    hits.reserve(values_.size());
    for (u32 series = 0; series < seriesCount(); ++series) {
        for (u32 slot = 0; slot < seriesCount_[series]; ++slot) hits.push_back({barRect(series, slot), series, slot});
    }
    return hits;
}

std::optional<BarGraph::BarHit> BarGraph::barAt(Vec2f point) {
    for (const BarHit& hit : barHitRects()) {
        if (contains(hit.rect, point)) return hit;
    }
    return std::nullopt;
}

std::string BarGraph::tooltipText(u32 series, u32 slot) const {
    const std::size_t index = seriesStart_[series] + slot;
    const std::string value = formatValue(valueFormat, valueOf(series, slot));
    const auto* text = index < barLabels_.size() ? std::get_if<std::string>(&barLabels_[index]) : nullptr;
    if (!text || text->empty()) return cutAtCharacter(value, TooltipBytes);
    return cutAtCharacter(*text + "\n" + value, TooltipBytes);
}

// ---- events ----

bool BarGraph::onEvent(Event& event) {
    if (event.kind == EventKind::MouseDown && event.mouse.button == MouseButton::Left) {
        const Root* r = root.get();
        if (!r) return false;
        const std::optional<BarHit> hit = barAt(r->getMousePos());
        if (!hit || !onClick_ || !*onClick_ || !clickWatcher_ || !clickWatcher_->isValid()) return false;
        // Held for the call: the callable may replace itself.
        const Shared<ClickCallable> callable = onClick_;
        return (*callable)({hit->series, hit->slot}, valueOf(hit->series, hit->slot));
    }
    if (event.kind == EventKind::MouseMove) updateTooltip();
    return false;
}

void BarGraph::updateTooltip() {
    const Root* r = root.get();
    const std::optional<BarHit> hit = r ? barAt(r->getMousePos()) : std::nullopt;
    if (!hit) {
        tooltip_->hide();
        return;
    }
    tooltip_->setAnchor({hit->rect.x, hit->rect.y}, {hit->rect.z, hit->rect.w});
    tooltip_->setText(tooltipText(hit->series, hit->slot));
    tooltip_->show(*this, watchers_);
    invalidate();
}

bool BarGraph::ensureTexts() {
    if (axisTexts_) return true;
    Font* font = root ? root->defaultFont() : nullptr;
    if (!font) return false;
    axisTexts_ = std::make_unique<TextCache>(*font, textColor);
    valueTexts_ = std::make_unique<TextCache>(*font, textColor);
    labelTexts_ = std::make_unique<TextCache>(*font, textColor);
    return true;
}

}  // namespace gui
