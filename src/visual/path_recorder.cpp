#include "visual/path_recorder.h"

#include "util/math/vec.h"

namespace visual {

void PathRecorder::begin(GenericVec::Vec3<float> start, GenericVec::Vec3<float> origin) {
    points_.clear();
    origin_ = origin;
    travelled_ = 0;
    last_ = {start.x, start.z};
}

bool PathRecorder::add(GenericVec::Vec3<float> point) {
    const GenericVec::Vec2<float> q{point.x, point.z};
    if (points_.empty()) {
        points_.push_back(q);
        last_ = q;
        return false;
    }
    travelled_ += vec::distance2(last_, q);
    last_ = q;
    if (travelled_ <= KeepDistance) return false;
    points_.push_back(q);
    travelled_ = 0;
    return true;
}

std::vector<GenericVec::Vec2<float>> PathRecorder::finish(GenericVec::Vec3<float> end) const {
    std::vector<GenericVec::Vec2<float>> out;
    out.reserve(points_.size() + 1);
    const GenericVec::Vec2<float> shift{origin_.x, origin_.z};
    for (const GenericVec::Vec2<float>& p : points_) out.push_back(p - shift);
    out.push_back(GenericVec::Vec2<float>{end.x, end.z} - shift);
    return out;
}

}  // namespace visual
