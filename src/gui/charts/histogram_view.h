#pragma once
// HistogramView: series of values over common, increasing x positions (match times in seconds),
// drawn as bars (one per interval between neighbouring positions) or as lines, with a time axis,
// a value axis, grid lines and a hover read-out.

#include <string>
#include <vector>

#include "gui/charts/renderer_canvas.h"
#include "gui/widget.h"

namespace gui {

struct HistogramSeries {
    std::vector<float> values;
    std::string name;
    Vec4f color;
};

// The plot's mapping for a widget at a position with a size. Ranges of no extent are widened by
// one unit (a single time, all values equal), so every position maps to a finite point.
struct HistogramLayout {
    Vec2f origin;
    Vec2f size;
    float minX = 0.0f;
    float maxX = 1.0f;
    float minV = 0.0f;
    float maxV = 1.0f;

    float left() const { return origin.x + 52.0f; }
    float top() const { return origin.y + 16.0f; }
    float plotWidth() const { return size.x - 68.0f; }
    float plotHeight() const { return size.y - 56.0f; }
    float bottom() const { return top() + plotHeight(); }
    float screenX(float x) const { return left() + plotWidth() * (x - minX) / (maxX - minX); }
    float screenY(float v) const { return top() + plotHeight() * (v - maxV) / (minV - maxV); }
    // The x position under a screen x.
    float xAt(float screenXValue) const { return minX + (screenXValue - left()) * (maxX - minX) / plotWidth(); }
};

class HistogramView : public Widget {
public:
    static constexpr int ModeBars = 1;

    explicit HistogramView(const Shared<Widget>& parent);
    ~HistogramView() override;

    WidgetType getType() const override { return WidgetType::Graph; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;

    void clear();
    void setXValues(std::vector<float> xValues);
    void addSeries(std::vector<float> values, std::string name, Vec4f color);

    // (minX, maxV, maxX − minX, minV − maxV); with no series (+∞, −∞, −∞, +∞).
    Vec4f dataBounds() const;
    // The mapping for the widget at origin; empty when there is nothing to map (no positions or
    // no values).
    std::optional<HistogramLayout> layoutAt(Vec2f origin) const;

    const std::vector<HistogramSeries>& series() const { return series_; }
    const std::vector<float>& xValues() const { return xValues_; }

    void drawOn(ChartCanvas& canvas, Vec2f origin, Vec2f mouse);

    Vec4f backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4f textColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4f gridColor{0.5f, 0.5f, 0.5f, 1.0f};
    Vec4f hoverColor{0.8f, 0.8f, 0.8f, 1.0f};
    Vec4f axisColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool showHover = true;
    int mode = ModeBars;

private:
    void drawAxes(ChartCanvas& canvas, const HistogramLayout& layout);
    void drawHover(ChartCanvas& canvas, const HistogramLayout& layout, Vec2f mouse);

    std::vector<HistogramSeries> series_;
    std::vector<float> xValues_;
    ChartTextCache texts_;
};

}  // namespace gui
