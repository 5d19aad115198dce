#include "gui/widget_projection.h"

#include <cmath>
#include <numbers>

#include "gui/painter.h"

namespace gui {

Mat4 widgetPerspective(const Painter& painter, Vec2f size, const Mat4& model, float fieldOfView) {
    const float vw = painter.viewportSize.x;
    const float vh = painter.viewportSize.y;
    const Mat4 projection = Mat4::perspective(fieldOfView, vw / vh, 100.0f, 100000.0f);
    const Vec2f centre = painter.currentTransform() + size * 0.5f;
    // At this distance the viewport's height spans the field of view, so the plane z = 0 is seen
    // at the scale of the layout.
    const float distance = (vh / 2.0f) * std::tan(std::numbers::pi_v<float> / 2.0f - fieldOfView / 2.0f);
    const Mat4 view = Mat4::lookAt({centre.x, centre.y, -distance}, {centre.x, centre.y, 0.0f}, {0.0f, -1.0f, 0.0f});
    Mat4 shift = Mat4::identity();
    // Moves the vanishing point from the middle of the viewport to the widget's centre.
    Mat4::translate(shift, Vec3f{2.0f * (centre.x - vw / 2.0f) / vw, -2.0f * (centre.y - vh / 2.0f) / vh, 0.0f});
    return Mat4::multiply(Mat4::multiply(Mat4::multiply(shift, projection), view), model);
}

}  // namespace gui
