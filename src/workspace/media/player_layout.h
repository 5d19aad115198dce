#pragma once
// media::PlayerLayout: a player layout or, with the flag fixed at construction, a tactical board.
// The document is kept under "player_layout_manager"; a small JPEG preview is a media resource.

#include <string>
#include <string_view>

#include "util/uniqdata.h"
#include "workspace/media/media.h"

class PlayerLayoutDocument;

namespace media {

class PlayerLayout final : public Media {
public:
    PlayerLayout(Workspace& workspace, MediaID id, bool tacticalBoard);
    ~PlayerLayout() override;

    Type type() const override { return tacticalBoard_ ? Type::tactical_board : Type::player_layout; }
    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;
    std::string name() const override { return name_; }
    void setName(std::string_view name) override { name_ = name; }
    bool isAvailable() const override { return true; }

    bool isTacticalBoard() const { return tacticalBoard_; }
    PlayerLayoutDocument& document() const { return *document_; }
    const Optional<i64>& thumbnailId() const { return thumbnailId_; }

    // Stores the JPEG as the "jpeg_thumbnail" resource, replacing the earlier one; not dirty.
    void saveThumbnail(const void* jpeg, std::size_t size);
    // False without a stored preview.
    bool loadThumbnail(uniqdata<unsigned char>& out) const;

private:
    std::string name_;
    uniqptr<PlayerLayoutDocument> document_;
    // A save as a copy drops the id so the copy's next preview gets a row of its own.
    mutable Optional<i64> thumbnailId_;
    bool tacticalBoard_;
};

}  // namespace media
