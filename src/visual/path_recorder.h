#pragma once
// A freehand stroke on the ground thinned into a point list for a new arrow or polyline: the first
// cursor point is kept, then one point whenever the cursor has travelled more than 3.5 units since
// the last kept one. Points are returned relative to the origin's ground position (x, z).

#include <vector>

#include "util/math/generic_vec.h"

namespace visual {

class PathRecorder {
public:
    void begin(GenericVec::Vec3<float> start, GenericVec::Vec3<float> origin);
    // True when the point was kept by the distance rule (the very first point is kept but gives false).
    bool add(GenericVec::Vec3<float> point);
    // The kept points and the end, relative to the origin; the recorder keeps its points.
    std::vector<GenericVec::Vec2<float>> finish(GenericVec::Vec3<float> end) const;

    static constexpr float KeepDistance = 3.5f;

private:
    std::vector<GenericVec::Vec2<float>> points_;
    GenericVec::Vec2<float> last_{0, 0};
    GenericVec::Vec3<float> origin_{0, 0, 0};
    float travelled_ = 0;
};

}  // namespace visual
