#include "workspace/tagging_document/location_frames.h"

namespace tagging_data {

using V2 = GenericVec::Vec2<float>;

V2 goalFrameFromPicture(V2 picture) {
    return {(picture.x - GoalMouthLeft) / (GoalMouthRight - GoalMouthLeft),
            (picture.y - GoalMouthTop) / (GoalMouthBottom - GoalMouthTop)};
}

V2 goalPictureFromFrame(V2 goal) {
    return {GoalMouthLeft + (GoalMouthRight - GoalMouthLeft) * goal.x,
            GoalMouthTop + (GoalMouthBottom - GoalMouthTop) * goal.y};
}

bool isOnTarget(const GoalLocation& goal) {
    // Written as "inside" so that a coordinate that is not a number counts as a miss.
    return goal.pos.x >= 0.0f && goal.pos.x <= 1.0f && goal.pos.y >= 0.0f && goal.pos.y <= 1.0f;
}

V2 PitchViewFrame::frameFromView(V2 view) const {
    V2 ab = horizontal ? view : V2{view.y, 1.0f - view.x};
    if (flipped) ab = {1.0f - ab.x, 1.0f - ab.y};
    // Inverse interpolation of (a·A, b) over [m·A, A − m·A] × [m, 1 − m], x scaled back by A.
    const float a = aspect;
    const float m = margin;
    return {a * (ab.x * a - m * a) / (a - 2.0f * m * a), (ab.y - m) / (1.0f - 2.0f * m)};
}

V2 PitchViewFrame::viewFromFrame(V2 frame) const {
    const float m = margin;
    V2 ab{m + frame.x / aspect * (1.0f - 2.0f * m), m + frame.y * (1.0f - 2.0f * m)};
    if (flipped) ab = {1.0f - ab.x, 1.0f - ab.y};
    return horizontal ? ab : V2{1.0f - ab.y, ab.x};
}

}  // namespace tagging_data
