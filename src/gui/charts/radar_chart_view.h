#pragma once
// RadarChartView: spokes around a centre, one per value of a data row, four scale rings with
// their values, the axis names outside the rings, and a translucent polygon with an outline per
// series. Axis 0 points up and the others follow clockwise.

#include <span>
#include <string>
#include <vector>

#include "gui/charts/renderer_canvas.h"
#include "gui/widget.h"

class Texture;

namespace gui {

// The chart's geometry for a widget at a position with a size.
struct RadarGeometry {
    Vec2f centre;
    // The smaller widget side; the outer ring's radius is 0.4 of it.
    float side = 0.0f;
    // Values of the first series: the number of axes.
    std::size_t axisCount = 0;
    float maxValue = 0.0f;
    // What a value is divided by: maxValue, or without a positive value the largest magnitude
    // (so rows of zeros and negatives stay inside the rings), or 1.
    float scaleValue = 1.0f;

    float outerRadius() const { return side * 0.4f; }
    // Unit direction of axis k; (0, −1) for every axis when there are none.
    Vec2f direction(std::size_t k) const;
    // The point of value v on axis k, relative to the centre.
    Vec2f pointAt(std::size_t k, float v) const;
};

class RadarChartView : public Widget {
public:
    explicit RadarChartView(const Shared<Widget>& parent);
    ~RadarChartView() override;

    WidgetType getType() const override { return WidgetType::Graph; }
    bool onEvent(Event&) override { return false; }
    void draw(Painter& painter) override;

    void clear();
    void setAxisNames(std::vector<std::string> names) { axisNames_ = std::move(names); }
    // Empty lists are ignored.
    void addSeries(std::vector<float> values, Vec4f color);
    void addSeries(std::span<const float> values, Vec4f color);

    // Written by the chart: the number of values of its first data row.
    int spokeCount = 0;

    float maxValue() const;
    RadarGeometry geometryAt(Vec2f origin) const;
    // Outline points of a series (closing on its first point), relative to the centre.
    std::vector<Vec2f> outline(const RadarGeometry& geometry, std::size_t series) const;

    void drawOn(ChartCanvas& canvas, Vec2f origin);

    Vec4f backgroundColor{0.1f, 0.1f, 0.1f, 1.0f};
    Vec4f textColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4f lineColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    std::vector<std::vector<float>> seriesValues_;
    std::vector<std::string> axisNames_;
    std::vector<Vec4f> seriesColors_;
    // "gui/line.webp", stretched to draw lines; none headless.
    Shared<Texture> lineTexture_;
    ChartTextCache texts_;
};

}  // namespace gui
