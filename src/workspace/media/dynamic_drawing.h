#pragma once
// media::DynamicDrawing: animated objects drawn over another media, its source. Besides the
// drawing document ("scene") it owns the camera data: the mapping data and the per-frame camera
// poses, kept as compressed media resources and loaded on first use, or one static camera pose
// kept in the JSON.
//
// Lock order: wherever both camera values are held, the mapping data is locked first and the
// tracking second, so two threads working on one drawing never wait on each other.

#include <atomic>
#include <string>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/uniqdata.h"
#include "workspace/media/drawing_document_base.h"
#include "workspace/media/guarded.h"
#include "workspace/media/media.h"
#include "workspace/stand_ins/camera_poses_data.h"
#include "workspace/stand_ins/camera_solve_data.h"

namespace media {

class DynamicDrawing final : public Media {
public:
    DynamicDrawing(Workspace& workspace, MediaID id, Shared<Media> source);
    ~DynamicDrawing() override;

    Type type() const override { return Type::dynamic_drawing; }
    // Also writes the camera data resources.
    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;
    std::string name() const override { return name_; }
    void setName(std::string_view name) override { name_ = name; }
    // The source's, following drawings on drawings.
    bool isAvailable() const override;

    Shared<Media> sourceMedia() const { return source_; }
    // The drawing library's document when the program registered its factory (reach it with
    // dynamic_drawing::documentOf), else the default that keeps the scene's JSON.
    DrawingDocumentBase& document() const { return *document_; }
    void setMappingFinished() { mappingFinished_ = true; }
    bool isMappingFinished() const { return mappingFinished_; }

    void saveThumbnail(const void* jpeg, std::size_t size);
    bool loadThumbnail(uniqdata<unsigned char>& out) const;

    // ---- camera data; none of these marks the media dirty ----
    Guarded<dynamic_drawing::CameraSolveData>::Lock mappingData();
    Guarded<dynamic_drawing::CameraSolveData>& mappingDataObject();
    bool isLegacyProject();
    Guarded<CameraPosesData>& cameraTracking();
    u64 trackingFrameCount();
    // With frames: the tracking's pose (empty at or beyond the frame count); without: the static
    // pose.
    Optional<CameraPoseCell_V3> cameraPoseAt(u64 frame);
    bool setCameraPoseAt(u64 frame, const CameraPoseCell_V3& cell);
    void setTrackingFrameCount(u64 count);
    void eraseTrackingRange(u64 first, u64 last);
    bool hasStaticCamera() const { return hasStaticCamera_; }
    void copyCameraTrackingFrom(DynamicDrawing& other);
    bool isValidForAnalysis();
    void resetCameraData();
    Expected<EmptyType, ErrorData> importFromAnalysisData(const u8* mapping, std::size_t mappingSize, const u8* poses,
                                                          std::size_t posesSize);

    // Resource rows, for the workspace's bookkeeping and tests.
    Optional<i64> trackingId() const { return trackingId_; }
    Optional<i64> mappingId() const { return mappingId_; }
    Optional<i64> thumbnailId() const { return thumbnailId_; }
    i32 trackingFormat() const { return trackingFormat_; }
    bool isTrackingDirty() const { return trackingDirty_; }

private:
    // Run under the lock of their value; each loads once per drawing, whatever the outcome.
    void ensureMappingLoaded(Guarded<dynamic_drawing::CameraSolveData>::Lock& mapping) const;
    void ensureTrackingLoaded(Guarded<CameraPosesData>::Lock& tracking) const;
    void convertLegacyTracking(CameraPosesData& tracking, const uniqdata<unsigned char>& bytes) const;
    CameraPoseCell_V3 staticPose() const;

    std::string name_;
    Shared<Media> source_;
    uniqptr<DrawingDocumentBase> document_;
    // The save (a const operation) loads, writes and re-homes the camera data.
    mutable Optional<i64> trackingId_;
    mutable i32 trackingFormat_ = 0;
    mutable Optional<i64> mappingId_;
    mutable Optional<i64> thumbnailId_;
    mutable bool mappingLoaded_ = false;  // under the mapping lock
    mutable Guarded<dynamic_drawing::CameraSolveData> mapping_;
    mutable std::atomic<bool> legacy_ = false;
    mutable bool trackingLoaded_ = false;  // under the tracking lock
    mutable Guarded<CameraPosesData> tracking_;
    mutable std::atomic<bool> trackingDirty_ = true;
    Vec3f legacyCameraPosition_;
    Vec3f staticPosition_;
    Vec3f staticAngles_;  // horizontal, vertical, roll
    float staticFov_ = 0.628f;
    std::atomic<bool> hasStaticCamera_ = false;
    mutable std::atomic<bool> mappingFinished_ = false;
};

}  // namespace media
