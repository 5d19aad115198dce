#pragma once
// Piechart: the pie chart of the statistics reports, drawn as a ring. The slice under the mouse is
// lightened, and a left press on a slice is reported to the chart.
//
// Angles run from 12 o'clock clockwise on screen; each slice takes its share of the sum of the
// values. The click callback receives the slice index counted from the END of the list (the last
// slice added is 0): the statistics charts add their values in reverse and rely on it.

#include <utility>
#include <vector>

#include "gui/callback_slot.h"
#include "gui/charts/renderer_canvas.h"
#include "gui/widget.h"

namespace gui {

class Piechart : public Widget {
public:
    using ClickCallback = bool(u32 indexFromEnd, Piechart& chart);

    struct Slice {
        float value = 0.0f;
        Vec4f color;
    };
    // One drawn slice: triangles in units of half the smaller widget side, around the centre.
    struct SliceShape {
        Vec4f color;
        std::vector<Vec2f> triangles;
    };

    static constexpr float FullTurn = 6.2831855f;
    // Presses and hovering count inside this fraction of half the smaller side.
    static constexpr float OuterRadius = 0.8f;
    static constexpr float InnerRadius = 0.4f;
    static constexpr Vec4f EmptyColor{0.5f, 0.5f, 0.5f, 1.0f};

    explicit Piechart(const Shared<Widget>& parent);
    ~Piechart() override;

    WidgetType getType() const override { return WidgetType::Graph; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void init() override {}

    void clearSlices();
    void addSlice(Vec4f color, float value);
    void setOnClick(WatcherMaster& owner, Func<ClickCallback> callback);

    const std::vector<Slice>& slices() const { return slices_; }
    // (start, end) per slice in slice order; all (0, 0) when the values add up to 0.
    std::vector<std::pair<float, float>> sliceAngles() const;
    // Angle of p about the centre c, 0 to 2π from 12 o'clock clockwise.
    static float angleAbout(Vec2f p, Vec2f c);
    // The first slice at the point (window units) for a chart at position with the size; -1 for none.
    int sliceAt(Vec2f point, Vec2f position, Vec2f size) const;
    // The shapes for the mouse position (window units) with the chart at position.
    std::vector<SliceShape> buildShapes(Vec2f mouse, Vec2f position) const;
    bool isDirty() const { return dirty_; }

    void drawOn(ChartCanvas& canvas, Vec2f origin, Vec2f mouse);

private:
    bool dirty_ = true;
    std::vector<Slice> slices_;
    std::vector<SliceShape> shapes_;
    CallbackSlot<ClickCallback> onClick_;
    ChartTextCache texts_;
};

}  // namespace gui
