#pragma once
// PitchHeatmap: the density view of the pitch points chart. Over the pitch picture it draws a
// coloured density map of the data points (heatmap_grid.h), generated when the points, colours or
// intensity changed and stretched over the whole pitch picture; a press near points hands them
// to the chart.

#include <functional>
#include <vector>

#include "gui/charts/heatmap_grid.h"
#include "gui/charts/pitch_data_view.h"
#include "gui/charts/renderer_canvas.h"

class Texture;

namespace gui {

class ChartCanvas;

class PitchHeatmap : public PitchDataView {
public:
    using ClickCallback = Func<void(const std::vector<std::reference_wrapper<const PitchDataPoint>>&)>;

    // Presses and hover marks reach points closer than this, in pixels.
    static constexpr float PickRadius = 20.0f;

    PitchHeatmap(const Shared<Widget>& parent, Shared<visual::Pitch> pitch);
    ~PitchHeatmap() override;

    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void pointsChanged() override { dirty_ = true; }

    void setColors(Vec4f colorMin, Vec4f colorMax);
    // Values below MinHeatmapIntensity are raised to it.
    void setIntensity(float intensity);
    void setOnClick(Shared<Watcher> watcher, Shared<ClickCallback> callback);

    float intensity() const { return intensity_; }
    bool isDirty() const { return dirty_; }
    // The grid of the last generated picture.
    const HeatmapGrid& grid() const { return grid_; }

    // The overlay (density picture and hover marks) for a view whose top-left corner is at origin.
    void drawOverlay(ChartCanvas& canvas, Vec2f origin, Vec2f mouse);

private:
    void generate(ChartCanvas& canvas, const PitchRectF& fullImage);

    Shared<Texture> heatmapTexture_;
    HeatmapGrid grid_;
    bool dirty_ = true;
    Vec4f colorMin_{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4f colorMax_{1.0f, 0.0f, 0.0f, 1.0f};
    float intensity_ = MinHeatmapIntensity;
    Shared<Watcher> clickWatcher_;
    Shared<ClickCallback> onClick_;
    ChartTextCache texts_;
};

}  // namespace gui
