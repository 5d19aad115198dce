#include "workspace/media/player_layout.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media_resources.h"
#include "workspace/stand_ins/player_layout_document.h"

namespace media {

namespace {
constexpr std::string_view kLayoutThumbnail = "jpeg_thumbnail";
}  // namespace

PlayerLayout::PlayerLayout(Workspace& workspace, MediaID id, bool tacticalBoard)
    : Media(workspace, id), document_(std::make_unique<PlayerLayoutDocument>(workspace)), tacticalBoard_(tacticalBoard) {}

PlayerLayout::~PlayerLayout() = default;

void PlayerLayout::saveThumbnail(const void* jpeg, std::size_t size) {
    Workspace* ws = &workspace();
    workspace::mediaResourceSave(ws, id(), kLayoutThumbnail, thumbnailId_, jpeg, size, 2);
}

bool PlayerLayout::loadThumbnail(uniqdata<unsigned char>& out) const {
    if (!thumbnailId_) return false;
    Workspace* ws = &workspace();
    return workspace::mediaResourceLoad(ws, kLayoutThumbnail, thumbnailId_, out);
}

bool PlayerLayout::fillJSON(ojson::Object& out, const FillJSONParams& params) const {
    if (!Media::fillJSON(out, params)) return false;
    out.setString("type", typeName(type()));
    if (thumbnailId_) out.setInt64("thumbnail_id", *thumbnailId_);
    if (params.asCopy) thumbnailId_.reset();
    document_->toJson(out.putObject("player_layout_manager"));
    return true;
}

co::Task<Expected<EmptyType, ErrorData>> PlayerLayout::parseJSON(ojson::Object&& in) {
    parseBurnout(in);
    if (const ojson::Number* id = in.tryGetNumber("thumbnail_id")) thumbnailId_ = id->toInt64();
    const ojson::Object* document = in.tryGetObject("player_layout_manager");
    if (!document || !document_->fromJson(*document)) co_return makeError("");
    co_return EmptyType{};
}

}  // namespace media
