#include "util/camera_track.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Viewing direction for a horizontal angle (yaw) and vertical angle (pitch): yaw 0 looks along +x,
// yaw pi/2 along +z, a negative pitch looks down.
Vec3f direction(float horizontalAngle, float verticalAngle) {
    const float cosPitch = std::cos(verticalAngle);
    return {cosPitch * std::cos(horizontalAngle), std::sin(verticalAngle), cosPitch * std::sin(horizontalAngle)};
}

float mix(float a, float b, float t) {
    return (1.0f - t) * a + t * b;
}

// The unsigned difference read as two's complement is the signed distance.
i64 signedDistance(u64 keyFrame, u64 frame) {
    return static_cast<i64>(keyFrame - frame);
}

}  // namespace

CameraKey CameraKey::interpolate(const CameraKey& a, const CameraKey& b, float t) {
    // The blended direction is not normalised: between two different directions the pitch comes out
    // slightly flatter, which keeps the path smooth and matches the stored poses.
    const Vec3f d = (1.0f - t) * direction(a.horizontalAngle, a.verticalAngle) +
                    t * direction(b.horizontalAngle, b.verticalAngle);
    CameraKey result;
    result.position = (1.0f - t) * a.position + t * b.position;
    result.horizontalAngle = std::atan2(d.z, d.x);
    // Rounding can push the blend of two pitches of +-pi/2 a hair past 1.
    result.verticalAngle = std::asin(std::clamp(d.y, -1.0f, 1.0f));
    result.rollAngle = mix(a.rollAngle, b.rollAngle, t);
    result.fov = mix(a.fov, b.fov, t);
    return result;
}

bool CameraTrack::setKey(u64 frame, const CameraKey& key) {
    if (frame >= frameCount_) return false;
    keys_[frame] = key;
    return true;
}

Optional<CameraKey> CameraTrack::poseAt(u64 frame) const {
    if (frame >= frameCount_ || keys_.empty()) return {};
    const auto after = keys_.lower_bound(frame);  // first key at or after the frame
    if (after == keys_.end()) return std::prev(after)->second;
    if (after->first == frame || after == keys_.begin()) return after->second;

    const auto before = std::prev(after);
    const double t = static_cast<double>(frame - before->first) / static_cast<double>(after->first - before->first);
    return CameraKey::interpolate(before->second, after->second, static_cast<float>(t));
}

Optional<NearestCameraKey> CameraTrack::nearestKey(u64 frame) const {
    if (frame >= frameCount_ || keys_.empty()) return {};
    const auto after = keys_.lower_bound(frame);
    if (after == keys_.end()) {
        const auto& last = *std::prev(after);
        return NearestCameraKey{signedDistance(last.first, frame), last.second};
    }
    if (after->first == frame || after == keys_.begin()) {
        return NearestCameraKey{signedDistance(after->first, frame), after->second};
    }
    const auto before = std::prev(after);
    if (frame - before->first < after->first - frame) {
        return NearestCameraKey{signedDistance(before->first, frame), before->second};
    }
    return NearestCameraKey{signedDistance(after->first, frame), after->second};
}

void CameraTrack::eraseRange(u64 first, u64 last) {
    if (first > last) return;
    keys_.erase(keys_.lower_bound(first), keys_.upper_bound(last));
}
