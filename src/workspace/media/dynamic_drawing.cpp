#include "workspace/media/dynamic_drawing.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/str/vector_text.h"
#include "workspace/media_resources.h"

namespace media {

namespace {

constexpr std::string_view kDrawingThumbnail = "jpeg_thumbnail";
constexpr std::string_view kDrawingMapping = "mapping_data";
constexpr std::string_view kDrawingTracking = "camera_tracking";
constexpr u8 kCameraDataLevel = 4;

Optional<i64> readRowId(const ojson::Object& in, std::string_view key) {
    if (const ojson::Number* n = in.tryGetNumber(key)) return n->toInt64();
    return {};
}

bool scanTriple(const ojson::Object& in, std::string_view key, Vec3f& out) {
    const ojson::String* text = in.tryGetString(key);
    return text && str::scanFloats(text->payload(), out);
}

}  // namespace

DynamicDrawing::DynamicDrawing(Workspace& workspace, MediaID id, Shared<Media> source)
    : Media(workspace, id), source_(std::move(source)) {
    if (source_) {
        Media::setCloudConnected(source_->cloudConnected());
        addDepend(source_->id());
    }
    document_ = makeDrawingDocument(workspace, id);
}

DynamicDrawing::~DynamicDrawing() {
    if (source_) removeDepend(source_->id());
    onDestroy.emit();
}

bool DynamicDrawing::isAvailable() const { return source_ && source_->isAvailable(); }

void DynamicDrawing::saveThumbnail(const void* jpeg, std::size_t size) {
    Workspace* ws = &workspace();
    workspace::mediaResourceSave(ws, id(), kDrawingThumbnail, thumbnailId_, jpeg, size, 2);
}

bool DynamicDrawing::loadThumbnail(uniqdata<unsigned char>& out) const {
    if (!thumbnailId_) return false;
    Workspace* ws = &workspace();
    return workspace::mediaResourceLoad(ws, kDrawingThumbnail, thumbnailId_, out);
}

bool DynamicDrawing::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    mappingFinished_ = true;
    const bool result = Media::fillJSON(out, params);
    out.setString("type", typeName(type()));
    out.setInt64("dependency_media_id", source_ ? source_->id().value : 0);
    if (thumbnailId_) out.setInt64("thumbnail_id", *thumbnailId_);

    // Mapping first, tracking second: the one lock order of this class. Both are loaded before a
    // copy drops the ids, so the copy writes the original's data under rows of its own.
    auto mapping = mapping_.lock();
    ensureMappingLoaded(mapping);
    auto tracking = tracking_.lock();
    ensureTrackingLoaded(tracking);
    if (params.asCopy) {
        trackingId_.reset();
        trackingDirty_ = true;
        thumbnailId_.reset();
        mappingId_.reset();
    }
    Workspace* ws = &workspace();
    if (trackingDirty_ && tracking->frameCount() > 0) {
        std::vector<u8> bytes;
        tracking->serialize(bytes);
        workspace::mediaResourceSave(ws, id(), kDrawingTracking, trackingId_, bytes.data(), bytes.size(),
                                     kCameraDataLevel);
        trackingFormat_ = 3;
        trackingDirty_ = false;
    }
    if (trackingId_) out.setInt64("tracking_data3_id", *trackingId_);
    if (!legacy_) {
        std::vector<u8> bytes;
        mapping->serialize(bytes);
        workspace::mediaResourceSave(ws, id(), kDrawingMapping, mappingId_, bytes.data(), bytes.size(),
                                     kCameraDataLevel);
        if (mappingId_) out.setInt64("mapping_data_id", *mappingId_);
    }
    if (tracking->frameCount() == 0) {
        out.setString("camera_pos", str::formatFloats(staticPosition_));
        out.setString("camera_transform2",
                      str::formatFloats(Vec4f(staticAngles_.x, staticAngles_.y, staticAngles_.z, staticFov_)));
    }
    document_->save(out.putObject("scene"), params);
    return result;
}

co::Task<Expected<EmptyType, ErrorData>> DynamicDrawing::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    const ojson::Object* scene = in.tryGetObject("scene");
    if (!scene) co_return makeError("");
    if (Optional<i64> id = readRowId(in, "tracking_data_id")) {
        trackingFormat_ = 1;
        trackingId_ = id;
        if (!scanTriple(in, "camera_pos", legacyCameraPosition_)) co_return makeError("");
    } else if (Optional<i64> id2 = readRowId(in, "tracking_data2_id")) {
        trackingFormat_ = 2;
        trackingId_ = id2;
    } else if (Optional<i64> id3 = readRowId(in, "tracking_data3_id")) {
        trackingFormat_ = 3;
        trackingId_ = id3;
    } else {
        if (const ojson::String* transform = in.tryGetString("camera_transform")) {
            Vec3f hvf;
            if (!str::scanFloats(transform->payload(), hvf)) co_return makeError("");
            staticAngles_ = Vec3f(hvf.x, hvf.y, 0);
            staticFov_ = hvf.z;
        } else {
            const ojson::String* transform2 = in.tryGetString("camera_transform2");
            Vec4f angles;
            if (!transform2 || !str::scanFloats(transform2->payload(), angles)) co_return makeError("");
            staticAngles_ = Vec3f(angles.x, angles.y, angles.z);
            staticFov_ = angles.w;
        }
        if (!scanTriple(in, "camera_pos", staticPosition_)) co_return makeError("");
        hasStaticCamera_ = true;
    }
    mappingId_ = readRowId(in, "mapping_data_id");
    if (Optional<i64> thumbnail = readRowId(in, "thumbnail_id")) thumbnailId_ = thumbnail;
    if (!document_->load(*scene)) co_return makeError("");
    mappingFinished_ = true;
    co_return EmptyType{};
}

}  // namespace media
