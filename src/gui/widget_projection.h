#pragma once
// A perspective transform for drawing a widget's content in three dimensions at the widget's
// place: content at z = 0 lands exactly where the 2-D layout puts it; content moved out of that
// plane is seen in perspective around the widget's own centre.

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"

namespace gui {

class Painter;

// The painter gives the viewport and the widget's corner (its current transform); size is the
// widget's size, model the content's own transform, fieldOfView the vertical angle in radians.
Mat4 widgetPerspective(const Painter& painter, Vec2f size, const Mat4& model, float fieldOfView);

}  // namespace gui
