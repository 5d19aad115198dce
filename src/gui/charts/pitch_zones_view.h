#pragma once
// PitchZonesView: the zones view of the pitch points chart. It divides the pitch into a grid of
// zones (pitch_zones.h), colours each by its share of the largest count, writes the count in it,
// and on a press hands the points of the pressed zone to the chart.

#include <functional>
#include <optional>
#include <vector>

#include "gui/charts/pitch_data_view.h"
#include "gui/charts/pitch_zones.h"
#include "gui/charts/renderer_canvas.h"

namespace gui {

class PitchZonesView : public PitchDataView {
public:
    using ClickCallback = Func<void(const std::vector<std::reference_wrapper<const PitchDataPoint>>&)>;

    static constexpr Vec4f EmptyColor{0.0f, 0.5f, 0.0f, 0.0f};
    static constexpr Vec4f MiddleColor{0.94902f, 0.92157f, 0.14118f, 0.8f};
    static constexpr Vec4f FullColor{0.97647f, 0.35686f, 0.20392f, 0.8f};

    PitchZonesView(const Shared<Widget>& parent, Shared<visual::Pitch> pitch);
    ~PitchZonesView() override;

    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;

    // An empty optional goes back to the pitch's own grid.
    void setRowDividers(std::optional<std::vector<float>> dividers);
    void setColumnDividers(std::optional<std::vector<float>> dividers);
    void setOnClick(Shared<Watcher> watcher, Shared<ClickCallback> callback);

    // The effective, completed divider lists.
    std::vector<float> rowDividerList() const;
    std::vector<float> columnDividerList() const;
    ZoneGrid zoneGrid() const { return {rowDividerList(), columnDividerList()}; }
    // (columns, rows).
    GenericVec::Vec2<u32> zoneCount() const;
    Vec4f zoneRect(u32 column, u32 row) const { return zoneGrid().zoneRect(column, row); }
    // The zone on screen for the view drawn at origin (its cachedPosition by default).
    PitchRectF zoneScreenRect(u32 column, u32 row) const { return zoneScreenRect(zoneGrid(), column, row, cachedPosition); }
    PitchRectF zoneScreenRect(const ZoneGrid& grid, u32 column, u32 row, Vec2f origin) const;
    // Row-major point counts.
    std::vector<u64> zoneCounts() const;
    // The colour of a zone holding `share` of the largest count, lightened when hovered.
    static Vec4f zoneColor(float share, bool hovered);

    void drawOverlay(ChartCanvas& canvas, Vec2f origin, Vec2f mouse);

private:
    std::optional<std::vector<float>> rowDividers_;
    std::optional<std::vector<float>> columnDividers_;
    Shared<Watcher> clickWatcher_;
    Shared<ClickCallback> onClick_;
    ChartTextCache texts_;
};

}  // namespace gui
