#pragma once
// The slider's private state. Included only by the slider's own sources.

#include <optional>
#include <vector>

#include "gui/widgets/slider.h"
#include "util/math/mat4.h"
#include "util/render/shape.h"
#include "util/signal.h"

namespace gui {

struct Slider::Impl {
    float value = 0.0f;
    Mat4 trackTransform = Mat4::identity();
    bool hovering = false;
    bool dragging = false;
    float pointerValue = 0.0f;
    bool enabled = true;
    Vec3f fillColor{1.0f, 1.0f, 1.0f};
    bool horizontal = true;
    // Connected to the root's tick while the hover animation runs.
    SignalConnection<> hoverTicker;
    float handleFactor = InitialHandle;
    float trackThickness = RestingTrack;
    i32 steps = 0;
    Mat4 marksTransform = Mat4::identity();
    // The marks as x positions from the left edge; the line shape is made from them at the next
    // draw (it needs the renderer).
    std::vector<float> markPositions;
    std::optional<Shape> marks;
    bool marksUploaded = false;
    Vec3f trackColor{0.7f, 0.6f, 0.25f};
    Mat4 handleTransform = Mat4::identity();
    Mat4 dotTransform = Mat4::identity();
    float handleDiameter = 0.0f;
    bool geometryDirty = true;
    Vec2f cachedOrigin{};
    Func<void()> onChange;
    Func<void()> onPress;
    Func<void()> onDrag;
    Func<void()> onRelease;
};

}  // namespace gui
