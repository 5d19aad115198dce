#include "workspace/media/drawing_document_base.h"

#include "util/json/json.h"

namespace media {

namespace {

DrawingDocumentFactory& registeredDrawingDocumentFactory() {
    static DrawingDocumentFactory factory;
    return factory;
}

}  // namespace

DrawingDocumentBase::~DrawingDocumentBase() = default;

void DrawingDocumentBase::save(ojson::Object& out, const FillJSONParams&) const {
    if (scene_.empty()) return;
    ojson::ValuePtr parsed = ojson::parse(scene_);
    if (parsed && parsed->asObject()) out.merge(std::move(*parsed->asObject()));
}

bool DrawingDocumentBase::load(const ojson::Object& in) {
    Optional<i32> index;
    if (in.find("single_frame_mode_index")) {
        i32 read = 0;
        if (!in.readNumber("single_frame_mode_index", read)) return false;
        index.emplace(read);
    }
    scene_ = in.write();
    singleFrameModeIndex_ = index;
    return true;
}

void setDrawingDocumentFactory(DrawingDocumentFactory factory) {
    registeredDrawingDocumentFactory() = std::move(factory);
}

uniqptr<DrawingDocumentBase> makeDrawingDocument(Workspace& workspace, MediaID mediaId) {
    uniqptr<DrawingDocumentBase> document;
    if (registeredDrawingDocumentFactory()) document = registeredDrawingDocumentFactory()(workspace, mediaId);
    if (!document) document = std::make_unique<DrawingDocumentBase>();
    return document;
}

}  // namespace media
