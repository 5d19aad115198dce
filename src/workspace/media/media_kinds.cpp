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

}  // namespace media
