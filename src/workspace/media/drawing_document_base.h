#pragma once
// The document of a dynamic drawing as the workspace sees it: the "scene" object of the media's
// JSON. The workspace does not link the drawing library, so media::DynamicDrawing holds its
// document through this base, made by the factory that the program registers at start-up. Without
// a registered factory (tools and tests of the lower libraries) the base's default keeps the
// "scene" object as it was read and writes it back unchanged.

#include <functional>

#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace ojson {
class Object;
}

namespace media {

struct FillJSONParams;

class DrawingDocumentBase {
public:
    virtual ~DrawingDocumentBase() = default;

    // Fills the "scene" object.
    virtual void save(ojson::Object& out, const FillJSONParams& params) const = 0;
    // Reads the "scene" object; false makes the media's load fail.
    virtual bool load(const ojson::Object& in) = 0;

    virtual bool isSingleFrameMode() const = 0;
    // Read only when isSingleFrameMode.
    virtual i32 singleFrameModeIndex() const = 0;
};

using DrawingDocumentFactory = std::function<uniqptr<DrawingDocumentBase>(Workspace* workspace, MediaID mediaId)>;

// Called once at start-up by the program; an empty factory restores the default.
void setDrawingDocumentFactory(DrawingDocumentFactory factory);
// The registered factory's document, or the default that keeps the scene's JSON.
uniqptr<DrawingDocumentBase> makeDrawingDocument(Workspace* workspace, MediaID mediaId);

}  // namespace media
