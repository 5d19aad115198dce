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

namespace {

// The kind of a file told by its extension: a few image and audio extensions, video otherwise.
FileType fileTypeFromExtension(std::string_view path) {
    std::string ext(fs::extension(path));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 8> kImages = {"jpg", "jxl", "gif", "jpeg", "jfif", "webp", "avif", "png"};
    static constexpr std::array<std::string_view, 4> kAudio = {"wav", "mp3", "opus", "flac"};
    if (std::find(kImages.begin(), kImages.end(), ext) != kImages.end()) return FileType::image;
    if (std::find(kAudio.begin(), kAudio.end(), ext) != kAudio.end()) return FileType::audio;
    return FileType::video;
}

}  // namespace

bool StandInMedia::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!Media::fillJSON(out, params)) return false;
    out.setString("type", typeName(type()));
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> StandInMedia::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    co_return EmptyType{};
}

File::File(Workspace& workspace, MediaID id, bool createdForWriting)
    : StandInMedia(workspace, id), createdForWriting_(createdForWriting) {}

bool File::setPath(std::string_view path) {
    if (createdForWriting_) {
        path_ = path;
        fileType_.emplace(FileType::video);
        return true;
    }
    if (!fs::exists(path)) return false;
    fileSize_.emplace(fs::fileSize(path));
    path_ = path;
    markDirty();
    return true;
}

co::Task<Expected<FileType, ErrorData>> File::requestFileTypeCoro(Shared<Watcher> watcher) {
    if (!watcher || !watcher->isValid()) co_return makeError("The file type request was cancelled");
    if (fileType_) co_return *fileType_;
    if (createdForWriting_) co_return FileType::video;
    if (path_.empty() || !fs::isRegularFile(path_)) co_return makeError("File not found: " + path_);
    fileType_.emplace(fileTypeFromExtension(path_));
    co_return *fileType_;
}

bool File::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!StandInMedia::fillJSON(out, params)) return false;
    out.setString("absolute_path", base64::encodeView(path_));
    bool failed = false;
    std::string relative = fs::relative(path_, workspace().path(), &failed);
    if (!failed && !relative.empty()) out.setString("relative_path", base64::encodeView(relative));
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> File::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    if (cloudConnected()) co_return EmptyType{};
    if (const ojson::String* absolute = in.tryGetString("absolute_path")) {
        try {
            path_ = base64::decodeView(absolute->payload());
        } catch (const std::exception&) {
            path_.clear();
        }
    }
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
