#pragma once
// Stand-in for the dynamic drawing's document until the drawing editor lands: the "scene" object
// is kept and written back exactly; the single-frame mode index is read from it.

#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/stand_ins/json_document.h"

class Workspace;

namespace media {
struct FillJSONParams;
}

namespace dynamic_drawing {

class DrawingDocument {
public:
    DrawingDocument(Workspace* workspace, MediaID mediaId) : workspace_(workspace), mediaId_(mediaId) {}

    void save(ojson::Object& out, const media::FillJSONParams& params) const;
    // False for an object that holds a "single_frame_mode_index" that is no number.
    bool load(const ojson::Object& in);

    bool isSingleFrameMode() const { return singleFrameModeIndex_.has_value(); }
    i32 singleFrameModeIndex() const { return singleFrameModeIndex_.value_or(0); }

private:
    [[maybe_unused]] Workspace* workspace_;
    [[maybe_unused]] MediaID mediaId_;
    stand_ins::JsonDocument scene_;
    Optional<i32> singleFrameModeIndex_;
};

}  // namespace dynamic_drawing
