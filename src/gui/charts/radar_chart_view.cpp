// The radar chart: geometry, rings, spokes, series polygons and labels.

#include "gui/charts/radar_chart_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "gui/charts/chart_support.h"
#include "gui/painter.h"
#include "gui/root.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace gui {

Vec2f RadarGeometry::direction(std::size_t k) const {
    if (axisCount == 0) return {0.0f, -1.0f};
    const float a = std::numbers::pi_v<float> +
                    2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(axisCount);
    return {std::sin(-a), std::cos(a)};
}

Vec2f RadarGeometry::pointAt(std::size_t k, float v) const {
    return direction(k) * (v / scaleValue * outerRadius());
}

RadarChartView::RadarChartView(const Shared<Widget>& parent) : Widget(parent) {
    if (Root* r = root.get()) {
        r->findColor("background_dark", backgroundColor);
        r->findColor("text", textColor);
        if (TextureCache* cache = r->textureCache())
            lineTexture_ = cache->get(ImageSource{"gui/line.webp", false}, TextureFilter::Linear, false, 0);
    }
    if (lineTexture_ && lineTexture_->width() == 0) lineTexture_.reset();
}

RadarChartView::~RadarChartView() = default;

void RadarChartView::clear() {
    axisNames_.clear();
    seriesValues_.clear();
    seriesColors_.clear();
    spokeCount = 0;
}

void RadarChartView::addSeries(std::vector<float> values, Vec4f color) {
    if (values.empty()) return;
    seriesValues_.push_back(std::move(values));
    seriesColors_.push_back(color);
}

void RadarChartView::addSeries(std::span<const float> values, Vec4f color) {
    addSeries(std::vector<float>(values.begin(), values.end()), color);
}

float RadarChartView::maxValue() const {
    float m = 0.0f;
    for (const auto& values : seriesValues_) {
        for (float v : values) {
            if (std::isfinite(v)) m = std::max(m, v);
        }
    }
    return m;
}

RadarGeometry RadarChartView::geometryAt(Vec2f origin) const {
    RadarGeometry g;
    g.centre = origin + dimensions * 0.5f;
    g.side = std::min(dimensions.x, dimensions.y);
    g.axisCount = seriesValues_.empty() ? 0 : seriesValues_.front().size();
    g.maxValue = maxValue();
    float largestMagnitude = 0.0f;
    for (const auto& values : seriesValues_) {
        for (float v : values) {
            if (std::isfinite(v)) largestMagnitude = std::max(largestMagnitude, std::abs(v));
        }
    }
    g.scaleValue = g.maxValue > 0.0f ? g.maxValue : (largestMagnitude > 0.0f ? largestMagnitude : 1.0f);
    return g;
}

std::vector<Vec2f> RadarChartView::outline(const RadarGeometry& g, std::size_t series) const {
    const std::vector<float>& values = seriesValues_[series];
    std::vector<Vec2f> points;
    if (values.empty()) {
        for (int i = 0; i <= 32; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 32.0f;
            points.push_back({std::cos(a), std::sin(a)});
        }
        return points;
    }
    for (std::size_t i = 0; i <= values.size(); ++i) {
        const std::size_t index = i % values.size();
        points.push_back(g.pointAt(index, values[index]));
    }
    return points;
}

namespace {

// A 4-pixel line: the line picture stretched along the segment with its middle on it, or a plain
// band without the picture.
void strokeLine(ChartCanvas& canvas, const Texture* picture, Vec4f color, Vec2f from, Vec2f to) {
    constexpr float Thickness = 4.0f;
    if (!picture) {
        canvas.line(color, from, to, Thickness);
        return;
    }
    const Vec2f d = to - from;
    canvas.texture(picture, color, from, {std::hypot(d.x, d.y), Thickness}, {0.0f, 0.5f}, std::atan2(d.y, d.x));
}

}  // namespace

void RadarChartView::draw(Painter& painter) {
    drawBackground(painter);
    const Vec2f origin = painter.currentTransform();
    drawOnRenderer(*this, texts_, [&](ChartCanvas& canvas) { drawOn(canvas, origin); });
    drawChildren(painter);
}

void RadarChartView::drawOn(ChartCanvas& canvas, Vec2f origin) {
    if (canvas.pushClip(origin, dimensions)) {
        const RadarGeometry g = geometryAt(origin);
        const float s = g.side;
        const float uiScale = getScale();
        for (int i = 0; i < 4; ++i) {
            const float d = (1.0f - 0.25f * static_cast<float>(i)) * 0.8f * s;
            canvas.dot(lineColor, g.centre, d, d * uiScale);
            canvas.dot(backgroundColor, g.centre, d - 0.016f * s, d * uiScale - 0.016f * s);
        }
        const bool anySeries = !seriesValues_.empty() && g.axisCount > 0;
        if (anySeries) {
            for (int i = 0; i <= spokeCount; ++i)
                strokeLine(canvas, lineTexture_.get(), lineColor, g.centre,
                           g.centre + g.direction(static_cast<std::size_t>(i)) * g.outerRadius());
        }
        std::vector<Vec2f> fan;
        for (std::size_t k = 0; k < seriesValues_.size(); ++k) {
            const std::vector<Vec2f> points = outline(g, k);
            const Vec4f color = seriesColors_[k];
            // Fanned out from the centre: the outline of a radar row is star-shaped about it, not
            // convex, so a fan from its first point would cover parts outside it.
            fan.clear();
            for (std::size_t i = 1; i < points.size(); ++i)
                fan.insert(fan.end(), {g.centre, g.centre + points[i - 1], g.centre + points[i]});
            canvas.triangles({color.x, color.y, color.z, color.w * 0.2f}, fan);
            for (std::size_t i = 1; i < points.size(); ++i) {
                strokeLine(canvas, lineTexture_.get(), color, g.centre + points[i - 1], g.centre + points[i]);
                canvas.dot(color, g.centre + points[i - 1], 4.0f, 4.0f * uiScale);
            }
        }
        if (g.axisCount > 0) {
            for (std::size_t k = 1; k <= axisNames_.size(); ++k) {
                const std::string& name = axisNames_[k % axisNames_.size()];
                const Vec2f d = g.direction(k);
                const Vec2f anchor = g.centre + d * (g.outerRadius() + 8.0f);
                const ChartText text{name, "thick", 14.0f, textColor, 96.0f};
                const Vec2f size = canvas.textSize(text);
                Vec2f at = anchor;
                if (std::abs(d.y) < 3.0f * std::abs(d.x)) {
                    if (d.x < 0.0f) at.x -= size.x;
                    at.y -= size.y / 2;
                } else {
                    at.x -= size.x / 2;
                    if (d.y < 0.0f) at.y -= size.y;
                }
                canvas.text(text, {std::round(at.x), std::round(at.y)});
            }
        }
        if (anySeries) {
            for (int j = 1; j <= 4; ++j) {
                const std::string value = fmt::format("{:.0f}", g.maxValue * 0.25f * static_cast<float>(j));
                const Vec2f at = g.centre + Vec2f{0.0f, -g.outerRadius() * 0.25f * static_cast<float>(j) + 3.0f};
                canvas.text({value, "", 14.0f, textColor}, {std::round(at.x), std::round(at.y)});
            }
        }
    }
    canvas.popClip();
}

}  // namespace gui
