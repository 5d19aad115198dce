#pragma once
// The two coordinate frames of an event's location and how the location editor's views map onto
// them. Pitch frame: y from 0 (top edge of the upright pitch picture) to 1 (bottom edge), x from
// 0 to the pitch's aspect ratio A, so one unit is the pitch height on both axes; margin points
// are legal. Goal frame: x from 0 (left post) to 1 (right post), y from 0 (crossbar) to 1
// (ground line); points are never clamped, a point outside [0, 1]² is a miss.

#include "util/math/generic_vec.h"
#include "workspace/tagging_document/tagging_types.h"

namespace tagging_data {

// The goal mouth on the square goal picture, in fractions of its side.
inline constexpr float GoalMouthLeft = 0.098f;
inline constexpr float GoalMouthRight = 0.902f;
inline constexpr float GoalMouthTop = 0.715f;
inline constexpr float GoalMouthBottom = 1.0f;

// A point of the goal picture (fractions of its side) in the goal frame, and back.
GenericVec::Vec2<float> goalFrameFromPicture(GenericVec::Vec2<float> picture);
GenericVec::Vec2<float> goalPictureFromFrame(GenericVec::Vec2<float> goal);
// Both coordinates in [0, 1], bounds included.
bool isOnTarget(const GoalLocation& goal);

// The margin the pitch view leaves around the picture on each side, as a fraction of the view:
// the picture is drawn at 0.9 of the view, and (1 - 0.9) / 2 in single precision is 0.050000012.
inline constexpr float PitchViewScale = 0.9f;
inline constexpr float PitchViewMargin = (1.0f - PitchViewScale) / 2.0f;

// How a pitch view shows the frame: the aspect ratio A of the pitch, the picture turned by a
// quarter turn (not horizontal), and the view looking from the other side (flipped: the mapping
// is turned by a half turn, the picture is not).
struct PitchViewFrame {
    float aspect = 1.0f;
    bool horizontal = true;
    bool flipped = false;
    float margin = PitchViewMargin;

    // A point of the view in [0, 1]² (relative to the view, margins included) in the pitch frame.
    GenericVec::Vec2<float> frameFromView(GenericVec::Vec2<float> view) const;
    GenericVec::Vec2<float> viewFromFrame(GenericVec::Vec2<float> frame) const;
};

}  // namespace tagging_data
