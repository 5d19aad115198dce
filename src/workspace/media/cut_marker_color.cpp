#include "workspace/media/cut_marker_color.h"

Optional<Vec3f> cutMarkerColor(float value) {
    // Strict comparisons: a NaN fails all of them.
    if (value > 4) return Vec3f(0.8f, 0.3f, 0.4f);
    if (value > 3) return Vec3f(1.0f, 0.5f, 0.3f);
    if (value > 2) return Vec3f(1.0f, 0.8f, 0.3f);
    return {};
}
