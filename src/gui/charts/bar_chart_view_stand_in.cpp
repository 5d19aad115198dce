#include "gui/charts/bar_chart_view_stand_in.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "gui/charts/chart_support.h"
#include "gui/painter.h"

namespace gui {

float niceAxisTop(float largest) {
    if (!(largest > 0.0f) || !std::isfinite(largest)) return 1.0f;
    const float power = std::pow(10.0f, std::floor(std::log10(largest)));
    for (float step : {1.0f, 2.0f, 5.0f, 10.0f}) {
        if (step * power >= largest) return step * power;
    }
    return 10.0f * power;
}

BarChartView::BarChartView(const Shared<Widget>& parent) : Widget(parent) {}

BarChartView::~BarChartView() = default;

void BarChartView::setGroupLabels(std::vector<std::string>&& labels) {
    groupLabels_ = std::exchange(labels, {});
    axisTopValid_ = false;
}

void BarChartView::clear() {
    series_.clear();
    axisTop_ = 0.0f;
    axisTopValid_ = false;
}

void BarChartView::addSeries(std::vector<float> values, Vec4f color, std::string name) {
    series_.push_back({std::move(values), color, std::move(name)});
    axisTopValid_ = false;
}

std::size_t BarChartView::groupCount() const {
    std::size_t n = 0;
    for (const Series& s : series_) n = std::max(n, s.values.size());
    return n;
}

void BarChartView::draw(Painter& painter) {
    drawBackground(painter);
    const Vec2f origin = painter.currentTransform();
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOn(canvas, origin); });
    drawChildren(painter);
}

void BarChartView::drawOn(ChartCanvas& canvas, Vec2f origin) {
    if (!axisTopValid_) {
        float largest = 0.0f;
        for (const Series& s : series_) {
            for (float v : s.values) largest = std::max(largest, v);
        }
        axisTop_ = niceAxisTop(largest);
        axisTopValid_ = true;
    }
    const std::size_t groups = groupCount();
    if (canvas.pushClip(origin, dimensions) && groups > 0 && !series_.empty()) {
        // Room for labels along the category axis and the value ticks along the other.
        const float labelBand = showLabels ? (horizontal ? 90.0f : 22.0f) : 0.0f;
        const Vec2f plotOrigin = origin + Vec2f{horizontal ? labelBand : 36.0f, 8.0f};
        const Vec2f plotSize{dimensions.x - (horizontal ? labelBand : 36.0f) - 8.0f,
                             dimensions.y - 8.0f - (horizontal ? 20.0f : labelBand)};
        if (plotSize.x > 0.0f && plotSize.y > 0.0f) {
            const float across = horizontal ? plotSize.y : plotSize.x;
            const float length = horizontal ? plotSize.x : plotSize.y;
            const float groupSpan = across / static_cast<float>(groups);
            const float barSpan = groupSpan * 0.8f / static_cast<float>(series_.size());
            for (std::size_t g = 0; g < groups; ++g) {
                const float groupStart = groupSpan * (static_cast<float>(g) + 0.1f);
                for (std::size_t k = 0; k < series_.size(); ++k) {
                    const Series& s = series_[k];
                    if (g >= s.values.size()) continue;
                    const float extent = std::clamp(s.values[g] / axisTop_, 0.0f, 1.0f) * length;
                    const float at = groupStart + barSpan * static_cast<float>(k);
                    if (horizontal)
                        canvas.fillRect(s.color, plotOrigin + Vec2f{0.0f, at}, {extent, barSpan * 0.9f});
                    else
                        canvas.fillRect(s.color, plotOrigin + Vec2f{at, length - extent}, {barSpan * 0.9f, extent});
                }
                if (!showLabels || g >= groupLabels_.size()) continue;
                const ChartText label{groupLabels_[g], "", 12.0f, textColor, horizontal ? labelBand - 6.0f : groupSpan};
                const Vec2f size = canvas.textSize(label);
                const float middle = groupSpan * (static_cast<float>(g) + 0.5f);
                if (horizontal)
                    canvas.text(label, {origin.x + labelBand - 6.0f - size.x, plotOrigin.y + middle - size.y / 2});
                else
                    canvas.text(label, {plotOrigin.x + middle - size.x / 2, plotOrigin.y + length + 4.0f});
            }
            const std::string top = fmt::format("{}", axisTop_);
            const ChartText topText{top, "", 11.0f, textColor};
            const Vec2f ts = canvas.textSize(topText);
            if (horizontal) {
                canvas.fillRect(axisColor, {plotOrigin.x, plotOrigin.y + across}, {length, 1.0f});
                canvas.text(topText, {plotOrigin.x + length - ts.x, plotOrigin.y + across + 3.0f});
            } else {
                canvas.fillRect(axisColor, {plotOrigin.x - 1.0f, plotOrigin.y}, {1.0f, length});
                canvas.text(topText, {plotOrigin.x - 4.0f - ts.x, plotOrigin.y - ts.y / 2});
            }
        }
    }
    canvas.popClip();
}

}  // namespace gui
