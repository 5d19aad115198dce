#include "workspace/media/drawing_document_base.h"

#include "util/json/json.h"
#include "util/optional.h"
#include "workspace/stand_ins/json_document.h"

namespace media {

namespace {

// The document without the drawing library: the scene is kept as read; the single-frame index is
// the one thing the workspace itself needs of it (strip icons, clip lengths).
class KeptSceneDocument final : public DrawingDocumentBase {
public:
    void save(ojson::Object& out, const FillJSONParams&) const override { scene_.write(out); }

    bool load(const ojson::Object& in) override {
        Optional<i32> index;
        if (in.find("single_frame_mode_index")) {
            i32 read = 0;
            if (!in.readNumber("single_frame_mode_index", read)) return false;
            index.emplace(read);
        }
        scene_.read(in);
        singleFrameModeIndex_ = index;
        return true;
    }

    bool isSingleFrameMode() const override { return singleFrameModeIndex_.has_value(); }
    i32 singleFrameModeIndex() const override { return singleFrameModeIndex_.value_or(0); }

private:
    stand_ins::JsonDocument scene_;
    Optional<i32> singleFrameModeIndex_;
};

DrawingDocumentFactory& registeredFactory() {
    static DrawingDocumentFactory factory;
    return factory;
}

}  // namespace

void setDrawingDocumentFactory(DrawingDocumentFactory factory) { registeredFactory() = std::move(factory); }

uniqptr<DrawingDocumentBase> makeDrawingDocument(Workspace* workspace, MediaID mediaId) {
    if (const DrawingDocumentFactory& factory = registeredFactory()) {
        if (uniqptr<DrawingDocumentBase> document = factory(workspace, mediaId)) return document;
    }
    return std::make_unique<KeptSceneDocument>();
}

}  // namespace media
