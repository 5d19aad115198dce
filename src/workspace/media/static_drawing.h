#pragma once
// media::StaticDrawing: drawing objects laid over a still picture. The document writes its keys into
// the media's own JSON; the picture is a JPEG row of static_drawing_images, decoded on first use.

#include <string>
#include <string_view>

#include "util/expected.h"
#include "workspace/media/media.h"
#include "workspace/stand_ins/object_editor_document.h"
#include "workspace/static_drawing_images.h"

namespace media {

class StaticDrawing final : public Media {
public:
    StaticDrawing(Workspace& workspace, MediaID id);
    ~StaticDrawing() override;

    Type type() const override { return Type::static_drawing; }
    bool fillJSON(ojson::Object& out, const FillJSONParams& params) const override;
    // The document's errors and a missing "image_id" or "name" end the parse with an exception.
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&& in) override;
    std::string name() const override { return name_; }
    void setName(std::string_view name) override { name_ = name; }
    // The picture row exists.
    bool isAvailable() const override;

    object_editor::Document& document() { return document_; }
    const object_editor::Document& document() const { return document_; }
    i64 imageId() const { return imageId_; }
    // Names the picture row only: a picture already decoded stays.
    void setImageId(i64 id) { imageId_ = id; }

    // The decoded picture; null while its row is missing. A damaged picture is an error result
    // (its row stays cached and the next call decodes it again).
    Expected<const RgbaPicture*, ErrorData> image();

private:
    std::string name_;
    object_editor::Document document_;
    Optional<db::StaticDrawingImageData> cachedRow_;
    i64 imageId_ = 0;
    RgbaPicture picture_;
};

}  // namespace media
