#include "workspace/media/static_drawing.h"

#include <exception>

#include "util/co/coro.h"
#include "util/json/json.h"

namespace media {

StaticDrawing::StaticDrawing(Workspace& workspace, MediaID id) : Media(workspace, id) {}

StaticDrawing::~StaticDrawing() = default;

bool StaticDrawing::isAvailable() const { return workspace::staticDrawingImageExists(workspace(), imageId_); }

bool StaticDrawing::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    Media::fillJSON(out, params);
    document_.toJSON(out);  // its "type" is "object_editor"
    out.setInt64("image_id", imageId_);
    out.setString("name", name_);
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> StaticDrawing::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    document_.fromJSON(in);
    const i64 imageId = in.getNumber("image_id").toInt64();
    std::string name = in.getString("name").payload();
    imageId_ = imageId;
    name_ = std::move(name);
    co_return EmptyType{};
}

Expected<const RgbaPicture*, ErrorData> StaticDrawing::image() {
    if (picture_.pixels) return &picture_;
    if (!cachedRow_ || cachedRow_->jpeg.empty()) {
        if (Optional<db::StaticDrawingImageData> row = workspace::staticDrawingImageGet(workspace(), imageId_))
            cachedRow_ = std::move(row);
        else if (!cachedRow_)
            return nullptr;
    }
    try {
        picture_ = decodeJpgRgba(cachedRow_->jpeg.data(), cachedRow_->jpeg.size());
    } catch (const std::exception& error) {
        return makeError(error.what());
    }
    cachedRow_.reset();
    return picture_.pixels ? &picture_ : nullptr;
}

}  // namespace media
