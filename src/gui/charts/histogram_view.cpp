// The histogram: bounds, axes, bars or lines, and the hover read-out.

#include "gui/charts/histogram_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "gui/charts/chart_support.h"
#include "gui/painter.h"
#include "util/str/value_text.h"

namespace gui {

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

std::string timeText(float seconds) { return str::formatTimeRange(seconds, std::nullopt, false); }

float valueAt(const HistogramSeries& s, std::size_t i) { return i < s.values.size() ? s.values[i] : 0.0f; }

}  // namespace

HistogramView::HistogramView(const Shared<Widget>& parent) : Widget(parent) {}

HistogramView::~HistogramView() = default;

void HistogramView::clear() {
    xValues_.clear();
    series_.clear();
    invalidate();
}

void HistogramView::setXValues(std::vector<float> xValues) {
    clear();
    xValues_ = std::move(xValues);
    invalidate();
}

void HistogramView::addSeries(std::vector<float> values, std::string name, Vec4f color) {
    series_.push_back({std::move(values), std::move(name), color});
    invalidate();
}

Vec4f HistogramView::dataBounds() const {
    float minX = Inf, maxX = -Inf, minV = Inf, maxV = -Inf;
    for (float x : xValues_) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    for (const HistogramSeries& s : series_) {
        for (float v : s.values) {
            minV = std::min(minV, v);
            maxV = std::max(maxV, v);
        }
    }
    if (series_.empty()) return {Inf, -Inf, -Inf, Inf};
    return {minX, maxV, maxX - minX, minV - maxV};
}

std::optional<HistogramLayout> HistogramView::layoutAt(Vec2f origin) const {
    const Vec4f b = dataBounds();
    const float minX = b.x, maxV = b.y, maxX = b.x + b.z, minV = b.y + b.w;
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minV) || !std::isfinite(maxV))
        return std::nullopt;
    HistogramLayout layout{origin, dimensions, minX, maxX, minV, maxV};
    // A single position or equal values would divide by a zero range.
    if (!(layout.maxX > layout.minX)) layout.maxX = layout.minX + 1.0f;
    if (!(layout.maxV > layout.minV)) {
        layout.minV -= 0.5f;
        layout.maxV += 0.5f;
    }
    return layout;
}

void HistogramView::draw(Painter& painter) {
    const Vec2f origin = painter.currentTransform();
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOn(canvas, origin, lastMousePosition(*this)); });
    drawChildren(painter);
}

void HistogramView::drawAxes(ChartCanvas& canvas, const HistogramLayout& l) {
    const Vec2f o = l.origin, size = l.size;
    const float axisY = o.y + size.y - 24.0f;
    const float axisX = o.x + 36.0f;
    ChartText label{"", "", 12.0f, textColor};
    for (int i = 0; i <= 5; ++i) {
        const float t = l.minX + static_cast<float>(i) * (l.maxX - l.minX) / 5.0f;
        const float px = l.screenX(t);
        canvas.fillRect(gridColor, {px, o.y}, {1.0f, size.y - 24.0f});
        canvas.fillRect(axisColor, {px, axisY - 2.0f}, {1.0f, 5.0f});
        const std::string text = timeText(t);
        label.text = text;
        const Vec2f ts = canvas.textSize(label);
        canvas.text(label, {px - ts.x / 2, axisY + 5.0f});
    }
    for (int i = 0; i <= 5; ++i) {
        const float v = l.maxV + static_cast<float>(i) * (l.minV - l.maxV) / 5.0f;
        const float py = l.screenY(v);
        canvas.fillRect(gridColor, {axisX, py}, {size.x - 36.0f, 1.0f});
        canvas.fillRect(axisColor, {axisX - 2.0f, py}, {5.0f, 1.0f});
        const std::string text = fmt::format("{:.2f}", v);
        label.text = text;
        const Vec2f ts = canvas.textSize(label);
        canvas.text(label, {axisX - 5.0f - ts.x, py - ts.y / 2});
    }
}

void HistogramView::drawOn(ChartCanvas& canvas, Vec2f origin, Vec2f mouse) {
    if (canvas.pushClip(origin - Vec2f{1.0f, 1.0f}, dimensions + Vec2f{2.0f, 2.0f})) {
        canvas.fillRect(backgroundColor, origin, dimensions);
        const std::optional<HistogramLayout> layout = layoutAt(origin);
        const float plotW = dimensions.x - 68.0f, plotH = dimensions.y - 56.0f;
        if (plotW >= 0.0f && plotH >= 0.0f) {
            const float axisY = origin.y + dimensions.y - 24.0f;
            if (layout) drawAxes(canvas, *layout);
            canvas.fillRect(axisColor, {origin.x + 36.0f, axisY}, {dimensions.x - 36.0f, 1.0f});
            canvas.fillRect(axisColor, {origin.x + 36.0f, origin.y}, {1.0f, dimensions.y - 24.0f});
            if (layout) {
                for (const HistogramSeries& s : series_) {
                    for (std::size_t i = 0; i + 1 < xValues_.size(); ++i) {
                        const float x0 = layout->screenX(xValues_[i]), x1 = layout->screenX(xValues_[i + 1]);
                        const float y0 = layout->screenY(valueAt(s, i));
                        if (mode == ModeBars) {
                            canvas.fillRect({s.color.x, s.color.y, s.color.z, 0.5f}, {x0, y0},
                                            {x1 - x0, layout->bottom() - y0});
                        } else {
                            canvas.line(s.color, {x0, y0}, {x1, layout->screenY(valueAt(s, i + 1))}, 1.0f);
                        }
                    }
                }
                if (showHover && insideInclusive(mouse, origin, dimensions)) drawHover(canvas, *layout, mouse);
            }
        }
    }
    canvas.popClip();
}

void HistogramView::drawHover(ChartCanvas& canvas, const HistogramLayout& l, Vec2f mouse) {
    if (xValues_.empty() || !(l.plotWidth() > 0.0f)) return;
    const float xm = l.xAt(mouse.x);
    const std::size_t k =
        static_cast<std::size_t>(std::lower_bound(xValues_.begin(), xValues_.end(), xm) - xValues_.begin());
    const bool bars = mode == ModeBars;
    const bool inInterval = k != 0 && k < xValues_.size();
    if (bars && !inInterval) return;

    // The position whose values are read out: the interval's start for bars, the nearer one for lines.
    std::size_t at = 0;
    if (bars) {
        at = k - 1;
        canvas.fillRect({hoverColor.x, hoverColor.y, hoverColor.z, 0.7f}, {l.screenX(xValues_[k - 1]), l.top()},
                        {l.screenX(xValues_[k]) - l.screenX(xValues_[k - 1]), l.plotHeight()});
    } else {
        if (k == 0)
            at = 0;
        else if (k >= xValues_.size())
            at = xValues_.size() - 1;
        else
            at = (xm - xValues_[k - 1] < xValues_[k] - xm) ? k - 1 : k;
        for (const HistogramSeries& s : series_)
            canvas.dot(s.color, {l.screenX(xValues_[at]), l.screenY(valueAt(s, at))}, 10.0f, 10.0f);
    }

    const Vec2f box{200.0f, static_cast<float>(1 + series_.size()) * 24.0f + 10.0f};
    const Vec2f o = l.origin, size = l.size;
    if (!(size.x > box.x && size.y > box.y)) return;
    Vec2f corner{mouse.x < o.x + size.x / 2 ? mouse.x + 5.0f : mouse.x - 205.0f, mouse.y - box.y / 2};
    corner.x = std::clamp(corner.x, o.x, o.x + size.x - box.x);
    corner.y = std::clamp(corner.y, o.y, o.y + size.y - box.y);
    canvas.fillRect({0.1f, 0.1f, 0.1f, 0.9f}, corner, box);

    const std::string title = bars ? str::formatTimeRange(xValues_[k - 1], xValues_[k], false) : timeText(xm);
    const ChartText titleText{title, "thick", 12.0f, textColor};
    const Vec2f ts = canvas.textSize(titleText);
    canvas.text(titleText, {corner.x + 10.0f, corner.y + 17.0f - ts.y / 2});
    for (std::size_t row = 1; row <= series_.size(); ++row) {
        const HistogramSeries& s = series_[row - 1];
        const float rowTop = corner.y + 5.0f + 24.0f * static_cast<float>(row);
        canvas.fillRect(s.color, {corner.x + 10.0f, rowTop + 7.0f}, {10.0f, 10.0f});
        const ChartText name{s.name, "", 12.0f, textColor, 140.0f};
        canvas.text(name, {corner.x + 25.0f, rowTop + 12.0f - canvas.textSize(name).y / 2});
        const std::string value = fmt::format("{}", valueAt(s, at));
        const ChartText valueText{value, "", 12.0f, textColor, 30.0f};
        const Vec2f vs = canvas.textSize(valueText);
        canvas.text(valueText, {corner.x + 190.0f - vs.x, rowTop + 12.0f - vs.y / 2});
    }
}

bool HistogramView::onEvent(Event& event) {
    Widget::onEvent(event);
    invalidate();
    return false;
}

}  // namespace gui
