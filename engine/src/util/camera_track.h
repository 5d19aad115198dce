#pragma once
// Camera poses of a video, solved or edited for some frames (keys) and interpolated for the others.
// No lock inside: the owner guards every call with its own mutex.

#include <map>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

// The pose part of a camera (no aspect ratio). Angles and field of view in radians.
struct CameraKey {
    Vec3f position;
    float horizontalAngle = 0;
    float verticalAngle = 0;
    float rollAngle = 0;
    float fov = 0.6283185f;  // 36 degrees

    friend constexpr bool operator==(const CameraKey&, const CameraKey&) = default;

    // (1 - t) * a + t * b for position, roll and field of view. The viewing directions are blended
    // as vectors and turned back into angles, so a turn across the +-pi seam of the horizontal
    // angle takes the short way round.
    static CameraKey interpolate(const CameraKey& a, const CameraKey& b, float t);
};

struct NearestCameraKey {
    i64 distance = 0;  // key frame minus the frame asked for
    CameraKey key;
};

class CameraTrack {
public:
    u64 frameCount() const { return frameCount_; }
    // Keys at or beyond a smaller count are kept (and stay unreachable until it grows again).
    void setFrameCount(u64 count) { frameCount_ = count; }

    // False, storing nothing, for a frame at or beyond the frame count.
    bool setKey(u64 frame, const CameraKey& key);
    // The key at the frame, the interpolation between the keys around it, or the first or last
    // key outside them. Empty beyond the frame count or without keys.
    Optional<CameraKey> poseAt(u64 frame) const;
    // The closest key; on a tie the later one. Empty beyond the frame count or without keys.
    Optional<NearestCameraKey> nearestKey(u64 frame) const;
    // Removes the keys of frames first to last, both included.
    void eraseRange(u64 first, u64 last);
    // Removes all keys; the frame count stays.
    void clear() { keys_.clear(); }

    const std::map<u64, CameraKey>& keys() const { return keys_; }

private:
    std::map<u64, CameraKey> keys_;
    u64 frameCount_ = 0;
};
