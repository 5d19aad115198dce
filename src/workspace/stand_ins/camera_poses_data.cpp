#include "workspace/stand_ins/camera_poses_data.h"

#include <bit>
#include <cstring>

#include "util/log.h"

namespace {

static_assert(std::endian::native == std::endian::little, "camera poses are stored little-endian");

CameraKey keyOfCell(const CameraPoseCell_V3& c) {
    CameraKey key;
    key.position = Vec3f(c.x, c.y, c.z);
    key.horizontalAngle = c.horizontalAngle;
    key.verticalAngle = c.verticalAngle;
    key.rollAngle = c.rollAngle;
    key.fov = c.fov;
    return key;
}

CameraPoseCell_V3 cellOfKey(const CameraKey& k) {
    return {k.position.x, k.position.y, k.position.z, k.horizontalAngle, k.verticalAngle, k.rollAngle, k.fov};
}

}  // namespace

bool CameraPosesData::setKeyframe(u64 frame, const CameraPoseCell_V3& cell) { return track_.setKey(frame, keyOfCell(cell)); }

Optional<CameraPoseCell_V3> CameraPosesData::poseAt(u64 frame) const {
    Optional<CameraKey> key = track_.poseAt(frame);
    if (!key) return {};
    return cellOfKey(*key);
}

void CameraPosesData::serialize(std::vector<u8>& out) const {
    out.assign(static_cast<std::size_t>(frameCount()) * CameraPoseCell_V3::kSize, 0);
    for (u64 frame = 0; frame < frameCount(); ++frame) {
        const CameraPoseCell_V3 cell = poseAt(frame).value_or(CameraPoseCell_V3{});
        const float values[7] = {cell.x, cell.y, cell.z, cell.horizontalAngle, cell.verticalAngle, cell.rollAngle, cell.fov};
        std::memcpy(out.data() + frame * CameraPoseCell_V3::kSize, values, sizeof values);
    }
}

bool CameraPosesData::deserialize(const u8* data, std::size_t size) {
    if (size % CameraPoseCell_V3::kSize != 0) {
        log::write(log::Error, "CameraPosesData::deserialize: data size is not a multiple of CameraPoseCell_V3 size");
        return false;
    }
    const std::size_t count = size / CameraPoseCell_V3::kSize;
    log::write(log::Trace, "loading {} camera poses", count);
    track_.clear();
    track_.setFrameCount(count);
    for (std::size_t i = 0; i < count; ++i) {
        float v[7];
        std::memcpy(v, data + i * CameraPoseCell_V3::kSize, sizeof v);
        track_.setKey(i, keyOfCell({v[0], v[1], v[2], v[3], v[4], v[5], v[6]}));
    }
    return true;
}
