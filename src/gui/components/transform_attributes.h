#pragma once
// TransformAttributes: where a rectangular visual sits inside its frame (edges, rotation, scale,
// crops on each side, whether its aspect ratio is kept), every number keyframable. Coordinates are
// in units of the frame's height from its top-left corner: y runs 0..1 down the frame, x 0..aspect
// across it; a rectangle may reach outside. Owners keep `aspect` current; TransformRectEditor
// edits the rectangle with the mouse.

#include "gui/animation/animated_value.h"
#include "util/types.h"

namespace ojson {
class Object;
}

namespace gui {
class AnimationContext;
}

// The rectangle at the current frame.
struct TransformRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;
    float scale = 1.0f;
};

class TransformAttributes {
public:
    // The ten values belong to the owner's context and follow its frame offset (may be null).
    TransformAttributes(gui::AnimationContext& context, const i32* frameOffset);

    // Moves the keyframes of all ten values; owners call it when the object moves along its
    // timeline.
    void shiftKeyframes(i32 frames);
    // "Vleft" ... "Vcrop_right" as the animated values' objects, and "keep_aspect".
    void toJson(ojson::Object& object) const;
    // Members that are missing or of another kind leave their field as it was.
    void fromJson(const ojson::Object& object);
    TransformRect rect() const;

    gui::AnimatedValue left;
    gui::AnimatedValue right;
    gui::AnimatedValue top;
    gui::AnimatedValue bottom;
    gui::AnimatedValue angle;
    gui::AnimatedValue scale;
    gui::AnimatedValue cropLeft;
    gui::AnimatedValue cropRight;
    gui::AnimatedValue cropTop;
    gui::AnimatedValue cropBottom;
    bool keepAspect = true;
    // The frame's width divided by its height.
    float aspect = 1.0f;
    // Whether the editor offers corner handles.
    bool resizable = true;
};
