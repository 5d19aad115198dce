#include "workspace/media/media_kinds.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "util/base64.h"
#include "util/co/coro.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/json/json.h"
#include "workspace/workspace.h"

namespace media {

bool StandInMedia::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!Media::fillJSON(out, params)) return false;
    out.setString("type", typeName(type()));
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> StandInMedia::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    co_return EmptyType{};
}

u64 Cut::fileSize() const {
    if (ownSize_ && *ownSize_) return *ownSize_;
    return source_ ? source_->fileSize() : 0;
}

void Cut::connectCloud(const MediaUuid& uuid) {
    setUuid(MediaUuid(Uuid::random()));
    if (!source_) source_ = std::make_shared<File>(workspace(), MediaID{0}, false);
    Media::setCloudConnected(true);
    source_->setCloudConnected(true);
    cloudUuid_.emplace(uuid);
    source_->setUuid(uuid);
}

void Cut::setCloudConnected(bool connected) {
    Media::setCloudConnected(connected);
    if (source_) source_->setCloudConnected(connected);
}

bool Cut::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!StandInMedia::fillJSON(out, params)) return false;
    if (ownSize_) out.setInt64("file_size", static_cast<i64>(*ownSize_));
    if (cloudUuid_) out.setString("cloud_uuid", cloudUuid_->toString());
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> Cut::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    i64 size = 0;
    if (in.readNumber("file_size", size) && size > 0) ownSize_.emplace(static_cast<u64>(size));
    if (const ojson::String* text = in.tryGetString("cloud_uuid")) {
        Uuid parsed;
        if (Uuid::parse(text->payload(), parsed)) cloudUuid_.emplace(parsed);
    }
    co_return EmptyType{};
}

DynamicDrawing::DynamicDrawing(Workspace& workspace, MediaID id, Shared<Media> source)
    : StandInMedia(workspace, id), source_(std::move(source)) {
    if (source_) addDepend(source_->id());
}

bool DynamicDrawing::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!StandInMedia::fillJSON(out, params)) return false;
    out.setInt64("dependency_media_id", source_ ? source_->id().value : 0);
    return true;
}

bool Assembling::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!StandInMedia::fillJSON(out, params)) return false;
    ojson::Array& ids = out.putArray("strip_media_ids");
    for (MediaID id : depends()) ids.addNumber().setInt64(id.value);
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> Assembling::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    if (const ojson::Array* ids = in.tryGetArray("strip_media_ids")) {
        for (const ojson::ValuePtr& element : ids->payload()) {
            if (const ojson::Number* n = element ? element->asNumber() : nullptr) addDepend(MediaID{n->toInt64()});
        }
    }
    co_return EmptyType{};
}

bool StaticDrawing::fillJSON(ojson::Object& out, const FillJSONParams&) const {
    Media::fillJSON(out, {});
    // The drawing's document names itself "object_editor".
    out.setString("type", "object_editor");
    if (imageId_) out.setInt64("image_id", *imageId_);
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> StaticDrawing::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    i64 id = 0;
    if (in.readNumber("image_id", id)) imageId_.emplace(id);
    co_return EmptyType{};
}

}  // namespace media
