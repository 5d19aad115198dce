#pragma once
// Shots on goal: gui::GoalView draws the goal seen from the front, fitted into its rectangle, and
// on it groups of markers, one colour per group. Locations are goal-mouth coordinates: x from 0
// (one post) to 1 (the other), y from 0 (the crossbar) to 1 (the ground line); values outside lie
// outside the mouth and are drawn where they fall on the picture.
//
// gui::drawGoalMarker places one marker; gui::drawTagLocationMarker colours it by whether the
// location lies inside the mouth (the tagging location editor draws over its own goal picture).

#include <vector>

#include "gui/widget.h"
#include "util/math/generic_vec.h"

class Texture;

namespace gui {

struct GoalPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool cross = false;
};

// The goal mouth on the picture, in units of the picture's width.
inline constexpr float GoalLeftPost = 0.098f;
inline constexpr float GoalRightPost = 0.902f;
inline constexpr float GoalCrossbar = 0.715f;
inline constexpr float GoalGroundLine = 1.0f;

class GoalView : public Widget {
public:
    explicit GoalView(const Shared<Widget>& parent);
    ~GoalView() override;

    WidgetType getType() const override { return WidgetType::Graph; }
    bool onEvent(Event&) override { return false; }
    // The picture fitted, the markers of every group with a colour, then background and children.
    void draw(Painter& painter) override;
    void init() override {}

    void clear();
    void addGroup(std::vector<GoalPoint> points, Vec4f color);
    // Fits the picture of the aspect (width / height) into the widget at the origin: full height
    // and centred when the widget is wider, else full width resting on the bottom edge.
    void fitPicture(Vec2f origin, float aspect);

    std::vector<Vec4f> colors;
    Shared<Texture> goalImage;
    std::vector<std::vector<GoalPoint>> groups;
    Vec2f imageOrigin{};
    Vec2f imageSize{};
    Vec4f tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// Where a location falls on a picture whose top-left corner is at origin and whose width is scale.
Vec2f goalMarkerCentre(GoalPoint point, Vec2f origin, float scale);

// One marker (a cross or a circle, size × size, tinted) centred on the location. Nothing when the
// root's texture cache lacks either picture.
void drawGoalMarker(Root& root, GoalPoint point, Vec2f origin, float scale, Vec4f color, float size);

// Yellow cross or green circle inside the mouth, red outside (or not a number), scale / 9 large.
void drawTagLocationMarker(Root& root, GoalPoint point, Vec2f origin, float scale);
Vec4f tagLocationMarkerColor(GoalPoint point);

}  // namespace gui
