#pragma once
// Stand-in for the statistics bar chart widget of the GUI components subsystem, which brings the
// real one (its events, click callback and full look). It holds what the charts hand it: series
// of values (value i of every series forms group i) and the group labels, and draws plain grouped
// bars with a value axis whose top is worked out at the draw after it was dropped.

#include <string>
#include <vector>

#include "gui/charts/renderer_canvas.h"
#include "gui/widget.h"

namespace gui {

class BarChartView : public Widget {
public:
    struct Series {
        std::vector<float> values;
        Vec4f color;
        std::string name;
    };

    explicit BarChartView(const Shared<Widget>& parent);
    ~BarChartView() override;

    WidgetType getType() const override { return WidgetType::Graph; }
    void draw(Painter& painter) override;
    // Nothing to build late.
    void init() override {}

    // Takes the caller's list over (leaving it empty) and drops the axis top; asks for no layout
    // or redraw: the labels show at the next draw.
    void setGroupLabels(std::vector<std::string>&& labels);
    // Removes the series and the axis top; keeps the labels.
    void clear();
    void addSeries(std::vector<float> values, Vec4f color, std::string name = {});

    const std::vector<std::string>& groupLabels() const { return groupLabels_; }
    const std::vector<Series>& series() const { return series_; }
    std::size_t groupCount() const;
    float axisTop() const { return axisTop_; }
    bool axisTopValid() const { return axisTopValid_; }

    // Bars run horizontally (labels beside the rows) or stand (labels below the columns).
    bool horizontal = false;
    bool showLabels = true;
    Vec4f textColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4f axisColor{0.6f, 0.6f, 0.6f, 1.0f};

    void drawOn(ChartCanvas& canvas, Vec2f origin);

private:
    std::vector<Series> series_;
    std::vector<std::string> groupLabels_;
    float axisTop_ = 0.0f;
    bool axisTopValid_ = false;
    ChartTextCache texts_;
};

// The top of a value axis for the largest value: the next step of 1, 2 or 5 times a power of ten
// at or above it (1 for no positive value).
float niceAxisTop(float largest);

}  // namespace gui
