#pragma once
// media::DrawingDocumentBase: what a dynamic-drawing media holds of its drawing document, the
// "scene" object of the media's JSON. The drawing library registers a factory at start-up that
// makes its live document; without one (workspace tests, headless openers) this base keeps the
// scene exactly as it was read and reads the single-frame index from it, the one thing the
// workspace itself needs of a drawing.

#include <string>

#include "util/optional.h"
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
    DrawingDocumentBase() = default;
    virtual ~DrawingDocumentBase();
    DrawingDocumentBase(const DrawingDocumentBase&) = delete;
    DrawingDocumentBase& operator=(const DrawingDocumentBase&) = delete;

    // Fills the "scene" object.
    virtual void save(ojson::Object& out, const FillJSONParams& params) const;
    // Reads the "scene" object; false makes the media's load fail.
    virtual bool load(const ojson::Object& in);

    // The drawing this one was duplicated from: its resource rows may be read until the copy
    // has written rows of its own.
    virtual void setCopyOrigin(MediaID) {}

    virtual bool isSingleFrameMode() const { return singleFrameModeIndex_.has_value(); }
    // Read only when isSingleFrameMode.
    virtual i32 singleFrameModeIndex() const { return singleFrameModeIndex_.value_or(0); }

private:
    // Compact text of the kept scene; empty before the first read.
    std::string scene_;
    Optional<i32> singleFrameModeIndex_;
};

// Makes the live document of a drawing media; may return null, which keeps the base.
using DrawingDocumentFactory = Func<uniqptr<DrawingDocumentBase>(Workspace& workspace, MediaID mediaId)>;

// The executable registers the factory at start-up, tests register their own; an empty function
// removes it.
void setDrawingDocumentFactory(DrawingDocumentFactory factory);
uniqptr<DrawingDocumentBase> makeDrawingDocument(Workspace& workspace, MediaID mediaId);

}  // namespace media
