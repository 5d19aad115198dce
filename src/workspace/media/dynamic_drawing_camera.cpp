// The camera data of a dynamic drawing: the lazy loads (with the upgrade of the two older tracking
// formats), the pose operations, the reset and the import of a finished analysis.

#include <cstring>

#include "util/log.h"
#include "workspace/media/dynamic_drawing.h"
#include "workspace/media_resources.h"

namespace media {

namespace {

constexpr std::size_t kTrackingRecordV1 = 12;  // horizontal, vertical, field of view
constexpr std::size_t kTrackingRecordV2 = 24;  // x, y, z, horizontal, vertical, field of view

}  // namespace

void DynamicDrawing::ensureMappingLoaded(Guarded<dynamic_drawing::CameraSolveData>::Lock& mapping) const {
    if (mappingLoaded_) return;
    mappingLoaded_ = true;
    if (!mappingId_) {
        log::write(log::Debug, "No mapping data in dynamic drawing, probably a legacy project");
        legacy_ = true;
        return;
    }
    log::write(log::Debug, "Loading mapping data");
    uniqdata<unsigned char> bytes;
    Workspace* ws = &workspace();
    if (!workspace::mediaResourceLoad(ws, "mapping_data", mappingId_, bytes)) {
        log::write(log::Error, "Failed to load mapping data");
        return;
    }
    mapping->deserialize(bytes.data(), bytes.size());
}

void DynamicDrawing::convertLegacyTracking(CameraPosesData& tracking, const uniqdata<unsigned char>& bytes) const {
    const std::size_t record = trackingFormat_ == 1 ? kTrackingRecordV1 : kTrackingRecordV2;
    if (bytes.size() == 0 || bytes.size() % record != 0) return;
    const std::size_t count = bytes.size() / record;
    tracking.setFrameCount(count);
    for (std::size_t i = 0; i < count; ++i) {
        float v[6] = {};
        std::memcpy(v, bytes.data() + i * record, record);
        CameraPoseCell_V3 cell;
        if (trackingFormat_ == 1)
            cell = {legacyCameraPosition_.x, legacyCameraPosition_.y, legacyCameraPosition_.z, v[0], v[1], 0, v[2]};
        else
            cell = {v[0], v[1], v[2], v[3], v[4], 0, v[5]};
        tracking.setKeyframe(i, cell);
    }
    trackingDirty_ = true;
}

void DynamicDrawing::ensureTrackingLoaded(Guarded<CameraPosesData>::Lock& tracking) const {
    if (trackingLoaded_) return;
    trackingLoaded_ = true;
    if (!trackingId_) return;
    if (trackingFormat_ == 1) log::write(log::Info, "Updating format v1 of camera tracking data");
    if (trackingFormat_ == 2) log::write(log::Info, "Updating format v2 of camera tracking data");
    if (trackingFormat_ < 1 || trackingFormat_ > 3) return;
    uniqdata<unsigned char> bytes;
    Workspace* ws = &workspace();
    if (!workspace::mediaResourceLoad(ws, "camera_tracking", trackingId_, bytes)) return;
    if (trackingFormat_ != 3) {
        convertLegacyTracking(*tracking, bytes);
        return;
    }
    if (bytes.size() == 0) return;
    if (tracking->deserialize(bytes.data(), bytes.size())) trackingDirty_ = false;
}

Guarded<dynamic_drawing::CameraSolveData>::Lock DynamicDrawing::mappingData() {
    auto mapping = mapping_.lock();
    ensureMappingLoaded(mapping);
    return mapping;
}

Guarded<dynamic_drawing::CameraSolveData>& DynamicDrawing::mappingDataObject() {
    mappingData();
    return mapping_;
}

bool DynamicDrawing::isLegacyProject() {
    auto mapping = mappingData();
    return legacy_;
}

Guarded<CameraPosesData>& DynamicDrawing::cameraTracking() {
    auto tracking = tracking_.lock();
    ensureTrackingLoaded(tracking);
    return tracking_;
}

u64 DynamicDrawing::trackingFrameCount() {
    auto tracking = tracking_.lock();
    ensureTrackingLoaded(tracking);
    return tracking->frameCount();
}

CameraPoseCell_V3 DynamicDrawing::staticPose() const {
    return {staticPosition_.x, staticPosition_.y, staticPosition_.z, staticAngles_.x, staticAngles_.y, staticAngles_.z,
            staticFov_};
}

Optional<CameraPoseCell_V3> DynamicDrawing::cameraPoseAt(u64 frame) {
    auto tracking = tracking_.lock();
    ensureTrackingLoaded(tracking);
    if (tracking->frameCount() == 0) return staticPose();
    return tracking->poseAt(frame);
}

bool DynamicDrawing::setCameraPoseAt(u64 frame, const CameraPoseCell_V3& cell) {
    auto tracking = tracking_.lock();
    ensureTrackingLoaded(tracking);
    if (tracking->frameCount() == 0) {
        staticPosition_ = Vec3f(cell.x, cell.y, cell.z);
        staticAngles_ = Vec3f(cell.horizontalAngle, cell.verticalAngle, cell.rollAngle);
        staticFov_ = cell.fov;
        hasStaticCamera_ = true;
        return true;
    }
    hasStaticCamera_ = false;
    trackingDirty_ = true;
    return tracking->setKeyframe(frame, cell);
}

void DynamicDrawing::setTrackingFrameCount(u64 count) {
    auto tracking = tracking_.lock();
    ensureTrackingLoaded(tracking);
    tracking->setFrameCount(count);
    trackingDirty_ = true;
}

void DynamicDrawing::eraseTrackingRange(u64 first, u64 last) {
    auto tracking = tracking_.lock();
    ensureTrackingLoaded(tracking);
    tracking->erase(first, last);
    trackingDirty_ = true;
}

void DynamicDrawing::copyCameraTrackingFrom(DynamicDrawing& other) {
    setTrackingFrameCount(other.trackingFrameCount());
    for (u64 i = 0; i < other.trackingFrameCount(); ++i) {
        if (Optional<CameraPoseCell_V3> cell = other.cameraPoseAt(i)) setCameraPoseAt(i, *cell);
    }
}

bool DynamicDrawing::isValidForAnalysis() {
    auto mapping = mappingData();
    if (legacy_) {
        auto tracking = tracking_.lock();
        ensureTrackingLoaded(tracking);
        if (tracking->frameCount() > 0) return true;
    }
    return mapping->allFramesSolved();
}

void DynamicDrawing::resetCameraData() {
    auto mapping = mappingData();
    mapping->reset();
    {
        auto tracking = tracking_.lock();
        ensureTrackingLoaded(tracking);
        tracking->clear();
    }
    hasStaticCamera_ = false;
    mappingFinished_ = false;
    legacy_ = false;
}

Expected<EmptyType, ErrorData> DynamicDrawing::importFromAnalysisData(const u8* mappingBytes, std::size_t mappingSize,
                                                                      const u8* poses, std::size_t posesSize) {
    log::write(log::Info, "Import from analysis data");
    resetCameraData();
    {
        auto mapping = mappingData();
        if (!mapping->deserialize(mappingBytes, mappingSize)) return makeError("Failed to deserialize mapping data");
    }
    {
        auto tracking = tracking_.lock();
        ensureTrackingLoaded(tracking);
        if (!tracking->deserialize(poses, posesSize)) return makeError("Failed to deserialize camera poses data");
    }
    trackingFormat_ = 3;
    hasStaticCamera_ = false;
    mappingFinished_ = true;
    {
        auto mapping = mappingData();
        log::write(log::Debug, "tracking_shifts.size() = {}", mapping->trackingShifts.size());
        log::write(log::Debug, "is camera solved count = {}", mapping->isCameraSolved.size());
    }
    log::write(log::Debug, "tracking data count = {}", static_cast<i64>(trackingFrameCount()) - 1);
    log::write(log::Debug, "is valid for analysis = {}", isValidForAnalysis());
    return EmptyType{};
}

}  // namespace media
