#pragma once
// The mapping between pitch coordinates and a view's widget coordinates, as plain arithmetic.
//
// Pitch coordinates: (x, y) with x from 0 to the pitch's aspect ratio W / H and y from 0 to 1,
// both from the top-left corner of the pitch picture in units of the pitch's height. The view
// keeps the pitch's proportions inside its widget with a margin, may turn it a quarter turn
// clockwise (the vertical view: the pitch's left end at the top, its top side on the right) and
// may show only a window onto it (offset and size in fractions of the pitch's width and height).

#include "util/math/generic_vec.h"

namespace gui {

struct PitchRectF {
    Vec2f position;
    Vec2f size;
};

struct PitchFrame {
    Vec2f widgetSize;
    float marginFraction = 0.03f;
    // The pitch in metres; a frame without a pitch has no mapping.
    bool hasPitch = false;
    float pitchWidth = 0.0f;
    float pitchHeight = 0.0f;
    bool vertical = false;
    Vec2f windowOffset{0.0f, 0.0f};
    Vec2f windowSize{1.0f, 1.0f};

    float aspect() const { return pitchHeight > 0.0f ? pitchWidth / pitchHeight : 1.0f; }
    float margin() const;
    // The shown pitch part, widget-local; empty (at 0, 0) without a pitch or room.
    PitchRectF pitchRect() const;
    // pitchRect grown by the margin on every side.
    PitchRectF outerRect() const;
    // Where the whole pitch picture would lie when the window shows a part of it, moved by t.
    PitchRectF fullImageRect(Vec2f t) const;
    Vec2f toWidget(Vec2f pitchPoint) const;
    // Inverse of toWidget; points outside the pitch rectangle map outside the pitch, unclamped.
    // An empty pitch rectangle maps everything to the origin.
    Vec2f toPitch(Vec2f widgetPoint) const;
};

}  // namespace gui
