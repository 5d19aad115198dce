#pragma once
// What the object kinds share when they draw: the fade factors of their in and out animations,
// anchor points on followed players, and which segments of a path carry a length label.

#include <utility>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace dynamic_drawing {

class Object;
struct RenderContext;

struct FadeFactors {
    // 0 at the start of the range easing to 1 after the in duration: 1 - (1 - a)³.
    float in = 1.0f;
    // 1 until the out duration before the end, then c³ down to 0 at the end.
    float out = 1.0f;
};

// Both 1 unless `animate` (the scene's per-object flag) and the object's own animate setting.
FadeFactors fadeFactors(const Object& object, bool animate, float time);
FadeFactors fadeFactors(const Object& object, const RenderContext& context);

// The world point an object's label or marker hangs from: on its followed player at the video
// frame, `heightFactor` of his height above the feet (0 feet, 1 head top), lowered as the
// virtual pitch mode blends in; without a followed player the override, then the fallback.
// A followed player not tracked at the frame gives the fallback. Absent when nothing applies.
Optional<Vec3f> anchorWorldPoint(const Object& object, i32 videoFrame, Optional<Vec3f> override,
                                 Optional<Vec3f> fallback, float heightFactor, float pitchModeBlend);
// The anchor on the screen (x in 0..1); absent when there is none or it is behind the camera,
// which would otherwise mirror it onto the screen.
Optional<Vec2f> anchorScreenPoint(const Object& object, const RenderContext& context, Optional<Vec3f> override,
                                  Optional<Vec3f> fallback, float heightFactor);

// The point index pairs of the segments that carry a length label: n - 1 for an open path, n for
// a closed one (the last back to the first); one zero-length segment for a single point.
std::vector<std::pair<std::size_t, std::size_t>> measuredSegments(std::size_t pointCount, bool closed);

}  // namespace dynamic_drawing
