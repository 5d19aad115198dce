#pragma once
// TransformRectEditor: moves a TransformAttributes rectangle with the mouse and resizes it by its
// corners, snapping (when on) to a grid of 1/divisions of the frame height and, for x, to the
// frame's centre line and right edge. It draws the outline and the corner handles in yellow.
//
// Every position handed in is in the attributes' coordinates (frame heights from the frame's
// top-left); owners convert mouse positions first. The redraw flags passed in are only ever set.

#include "util/math/generic_vec.h"
#include "util/types.h"

class Polyline;
class Renderer;
class TransformAttributes;

namespace gui {
class AnimatedValue;
}

class TransformRectEditor {
public:
    TransformRectEditor(TransformAttributes* attributes, bool snap, float handleRadius);
    ~TransformRectEditor();
    TransformRectEditor(const TransformRectEditor&) = delete;
    TransformRectEditor& operator=(const TransformRectEditor&) = delete;

    // True when the press was taken (a corner drag or a move runs). Button 1 is the primary one;
    // forceMove moves the rectangle wherever the press lands (a group of selected objects).
    bool mousePress(int button, bool& redraw, bool forceMove, Vec2f position);
    void mouseMove(bool& redraw, Vec2f position);
    // Ends a drag or a move, snapping the edges of a move; returns false.
    bool mouseRelease(int button, bool& redraw, Vec2f position);
    // Updates the hover flags and tells whether the point lies inside; answers when disabled too.
    bool containsPoint(Vec2f position);
    // The outline and, for a resizable rectangle, the corner handles, at offset + coordinates.
    void draw(Renderer& renderer, float pixelScale, Vec2f offset);
    // With anchors x also snaps to half the aspect and to the aspect (within half a grid step).
    float snapValue(bool enabled, bool withAnchors, float value) const;

    bool hoverTopLeft = false;
    bool hoverTopRight = false;
    bool hoverBottomLeft = false;
    bool hoverBottomRight = false;
    bool inside = false;
    bool draggingCorner = false;
    bool moving = false;
    bool enabled = true;
    Vec2f lastPosition{};
    float handleRadius;
    bool snap;
    u32 divisions = 24;
    uniqptr<Polyline> normalHandle;
    uniqptr<Polyline> hoveredHandle;
    TransformAttributes* attributes;
    gui::AnimatedValue* dragX = nullptr;
    gui::AnimatedValue* dragY = nullptr;

private:
    // True when one of the five hover flags changed.
    bool updateHover(Vec2f position);
    bool updateDrag(bool finishing, Vec2f position);
};
