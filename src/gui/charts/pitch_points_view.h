#pragma once
// PitchPointsView: the points view of the pitch points chart. Every data point is drawn as a
// location marker (location_marker_painter.h) with dots at its start and end; hovering a marker
// shows the point's label, and a press on a marker hands that point to the chart.

#include "gui/callback_slot.h"
#include "gui/charts/location_marker_painter.h"
#include "gui/charts/pitch_data_view.h"
#include "gui/charts/renderer_canvas.h"

namespace gui {

class TextLabelStandIn;

class PitchPointsView : public PitchDataView {
public:
    // A marker is hit closer than this, in pixels.
    static constexpr float HitDistance = 10.0f;

    PitchPointsView(const Shared<Widget>& parent, Shared<visual::Pitch> pitch);
    ~PitchPointsView() override;

    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;

    void setOnClick(WatcherMaster& owner, Func<void(const PitchDataPoint&)> callback);

    // The first point in data order hit at the widget-local position; null when none is.
    const PitchDataPoint* pointAt(Vec2f local) const;
    // The marker painter for the view drawn at origin.
    LocationMarkerPainter markerPainter(Vec2f origin) const;
    // The label shown now (null when none is).
    TextLabelStandIn* hoverLabel() const { return hoverLabel_.get(); }

    void drawOverlay(ChartCanvas& canvas, Vec2f origin);

private:
    void dropLabel();

    CallbackSlot<void(const PitchDataPoint&)> onClick_;
    Shared<TextLabelStandIn> hoverLabel_;
    ChartTextCache texts_;
};

}  // namespace gui
