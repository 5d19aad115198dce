#pragma once
// Per-frame camera poses of a drawing, in the binary form stored with the drawing: one 28-byte
// `CameraPoseCell_V3` per frame. Keyframes and interpolation are the engine's CameraTrack.
// No lock inside: the owner guards every call.

#include <cstddef>
#include <vector>

#include "util/camera_track.h"
#include "util/optional.h"
#include "util/types.h"

// Position x, y, z (metres), horizontal, vertical and roll angle, field of view (radians); stored
// as seven little-endian 32-bit floats.
struct CameraPoseCell_V3 {
    float x = 0, y = 0, z = 0;
    float horizontalAngle = 0, verticalAngle = 0, rollAngle = 0;
    float fov = 0.628f;

    static constexpr std::size_t kSize = 28;
    friend bool operator==(const CameraPoseCell_V3&, const CameraPoseCell_V3&) = default;
};

class CameraPosesData {
public:
    u64 frameCount() const { return track_.frameCount(); }
    void setFrameCount(u64 count) { track_.setFrameCount(count); }
    // False for a frame at or beyond the frame count.
    bool setKeyframe(u64 frame, const CameraPoseCell_V3& cell);
    Optional<CameraPoseCell_V3> poseAt(u64 frame) const;
    void clear() { track_.clear(); }
    void erase(u64 first, u64 last) { track_.eraseRange(first, last); }
    std::size_t keyframeCount() const { return track_.keys().size(); }

    // Replaces `out` by one cell per frame.
    void serialize(std::vector<u8>& out) const;
    // Refuses (false, logged) a size that is not a multiple of the cell size; else every cell
    // becomes the keyframe of its frame.
    bool deserialize(const u8* data, std::size_t size);

private:
    CameraTrack track_;
};
