#include "workspace/stand_ins/drawing_document.h"

#include "util/json/json.h"

namespace dynamic_drawing {

void DrawingDocument::save(ojson::Object& out, const media::FillJSONParams&) const { scene_.write(out); }

bool DrawingDocument::load(const ojson::Object& in) {
    Optional<i32> index;
    if (const ojson::Value* value = in.find("single_frame_mode_index")) {
        i32 read = 0;
        if (!in.readNumber("single_frame_mode_index", read)) return false;
        (void)value;
        index.emplace(read);
    }
    scene_.read(in);
    singleFrameModeIndex_ = index;
    return true;
}

}  // namespace dynamic_drawing
