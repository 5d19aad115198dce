#pragma once
// LocationMarkerPainter: draws one tagged location on a pitch picture: the icon of its location
// kind, or for a movement a line from the start to the end with the icon (or, for the thin-arrow
// kind, an arrowhead of two strokes) at the end, turned along the movement. The geometry is worked
// out first (plan), so that it can be checked without drawing.

#include <optional>
#include <string>

#include "gui/charts/pitch_data_view.h"

namespace gui {

class ChartCanvas;
class Root;

struct MarkerPlan {
    // Screen positions of the start and the end (the start again without an end).
    Vec2f start;
    Vec2f end;
    float lineWidth = 3.0f;
    bool line = false;
    // The two strokes of the thin arrow's head, from..to each.
    bool arrowhead = false;
    Vec2f strokeFrom[2];
    Vec2f strokeTo[2];
    // Empty for the thin arrow and for unknown kinds.
    std::string iconPath;
    Vec2f iconCentre;
    float iconSide = 0.0f;
    // Radians, clockwise on screen.
    float iconAngle = 0.0f;
};

struct LocationMarkerPainter {
    // Screen position of the pitch picture's top-left corner and the size of the whole picture.
    Vec2f origin;
    Vec2f size;
    // Margin inside the picture in pitch units (x in units of the pitch height).
    Vec2f inset;
    float aspect = 1.0f;
    bool vertical = false;
    // Points turned by a half turn about the pitch centre before mapping.
    bool mirrored = false;
    float markerScale = 1.0f;

    Vec2f toScreen(Vec2f pitchPoint) const;
    // Nothing for a kind without an icon name.
    std::optional<MarkerPlan> plan(const PitchDataPoint& point) const;
    // Draws the plan in the colour; the icon comes from the root's texture cache (none headless,
    // and a missing picture leaves the line and arrowhead alone).
    void draw(ChartCanvas& canvas, Root* root, const PitchDataPoint& point, Vec4f color) const;
};

// Distance in pixels from m to the marker segment from a to b (both widget-local): perpendicular
// where m projects onto the segment, else to the nearer end; to a for a segment of no length.
float markerDistance(Vec2f m, Vec2f a, Vec2f b);

}  // namespace gui
