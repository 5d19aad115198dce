#pragma once
// Stand-in for the statistics subsystem's pitch points chart types: the data point record and the
// data view that the three pitch chart views (points, zones, heatmap) derive from. The statistics
// chart that fills them comes with that subsystem; only what the views read is here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/charts/pitch_view_base.h"

namespace gui {

struct PitchDataPoint {
    // Pitch coordinates (pitch_mapping.h).
    Vec2f position;
    std::optional<Vec2f> endPosition;
    // Tagging location kind (tagging_location_icons.h).
    int locationKind = 0;
    Vec4f color{1.0f, 1.0f, 1.0f, 1.0f};
    // The content of the point's hover label.
    std::function<std::string()> label;
    // The chart's own value for the point.
    double value = 0.0;
};

class PitchDataView : public PitchViewBase {
public:
    using PitchViewBase::PitchViewBase;

    WidgetType getType() const override { return WidgetType::Graph; }
    // Called by the chart after it replaced the points.
    virtual void pointsChanged() {}

    // Replaces the points and tells the view.
    void setPoints(std::vector<PitchDataPoint> newPoints) {
        points = std::move(newPoints);
        pointsChanged();
    }

    std::vector<PitchDataPoint> points;
    WatcherMaster dataWatchers;
};

}  // namespace gui
